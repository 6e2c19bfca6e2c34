// A document and a series of edits: after each, the reader that reads again only what the edit
// reached gives, to the last bit, what a whole parse of the edited document gives.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/changed_span.h"
#include "model/profile_reader.h"
#include "same_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::string document = in.ConsumeRandomLengthString(1 << 16);
    qex::Profile incremental, whole;
    qex::ProfileReader reader;
    reader.Read(incremental, document);
    qex::ParseProfile(whole, document);
    while (in.remaining_bytes() > 0) {
        qex::ChangeTracker tracker;
        for (int edits = in.ConsumeIntegralInRange(1, 3); edits > 0; --edits) {
            const auto at = in.ConsumeIntegralInRange<std::size_t>(0, document.size());
            if (in.ConsumeBool()) {
                const std::string text = in.ConsumeRandomLengthString(64);
                document.insert(at, text);
                tracker.Inserted(at, text.size());
            } else {
                const auto count =
                    in.ConsumeIntegralInRange<std::size_t>(0, std::min<std::size_t>(document.size() - at, 256));
                document.erase(at, count);
                tracker.Deleted(at, count);
            }
        }
        const qex::ParseReport got = reader.Reread(incremental, document, tracker.Take().value_or(qex::ChangedSpan{}));
        const qex::ParseReport want = qex::ParseProfile(whole, document);
        if (!qex::ReadingDifference(incremental, got, whole, want).empty()) __builtin_trap();
    }
    return 0;
}
