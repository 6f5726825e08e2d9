// The Jobs table: the job master (barest 0) and the estimating jobs
// (barest 2) side by side, one row per job in array order.
#include "app/language/arrays.h"
#include "app/state/state.h"
#include "datafiles/records/records.h"
#include "exchange/sqlmirror.h"
#include "exchange/sqlmirrorcall.h"
#include "exchange/sqlmirrorcolumns.h"

namespace exchange {

// The row gets its line, its kind (barest 2 when estimating, otherwise 0) and jobactive 0 from
// here, and its other values through jobstable(). failed is assigned on each call, not
// accumulated, so a caller that writes several rows must look at it after each one. The header
// writer calls this too, passing the line the row already has so that its place in the list is
// kept.
void EDBxrecjobfromjobline(Rowvalues& row, const datafiles::Jobrecord& job, int32_t line, bool& failed,
                           bool estimating) {
    failed = !writerow(row,
                       {{"line", platform::DbParam::int32(line)},
                        {"barest", platform::DbParam::int32(estimating ? 2 : 0)},
                        {"jobactive", platform::DbParam::int16(0)}},
                       jobstable(), job,
                       [](const std::string& description) { edbcolumnfailure(description, "EDBxrecjobfromjobline"); });
    edbdebugbox("EDBxrecjobfromjobline completed for " + job.Jobnumber.raw());
}

// Only ever raises failed and never clears it, so the caller must start it at false; after a loop
// it tells whether some row had trouble, not which one.
void EDBjoblinefromxrec(const platform::DbRow& row, datafiles::Jobrecord& job, bool& failed) {
    if (!readcolumns(jobstable(), row, job)) failed = true;
}

bool EDBfgetahjoblst(std::vector<datafiles::Jobrecord>& jobs) {
    Mirrorcall call("EDBfgetahjoblst", "File Conversion Error");
    call.connect();
    std::vector<platform::DbRow> rows;
    if (!call.step([&] {
            rows = call.db().query("SELECT" + edbselectall() + "from Jobs where barest=? ORDER BY line",
                                   {platform::DbParam::int32(edbbarestvalue())});
        }))
        return false;
    // With no rows of this kind the caller's list is left as it was, not emptied.
    if (rows.empty()) return call.ok();
    // Element 0 stays an unused blank because job lists count from 1: three rows give four
    // elements, with the jobs at 1 to 3. Filling a local list and moving it in at the end leaves
    // jobs untouched when the query fails.
    std::vector<datafiles::Jobrecord> read(rows.size() + 1);
    bool failed = false;
    for (size_t i = 0; i < rows.size(); ++i) EDBjoblinefromxrec(rows[i], read[i + 1], failed);
    jobs = std::move(read);
    return call.ok();
}

bool EDBfputahjoblst(const std::vector<datafiles::Jobrecord>& jobs) {
    Mirrorcall call("EDBfputahjoblst", "EDB Job File Error");
    Setwriter writer(call, "Jobs");
    if (!writer.start("barest=?", {platform::DbParam::int32(edbbarestvalue())})) return false;
    const bool estimating = app::state().core.modeestimating;
    const auto job = [&](int32_t c) -> const datafiles::Jobrecord& { return jobs[static_cast<size_t>(c)]; };
    // c is the position in jobs and line is the number the writer hands over for the row. Store
    // the latter: the two need not agree once entries with a blank job number are passed over.
    if (!writer.storeall(
            1, app::ubound(jobs), [&](int32_t c) { return job(c).Jobnumber.isblank(); },
            [&](Rowvalues& row, int32_t c, int32_t line, bool& failed) {
                EDBxrecjobfromjobline(row, job(c), line, failed, estimating);
            }))
        return false;
    return call.ok();
}

}  // namespace exchange
