/*
 * Collects the names of the releases to print, from the job's release file or from param, and
 * sorts out those without a printable line before anything is printed. The rest go one at a time
 * through readbarlist and, with header texts taken from the current job and release, on to
 * printbarlist. They share the flags in app::state().printing: a Runflags object holds them for
 * the length of the run, the loop moves the first and last marks along, and a cancel left in
 * blcancelled ends the loop early.
 */
#include "printing/barlist/everyrelease.h"

#include <vector>

#include "app/state/state.h"
#include "app/language/text.h"
#include "app/units/barsizes.h"
#include "app/language/variant.h"
#include "app/startup/waits.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/records.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "printing/barlist/barlistpage.h"
#include "printing/barlist/printbarlist.h"

namespace printing {

namespace {

// The run flags and the union rule go back on every way out.
class Runflags {
public:
    // The union rule has to be copied before the body clears it: the destructor and saved() both
    // need the value from before the run.
    Runflags() : unionrule_(app::state().settings.unionrule) {
        app::PrintingState& p = app::state().printing;
        p.everyreleaserun = true;
        p.firstreleaseprint = p.lastreleaseprint = false;
        app::state().settings.unionrule = false;
    }
    ~Runflags() {
        app::PrintingState& p = app::state().printing;
        p.everyreleaserun = p.firstreleaseprint = p.lastreleaseprint = false;
        app::state().settings.unionrule = unionrule_;
    }
    Runflags(const Runflags&) = delete;
    Runflags& operator=(const Runflags&) = delete;
    bool saved() const { return unionrule_; }

private:
    bool unionrule_;
};

// This is the test pickprintablelines filters with, so the two must change together; otherwise a
// release could be marked first or last and then print nothing.
bool anyprintable(const std::vector<datafiles::Barline>& lines) {
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (isaccessoryormaterialline(lines[i])) return true;
    return false;
}

}  // namespace

void printbarlistforeveryrelease(Releaselistparam& param, std::string& jobnumber) {
    app::State& s = app::state();
    app::PrintingState& p = s.printing;
    const Runflags flags;
    const bool filemode = !app::isblank(jobnumber);
    std::vector<datafiles::Releaserecord> releases(1);
    if (filemode) datafiles::readrelease(app::trimnulls(jobnumber), releases);

    std::vector<std::string> names(1);
    if (filemode) {
        // Only blank numbers at the end are cut off here; blank ones in between are skipped by the
        // loop below. With no record read, count is 0 and names keeps just its unused element 0.
        int32_t count = static_cast<int32_t>(releases.size()) - 1;
        while (count > 1 && app::isblank(releases[static_cast<std::size_t>(count)].Releasenumber.raw())) --count;
        for (int32_t i = 1; i <= count; ++i)
            names.push_back(app::trimnulls(releases[static_cast<std::size_t>(i)].Releasenumber.raw()));
    } else {
        for (std::size_t i = 1; i <= 30; ++i) names.push_back(app::trimnulls(param.releases[i]));
    }

    // The releases that have lines to print: the first of them asks the
    // choices and starts the document, the last ends it.
    std::vector<std::string> printable;
    // A pass of its own, because the last release must be known before it prints: with names A, B,
    // C and nothing printable in C, B has to carry lastreleaseprint.
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (app::isblank(names[i])) continue;
        std::vector<datafiles::Barline> lines;
        datafiles::readbarlistlines(names[i], lines, false);
        if (anyprintable(lines)) printable.push_back(names[i]);
    }

    p.blcancelled = 0;
    for (std::size_t k = 0; k < printable.size(); ++k) {
        const bool first = k == 0;
        p.firstreleaseprint = first;
        p.lastreleaseprint = k + 1 == printable.size();
        if (first) {
            const std::string rule = app::uppercase(app::trimnulls(s.core.currentjob.fabrule.raw()));
            // Once set at the first release, the rule holds for the later ones too, until flags
            // goes out of scope.
            if (!rule.empty() && rule != "NONE" && !filemode && flags.saved()) s.settings.unionrule = true;
        }

        std::vector<datafiles::Barline> lines(1);
        datafiles::readbarlist(printable[k], lines);
        datafiles::Jobrecord& job = s.core.currentjob;
        datafiles::Releaserecord& release = s.core.currentrelease;
        std::string jobname = app::trimnulls(job.Jobname.raw()), customer = app::trimnulls(job.customer.raw()),
                    usage = app::trimnulls(release.Materialusage.raw()),
                    releasetext = app::trimnulls(release.Releasenumber.raw()) + " " +
                                  app::trimnulls(release.reldescriptor.raw()),
                    drawing = app::trimnulls(release.dwgno.raw()), grade = app::trimnulls(release.grade.raw()),
                    matcode = app::trimnulls(release.Matcode.raw()), job8 = app::trimnulls(jobnumber), empty1,
                    empty2;
        if (!filemode) job8 = app::trimnulls(job.Jobnumber.raw());
        std::vector<std::string> notes(11);
        for (std::size_t n = 1; n <= 10; ++n)
            notes[n] = s.settings.opt250 ? release.notes[n].raw() : app::trimnulls(release.notes[n].raw());
        app::setunitmodes();
        const app::Variant spare;
        // Only the first release passes -1 and asks; the later ones run on the choices it left in
        // the printing state.
        printbarlist(lines, spare, job8, releasetext, customer, jobname, usage, drawing, empty1, empty2, matcode,
                     grade, notes, first ? -1 : 0, 0, job, release);
        if (p.blcancelled) break;
    }
    app::waitseconds(1);
}

}  // namespace printing
