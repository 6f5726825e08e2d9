// The job weight summary ("Job size Rep") with its estimating variant, the
// order weight summary ("Order Report"), and the release totalling they
// share with the job tracking report.
#include "jobs/reports/weightsummary.h"

#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/language/dates.h"
#include "app/startup/files.h"
#include "app/units/materiallookups.h"
#include "app/state/reportpicks.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/weights/weighttotals.h"
#include "bending/weights/weighttotalsops.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/names.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/smallsettings.h"
#include "exchange/estimatinglist.h"
#include "functioncodes/engine/barlinesupport.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/screens/frmrelselect.h"
#include "jobs/reports/reportstate.h"
#include "jobs/reports/reportsteps.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace jobs {
namespace {

using namespace reportterms;

bool yes(const std::string& prompt, int style, const std::string& title) {
    return platform::msgbox(prompt, style, title) == platform::vbYes;
}

// Typed answers and record fields both go through this, so they are compared and shown in one
// form.
std::string upper(const std::string& text) { return app::uppercase(app::trimnulls(text)); }

// The job numbers whose releases entered a summary, each once in a row.
struct Jobslist {
    // A new number is compared with the last one only, so the callers must add their releases job
    // by job. 12, 12, 15 gives two entries, while 12, 15, 12 would give three.
    std::vector<std::string> numbers;
    void add(const std::string& number) {
        if (numbers.empty() || !app::sametext(numbers.back(), number)) numbers.push_back(number);
    }
    std::string label() const {
        if (numbers.empty()) return "";
        std::string text = numbers.size() == 1 ? "Job: " : "Jobs: ";
        for (const std::string& n : numbers) text += n + "  ";
        return text;
    }
};

// Shows the hourglass for as long as it lives. The reports hold it in an inner block, so the
// normal cursor is back before their closing messages and the printing.
struct Pointer {
    Pointer() { platform::ui().setcursor(platform::Cursor::Hourglass); }
    ~Pointer() { platform::ui().setcursor(platform::Cursor::Default); }
};

// Clears summarypieces however the report ends.
struct Piecesoff {
    ~Piecesoff() { exchange::summarypieces() = 0; }
};

}  // namespace

void printweightsummary(const std::string& title, const Weighttotalsarray& totals, const std::string& label1,
                        const std::string& label2, bool fixedpage, bool grandtotals) {
    exchange::printestimatinglist("", "", "", "", "", "", true, title, totals, label1, label2, fixedpage, grandtotals);
}

// Must run before the first release is added. The summaries use the manycoatings size, where the
// totals chart makes do with fewcoatings.
void clearsummarytotals(Weighttotalsarray& totals) {
    totals.redim(app::state().core.materialcount, Weighttotalsarray::manycoatings);
}

// Adds the release's grade to a size, but only if the result is a size findsize() knows; otherwise
// the size comes back unchanged. With grade 75, "#5" becomes "#5G75" when that entry exists and
// stays "#5" when it does not.
std::string gradedsize(const std::string& szgr, const std::string& grade) {
    // absent1 and absent2 are texts that must not yet occur in the size. They keep a suffix from
    // being added twice, and for grade 40 a G already in the size is enough to leave it alone.
    static const struct {
        const char* grade;
        const char* absent1;
        const char* absent2;
        const char* suffix;
    } rules[] = {{"75", "75", nullptr, "G75"}, {"80", "80", nullptr, "G80"}, {"100", "100", nullptr, "G100"},
                 {"40", "40", "G", "G"}};
    // A size without a suffix stands for grade 60, so that grade and a blank one need no change.
    if (app::isblank(grade) || app::sametext(grade, "60")) return szgr;
    for (const auto& r : rules) {
        if (!app::sametext(grade, r.grade)) continue;
        if (szgr.find(r.absent1) != std::string::npos) return szgr;
        if (r.absent2 && szgr.find(r.absent2) != std::string::npos) return szgr;
        // A bar written by its bare number ("5") takes the grade of the
        // entry its totals go under ("#5G75"), as "#5" does.
        const int32_t own = app::findsize(szgr), entry = bending::totalsentry(szgr);
        if (entry != own) {
            const std::string named =
                app::trimnulls(app::state().core.materialtable[static_cast<std::size_t>(entry)].mat6.raw()) + r.suffix;
            // When the table has no such graded entry, the code goes on to try the size as it was
            // written.
            if (app::findsize(named) != 0) return named;
        }
        const std::string candidate = app::trimnulls(szgr) + r.suffix;
        return app::findsize(candidate) != 0 ? candidate : szgr;
    }
    return szgr;
}

// Reads one release's bar list, adjusts its lines and adds its weights to the caller's totals. The
// lines buffer belongs to the caller and is overwritten on each call. If the file is missing or
// the read fails, the totals stay as they were.
void totalrelease(const std::string& name, const std::string& coating, const std::string& grade,
                  const Releasetotalling& how, Weighttotalsarray& into, std::vector<Barline>& lines) {
    using Kind = Releasetotalling::Kind;
    auto& s = app::state();
    auto& core = s.core;
    // Upper case first, so that the extensions in the two replacements below can be found. Any
    // kind other than Detailing or Barlisting keeps the extension that barlistpath() gave.
    std::string path = app::uppercase(datafiles::barlistpath(name));
    if (how.kind == Kind::Detailing) path = app::replacetext(path, ".DAT", ".DET");
    if (how.kind == Kind::Barlisting) path = app::replacetext(path, ".DET", ".DAT");

    // Both guards are taken before any mode or flag is touched, so that they hold the caller's
    // values; opt397 is put back from one of them further down.
    Keepmodes modes;
    Keeptotalsflags flags;
    lines.assign(2, Barline{});
    // All three modes are cleared before one is chosen, so the mode the program happens to be in
    // does not influence how the file is read.
    core.modeestimating = core.modebarlisting = core.modedetailing = false;
    if (how.readinestimating) {
        core.modeestimating = true;
    } else {
        core.modedetailing = how.kind == Kind::Detailing;
        core.modebarlisting = how.kind == Kind::Barlisting;
    }
    if (!app::fileexists(path)) return;
    if (!platform::skipfailure([&] { datafiles::readbarlistlines(path, lines, false); })) return;
    if (how.kind == Kind::Detailing) functioncodes::clearfunctionandcommentlines(lines);

    // The totalling runs in estimating mode whichever mode the file was read in, so this has to
    // wait until the read is done.
    core.modeestimating = true;
    s.printing.reportmodeflag3 = -1;
    s.printing.reportmodeflag1 = -1;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        Barline& line = lines[i];
        // The release's coating only fills a gap. A line that names its own keeps it.
        if (line.ep.isblank()) line.ep = coating;
        // The grade goes into the size before the totals are taken, so a graded bar is counted
        // under its graded entry.
        if (how.graderule && app::linematerialindex(line)) line.szgr = gradedsize(line.szgr.raw(), grade);
        // A tagged line counts as shipped: S drops the untagged lines and U the tagged ones.
        // Dropped lines are blanked in place rather than erased, so the positions of the others do
        // not move.
        if ((how.shipped == "S" && !app::islinetagged(line)) || (how.shipped == "U" && app::islinetagged(line)) ||
            (how.rebaronly && !app::linematerialindex(line)))
            line = Barline{};
    }
    Weighttotalsarray release;
    // Switched on for this one call and put back directly after it, so the steps that follow see
    // the caller's setting.
    s.settings.opt397 = true;
    bending::weighttotalsall(lines, release, true);
    s.settings.opt397 = flags.opt397();
    // Converted before the addition, so releases of metric and imperial jobs can be summed in the
    // same totals.
    if (core.lengthmetric) kilogramstopounds(release, true);
    // An RS_ release is taken off the totals instead of added.
    bending::addweighttotals(release, into, !datafiles::isrsrelease(datafiles::barlistname(path)));
    s.printing.reportmodeflag3 = 0;
    s.printing.reportmodeflag1 = 0;
}

// The job weight summary ------------------------------------------------------------

void frmRadazudiv::cmdJobbysizereport_Click() {
    auto& s = app::state();
    // Estimating mode has its own report, and control does not come back to this one. The test
    // comes before any question or saved state.
    if (s.core.modeestimating) {
        cmdJobbysizereportESTMODE();
        return;
    }
    const std::string name = "Job Weight Summary Report";
    // No is the default button, so pressing Enter stays with the weight summary.
    if (yes("Instead of the " + name + ", do you want the Job Tracking Report?",
            platform::vbYesNo + platform::vbDefaultButton2, name + " or " + "Job Tracking Report?")) {
        zjobtrackingreport();
        return;
    }
    Keepprogramstate keep;
    // The job is remembered between runs and offered again. Only when it is blank does the current
    // job take its place, so after an empty answer the next run starts from the current job.
    if (app::isblank(wtsummaryjob)) wtsummaryjob = app::trimnulls(s.core.currentjob.Jobnumber.raw());
    wtsummaryjob = upper(platform::inputbox("For a particular Job #: Print a Weight Summary Report " + wtsummaryjob +
                                                crlf + crlf + "Enter Job Number below" + crlf + crlf,
                                            name, wtsummaryjob));
    if (app::isblank(wtsummaryjob)) {
        app::soundalert();
        return;
    }
    const bool detailing = yes("Do you want to use Detailing Files (.DET) instead of Barlist files (.DAT) ",
                               platform::vbYesNo + platform::vbDefaultButton2, name);
    auto& js = s.jobs;
    const bool all = yes("Include all releases for report?", platform::vbYesNo, name);
    if (!all) {
        // Fills the list of selected releases that the loop below compares with. A false result
        // ends the report before anything is read.
        if (!pickjobreleases("Select Releases for Job Weight Summary Report", app::trimnulls(wtsummaryjob))) {
            app::soundalert();
            return;
        }
    }

    std::vector<Barline> lines(2);
    Weighttotalsarray totals;
    Jobslist jobs;
    std::vector<Releaserecord> releases(2);
    {
        Pointer pointer;
        app::showdisplaybox("Please Wait . . .", 0.3f);
        clearsummarytotals(totals);
        const std::string job = wtsummaryjob;
        app::showdisplaybox("Searching Job " + job, 0.2f);
        platform::skipfailure([&] { datafiles::readrelease(job, releases); });
        Releasetotalling how;
        // The answer picks the file extension as well as the mode for reading. Of the two
        // summaries, this one alone turns on the grade rule.
        how.kind = detailing ? Releasetotalling::Kind::Detailing : Releasetotalling::Kind::Barlisting;
        how.graderule = true;
        for (std::size_t r = 1; r < releases.size(); ++r) {
            const Releaserecord& release = releases[r];
            // When all releases are wanted the list is not consulted, so picks left from an
            // earlier report have no effect.
            if (!all) {
                bool picked = false;
                for (std::size_t k = 1; k < js.relselected.size() && !picked; ++k)
                    picked = app::sametext(release.Releasenumber.raw(), js.relselected[k]);
                if (!picked) continue;
            }
            jobs.add(job);
            // A full copy, because the current job is about to be replaced. It is put back after
            // each release.
            const Jobrecord kept = s.core.currentjob;
            // Switches to the job's own record so that its units apply. If no record has this
            // number, the current job and its units stay as they are.
            for (std::size_t i = 1; i < jobarray().size(); ++i)
                if (app::sametext(jobarray()[i].Jobnumber.raw(), job)) {
                    s.core.currentjob = jobarray()[i];
                    app::setunitmodes();
                    break;
                }
            std::string coating = upper(release.Matcode.raw());
            // A release without a coating counts as B, which then fills the lines that name none.
            if (coating.empty()) coating = "B";
            // A failure is caught here, so the current job below is still restored and the next
            // release still gets its turn.
            platform::skipfailure([&] {
                totalrelease(upper(release.Releasenumber.raw()), coating, upper(release.grade.raw()), how, totals,
                             lines);
            });
            s.core.currentjob = kept;
        }
    }
    // Metric weights were converted to pounds on the way in, so the printing must not follow the
    // last job's units.
    s.core.lengthimperial = true;
    const std::string kind = detailing ? "DETAILING (.det)" : "BARLISTING (.dat)";
    const std::string title = "***  " + kind + "  ***      Weight Summary Report";
    const std::string selection =
        all ? " All  " + std::to_string(app::ubound(releases)) + " Releases Included"
            : " " + std::to_string(app::ubound(js.relselected)) + " Releases selected from  " +
                  std::to_string(app::reportpicks().relselectcount) + " Total Releases";
    platform::skipfailure([&] {
        printweightsummary(title, totals, jobs.label(), selection, false, false);
    });
    step([&] { zgrid.SetFocus(); });
}

// The estimating variant walks over the jobs instead of the releases of one job: each job number
// names one bar list, and all of them go into one set of totals. No grade rule and no subtraction
// apply here.
void frmRadazudiv::cmdJobbysizereportESTMODE() {
    auto& s = app::state();
    Keepprogramstate keep;
    const std::string answer =
        upper(platform::inputbox("Use a range of Bid Dates or Start Dates or ALL Dates (B/D/ALL): ", "", "ALL"));
    std::string kind;
    bool bybid = false;
    // B compares the bid date, and D or S the start date. Other answers leave kind empty, which
    // skips the date questions and takes all jobs.
    if (answer == "B") {
        kind = "Bid Date";
        bybid = true;
    } else if (answer == "D" || answer == "S") {
        kind = "Start Date";
    }
    std::string selection = "All Jobs";
    bool range = false;
    std::string from, to;
    if (!kind.empty()) {
        from = platform::inputbox("Enter Starting " + kind, "", "");
        // A real date is put into the common form. "ALL" passes through unchanged and ends the
        // questions without setting a range.
        if (app::isdate(from)) from = app::datetext8(from);
        if (app::sametext(from, "ALL")) {
            selection = "For All " + kind + "s";
        } else {
            to = app::datetext8(platform::inputbox("Enter Ending " + kind, "", ""));
            // Both ends must be dates. Anything else ends the report with a sound instead of
            // running it over all jobs.
            if (!app::isdate(from) || !app::isdate(to)) {
                app::soundalert();
                return;
            }
            range = true;
            selection = " For " + kind + "s " + from + " thru " + to;
        }
    }

    std::vector<Barline> lines(2);
    Weighttotalsarray totals;
    {
        Pointer pointer;
        app::showdisplaybox("Please Wait . . .", 0.3f);
        clearsummarytotals(totals);
        for (std::size_t i = 1; i < jobarray().size(); ++i) {
            const Jobrecord& job = jobarray()[i];
            if (range) {
                // Starts as false, so with a range set a job whose date cannot be read is left
                // out.
                bool inside = false;
                const std::string date = bybid ? job.biddate.raw() : job.startdate.raw();
                platform::skipfailure([&] { inside = app::isdateinrange(date, from, to); });
                if (!inside) continue;
            }
            const std::string number = job.Jobnumber.text();
            if (app::isblank(number)) continue;
            app::showdisplaybox("Estimating Job " + number, 0.2f);
            const Jobrecord kept = s.core.currentjob;
            s.core.currentjob = job;
            app::setunitmodes();
            platform::skipfailure([&] {
                // Estimates are read from the .DAT file, so a .DET extension is changed back. The
                // upper case lets the replacement find it.
                const std::string path = app::replacetext(app::uppercase(datafiles::barlistpath(number)), ".DET", ".DAT");
                // This leaves only the lambda: the job is passed over, the kept job is restored
                // below, and the loop goes on. A failed read ends the lambda in the same way,
                // before anything is added.
                if (!app::fileexists(path)) return;
                Keeptotalsflags flags;
                lines.assign(2, Barline{});
                datafiles::readbarlistlines(path, lines, false);
                s.printing.reportmodeflag3 = -1;
                for (std::size_t k = 1; k < lines.size(); ++k)
                    if (lines[k].ep.isblank()) lines[k].ep = "B";
                Weighttotalsarray estimate;
                // Needed only while the totals are taken. It is reset from the guard before the
                // conversion and the addition.
                s.settings.opt397 = true;
                bending::weighttotalsall(lines, estimate, true);
                s.settings.opt397 = flags.opt397();
                if (s.core.lengthmetric) kilogramstopounds(estimate, true);
                bending::addweighttotals(estimate, totals, true);
                s.printing.reportmodeflag3 = 0;
            });
            s.core.currentjob = kept;
        }
    }
    // As in the job summary, the totals are in pounds by now, whichever units the last job had.
    s.core.lengthimperial = true;
    platform::skipfailure([&] {
        printweightsummary("***  ESTIMATING  ***      Weight Summary Report", totals, "", selection, false, false);
    });
    step([&] { zgrid.SetFocus(); });
}

// The order weight summary -----------------------------------------------------------

void frmRadazudiv::cmdOrderreport_Click() {
    auto& s = app::state();
    const std::string name = "Order Weight Summary Report";
    Keepprogramstate keep;
    // Created before the first question, so the pieces setting is also cleared when one of the
    // early returns below is taken.
    Piecesoff piecesoff;
    // Covers the early returns too. The focus call is shielded because an exception must not leave
    // a destructor.
    struct Focus {
        frmRadazudiv& screen;
        ~Focus() {
            platform::ui().setcursor(platform::Cursor::Default);
            platform::skipfailure([&] { screen.zgrid.SetFocus(); });
        }
    } focus{*this};

    // Shows the order of the last run and offers it again. The answer replaces it even when it is
    // blank, and a blank one ends the report.
    wtsummaryorder = upper(platform::inputbox("For a particular Order #: Print a Weight Summary Report " +
                                                  wtsummaryorder + crlf + crlf + "Enter Order Number below" + crlf +
                                                  crlf,
                                              name, wtsummaryorder));
    if (app::isblank(wtsummaryorder)) {
        app::soundalert();
        return;
    }
    wtsummaryorderjob = upper(platform::inputbox(
        "Print a Weight Summary Report for Order # " + wtsummaryorder + crlf + crlf +
            "To search every job for the occurrence of this order will require a lengthy search." + crlf + crlf +
            "Therefore, to expedite this search, you SHOULD enter a job number (or partial job number) below." +
            crlf + crlf + crlf + "Enter Job Number below:" + crlf + crlf,
        name, wtsummaryorderjob));
    // A blank job number means reading the releases of all jobs, so it needs a second Yes, with No
    // as the default.
    if (app::isblank(wtsummaryorderjob) &&
        !yes("Search ALL Jobs. Are you sure?", platform::vbYesNo + platform::vbDefaultButton2, name)) {
        app::soundalert();
        return;
    }
    // Set to 0 first, so declining the question gives percentages whatever the value was before.
    exchange::summarypieces() = 0;
    if (yes("Print Total Pieces Quantity instead of PerCent?", platform::vbYesNo + platform::vbDefaultButton2, name))
        exchange::summarypieces() = -1;

    // The jobs to search: all, or those whose number begins with the answer.
    std::vector<std::pair<std::string, std::size_t>> matches;
    const int32_t prefix = static_cast<int32_t>(wtsummaryorderjob.size());
    for (std::size_t i = 1; i < jobarray().size(); ++i) {
        const std::string number = upper(jobarray()[i].Jobnumber.raw());
        // Compares only as many characters as were typed: "12" finds 12, 120 and 12A but not 312.
        // A blank answer has length 0 and takes all jobs.
        if (prefix == 0 || app::sametext(app::leftchars(number, prefix), wtsummaryorderjob))
            matches.emplace_back(number, i);
    }
    if (matches.empty()) {
        app::soundalert();
        platform::msgbox("NO Jobs matching " + wtsummaryorderjob + " were Found", platform::vbOKOnly,
                         "Job(s) # Not Found!");
        return;
    }

    std::vector<Barline> lines(2);
    Weighttotalsarray totals;
    Jobslist jobs;
    int32_t releasecount = 0;
    std::string releaselist, customer, jobname, jobnumber;
    {
        Pointer pointer;
        app::showdisplaybox("Please Wait . . .", 0.3f);
        clearsummarytotals(totals);
        Releasetotalling how;
        // This kind leaves the file name as barlistpath() gives it, and the estimating read mode
        // is asked for separately.
        how.kind = Releasetotalling::Kind::Programmode;
        how.readinestimating = true;
        for (const auto& [job, index] : matches) {
            // Jobs with a blank number can get this far when no job number was typed.
            if (app::isblank(job)) continue;
            app::showdisplaybox("Searching Job " + job, 0.2f);
            // Starts with entry 0 alone, which the loop does not visit, so a job whose releases
            // cannot be read gives no passes.
            std::vector<Releaserecord> releases(1);
            platform::skipfailure([&] { datafiles::readrelease(job, releases); });
            for (std::size_t r = 1; r < releases.size(); ++r) {
                const Releaserecord& release = releases[r];
                if (!app::sametext(release.orderno.raw(), wtsummaryorder)) continue;
                jobs.add(job);
                // Counts releases whose record carries the order number, whether or not their bar
                // list can be read and totalled.
                ++releasecount;
                releaselist += "  " + release.Releasenumber.text();
                const Jobrecord kept = s.core.currentjob;
                const Jobrecord& record = jobarray()[index];
                s.core.currentjob = record;
                app::setunitmodes();
                // Each match overwrites these. They are used in the heading only when a single job
                // matched, and then they belong to that job.
                customer = record.customer.text();
                jobname = record.Jobname.text();
                jobnumber = record.Jobnumber.text();
                std::string coating = upper(release.Matcode.raw());
                if (coating.empty()) coating = "B";
                platform::skipfailure([&] {
                    // The grade is passed blank, since the grade rule is off for this report.
                    totalrelease(upper(release.Releasenumber.raw()), coating, "", how, totals, lines);
                });
                s.core.currentjob = kept;
            }
        }
    }
    // Tested on the releases found and not on the weights, so an order whose bar lists are missing
    // still gets its report.
    if (releasecount == 0) {
        app::soundalert();
        platform::msgbox("Order " + wtsummaryorder + " Not Found", platform::vbOKOnly + platform::vbExclamation,
                         "Order # Not Found!");
        return;
    }
    if (releasecount > 1) {
        // From five releases on, one sentence stands in for the numbers, both in the message and
        // in the printed heading. The count in the message stays exact.
        if (releasecount > 4) releaselist = "Order found in More than 4 releases";
        platform::msgbox("Note: Order " + wtsummaryorder + " was found associated with " +
                             std::to_string(releasecount) + " different releases" + crlf + crlf + releaselist,
                         platform::vbOKOnly + platform::vbInformation, "Order # Found in more than one release!");
    }
    if (jobs.numbers.size() > 1)
        platform::msgbox("Note: Order " + wtsummaryorder + " was found associated with " +
                             std::to_string(jobs.numbers.size()) + " different Jobs" + crlf + crlf + jobs.label(),
                         platform::vbOKOnly + platform::vbInformation, "Order # Found in more than one Job!");

    s.core.lengthimperial = true;
    const std::string title = "***  Order " + wtsummaryorder + "  ***      Weight Summary Report";
    platform::skipfailure([&] {
        // Customer and job name describe one job, so they are printed only when the order lies in
        // a single one. With several jobs the heading lists their numbers.
        if (jobs.numbers.size() == 1) {
            // Keeps the second label short. A job name of 25 characters with 9 for one release
            // makes 34 and is printed; with three such releases it makes 52, so the name is
            // dropped and the release list kept.
            if (jobname.size() + releaselist.size() > 40) jobname.clear();
            printweightsummary(title, totals, jobs.label() + " " + customer,
                               app::trimnulls(jobname + " " + releaselist), false, false);
        } else {
            printweightsummary(title, totals, jobs.label(), releaselist, false, false);
        }
    });
}

}  // namespace jobs
