// The filter's record file read back, as a damaged one may come: never a
// crash, and whatever reads as a record writes out as text that reads back
// as the same record.
#include "record/RecordFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<record::RecordData> parsed = record::ParseRecord(text);
    if (!parsed) return 0;
    if (parsed->Journal().size() > record::RecordData::kJournalEntries) std::abort();
    const std::string written = record::FormatRecord(*parsed);
    const std::optional<record::RecordData> again = record::ParseRecord(written);
    if (!again || record::FormatRecord(*again) != written) std::abort();
    return 0;
}
