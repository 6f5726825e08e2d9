// The job tracking report: for each job of a range of job lines (or of the
// picked jobs) a weight summary of all its releases' bar lists, limited to
// releases in a range of one release field and to shipped, unshipped or
// rebar lines, then the grand totals over those jobs.
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/language/dates.h"
#include "app/language/numbers.h"
#include "app/state/reportjobs.h"
#include "app/state/reportpicks.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/weights/weighttotalsops.h"
#include "datafiles/records/names.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "exchange/estimatinglist.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/reports/reportstate.h"
#include "jobs/reports/reportsteps.h"
#include "jobs/reports/weightsummary.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"

namespace jobs {
namespace {

using namespace reportterms;

const char* const reportname = "Job Tracking Report";

// One restriction on the releases. The choice is an index into limitnames, and 0, the default,
// lets every release through. For the single-value choices 6 and 7, "to" stays empty.
struct Limitation {
    int choice = 0;
    std::string name;
    std::string from, to;
};

// The order is shared with the cases in passes and with the tests in asklimitation: 1 to 4 are
// dates, 5 and 8 number ranges, 6 and 7 single values. A change of order has to be made in all
// three.
const char* const limitnames[] = {"",
                                  "Order Date Range",
                                  "Tag Date Range",
                                  "Delivery Date Range",
                                  "Fab Date Range",
                                  "Order # Range",
                                  "Fab Location",
                                  "Input By",
                                  "Shipper # Range"};

std::string limitprompt() {
    std::string p = "If you would like this report to be limited" + crlf + "to a range of one of the following items, then" +
                    crlf + crlf + "Enter your choice below:" + crlf + crlf;
    p += "0) No limitations" + crlf + crlf;
    for (int k = 1; k <= 8; ++k) p += std::to_string(k) + ") " + limitnames[k] + crlf + crlf;
    return p + "Please enter your choice below (0-8)" + crlf + crlf;
}

void invalid() {
    app::soundalert();
    platform::msgbox("Invalid entry - please try again", platform::vbOKOnly, "");
}

// The number a field begins with, or 0.
double fieldnumber(const std::string& text) { return app::val(app::trimnulls(text)); }

// Tells whether a release meets the limitation. A field that is blank or can't be tested doesn't
// meet it, so releases without the asked date or number drop out of a limited report.
bool passes(const Releaserecord& r, const Limitation& l) {
    auto daterange = [&](const std::string& field) {
        bool inside = false;
        platform::skipfailure([&] { inside = app::isdateinrange(field, l.from, l.to); });
        return inside;
    };
    auto numberrange = [&](const std::string& field) {
        // A blank field would otherwise count as 0 and slip into a range that starts at 0.
        if (app::isblank(field)) return false;
        const double n = fieldnumber(field);
        return n >= fieldnumber(l.from) && n <= fieldnumber(l.to);
    };
    auto same = [&](const std::string& field) { return !app::isblank(field) && app::sametext(field, l.from); };
    switch (l.choice) {
        case 1: return daterange(r.dateordered.raw());
        case 2: return daterange(r.datetagged.raw());
        case 3: return daterange(r.datetodeliver.raw());
        case 4: return daterange(r.datetofab.raw());
        case 5: return numberrange(r.orderno.raw());
        case 6: return same(r.fablocation.raw());
        case 7: return same(r.inputby.raw());
        case 8: return numberrange(r.shipperno.raw());
        default: return true;
    }
}

// Asks the limitation and its values until they are valid.
Limitation asklimitation(frmRadazudiv& screen) {
    Limitation l;
    for (;;) {
        const std::string a =
            platform::inputbox(limitprompt(), "Limit Report to a Range of one of the above data items?", "");
        // Rounds before the range test, halves to the even number: 2.6 becomes choice 3, and 2.5
        // becomes 2. The blank test is separate so that an empty answer is asked again and not
        // read as "0".
        const double v = app::roundhalfeven(app::val(a));
        if (!app::isblank(a) && v >= 0 && v <= 8) {
            l.choice = static_cast<int>(v);
            break;
        }
        // Given up, the report is not limited.
        if (!platform::askagain()) return l;
        invalid();
    }
    if (l.choice == 0) return l;
    l.name = limitnames[l.choice];
    const bool single = l.choice == 6 || l.choice == 7;
    for (;;) {
        if (single) {
            // The answers are kept on the screen object even before they are checked, so the next
            // question, in this loop or a later run, offers them as its default.
            screen.trackinglimitfrom = platform::inputbox("Enter " + l.name, l.name, screen.trackinglimitfrom);
        } else {
            screen.trackinglimitfrom =
                platform::inputbox("Enter Starting " + l.name, l.name, screen.trackinglimitfrom);
            screen.trackinglimitto = platform::inputbox("Enter Ending " + l.name, l.name, screen.trackinglimitto);
        }
        l.from = screen.trackinglimitfrom;
        l.to = single ? std::string() : screen.trackinglimitto;
        bool valid = !app::isblank(l.from) && (single || !app::isblank(l.to));
        if (valid && l.choice <= 4) {
            valid = app::isdate(l.from) && app::isdate(l.to);
            // Serves as a test of order: the end date lies within its own range when the start is
            // not after it.
            if (valid) platform::skipfailure([&] { valid = app::isdateinrange(l.to, l.from, l.to); });
        }
        if (valid && (l.choice == 5 || l.choice == 8)) valid = fieldnumber(l.to) >= fieldnumber(l.from);
        if (valid) return l;
        // Giving up here drops the choice already made as well, so the report runs without a
        // limitation.
        if (!platform::askagain()) return Limitation{};
        invalid();
    }
}

}  // namespace

void frmRadazudiv::zjobtrackingreport() {
    auto& s = app::state();
    auto& ui = platform::ui();
    if (platform::msgbox("You will select one (or several jobs)" + crlf + crlf +
                             "A Job Tracking report will be printed for each job and also Grand Totals" + crlf,
                         platform::vbOKCancel, reportname) == platform::vbCancel)
        return;
    // These three are declared before "end", so its destructor runs while they still exist,
    // whichever return ends the method.
    Keepprogramstate keep;
    Keepmodes modes;
    Keeptotalsflags flags;
    // Tidies up at every return below, cancelled or complete: the pieces setting back to 0, the
    // normal cursor, and the focus back to the grid. The focus call is wrapped because an
    // exception leaving a destructor would end the program.
    struct End {
        frmRadazudiv& screen;
        ~End() {
            exchange::summarypieces() = 0;
            platform::ui().setcursor(platform::Cursor::Default);
            platform::skipfailure([&] { screen.zgrid.SetFocus(); });
        }
    } end{*this};

    // The job lines.
    const int32_t count = app::ubound(jobarray());
    int32_t first = 1;
    const int row = zgrid.activeRow();
    if (app::inrange(static_cast<int16_t>(row), pagesize) && jobforgridrow(row) <= count) first = jobforgridrow(row);
    std::string answer;
    bool picked = false;
    if (!askfirstjobline(jobarray(), reportname, std::to_string(first), answer, picked)) return;
    int32_t last = count;
    if (picked) {
        // With picked jobs the loop runs over all job lines and skips those not picked.
        first = 1;
    } else {
        first = answernumber(answer);
        last = answernumber(
            platform::inputbox("Enter Ending Job Line #", reportname, std::to_string(first > 1 ? first : count)));
        if (last > count) last = count;
        // A 0 in either answer, or an end before the start, leaves without a report.
        if (first == 0 || last == 0 || last < first) return;
    }

    const Limitation limit = asklimitation(*this);
    std::string limittext;
    if (limit.choice != 0) {
        limittext = "For " + limit.name + " " + limit.from;
        if (limit.choice != 6 && limit.choice != 7) limittext += " thru " + limit.to;
    }

    Releasetotalling how;
    how.readinestimating = true;
    std::string title, shippedlabel;
    if (platform::msgbox("Do you want to use Detailing Files (.DET) instead of Barlist files (.DAT) ",
                         platform::vbYesNo + platform::vbDefaultButton2, reportname) == platform::vbYes) {
        how.kind = Releasetotalling::Kind::Detailing;
        title = "Job Tracking Report - Detailing";
        shippedlabel = "** Detailing (Shipped & Unshipped) **   ";
    } else {
        how.kind = Releasetotalling::Kind::Barlisting;
        title = "Job Tracking Report - Barlisting";
        // The first letter decides, in either case: "shipped" becomes "S". An answer that starts
        // with neither U nor S, a blank one included, means all.
        how.shipped = app::leftchars(
            app::uppercase(platform::inputbox("Do you want to include Unshipped, Shipped, or All (U/S/A) ?", "", "A")),
            1);
        if (how.shipped == "U") {
            shippedlabel = "** Unshipped only **   ";
        } else if (how.shipped == "S") {
            shippedlabel = "** Shipped only **   ";
        } else {
            how.shipped = "A";
            shippedlabel = "** Shipped & Unshipped **   ";
        }
    }
    // A setting shared outside this method: -1 asks for pieces, 0 for percent. It has to stand
    // before the first summary is printed, and "end" clears it again.
    exchange::summarypieces() = 0;
    if (platform::msgbox("Print Total Pieces Quantity instead of PerCent?", platform::vbYesNo, title) == platform::vbYes)
        exchange::summarypieces() = -1;
    how.rebaronly = platform::msgbox("Show Rebar Only (exclude mesh and accessories)",
                                     platform::vbYesNo + platform::vbDefaultButton2, title) == platform::vbYes;
    const bool grandonly =
        platform::msgbox("Do you want to print ONLY the Grand Totals?", platform::vbYesNo, title) == platform::vbYes;

    // Prints one summary; false when its printer dialog was cancelled.
    std::vector<Barline> lines(2);
    auto print = [&](const std::string& heading, Weighttotalsarray& totals, bool grand) {
        // Set anew for each summary, because setunitmodes in the job loop sets the unit flags from
        // the job at hand.
        s.core.lengthimperial = true;
        ui.setcursor(platform::Cursor::Default);
        // Cleared beforehand so that an earlier cancel isn't taken for this one, and again
        // afterwards so that it doesn't linger. A print that fails without being cancelled still
        // returns true, and the run goes on.
        s.printing.printcancelled = false;
        platform::skipfailure([&] {
            printweightsummary(heading + title, totals, heading + "    " + shippedlabel, limittext,
                               true, grand);
        });
        if (!s.printing.printcancelled) return true;
        s.printing.printcancelled = false;
        app::soundalert();
        return false;
    };

    Weighttotalsarray grand;
    clearsummarytotals(grand);
    for (int32_t line = first; line <= last; ++line) {
        // Keeps the index within the array: the answers were tested for 0 and an upper end, but
        // not for negative numbers.
        if (line < 1 || line > count) continue;
        const Jobrecord& job = jobarray()[static_cast<std::size_t>(line)];
        if (picked && !app::isjobpicked(job.Jobnumber.raw())) continue;
        ui.setcursor(platform::Cursor::Hourglass);
        Weighttotalsarray totals;
        clearsummarytotals(totals);
        const std::string number = app::trimnulls(job.Jobnumber.raw());
        app::showdisplaybox(number, 0.1f);
        if (!app::isblank(number)) {
            // The job has to be current for setunitmodes and the release totals; the former one is
            // put back after the last release.
            const Jobrecord kept = s.core.currentjob;
            s.core.currentjob = job;
            app::setunitmodes();
            std::vector<Releaserecord> releases(1);
            platform::skipfailure([&] { datafiles::readrelease(number, releases); });
            // Index 0 holds no release, as in the job report.
            for (std::size_t r = 1; r < releases.size(); ++r) {
                const Releaserecord& release = releases[r];
                if (release.Releasenumber.isblank() || !passes(release, limit)) continue;
                // Releases with the suffix "EST" stay out of the totals, whatever the limitation.
                if (app::sametext(datafiles::releasesuffix(release.Releasenumber.raw()), "EST")) continue;
                std::string coating = app::uppercase(release.Matcode.text());
                // A release without a material code is totalled as "B", the same default the job
                // report uses.
                if (coating.empty()) coating = "B";
                // Wrapped for each release, so one whose bar list fails doesn't keep the others
                // from being totalled.
                platform::skipfailure([&] {
                    totalrelease(app::uppercase(release.Releasenumber.text()), coating, "", how, totals, lines);
                });
            }
            s.core.currentjob = kept;
        }
        // Cancelling one job's summary ends the whole run, with no grand totals. When just the
        // grand totals are wanted, nothing is printed here, but the job is still added to them
        // below.
        if (!grandonly && !print("***  Job " + number + "  ***      ", totals, false)) return;
        bending::addweighttotals(totals, grand, true);
    }
    // The print step takes its totals by a reference it may change, so it is handed a cleared set
    // with the grand figures added in.
    Weighttotalsarray copy;
    clearsummarytotals(copy);
    bending::addweighttotals(grand, copy, true);
    print("GRAND TOTALS ", copy, true);
}

}  // namespace jobs
