#include "view/picture_workers.h"

#include <dirent.h>

#include <chrono>
#include <thread>

#include <QThreadPool>

namespace qex::view {
namespace {

// The threads of this process, as the kernel lists them; 0 where the list cannot be read.
int ThreadCount() {
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return 0;
    int count = 0;
    while (const dirent* entry = readdir(tasks))
        if (entry->d_name[0] != '.') ++count;
    closedir(tasks);
    return count;
}

} // namespace

void EndPictureWorkers() {
    // Once the application is gone, so is its pool, whose threads it told to end.
    if (QThreadPool* pool = QThreadPool::globalInstance()) pool->waitForDone();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (ThreadCount() > 1 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace qex::view
