// Any bytes as a GPS file: where the direct scan reads them, the XML tree reads them too and to
// the last bit the same; the file read through ParseGpx gives what the tree gives, or the same
// fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "io/gpx_reader.h"
#include "io/gpx_scan.h"
#include "model/extended.h"
#include "same_gpx_content.h"

namespace {

struct Reading {
    qex::GpxContent content;
    std::string error;
};

Reading Read(std::string_view bytes, qex::GpxContent (*reader)(std::string_view, const std::string&)) {
    Reading r;
    try {
        r.content = reader(bytes, "f.gpx");
    } catch (const qex::Error& e) {
        r.error = e.message();
    }
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Reading tree = Read(bytes, qex::ParseGpxTree), read = Read(bytes, qex::ParseGpx);
    if (read.error != tree.error || !qex::test::GpxDifference(read.content, tree.content).empty()) __builtin_trap();
    if (const auto scanned = qex::ScanGpx(bytes, std::size_t{1} << 34))
        if (!tree.error.empty() || !qex::test::GpxDifference(*scanned, tree.content).empty()) __builtin_trap();
    return 0;
}
