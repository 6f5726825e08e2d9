#include "datafiles/jobfiles/detailerimport.h"

#include <string_view>
#include <vector>

#include "app/language/arrays.h"
#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/records/lockfiles.h"
#include "datafiles/records/names.h"
#include "datafiles/records/recordarrays.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/settingslines.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"

namespace datafiles {

namespace {

// How long the import waits for a lock that someone else holds: another
// station's import holds it for a moment; a user who keeps it longer gets
// the import refused.
constexpr double lockwaitseconds = 10.0;
constexpr float lockpollseconds = 0.01f;

// A value as a text field of width N holds it, trimmed.
template <std::size_t N>
std::string asstored(const std::string& value) {
    return FixedText<N>(value).text();
}

bool present(const std::string& path) {
    return app::fileexists(path) ||
           (app::state().settings.zipmode && app::fileexists(path + ".zip"));
}

// The release part of the name as releasesuffix finds it with the file's
// job open (a job number holding a dash is taken whole).
std::string releasepart(const std::string& name, const Jobrecord& filejob) {
    app::CoreState& core = app::state().core;
    struct Restore {
        app::CoreState& core;
        Jobrecord open;
        ~Restore() { core.currentjob = open; }
    } restore{core, core.currentjob};
    core.currentjob = filejob;
    return app::trimnulls(releasesuffix(name));
}

// The job number a detailer's name and header give (outside estimating).
std::string jobnumberof(const std::string& name, const std::string& suffix,
                        const std::string& filejob, const std::string& path) {
    const int32_t namelength = static_cast<int32_t>(name.size());
    std::string job;
    if (app::countoccurrences(name, "-") >= 2 &&
        app::sametext(app::leftchars(name, static_cast<int32_t>(filejob.size())), filejob))
        job = filejob;
    else
        job = app::leftchars(name, namelength - static_cast<int32_t>(suffix.size()));

    if (app::isblank(job)) {
        job = barlistjobnumber(path);
        if (app::isblank(job)) {
            const std::size_t underscore = name.find('_');
            job = underscore != std::string::npos && underscore >= 1
                      ? name.substr(0, underscore)
                      : app::trimnulls(app::leftchars(name, 8));
        }
    }
    const bool enddash = !job.empty() && job.back() == '-';
    if (enddash ? app::sametext(job, filejob + "-") : app::sametext(job, filejob))
        job = app::uppercase(app::trimnulls(filejob));
    if (job.size() >= 2 && job.back() == '-') job.pop_back();

    if (app::uppercase(settingsvalue(app::state().settings, 3)).find("REBUILDDATABASE") !=
        std::string::npos)
        job = barlistjobnumber(name);
    return job;
}

[[noreturn]] void notimported(const std::string& what, const std::string& name) {
    throw platform::Error(platform::errPathFileAccess,
                          "The " + what + " could not be read or written; " + name +
                              " was not imported.");
}

// A job number names the job's release file and lock file: it must not be
// blank, and must hold nothing that would make those names another path, a
// pattern or an invalid name.
bool usablejobnumber(const std::string& jobnumber) {
    if (app::isblank(jobnumber)) return false;
    for (const char c : jobnumber) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

enum class Lockresult { taken, held, failed };

// Takes a lock, waiting while someone else holds it, up to the bound. A
// take that failed (not one that found the lock held, and lost a race to a
// station that has given it up again) has been reported to the user.
template <class Take, class Held>
Lockresult waitforlock(Take take, Held held) {
    const double start = platform::clock().secondsSinceMidnight();
    for (;;) {
        if (!held()) {
            if (take()) return Lockresult::taken;
            if (!held() && !datafiles::locktakefoundheld()) return Lockresult::failed;
        }
        double elapsed = platform::clock().secondsSinceMidnight() - start;
        if (elapsed < 0) elapsed += 86400.0;  // passed midnight
        if (elapsed >= lockwaitseconds) return Lockresult::held;
        app::waitseconds(lockpollseconds);
    }
}

// The locks the screens take before they write, held by the import while
// it reads and writes the job master and the job's release file (only with
// the multi-user setting, as the screens): the job-in-use lock of the job,
// then the job-master modify permission unless this station holds it
// already. Both are taken before anything is written, so a refused import
// writes nothing. They are given up, in the opposite order, when the
// object goes: the permission after merging the update queue, as the
// screens do.
class Importlocks {
public:
    Importlocks(const std::string& jobnumber, bool releasefile, const std::string& name) {
        app::State& st = app::state();
        if (!st.settings.multiuserradazudiv || st.core.readonlysession) return;
        if (releasefile) {
            const Lockresult r = waitforlock([&] { return setlockfile(true, jobnumber); },
                                             [&] { return isfolderlocked(jobnumber); });
            if (r != Lockresult::taken)
                refuse(r, "Job " + app::uppercase(jobnumber) + " is in use by someone else", name);
            joblock_ = jobnumber;
        }
        if (st.jobs.radazudivmodifyheld) return;
        const Lockresult r = waitforlock([] { return setjoblock(true); },
                                         [] {
                                             std::string holder;
                                             std::string since;
                                             return isjoblocked(holder, since);
                                         });
        if (r != Lockresult::taken)
            refuse(r, "Someone else already has permission to modify the Job Master file", name);
        permission_ = true;
        st.jobs.radazudivmodifyheld = true;
    }
    ~Importlocks() { release(); }
    Importlocks(const Importlocks&) = delete;
    Importlocks& operator=(const Importlocks&) = delete;

private:
    [[noreturn]] void refuse(Lockresult r, const std::string& why, const std::string& name) {
        release();
        throw platform::Error(platform::errPermissionDenied,
                              (r == Lockresult::held ? why : std::string("A lock could not be taken")) + "; " +
                                  name + " was not imported.");
    }
    void release() noexcept {
        if (permission_) {
            permission_ = false;
            try {
                bool merged = false;
                mergeradazudivupdates(!app::state().core.modeestimating, merged);
            } catch (...) {
                // The queue stays for the next holder.
            }
            try {
                setjoblock(false);
            } catch (...) {
            }
            app::state().jobs.radazudivmodifyheld = false;
        }
        if (!joblock_.empty()) {
            try {
                setlockfile(false, joblock_);
            } catch (...) {
            }
            joblock_.clear();
        }
    }

    std::string joblock_;
    bool permission_ = false;
};

}  // namespace

void importdetailerbarlists(std::string& name, bool update, bool& jobadded, bool& releaseadded,
                            const std::string& path, bool estimating) {
    jobadded = false;
    releaseadded = false;
    name = app::replacetext(app::replacetext(app::uppercase(app::trimnulls(name)), ".DAT", ""),
                            ".DET", "");

    // The file's own job and release, read without disturbing the open ones.
    Jobrecord filejob;
    Releaserecord filerelease;
    readbarlistheads(barlistpath(name), filejob, filerelease, false);
    const std::string filejobnumber = filejob.Jobnumber.text();

    const std::string suffix = releasepart(name, filejob);
    if (app::isblank(suffix)) return;

    const std::string jobnumber = asstored<decltype(Jobrecord::Jobnumber)::width>(
        estimating ? name : jobnumberof(name, suffix, filejobnumber, path));
    if (!usablejobnumber(jobnumber))
        throw platform::Error(platform::errBadFileName,
                              name + ": no job number comes from the name or the file's header" +
                                  (app::isblank(jobnumber) ? std::string()
                                                           : " (\"" + jobnumber + "\" cannot name a file)") +
                                  "; it was not imported.");
    const bool readonly = app::state().core.readonlysession;
    const Importlocks locks(jobnumber, !estimating, name);

    std::vector<Jobrecord> jobs;
    if (!readradazudiv(jobs) && present(radazudivpath(app::state().settings.datadrive)))
        notimported("job master", name);
    bool found = false;
    for (int32_t i = 1; i <= app::ubound(jobs) && !found; ++i)
        found = app::sametext(jobs[i].Jobnumber.text(), jobnumber);
    if (!found) {
        const int32_t n = lastusedjob(jobs);
        int32_t at = n + 1;
        if (n < 1 || n >= app::ubound(jobs)) {
            app::redimpreserve(jobs, app::ubound(jobs) + 1);
            at = app::ubound(jobs);
        }
        Jobrecord added = filejob;
        added.Jobnumber = jobnumber;
        added.companyindex = 0;
        jobs[at] = added;
        if (!saveradazudiv(jobs)) {
            if (readonly) return;
            notimported("job master", name);
        }
        jobadded = true;
    }

    if (estimating) return;

    std::vector<Releaserecord> releases;
    if (!readrelease(jobnumber, releases) && present(releasefilepath(jobnumber)))
        notimported("release file of job " + jobnumber, name);
    const std::string releasenumber = asstored<decltype(Releaserecord::Releasenumber)::width>(name);
    int32_t index = 0;
    for (int32_t r = 1; r <= app::ubound(releases) && index == 0; ++r)
        if (app::sametext(releases[r].Releasenumber.text(), releasenumber)) index = r;

    bool added = false;
    if (index > 0) {
        if (update) {
            Releaserecord& kept = releases[index];
            Releaserecord fresh = filerelease;
            fresh.Releasenumber = name;
            fresh.datetagged = kept.datetagged;
            fresh.revision = kept.revision;
            fresh.orderno = kept.orderno;
            fresh.datetodeliver = kept.datetodeliver;
            fresh.fablocation = kept.fablocation;
            fresh.fabinfo = kept.fabinfo;
            kept = fresh;
        }
    } else {
        const int32_t last = app::ubound(releases);
        if (last < 1 || !releases[last].Releasenumber.isblank())
            app::redimpreserve(releases, last + 1);
        Releaserecord fresh = filerelease;
        fresh.Releasenumber = name;
        releases[app::ubound(releases)] = fresh;
        added = true;
    }
    if (!writerelease(jobnumber, releases)) {
        if (readonly) return;
        notimported("release file of job " + jobnumber, name);
    }
    releaseadded = added;
}

}  // namespace datafiles
