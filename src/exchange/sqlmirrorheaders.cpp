// A bar list's header in the mirror: its release row (found by the
// release key) and that release's job row of the current kind, read and
// rewritten in place; the list writers alone add, delete and number rows.
#include <climits>

#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/records/records.h"
#include "exchange/sqlmirror.h"
#include "exchange/sqlmirrorcall.h"
#include "exchange/sqlmirrorcolumns.h"
#include "exchange/sqlmirrorfields.h"

namespace exchange {

namespace {

// The first of several rows with one release number: by job number and line.
const char* const releaserowquery =
    "from Releases where UPPER(releasenumber)=UPPER(?) ORDER BY jobnumber, line";
const char* const jobrowquery = "from Jobs where UPPER(Jobnumber)=UPPER(?) AND barest=? ORDER BY line";

std::string columnvalue(const platform::DbRow& row, const char* name) {
    const auto* v = row.find(name);
    return v && v->has_value() ? **v : std::string();
}

// Connects and reads the rows of the path's release, the one to use
// first; false when that failed and the user said No.
bool readreleaserows(Mirrorcall& call, const std::string& path, std::vector<platform::DbRow>& rows) {
    call.connect();
    return call.step([&] {
        rows = call.db().query("SELECT" + edbselectall() + releaserowquery, {platform::DbParam::of(edbreleasekey(path))});
    });
}

// UPDATE of one row from a mapper's values.
void updaterow(platform::Database& db, const std::string& table, const Rowvalues& values,
               const std::string& where, std::vector<platform::DbParam> key) {
    std::string set;
    for (const std::string& n : values.names()) set += (set.empty() ? "" : ", ") + n + "=?";
    if (set.empty()) return;
    std::vector<platform::DbParam> params = values.values();
    params.insert(params.end(), key.begin(), key.end());
    db.execute("UPDATE " + table + " SET " + set + " WHERE " + where, params);
}

}  // namespace

bool EDBfgetahbarlstheaderonly(const std::string& path, datafiles::Jobrecord& job,
                               datafiles::Releaserecord& release) {
    Mirrorcall call("EDBfgetahbarlstheaderonly", "File Conversion Error");
    std::vector<platform::DbRow> rows;
    if (!readreleaserows(call, path, rows)) return false;
    if (rows.empty()) return call.ok();
    EDBrellinefromxrec(rows.front(), release);
    const std::string jobnumber = app::trimnulls(columnvalue(rows.front(), "jobnumber"));
    std::vector<platform::DbRow> jobs;
    if (!call.step([&] {
            jobs = call.db().query("SELECT" + edbselectall() + jobrowquery,
                                   {platform::DbParam::of(jobnumber), platform::DbParam::int32(edbbarestvalue())});
        }))
        return false;
    if (!jobs.empty()) {
        bool failed = false;
        EDBjoblinefromxrec(jobs.front(), job, failed);
    }
    return call.ok();
}

bool EDBfputahbarlstheaderonly(const std::string& path, const datafiles::Jobrecord& job,
                               const datafiles::Releaserecord& release) {
    Mirrorcall call("EDBfputahbarlstheaderonly", "File Conversion Error");
    std::vector<platform::DbRow> rows;
    if (!readreleaserows(call, path, rows)) return false;
    if (rows.empty()) return call.ok();
    std::vector<platform::DbColumn> declared;
    if (!call.begin()) return false;
    if (!call.step([&] { declared = call.db().columns("Releases"); })) return false;
    Rowvalues values(declared);

    // The row keeps its line and its job; every other column is the record's.
    const std::string jobnumber = columnvalue(rows.front(), "jobnumber");
    int64_t line = 0;
    readwhole(columnvalue(rows.front(), "line"), INT32_MIN, INT32_MAX, line);
    bool failed = false;
    EDBxrecreleasefromrelline(values, release, jobnumber, static_cast<int32_t>(line), failed);
    if (!call.step([&] {
            updaterow(call.db(), "Releases", values, "jobnumber=? AND line=?",
                      {platform::DbParam::of(jobnumber), platform::DbParam::int32(static_cast<int32_t>(line))});
        }))
        return false;

    const int32_t kind = edbbarestvalue();
    std::vector<platform::DbRow> jobs;
    if (!call.step([&] {
            jobs = call.db().query("SELECT" + edbselectall() + jobrowquery,
                                   {platform::DbParam::of(app::trimnulls(jobnumber)), platform::DbParam::int32(kind)});
            declared = call.db().columns("Jobs");
        }))
        return false;
    if (!jobs.empty()) {
        int64_t jobline = 0;
        readwhole(columnvalue(jobs.front(), "line"), INT32_MIN, INT32_MAX, jobline);
        values = Rowvalues(declared);
        EDBxrecjobfromjobline(values, job, static_cast<int32_t>(jobline), failed, app::state().core.modeestimating);
        if (!call.step([&] {
                updaterow(call.db(), "Jobs", values, "barest=? AND line=?",
                          {platform::DbParam::int32(kind), platform::DbParam::int32(static_cast<int32_t>(jobline))});
            }))
            return false;
    }
    if (!call.commit()) return false;
    return call.ok();
}

}  // namespace exchange
