// The Barlines table: the lines of every release, one set per release key
// and kind of list (bar listing 0, detailing 1, estimating 2).
#include "app/language/arrays.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/records/records.h"
#include "exchange/sqlmirror.h"
#include "exchange/sqlmirrorcall.h"
#include "exchange/sqlmirrorcolumns.h"

namespace exchange {

// Every column is tried even after one has failed, so each failure is reported in turn, and failed
// ends true if any of them did. Setwriter's storeall then leaves that row out.
void EDBxrecbarlinefrombarline(Rowvalues& row, const datafiles::Barline& line, const std::string& name,
                               bool& failed, int32_t kind) {
    const std::string releasekey = app::trimnulls(name);
    failed = !writerow(row,
                       {{"bardetest", platform::DbParam::int32(kind)},
                        {"backupnumber", platform::DbParam::int16(0)},
                        {"releasenumber", platform::DbParam::of(releasekey)}},
                       barlinestable(), line,
                       [](const std::string& description) { edbcolumnfailure(description, "EDBxrecbarlinefrombarline"); });
    // A number of zero or more gets a blank where a minus sign would stand: 7 is shown as "#  7",
    // -7 as "# -7".
    edbdebugbox("EDBxrecbarlinefrombarline completed for release " + releasekey + "  for line # " +
                (line.line >= 0 ? " " : "") + std::to_string(line.line));
}

// The result of readcolumns is dropped: a column that is missing, null or unreadable leaves its
// field as it was.
void EDBbarlinefromxrec(const platform::DbRow& row, datafiles::Barline& line) {
    readcolumns(barlinestable(), row, line);
}

// When the query finds no rows, lines keeps what the caller had in it, so an empty set cannot be
// told from the return value.
bool EDBfgetahbarlst(const std::string& name, std::vector<datafiles::Barline>& lines) {
    Mirrorcall call("EDBfgetahbarlst", "File Conversion Error");
    call.connect();
    std::vector<platform::DbRow> rows;
    if (!call.step([&] {
            rows = call.db().query("SELECT" + edbselectall() +
                                       "from Barlines where UPPER(releasenumber)=UPPER(?) and bardetest=? "
                                       "ORDER BY line",
                                   {platform::DbParam::of(edbreleasekey(name)),
                                    platform::DbParam::int32(edbbardetestvalue())});
        }))
        return false;
    if (rows.empty()) return call.ok();
    // Records count from 1, so three rows make four elements and element 0 stays default. Filling
    // a separate vector leaves lines untouched until all rows are converted.
    std::vector<datafiles::Barline> read(rows.size() + 1);
    for (size_t i = 0; i < rows.size(); ++i) EDBbarlinefromxrec(rows[i], read[i + 1]);
    lines = std::move(read);
    return call.ok();
}

// The old set is deleted before any line is stored, so a list with no usable lines still empties
// the set.
bool EDBfputahbarlst(const std::string& path, const std::vector<datafiles::Barline>& lines) {
    Mirrorcall call("EDBfputahbarlst", "File Conversion Error");
    const std::string key = edbreleasekey(path);
    const int32_t kind = edbbardetestvalue();
    Setwriter writer(call, "Barlines");
    if (!writer.start("UPPER(releasenumber)=UPPER(?) and bardetest=?",
                      {platform::DbParam::of(key), platform::DbParam::int32(kind)}))
        return false;
    // The lines keep their own numbers.
    const auto line = [&](int32_t b) -> const datafiles::Barline& { return lines[static_cast<size_t>(b)]; };
    if (!writer.storeall(
            1, app::ubound(lines), [&](int32_t b) { return line(b).szgr.isblank(); },
            [&](Rowvalues& row, int32_t b, int32_t /*number*/, bool& failed) {
                EDBxrecbarlinefrombarline(row, line(b), key, failed, kind);
            }))
        return false;
    return call.ok();
}

}  // namespace exchange
