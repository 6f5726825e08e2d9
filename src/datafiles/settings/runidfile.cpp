/*
 * Loads one fixed-size run-id record: readrunidfile finds and reads the file whole, and decode
 * copies its fields out by byte offset, the caller's record being replaced once that has
 * succeeded.
 */
#include "datafiles/settings/runidfile.h"

#include <cstring>

#include "app/startup/files.h"
#include "app/language/text.h"
#include "datafiles/records/names.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"

namespace datafiles {

namespace {

template <std::size_t N>
void readtext(FixedText<N>& field, std::string_view in, std::size_t at) {
    std::memcpy(field.bytes.data(), in.data() + at, N);
}

// Each entry is built from two unsigned bytes, low byte first, so a low byte of 128 or more cannot
// spill into the high one: FE FF gives 65534, stored as -2.
void readtable(std::array<int16_t, 400>& table, std::string_view in, std::size_t at) {
    for (std::size_t k = 0; k < table.size(); ++k) {
        const auto lo = static_cast<uint8_t>(in[at + 2 * k]);
        const auto hi = static_cast<uint8_t>(in[at + 2 * k + 1]);
        table[k] = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
    }
}

}  // namespace

bool Trackerpdfrecord::decode(std::string_view in) {
    // This one check covers the unchecked copies below, the last of which ends at 1902 + 50 =
    // 1952.
    if (in.size() < size) return false;
    std::memcpy(numbers.data(), in.data(), numbers.size());
    readtext(text1, in, 14);
    for (int k = 1; k <= 20; ++k) readtext(runidnames[k], in, 62 + 12 * (k - 1));
    readtable(table1, in, 302);
    readtable(table2, in, 1102);
    readtext(text2, in, 1902);
    return true;
}

void readrunidfile(const std::string& runid, Trackerpdfrecord& record) {
    if (app::isblank(runid)) return;
    const std::string path = runidinputpath(runid);
    if (!app::fileexists(path)) return;
    const std::string bytes = app::retryfilestep([&] { return platform::readwholefile(path); });
    Trackerpdfrecord read;
    if (!read.decode(bytes))
        throw platform::Error(platform::errInputPastEnd, "Run-id file " + path + " is shorter than a record");
    record = read;
}

}  // namespace datafiles
