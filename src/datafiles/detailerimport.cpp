/*
 * Enters a detailer's bar list into the job master and the job's release file. The list's header
 * supplies the job and release records, while the numbers they are filed under are worked out
 * mainly from its name. The job is found or added first, then its release is found, refreshed or
 * added; estimating stops after the job. A file that is present but cannot be read ends the import
 * with an error, and so does a failed save, except in a read-only session, where the import just
 * returns.
 */
#include "datafiles/detailerimport.h"

#include <vector>

#include "app/arrays.h"
#include "app/files.h"
#include "app/state.h"
#include "app/text.h"
#include "datafiles/barlistfiles.h"
#include "datafiles/jobmaster.h"
#include "datafiles/names.h"
#include "datafiles/recordarrays.h"
#include "datafiles/releasefiles.h"
#include "datafiles/settingslines.h"
#include "platform/error.h"

namespace datafiles {

namespace {

// A value as a text field of width N holds it, trimmed.
template <std::size_t N>
std::string asstored(const std::string& value) {
    // Passing the value through the field type cuts it to the stored width, so it can match what
    // was saved earlier.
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
    // The destructor puts the open job back even if releasesuffix throws.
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
    // A job number may hold a dash itself: for 12-34-A1 with header job 12-34, the header's number
    // is taken whole. Otherwise the suffix is cut off: 1234-A1 less A1 leaves 1234-, whose end
    // dash is dropped further down.
    if (app::countoccurrences(name, "-") >= 2 &&
        app::sametext(app::leftchars(name, static_cast<int32_t>(filejob.size())), filejob))
        job = filejob;
    else
        job = app::leftchars(name, namelength - static_cast<int32_t>(suffix.size()));

    if (app::isblank(job)) {
        // With nothing left of the name, the path is tried, then the text before the first
        // underscore, then the first 8 characters.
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

}  // namespace

void importdetailerbarlists(std::string& name, bool update, bool& jobadded, bool& releaseadded,
                            const std::string& path, bool estimating) {
    jobadded = false;
    releaseadded = false;
    // The caller's own string is changed, to upper case without its ending; it serves below as the
    // release number.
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
    const bool readonly = app::state().core.readonlysession;

    std::vector<Jobrecord> jobs;
    // An absent job master is a normal start. One that is there but failed to read must stop the
    // import, or the save below could replace jobs that were not read.
    if (!readradazudiv(jobs) && present(radazudivpath(app::state().settings.datadrive)))
        notimported("job master", name);
    bool found = false;
    for (int32_t i = 1; i <= app::ubound(jobs) && !found; ++i)
        found = app::sametext(jobs[i].Jobnumber.text(), jobnumber);
    if (!found) {
        const int32_t n = lastusedjob(jobs);
        int32_t at = n + 1;
        // The slot after the last used one is taken if it exists: last used 4 of 6 gives 5, while
        // 6 of 6 grows the list to 7.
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
        // Without update, a release already listed keeps its record as it is.
        if (update) {
            Releaserecord& kept = releases[index];
            Releaserecord fresh = filerelease;
            fresh.Releasenumber = name;
            // These fields survive the refresh; apart from the number, the rest of the record
            // comes from the new header.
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
        // A blank last entry is reused; otherwise the list grows by one, so the new release goes
        // in the last entry either way.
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
    // Set only once the file is saved, and false for a release that was already listed.
    releaseadded = added;
}

}  // namespace datafiles
