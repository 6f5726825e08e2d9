/*
 * Keeps two tables of state().cad, extras and drawnitems, in files of fixed-size records without
 * header or separator. Record n starts at byte (n - 1) * size, and item 0 is not written. Loading
 * replaces the whole table and saving the whole file, so changes not yet saved are lost by a load.
 */
#include "cad/drawnitemfiles.h"

#include <vector>

#include "app/files.h"
#include "app/state.h"
#include "platform/error.h"
#include "platform/filesystem.h"

namespace cad {

namespace {

// Records from 1, each padded or cut to its size; a table without
// records writes one empty record, as the opener leaves it.
std::string packed(const std::vector<std::string>& table, std::size_t size) {
    std::string bytes;
    for (std::size_t i = 1; i < table.size(); ++i) {
        std::string record = table[i];
        // With size 4, AB is filled up with two zero bytes and ABCDE loses its E.
        record.resize(size, '\0');
        bytes += record;
    }
    if (bytes.empty()) bytes.assign(size, '\0');
    return bytes;
}

void writetable(const std::string& path, const std::vector<std::string>& table, std::size_t size) {
    const std::string bytes = packed(table, size);
    app::retryfilestep([&] { platform::writewholefile(path, bytes); });
}

void readtable(const std::string& path, std::vector<std::string>& table, std::size_t size) {
    // Set before reading, so a missing, unreadable or too short file leaves this one empty record.
    table.assign(2, std::string(size, '\0'));
    std::string bytes;
    try {
        if (!app::fileexists(path)) return;
        bytes = platform::readwholefile(path);
    } catch (const platform::Error&) {
        return;
    }
    if (bytes.size() < size) return;
    table.assign(1, "");
    // A last part shorter than a record is dropped: 250 bytes at size 100 give two records.
    for (std::size_t at = 0; at + size <= bytes.size(); at += size) table.push_back(bytes.substr(at, size));
}

}  // namespace

void loadextras(const std::string& path) { readtable(path, app::state().cad.extras, extrasrecordsize); }

void loadcallouts(const std::string& path) {
    readtable(path, app::state().cad.drawnitems, drawnitemrecordsize);
}

void saveextrasfile(const std::string& path) {
    writetable(path, app::state().cad.extras, extrasrecordsize);
}

void savecalloutsfile(const std::string& path) {
    writetable(path, app::state().cad.drawnitems, drawnitemrecordsize);
}

}  // namespace cad
