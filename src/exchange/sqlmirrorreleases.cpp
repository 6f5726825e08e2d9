// The Releases table: every job's releases, one row per release in the
// order of the job's release list, found by the job number.
#include "app/language/arrays.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/records/names.h"
#include "datafiles/records/records.h"
#include "exchange/sqlmirror.h"
#include "exchange/sqlmirrorcall.h"
#include "exchange/sqlmirrorcolumns.h"

namespace exchange {

// Reduces a path to the base name under which rows are stored. Lookups and writes must both go
// through it to meet on the same key.
std::string edbreleasekey(const std::string& path) { return app::trimnulls(datafiles::barlistbasename(path)); }

// line and jobnumber are set here and the other values come through releasestable(). failed is
// assigned on each call, so it speaks for this one release only.
void EDBxrecreleasefromrelline(Rowvalues& row, const datafiles::Releaserecord& release, const std::string& job,
                               int32_t line, bool& failed) {
    failed = !writerow(
        row, {{"line", platform::DbParam::int32(line)}, {"jobnumber", platform::DbParam::of(app::trimnulls(job))}},
        releasestable(), release,
        [](const std::string& description) { edbcolumnfailure(description, "EDBxrecreleasefromrelline"); });
    edbdebugbox("EDBxrecreleasefromrelline completed for " + release.Releasenumber.raw());
}

// The result of readcolumns is not passed on, so callers get no sign of a column that could not be
// read.
void EDBrellinefromxrec(const platform::DbRow& row, datafiles::Releaserecord& release) {
    readcolumns(releasestable(), row, release);
}

bool EDBfgetahrellst(const std::string& jobnumber, std::vector<datafiles::Releaserecord>& releases) {
    Mirrorcall call("EDBfgetahrellst", "File Conversion Error");
    call.connect();
    std::vector<platform::DbRow> rows;
    // The job text as given; the stored base name meets it upper-cased.
    if (!call.step([&] {
            rows = call.db().query("SELECT" + edbselectall() +
                                       "from Releases where UPPER(jobnumber)=UPPER(?) ORDER BY line",
                                   {platform::DbParam::of(app::trimnulls(jobnumber))});
        }))
        return false;
    // Releases count from 1, so element 0 is unused. There is always at least one release element:
    // no rows give two elements, the second a blank release, and three rows give four. This
    // differs from EDBfgetahjoblst, which leaves the caller's list alone when nothing is found.
    std::vector<datafiles::Releaserecord> read(std::max<size_t>(rows.size(), 1) + 1);
    for (size_t i = 0; i < rows.size(); ++i) EDBrellinefromxrec(rows[i], read[i + 1]);
    releases = std::move(read);
    return call.ok();
}

bool EDBfputahrellst(const std::string& jobnumber, const std::vector<datafiles::Releaserecord>& releases) {
    Mirrorcall call("EDBfputahrellst", "File Conversion Error");
    // The same key serves the condition below and the jobnumber of every row stored, so the next
    // save of this job finds the rows this one wrote.
    const std::string job = edbreleasekey(jobnumber);
    Setwriter writer(call, "Releases");
    // The condition limits the rewrite to this one job and ignores case, as the reading query
    // does.
    if (!writer.start("UPPER(jobnumber)=UPPER(?)", {platform::DbParam::of(job)})) return false;
    const auto release = [&](int32_t i) -> const datafiles::Releaserecord& {
        return releases[static_cast<size_t>(i)];
    };
    // A blank release number marks an unused entry. The index i picks the release from the list,
    // while line is the writer's own number for the row and is the one that is stored.
    if (!writer.storeall(
            1, app::ubound(releases), [&](int32_t i) { return release(i).Releasenumber.isblank(); },
            [&](Rowvalues& row, int32_t i, int32_t line, bool& failed) {
                EDBxrecreleasefromrelline(row, release(i), job, line, failed);
            }))
        return false;
    return call.ok();
}

// False has three meanings: the mirror is off, no such release exists, or the query failed. A
// caller that needs to tell them apart cannot do so from this result.
bool EDBrelexists(const std::string& path) {
    if (!edbactive()) return false;
    Mirrorcall call("EDBrelexists", "File Conversion Error");
    call.connect();
    bool found = false;
    // The step's result can be ignored because found is set only once the query has returned;
    // after a failure it is still false.
    call.step([&] {
        found = !call.db()
                     .query("SELECT" + edbselectall() + "from Releases where UPPER(releasenumber)=UPPER(?)",
                            {platform::DbParam::of(edbreleasekey(path))})
                     .empty();
    });
    return found;
}

}  // namespace exchange
