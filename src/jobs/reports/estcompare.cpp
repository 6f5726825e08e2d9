// Estimated tons against produced tons ("Fab vs.Est"): the standard
// comparison by size and bend class over a range of jobs, and the SAC code
// comparison of one job by bid item. Each job's estimate is its estimate
// comparison file, or else its EST release; every other release's bar list
// is production. In estimating mode the same button sorts the job list by
// phone number instead.
#include <exception>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/language/dates.h"
#include "app/startup/files.h"
#include "app/state/reportjobs.h"
#include "app/state/reportpicks.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/weights/weightreports.h"
#include "bending/weights/weighttotals.h"
#include "bending/weights/weighttotalsops.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/names.h"
#include "datafiles/records/recordarrays.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/jobfiles/saccodes.h"
#include "datafiles/settings/smallsettings.h"
#include "functioncodes/engine/barlinesupport.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/reports/reportstate.h"
#include "jobs/reports/reportsteps.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "printing/core/reportprinter.h"
#include "printing/core/viewfilebig.h"

namespace jobs {
namespace {

using namespace reportterms;
using W = Weighttotalsarray;

const char* const standardtitle = "Estimated Tons Versus Production Barlists Comparison Report";
const char* const detailingtitle = "Estimated Tons Versus Detailing Comparison Report";
const char* const sactitle = "SAC Code: Job Estimated Tons Versus Production Barlists Comparison Report";

// The user cancelled at a missing estimate file: nothing more is read.
struct Cancelled {};

// Shown with OK and Cancel before any question about jobs or dates; Cancel ends the run.
std::string standardhelp() {
    return std::string("For one (or several jobs), this report compares all Production barlist (.DAT) files") + crlf +
           crlf + "TO EITHER" + crlf + crlf +
           "(Preferred method) The Estimate file (if it exists) named in the 'ESTCOMPAR' column in the "
           "(barlisting/det Mode) RADAZUDIV screen" +
           crlf + crlf + "-OR-" + crlf + crlf +
           "versus a production barlist (.DAT) file containing an estimate for the complete job" + crlf +
           "In this case, the estimate file for a given job must be named EST," + crlf +
           "preceded by the job number, examples 1234-EST,12345EST" + crlf +
           "one way to generate this file is to convert an estimating file to detailing, then to barlisting" + crlf +
           "another way is to key in a summary production barlist for this comparison";
}

std::string sachelp() {
    const std::string q = "\"";
    return std::string("For one job, this SAC report compares this job's Production barlist (.DAT) files to the") +
           crlf + "Estimate file named in the 'ESTCOMPAR' column in the (barlisting/det Mode) RADAZUDIV screen" +
           crlf + crlf +
           "The saccodes are specified by the (default) file X:\\ZORVA97\\DATA\\ESTIMATE\\SACCODES.TXT, or" + crlf +
           "by a job specific saccode file, example X:\\ZORVA97\\DATA\\ESTIMATE\\SACCODES-T678.TXT, where" + crlf +
           "T678 is the job and X: is the 'Data Drive' as specified on line 2 of your ZORVA 97 setup preferences" +
           crlf + crlf +
           "The file X:\\ZORVA97\\DATA\\ESTIMATE\\SACCODES-T678.TXT, can be created with Notepad, and" + crlf +
           "has, for example, lines like the following:" + crlf + q + "FT" + q + "," + q + "1001 Footings" + q +
           crlf + q + "SL" + q + "," + q + "2002 Slabs" + q + crlf + "Etc." + crlf + crlf +
           "If the ZORVA 97 preference on line 244 is set to Y, you will see" + crlf +
           "SAC BidItem on the turqoise release screen. If you enter, for example FT for SAC BidItem for some "
           "releases" +
           crlf +
           "and SL for other releases, and you set the F column on each barline of your ESTIMATE comparison file" +
           crlf + "to either FT or SL, then you can view/print this SAC code report comparing these SAC codes.";
}

// One run's choices and the two tables it fills.
struct Comparison {
    // Heads the report and also the questions asked while files are read, so it is set as soon as
    // the kind of comparison is known.
    std::string title = standardtitle;
    bool detailing = false;
    bool datefilter = false;
    std::string datefrom, dateto;
    // The SAC code being collected; empty in the standard report.
    bool bysac = false;
    // Two characters at most, set by the SAC loop before each job() call. Releases are matched on
    // their bid item, the lines of the estimate file on their fab column.
    std::string saccode;
    W estimate, production;

    // The SAC report calls this for each code, so that no code inherits the totals of the one
    // before; the standard report calls it once and sums all its jobs.
    void clear() {
        const int32_t n = app::state().core.materialcount;
        estimate.redim(n, W::fewcoatings);
        production.redim(n, W::fewcoatings);
    }

    // An empty result means the job names no estimate file, and callers then go on without a
    // question; a path whose file is missing makes them ask. With drive X: and the name T678 the
    // path is X:\ZORVA97\DATA\ESTIMATE\T678.DAT.
    static std::string estimatepath(const Jobrecord& job) {
        if (job.jobcomparetothises.isblank()) return "";
        return app::state().settings.datadrive + "\\ZORVA97\\DATA\\ESTIMATE\\" + job.jobcomparetothises.text() +
               ".DAT";
    }

    // The totals of one bar list file, weights in short tons.
    void filetotals(const std::string& path, W& totals) {
        const auto& s = app::state();
        // Slot 0 is not a bar line; lines count from 1.
        std::vector<Barline> lines(1);
        if (!app::fileexists(path)) return;
        // A file that cannot be read is passed over and adds nothing; the run goes on with the
        // next.
        if (!platform::skipfailure([&] { datafiles::readbarlistlines(path, lines, false); })) return;
        if (app::uppercase(path).ends_with(".DET")) functioncodes::clearfunctionandcommentlines(lines);
        // Only an estimate file is sifted line by line, as its lines carry the codes; addfile()
        // has turned the estimating mode on for it. Production files were already chosen whole by
        // the release's bid item. Lines of other codes are blanked in place, before the totals are
        // taken.
        if (bysac && s.core.modeestimating)
            for (std::size_t i = 1; i < lines.size(); ++i)
                if (!app::sametext(lines[i].fab.raw(), saccode)) lines[i] = Barline{};
        bending::weighttotalsall(lines, totals, true);
        for (int32_t item = 1; item <= totals.items(); ++item)
            for (int cls = 1; cls <= W::classes; ++cls)
                for (int part = 1; part <= W::parts; ++part) {
                    // A reference, so the table itself is converted; pieces and feet stay as they
                    // are. Metric weights go to pounds first: 1000 kg becomes 2204.6 lb, then
                    // 1.1023 tons, while 4000 lb becomes 2 tons.
                    double& v = totals(item, cls, W::weight, part, W::allcoatings);
                    if (v == 0) continue;
                    if (s.core.lengthmetric) v *= 2.2046;
                    v /= 2000;
                }
    }

    // Reads one file into a table of its own and then adds that to the estimate or production
    // table, so the conversion to tons touches each file's weights once and never the sums
    // gathered so far.
    void addfile(const std::string& path, W& into, bool add, bool estimating, bool detailingmode,
                 bool barlistingmode) {
        W totals;
        {
            Keepmodes modes;
            auto& c = app::state().core;
            // A true argument switches its mode on; a false one leaves the mode as it stands. The
            // flags are program-wide and must be set before filetotals(), which looks at them.
            if (estimating) c.modeestimating = true;
            if (detailingmode) c.modedetailing = true;
            if (barlistingmode) c.modebarlisting = true;
            filetotals(path, totals);
        }
        // A missing or unreadable file has left totals unfilled, and there is nothing to add.
        if (totals.items() > 0) bending::addweighttotals(totals, into, add);
    }

    // Sends one release to the estimate or the production side. The date and bid item tests come
    // first and hold for an EST release too; the estimate file that job() adds is not subject to
    // them.
    void release(const Jobrecord& job, const Releaserecord& r) {
        if (datefilter) {
            bool inside = false;
            // An order date that cannot be compared leaves inside false, so with a date filter
            // such a release is left out.
            platform::skipfailure([&] { inside = app::isdateinrange(r.dateordered.raw(), datefrom, dateto); });
            if (!inside) return;
        }
        if (bysac && !app::sametext(r.relbiditem.raw(), saccode)) return;
        const std::string name = app::trimnulls(r.Releasenumber.raw());
        if (app::isblank(name)) return;
        std::string path = app::uppercase(datafiles::barlistpath(name));
        // The path is in capitals by now, so the extension is found however it was written:
        // 1234-5.DAT becomes 1234-5.DET for a detailing run.
        path = detailing ? app::replacetext(path, ".DAT", ".DET") : app::replacetext(path, ".DET", ".DAT");
        if (app::sametext(datafiles::releasesuffix(name), "EST")) {
            const std::string estpath = estimatepath(job);
            // job() adds the estimate file after the releases; taking the EST release as well
            // would count the estimate twice.
            if (!estpath.empty() && app::fileexists(estpath)) return;
            if (!estpath.empty()) {
                const int answer = platform::msgbox(estpath + " Estimating Job Comparison file not found!" + crlf +
                                                        "Comparing " + path + " instead",
                                                    platform::vbOKCancel + platform::vbExclamation, title);
                // Leaves release() and job() at once and is caught around the report's loop, which
                // returns before anything is written.
                if (answer == platform::vbCancel) throw Cancelled{};
            }
            addfile(path, estimate, true, false, detailing, !detailing);
            return;
        }
        // An EST release has returned above, so the production table never receives an estimate.
        addfile(path, production, !datafiles::isrsrelease(datafiles::barlistname(name)), false, detailing,
                !detailing);
    }

    // Adds one job to both tables: first its releases, then its estimate file when one is named
    // and found.
    void job(const Jobrecord& record) {
        if (record.Jobnumber.isblank()) return;
        auto& s = app::state();
        // The current job and its unit modes must be in place before any of its files is read,
        // since filetotals() converts by the metric flag and jobs in one run may differ.
        s.core.currentjob = record;
        app::setunitmodes();
        std::vector<Releaserecord> releases(1);
        // A failed read does not end the job: its estimate file is still looked for. The releases
        // are walked outside this guard, so that a Cancelled thrown by release() gets through to
        // the report.
        platform::skipfailure([&] { datafiles::readrelease(record.Jobnumber.text(), releases); });
        for (std::size_t i = 1; i < releases.size(); ++i) release(record, releases[i]);
        const std::string estpath = estimatepath(record);
        if (estpath.empty()) return;
        if (!app::fileexists(estpath)) {
            const int answer = platform::msgbox(estpath + " Estimating Job Comparison file not found!",
                                                platform::vbOKCancel + platform::vbCritical, title);
            if (answer == platform::vbCancel) throw Cancelled{};
            return;
        }
        // Read in estimating mode, which in the SAC report makes filetotals() keep only the lines
        // of the current code.
        addfile(estpath, estimate, true, true, false, false);
    }
};

std::string jobdescription(const Jobrecord& job) {
    return "For Job " + job.Jobnumber.text() + "  " + job.Jobname.text() + "  " + job.customer.text();
}

// Shows the report file, then prints it; call it only after writecomparison() has returned true.
// The two are guarded apart, so a failure in the viewer does not stop the printing.
void showandprint(const std::string& title) {
    auto& s = app::state();
    platform::skipfailure([&] {
        auto& v = s.printing;
        v.viewtitle = title;
        v.viewfilename = s.settings.reportfile;
        v.viewwidth1 = 88;
        v.viewwidth2 = 0;
        printing::showviewfilebig();
    });
    platform::skipfailure(
        [&] { printing::printjobreport(s.settings.reportfile, title, 200, 115, 10.5f, false, 10.3f, false, 0, false); });
}

// Writes the report file; false (after saying why) when it cannot be written.
bool writecomparison(const Comparison& c, const std::string& letter, W& estimate, W& production,
                     const std::string& subtitle, const std::string& filtertext,
                     const std::vector<std::string>& codes) {
    // The jobs may have been metric, but filetotals() has brought all weights to short tons, so
    // the report is written with the imperial flag on.
    app::state().core.lengthimperial = true;
    try {
        bending::prodvsestreport(letter, estimate, production, c.title, subtitle, filtertext, c.bysac, codes);
        return true;
    } catch (const std::exception& e) {
        platform::ui().setcursor(platform::Cursor::Default);
        platform::msgbox(std::string("The report could not be written:") + crlf + e.what(),
                         platform::vbOKOnly + platform::vbExclamation, c.title);
        return false;
    }
}

}  // namespace

void frmRadazudiv::cmdProdversusestcomparisonreport_Click() {
    if (app::state().core.modeestimating) {
        auto& jobs = jobarray();
        const int32_t n = datafiles::lastusedjob(jobs);
        // One more than the jobs, as keys[i] belongs to job i and both count from 1.
        std::vector<std::string> keys(static_cast<std::size_t>(n) + 1);
        for (int32_t i = 1; i <= n; ++i) {
            // Nulls, hyphens and blanks are dropped so that one number typed in different ways
            // sorts together: 555-0142 and 555 0142 both become 5550142.
            std::string key = app::trimnulls(jobs[static_cast<std::size_t>(i)].phoneno.raw());
            key = app::replacetext(key, std::string(1, '\0'), "");
            key = app::replacetext(key, "-", "");
            key = app::replacetext(key, " ", "");
            keys[static_cast<std::size_t>(i)] = app::uppercase(key);
        }
        finishsort(keys, true, false);
        return;
    }
    // The focus is a step of its own, so the grid gets it even when the report returns early.
    step([&] { prodversusestcomparisonreport(); });
    step([&] { zgrid.SetFocus(); });
}

void frmRadazudiv::prodversusestcomparisonreport() {
    auto& ui = platform::ui();
    // The run overwrites program-wide state, such as the current job and the unit flags, so this
    // stands before the first change and lasts until the return.
    Keepprogramstate keep;
    Comparison c;
    // Puts the normal pointer back on every way out, the early returns after a cancel included.
    struct Pointer {
        ~Pointer() { platform::ui().setcursor(platform::Cursor::Default); }
    } pointer;
    const int32_t count = app::ubound(jobarray());

    if (platform::msgbox("Do you want the standard Comparison Report (instead of the SAC code comparison report)?",
                         platform::vbYesNo, c.title) != platform::vbYes) {
        // The SAC code comparison of one job.
        c.title = sactitle;
        c.bysac = true;
        if (platform::msgbox(sachelp(), platform::vbOKCancel, c.title) == platform::vbCancel) return;
        const std::string job = app::uppercase(
            app::trimnulls(platform::inputbox("Enter the Job Number below" + crlf + crlf, c.title, "")));
        if (app::isblank(job)) {
            app::soundalert();
            return;
        }
        int32_t line = 0;
        // The search stops at the first match, so of two lines with the same number the upper one
        // is used; 0 means none was found.
        for (int32_t i = 1; i <= count && line == 0; ++i)
            if (app::sametext(jobarray()[static_cast<std::size_t>(i)].Jobnumber.raw(), job)) line = i;
        if (line == 0) {
            platform::msgbox("Must cancel. Job not found: " + job, platform::vbOKOnly, c.title);
            app::soundalert();
            return;
        }
        std::vector<std::string> codes;
        datafiles::loadsaccodes(0, job, codes);
        const int32_t n = app::ubound(codes);
        W estimatecodes, productioncodes;
        // One row for each code and one more for their sum: three codes take rows 1 to 3, and row
        // 4 is the total.
        estimatecodes.redim(n + 1, W::fewcoatings);
        productioncodes.redim(n + 1, W::fewcoatings);
        const Jobrecord record = jobarray()[static_cast<std::size_t>(line)];
        const std::string subtitle = jobdescription(record);
        ui.setcursor(platform::Cursor::Hourglass);
        try {
            // Each code takes a full pass over the job's files, since the tables hold one code at
            // a time.
            for (int32_t k = 1; k <= n; ++k) {
                c.clear();
                // A blank code is skipped but its row stays, empty, so that row k still belongs to
                // codes[k].
                c.saccode = app::leftchars(codes[static_cast<std::size_t>(k)], 2);
                if (app::isblank(c.saccode)) continue;
                c.job(record);
                for (int cls = 1; cls <= W::classes; ++cls)
                    for (int kind = W::pieces; kind <= W::feet; ++kind)
                        for (int part = 1; part <= W::parts; ++part)
                            for (int coating = 1; coating <= W::fewcoatings; ++coating) {
                                // Only the last item row, the one over all sizes, is carried over.
                                // clear() sized both tables alike, so one index serves both.
                                const int32_t all = c.estimate.items();
                                const double e = c.estimate(all, cls, kind, part, coating);
                                const double p = c.production(all, cls, kind, part, coating);
                                estimatecodes(k, cls, kind, part, coating) = e;
                                // Row k is set once while the last row gathers: codes of 10 and 5
                                // tons leave 15 there.
                                estimatecodes(n + 1, cls, kind, part, coating) += e;
                                productioncodes(k, cls, kind, part, coating) = p;
                                productioncodes(n + 1, cls, kind, part, coating) += p;
                            }
            }
        } catch (const Cancelled&) {
            return;
        }
        if (!writecomparison(c, "", estimatecodes, productioncodes, subtitle, "", codes)) return;
        ui.setcursor(platform::Cursor::Default);
        showandprint(c.title);
        return;
    }

    if (platform::msgbox(standardhelp(), platform::vbOKCancel, c.title) == platform::vbCancel) return;

    // The job lines.
    int32_t first = 1;
    const int row = zgrid.activeRow();
    // The job on the grid's active row is offered as the first line; a row off the page or past
    // the last job leaves 1.
    if (app::inrange(static_cast<int16_t>(row), pagesize) && jobforgridrow(row) <= count) first = jobforgridrow(row);
    std::string answer;
    bool picked = false;
    if (!askfirstjobline(jobarray(), c.title, spacednumber(first), answer, picked)) return;
    int32_t last = count;
    auto& picks = app::reportpicks();
    if (picked) {
        // Picked jobs may lie anywhere in the list, so the whole list is walked and the loop below
        // passes over the others.
        first = 1;
    } else {
        first = answernumber(answer);
        const int32_t lastdefault = first > 1 ? first : count;
        last = answernumber(platform::inputbox("Enter Ending Job Line #", c.title, std::to_string(lastdefault)));
        if (first == 0 || last == 0 || last < first) return;
    }
    // Lines outside the job list give nothing.
    if (first < 1) first = 1;
    if (last > count) last = count;

    std::string subtitle;
    if (picked)
        subtitle = "For" + spacednumber(app::ubound(picks.prodlist2)) + " SELECTED Jobs";
    else if (first == 1 && last == count)
        subtitle = "For All Jobs";
    else if (first == last)
        subtitle = jobdescription(jobarray()[static_cast<std::size_t>(first)]);
    else
        subtitle = "For Job Lines" + spacednumber(first) + " thru" + spacednumber(last);

    // The order dates.
    std::string from = platform::inputbox("Enter Starting Order Date", c.title, "ALL");
    // Text that is neither a date nor ALL stays as typed and ends the run at the date test, after
    // the ending date has been asked.
    if (app::isdate(from)) from = app::datetext8(from);
    std::string filtertext;
    if (app::sametext(from, "ALL")) {
        filtertext = "For All Order Dates";
    } else {
        const std::string to = app::datetext8(platform::inputbox(
            "Enter Ending Order Date", c.title, app::datevaluetext8(platform::clock().now())));
        if (!app::isdate(from) || !app::isdate(to)) return;
        c.datefilter = true;
        c.datefrom = from;
        c.dateto = to;
        filtertext = "For Order Dates " + from + " thru " + to;
    }

    // The file kind and the shipped filter.
    std::string letter = "A";
    if (platform::msgbox("Do you want to use Detailing Files (.DET) instead of Barlist files (.DAT) ",
                         platform::vbYesNo + platform::vbDefaultButton2, c.title) == platform::vbYes) {
        c.detailing = true;
        c.title = detailingtitle;
    } else {
        // Only the first letter counts, in either case, so "shipped" is taken as S; other answers,
        // an empty one included, mean all. A detailing run is not asked and keeps A.
        letter = app::leftchars(
            app::uppercase(platform::inputbox("Do you want to include Unshipped, Shipped, or All (U/S/A) ?", "", "A")),
            1);
        if (letter == "U") {
            filtertext = "** Unshipped only **   " + filtertext;
        } else if (letter == "S") {
            filtertext = "** Shipped only **   " + filtertext;
        } else {
            letter = "A";
            filtertext = "** Shipped & Unshipped **   " + filtertext;
        }
    }

    ui.setcursor(platform::Cursor::Hourglass);
    // Cleared once, before the loop, so that the tables sum all the jobs of the run.
    c.clear();
    try {
        for (int32_t line = first; line <= last; ++line) {
            const Jobrecord& record = jobarray()[static_cast<std::size_t>(line)];
            if (picked && !app::isjobpicked(record.Jobnumber.raw())) continue;
            c.job(record);
        }
    } catch (const Cancelled&) {
        return;
    }
    if (!writecomparison(c, letter, c.estimate, c.production, subtitle, filtertext, {})) return;
    ui.setcursor(platform::Cursor::Default);
    showandprint(c.title);
}

}  // namespace jobs
