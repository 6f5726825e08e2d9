/*
 * Moves two tables of packed records between the session and their files. Both loaders go through
 * one reader and both savers through one packer, which also supplies the bytes handed out without
 * writing, so these match what a save would write. Slot 0 of a table is a placeholder that never
 * reaches the file. Loading and saving are tied together: a path noted as unreadable on load is
 * checked again on save.
 */
#include "cad/sidefiles/drawnitemfiles.h"

#include "app/startup/files.h"
#include "app/state/state.h"
#include "datafiles/records/bytes.h"
#include "datafiles/records/damagedfiles.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"

namespace cad {

namespace {

// Records from 1, each padded or cut to its size; a table without
// records writes one empty record, as the opener leaves it.
std::string packed(const std::vector<std::string>& table, std::size_t size) {
    std::string bytes;
    bytes.reserve(table.size() * size);
    for (std::size_t i = 1; i < table.size(); ++i) {
        const std::string& record = table[i];
        if (record.size() == size) {
            bytes += record;
        } else {
            bytes += record.substr(0, size);
            // With size 34, a record of 30 bytes gets 4 zeros and one of 40 is cut and gets none;
            // the min keeps the unsigned subtraction from wrapping.
            bytes.append(size - std::min(size, record.size()), '\0');
        }
    }
    if (bytes.empty()) bytes.assign(size, '\0');
    return bytes;
}

void writetable(const std::string& path, const std::vector<std::string>& table, std::size_t size) {
    // A file this run could not read is the user's only copy of its links.
    if (datafiles::wasunreadable(path)) return;
    // Packed once, before the retries, so each attempt writes the same bytes.
    const std::string bytes = packed(table, size);
    app::retryfilestep([&] { platform::writewholefile(path, bytes); });
}

void readtable(const std::string& path, std::vector<std::string>& table, std::size_t size, const char* kind) {
    if (!app::fileexists(path)) return;
    std::string bytes;
    try {
        bytes = datafiles::readtablefile(path, datafiles::maxrecordfilebytes);
        datafiles::notereadable(path);
    } catch (const platform::Error& e) {
        datafiles::noteunreadablefile(path, kind, e);
        // The placeholder and one zeroed record, the same shape an empty file gives.
        table.assign(2, std::string(size, '\0'));
        return;
    }
    const std::string problem = datafiles::recordfileproblem(bytes.size(), size);
    if (!problem.empty()) datafiles::keepdamagedfile(path, kind, problem);
    // The division drops a partial record: 70 bytes at size 34 count as 2, and the loop below
    // stops at 68 because 68 + 34 exceeds 70.
    const std::size_t count = bytes.size() / size;
    table.assign(1, "");
    table.reserve(std::max<std::size_t>(count, 1) + 1);
    for (std::size_t at = 0; at + size <= bytes.size(); at += size) table.push_back(bytes.substr(at, size));
    if (count == 0) table.emplace_back(size, '\0');
}

// Reads the call number at offset 8 without unpacking the record; one too short to hold it counts
// as unlinked.
int32_t extraline(const std::string& record) {
    if (record.size() < 12) return 0;
    return datafiles::bytes::getint32(reinterpret_cast<const uint8_t*>(record.data()) + 8);
}

}  // namespace

void loadcalloutsfile(const std::string& path, std::vector<std::string>& items) {
    readtable(path, items, drawnitemrecordsize, "drawn-items file");
}

void loadextrasfile(const std::string& path, std::vector<std::string>& items) {
    readtable(path, items, extrasrecordsize, "drawing-extras file");
    std::size_t linked = 0;
    for (std::size_t i = 1; i < items.size(); ++i)
        if (extraline(items[i]) != 0) ++linked;
    // The 1 stands for slot 0. Three records with two linked give 3 against a size of 4, so
    // compaction goes on; with none or all linked the table stays as it is.
    if (linked == 0 || linked + 1 == items.size()) return;
    std::vector<std::string> kept(1);
    kept.reserve(linked + 1);
    for (std::size_t i = 1; i < items.size(); ++i)
        if (extraline(items[i]) != 0) kept.push_back(std::move(items[i]));
    items = std::move(kept);
}

void loadextras(const std::string& path) { loadextrasfile(path, app::state().cad.extras); }

void loadcallouts(const std::string& path) { loadcalloutsfile(path, app::state().cad.drawnitems); }

std::string extrasfilebytes() { return packed(app::state().cad.extras, extrasrecordsize); }

std::string calloutsfilebytes() { return packed(app::state().cad.drawnitems, drawnitemrecordsize); }

void saveextrasfile(const std::string& path) { writetable(path, app::state().cad.extras, extrasrecordsize); }

void savecalloutsfile(const std::string& path) {
    writetable(path, app::state().cad.drawnitems, drawnitemrecordsize);
}

}  // namespace cad
