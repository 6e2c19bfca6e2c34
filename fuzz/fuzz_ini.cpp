// Any bytes as the settings file and the language file: reading never crashes or misbehaves,
// and a value written into the file reads back unchanged, whatever the file held before.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "io/ini_file.h"
#include "io/language.h"
#include "io/settings.h"
#include "model/extended.h"

namespace {

const std::string& Scratch() {
    static const std::string path = [] {
        std::string folder =
            (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/qex_fuzz_ini_XXXXXX");
        if (!mkdtemp(folder.data())) std::abort();
        return folder + "/f.ini";
    }();
    return path;
}

void Store(const std::string& path, const std::uint8_t* data, std::size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string& path = Scratch();
    // The first byte, read as signed (negative indexes too), picks the language; the next ones up
    // to a NUL are the value to write.
    const int languageIndex = data[0] < 0x80 ? data[0] : data[0] - 0x100;
    std::string value;
    std::size_t at = 1;
    for (; at < size && data[at] != 0 && value.size() < 300; ++at) {
        if (data[at] != '\r' && data[at] != '\n') value += static_cast<char>(data[at]);
    }
    Store(path, data + at, size - at);

    const qex::Language language = qex::ReadLanguage(path, languageIndex);
    if (language.names.size() > static_cast<std::size_t>(qex::kMaxLanguages)) __builtin_trap();
    for (int number = 0; number <= qex::kLastMessage; ++number) {
        if (language.Text(number, "default").size() > 4 * qex::kMaxIniValue) __builtin_trap();
    }
    qex::MessageTable messages;
    qex::StoreMessages(language, messages);
    qex::ReadSettings(path);

    qex::IniFile ini(path);
    try {
        ini.WriteString("main", "FileName", value);
    } catch (const qex::Error&) {
        return 0;
    }
    if (qex::IniFile(path).ReadString("main", "FileName", "default") != value) __builtin_trap();
    return 0;
}
