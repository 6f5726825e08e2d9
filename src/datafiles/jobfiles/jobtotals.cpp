#include "datafiles/jobfiles/jobtotals.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/records/lockfiles.h"
#include "datafiles/records/names.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/smallsettings.h"
#include "exchange/jobtracker.h"

namespace datafiles {

namespace {

// Replaces the job's record in the job master: in place when the record
// number still names it, else by a search of the whole file. A job no
// longer in the job master changes nothing.
void rewritejobrecord(const Jobrecord& job, const std::string& jobnumber) {
    const int32_t recordno = app::state().jobs.currentjobrecordno;
    if (recordno != 0) {
        bool done = false;
        rewritejobtotals(job, recordno, done);
        if (done) return;
    }
    std::vector<Jobrecord> jobs(2);
    if (!readradazudiv(jobs)) return;
    for (std::size_t i = 1; i < jobs.size(); ++i) {
        if (app::sametext(jobs[i].Jobnumber.text(), jobnumber)) {
            jobs[i] = job;
            saveradazudiv(jobs);
            return;
        }
    }
}

// Gives up the permission this update holds; the held flag goes false.
void givebackpermission() {
    setjoblock(false);
    app::state().jobs.radazudivmodifyheld = false;
}

void writejobrecord(const std::string& jobnumber) {
    auto& s = app::state();
    const Jobrecord& job = s.core.currentjob;
    const bool productionflag = !s.core.modeestimating;
    if (!s.settings.multiuserradazudiv) {
        rewritejobrecord(job, jobnumber);
        return;
    }
    auto& held = s.jobs.radazudivmodifyheld;
    if (!held) {
        std::string holder;
        std::string since;
        // Held by another station, or taken by one between the test and the
        // take: the record waits in the queue for the holder's merge, and
        // the other station's lock is left alone.
        if (isjoblocked(holder, since) || !setjoblock(true)) {
            queuejobupdate(job, productionflag);
            return;
        }
        held = true;
    }
    try {
        // The queue goes in first, so that an older queued copy of this job
        // never replaces the totals written now.
        bool merged = false;
        mergeradazudivupdates(productionflag, merged);
        rewritejobrecord(job, jobnumber);
    } catch (...) {
        // A failed write must not leave the permission held for good.
        givebackpermission();
        throw;
    }
    givebackpermission();
}

}  // namespace

void sumreleasetotals(const std::vector<Releaserecord>& releases) {
    WeightTotals& totals = app::state().core.currentjob.totals;
    totals.cells.fill(0);
    for (std::size_t r = 1; r < releases.size(); ++r) {
        if (isestimatefile(releasesuffix(releases[r].Releasenumber.raw()))) continue;
        for (int i = 1; i <= WeightTotals::rows; ++i) {
            for (int j = 1; j <= WeightTotals::columns; ++j) {
                const int64_t sum = int64_t{totals(i, j)} + releases[r].totals(i, j);
                if (sum > std::numeric_limits<int32_t>::max() || sum < std::numeric_limits<int32_t>::min())
                    continue;
                totals(i, j) = static_cast<int32_t>(sum);
            }
        }
    }
}

void queuejobupdate(const Jobrecord& job, bool productionflag) { appendradazudivupd(job, productionflag); }

void updatejobtotals() {
    auto& s = app::state();
    const std::string jobnumber = s.core.currentjob.Jobnumber.text();
    if (jobnumber.empty()) return;

    {
        std::vector<Releaserecord> releases(2);
        readrelease(jobnumber, releases);
        sumreleasetotals(releases);
    }
    // The change listed first, then the job master saved, then the job
    // sent: an end or a kill at any point leaves the new totals listed.
    std::optional<exchange::Jtmchange> change;
    if (s.settings.jtmusing || s.settings.jtmloginfailed) change.emplace(jobnumber);
    writejobrecord(jobnumber);
    if (s.settings.jtmusing) exchange::jtmsendjob(s.core.currentjob, change ? &*change : nullptr);
}

}  // namespace datafiles
