/*
 * Turns a file's last-write time into a day number with a fraction. FileDateTime reads the time
 * and breaks it into local fields, which EncodeFileTime checks and converts; both report failure
 * with the same error text.
 */
#include "io/file_age.h"

#include <chrono>
#include <filesystem>

#include "model/extended.h"

namespace qex {
namespace {

// The day that date-time values count from.
constexpr std::chrono::sys_days kDayZero = std::chrono::year{1899} / std::chrono::December / 30;

} // namespace

double EncodeFileTime(const std::tm& local) {
    using namespace std::chrono;
    const year_month_day date = year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                                day{static_cast<unsigned>(local.tm_mday)};
    // ok() refuses days that no calendar has, such as 30 February.
    if (!date.ok() || date.year() < year{1980} || date.year() > year{2107}) throw Error(kInvalidDateEncode);
    const long days = (sys_days{date} - kDayZero).count();
    const int seconds = local.tm_sec / 2 * 2;
    const double msecs = (local.tm_hour * 3600.0 + local.tm_min * 60.0 + seconds) * 1000.0;
    // Noon and one second on 1 January 1980 gives 29221.5, the odd second being dropped.
    return static_cast<double>(days) + msecs / 86400000.0;
}

double FileDateTime(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path file(path);
    if (path.empty() || fs::is_directory(file, error)) throw Error(kInvalidDateEncode);
    const fs::file_time_type written = fs::last_write_time(file, error);
    // A missing path passes the folder test above and is caught here, as last_write_time sets
    // error anew.
    if (error) throw Error(kInvalidDateEncode);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::file_clock::to_sys(std::chrono::floor<std::chrono::seconds>(written)));
    std::tm local{};
    if (::localtime_r(&seconds, &local) == nullptr) throw Error(kInvalidDateEncode);
    return EncodeFileTime(local);
}

} // namespace qex
