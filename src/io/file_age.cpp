#include "io/file_age.h"

#include <sys/stat.h>

#include "model/extended.h"

namespace qex {
namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian calendar).
long DaysFromCivil(long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

constexpr long kDaysFrom1899To1970 = 25569;

} // namespace

double EncodeFileTime(const std::tm& local) {
    const long year = local.tm_year + 1900L;
    if (year < 1980 || year > 2107) throw Error(kInvalidDateEncode);
    const long days = DaysFromCivil(year, static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday)) +
                      kDaysFrom1899To1970;
    const int seconds = local.tm_sec / 2 * 2;
    const double msecs = (local.tm_hour * 3600.0 + local.tm_min * 60.0 + seconds) * 1000.0;
    return static_cast<double>(days) + msecs / 86400000.0;
}

double FileDateTime(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) throw Error(kInvalidDateEncode);
    std::tm local {};
    if (::localtime_r(&st.st_mtime, &local) == nullptr) throw Error(kInvalidDateEncode);
    return EncodeFileTime(local);
}

} // namespace qex
