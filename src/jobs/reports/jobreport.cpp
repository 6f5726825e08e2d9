// The job report's questions and its run: the choices asked one after the
// other, the job lines or the picked jobs, the optional sort (undone when
// the report ends), the job loop, the viewer, the export copy and the
// printout.
#include "jobs/reports/jobreport.h"

#include <exception>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/coatings.h"
#include "app/language/dates.h"
#include "app/language/numbers.h"
#include "app/state/reportjobs.h"
#include "app/state/reportpicks.h"
#include "app/state/reportlines.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/reports/reportstate.h"
#include "jobs/reports/reportsteps.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"
#include "printing/core/reportprinter.h"
#include "printing/core/viewfilebig.h"

namespace jobs {
namespace {

using datafiles::Jobrecord;

const std::string crlf = "\r\n";

// Only the Yes button gives true; any other result counts as no.
bool yes(const std::string& prompt, int style, const std::string& title) {
    return platform::msgbox(prompt, style, title) == platform::vbYes;
}

// Brings a typed answer to capitals, so that plain comparisons such as a == "B" also accept small
// letters.
std::string upper(const std::string& answer) { return app::uppercase(app::trimnulls(answer)); }

// Puts a space before a number that isn't negative: 5 gives " 5" and -5 gives "-5". Callers
// therefore join it directly to a word, as in "For" + numbertext(3).
std::string numbertext(int32_t n) { return (n < 0 ? "" : " ") + std::to_string(n); }

// The job array as it was before a sort of the report, put back however the
// report ends, with the page that showed: typing on the grid then lands in
// the job it shows, and a job typed but not saved is kept.
class Keptorder {
public:
    // Copies nothing yet; a report without a sort never pays for the copy of the array.
    explicit Keptorder(frmRadazudiv& screen) : screen_(screen) {}
    // Puts the array back first, since the page is then drawn from it. The redraw is guarded
    // because an exception leaving a destructor would end the program.
    ~Keptorder() {
        if (!kept_) return;
        screen_.jobarray() = std::move(jobs_);
        platform::skipfailure([&] { screen_.showpageforjob(top_); });
    }
    void keep() {
        // A second call changes nothing; otherwise it would replace the saved order with one
        // already sorted.
        if (kept_) return;
        jobs_ = screen_.jobarray();
        top_ = screen_.topindex();
        kept_ = true;
    }

private:
    // A reference, so the screen must outlive this object.
    frmRadazudiv& screen_;
    std::vector<Jobrecord> jobs_;
    int32_t top_ = 1;
    bool kept_ = false;
};

// The letters offered here are the ones the loop in askquestions accepts; change both together.
const char* const weightsprompt =
    "IMPORTANT NOTE!\r\n\r\nThe Weights on this report will be based on either:\r\n\r\n"
    "Barlines which have beem Tagged (marked with a 'T') on the barline screen.\r\n\r\n<<OR>>\r\n\r\n"
    "The release is considered Shipped or not based on a valid 'Delivery Date' on the turquoise Releases "
    "Screen.\r\n\r\nWeights: (T)agged lines or release (D)elivery Date (T/D): ";
// The digits are stored as sortchoice and decide which sort askquestions runs, so text and
// branches must stay in step.
const char* const sortprompt =
    "\r\n0) DO NOT SORT the Jobs for this report\r\n\r\n1) Sort Jobs BY JOB NUMBER for this report\r\n\r\n"
    "2) Sort Jobs BY UNSHIPPED TONNAGE for this report\r\n\r\n3) Sort Jobs BY JOB START DATE for this "
    "report\r\n\r\n\r\n\r\nEnter your choice:";

// The job lines of the answer (not blank, not S).
void joblines(std::string answer, int32_t count, Jobreportchoices& c) {
    // A single line number is doubled into a range: "7" becomes "7,7".
    std::size_t comma = answer.find(',');
    if (comma == std::string::npos && app::val(answer) != 0) {
        answer = answer + "," + answer;
        comma = answer.find(',');
    }
    c.firstline = 1;
    c.lastline = count;
    // Both sides of the comma need text; "5," or ",5" keeps the full range set above.
    if (comma != std::string::npos && comma > 0 && comma + 1 < answer.size()) {
        c.firstline = app::isinteger16(app::Variant(answer.substr(0, comma)));
        c.lastline = app::isinteger16(app::Variant(answer.substr(comma + 1)));
        // The end is cut first, then compared. With 40 jobs, "3,900" gives 3 to 40, while "50,60"
        // gives 1 to 40, because the cut end lies below the start and the start falls back to 1.
        // "9,4" gives 1 to 4.
        if (c.lastline > count) c.lastline = count;
        if (c.lastline < c.firstline || c.firstline < 1) c.firstline = 1;
    }
}

// Asks the report's questions; false when the report ends there.
bool askquestions(frmRadazudiv& screen, Jobreportchoices& c, Keptorder& order) {
    // Works straight through the numbered questions and fills c as it goes; earlier answers decide
    // which later questions appear. A sort is carried out here on the screen's own job array,
    // before the job lines are asked, so the line numbers typed refer to the sorted order.
    auto& s = app::state();
    auto& js = app::reportpicks();
    const bool estimating = s.core.modeestimating;
    c.estimatelist = estimating && s.settings.opt331 == 2;

    // 1, 2: the weights basis.
    if (!estimating) {
        // The question names the production files, so the answer is turned round: Yes means
        // usedetailing is false.
        c.usedetailing = !yes("Report on Production Barlists (.dat) instead of detailing (.det) files?",
                              platform::vbYesNo + platform::vbQuestion, c.title);
        if (!c.usedetailing) {
            // Repeats until D or T is typed. Any other text, an empty one included, sounds the
            // alert, and the report ends if askagain returns false.
            for (;;) {
                const std::string a = upper(
                    platform::inputbox(weightsprompt, c.title + " - Weights based on Tagged or Delivery Date?", ""));
                if (app::sametext(a, "D")) {
                    c.bydelivery = true;
                    break;
                }
                if (app::sametext(a, "T")) {
                    c.printtagged = yes("Print 'TAGGED' intsted of 'SHPD'", platform::vbYesNo + platform::vbDefaultButton2,
                                        "Print 'TAGGED' intsted of 'SHPD'");
                    break;
                }
                app::soundalert();
                if (!platform::askagain()) return false;
            }
        }
    }

    // 3: the sort.
    for (;;) {
        const double v = app::val(upper(platform::inputbox(sortprompt, "Sort jobs for this report?", "0")));
        // Compares exactly, so a fraction such as 2.5 is refused and the cast below loses nothing.
        if (v == 0 || v == 1 || v == 2 || v == 3) {
            c.sortchoice = static_cast<int>(v);
            break;
        }
        app::soundalert();
    }
    if (c.sortchoice != 0) {
        // Must come before the sort, which reorders the screen's array in place. The caller owns
        // the Keptorder, so the sorted order lasts until the report text is built.
        order.keep();
        if (c.sortchoice == 1) screen.command1clicksub();
        else if (c.sortchoice == 2) screen.jobsortbyunshippedtonssub();
        else screen.command4clicksub(0);
    }

    // 4: the job lines.
    const int32_t count = app::ubound(screen.jobarray());
    const std::string lines = platform::inputbox(
        "Enter job start line, end line for report (separate with comma)\r\n\r\nor, to select particular jobs, type: S",
        c.title, "1," + numbertext(count));
    if (app::sametext(lines, "S")) {
        c.selectmode = true;
        app::pickreportjobs(screen.jobarray());
        // The selection screen reports a cancel through this shared flag, so it is read straight
        // after the picking.
        if (js.prodcancelled) {
            app::soundalert();
            return false;
        }
        // The whole array is gone through; jobchosen then drops the jobs that weren't picked.
        c.firstline = 1;
        c.lastline = count;
        c.rangetext = "For" + numbertext(app::ubound(js.prodlist2)) + " SELECTED Jobs";
    } else {
        // An empty answer ends the report without an alert.
        if (app::isblank(lines)) return false;
        joblines(lines, count, c);
        if (c.firstline == 1 && c.lastline == count) c.rangetext = "For All Job Lines";
        else if (c.firstline == c.lastline) c.rangetext = "Just for Job Line" + numbertext(c.firstline);
        else c.rangetext = "Just for Job Lines" + numbertext(c.firstline) + " thru" + numbertext(c.lastline);
    }
    if (!estimating && !c.usedetailing)
        c.rangetext += c.bydelivery ? "    Weights Based on Delivery Date" : "    Weights Based on Tags Printed";

    // 5, 6: the date kind.
    if (estimating) {
        // Asked once only: an answer other than B, D or S means no date range.
        const std::string a =
            upper(platform::inputbox("Use a range of Bid Dates or Start Dates or ALL Dates (B/D/ALL): ", c.title, "ALL"));
        if (a == "B") {
            c.daterange = true;
            c.datekind = "Bid Date";
        } else if (a == "D" || a == "S") {
            c.daterange = true;
            c.datekind = "Start Date";
        }
    } else if (!c.usedetailing) {
        for (;;) {
            const std::string a = upper(
                platform::inputbox("Use a range of Tag Dates or Delivery Dates or ALL (T/D/ALL): ", c.title, "ALL"));
            if (app::sametext(a, "T") || app::sametext(a, "D")) {
                c.daterange = true;
                c.datekind = app::sametext(a, "T") ? "Tag Date" : "Delivery Date";
                // The tag or delivery range settles two later points: releases are shown without
                // asking, and the question about unshipped tonnage is left out.
                c.tagordeliveryrange = true;
                c.showreleases = true;
                c.ignorezero = yes("Ignore any job which has zero totals?", platform::vbYesNo, c.title);
                c.sizebreakdown = yes("For each job, include weight breakdown per size?", platform::vbYesNo, c.title);
                break;
            }
            // A blank counts as ALL here; other unknown answers are asked again.
            if (app::sametext(a, "ALL") || app::isblank(a)) break;
            app::soundalert();
        }
    }

    // 7: dates and phones, or the material.
    if (c.daterange) {
        // The screen's fields supply the default and take the answer, so the next report offers it
        // again, even if this one ends early.
        const std::string from = platform::inputbox("Enter Starting " + c.datekind, c.title, screen.jobrepdatefrom);
        screen.jobrepdatefrom = app::isdate(from) ? app::datetext8(from) : from;
        // ALL switches the date range off, but the flow stays in this branch: the phone question
        // still follows and the material question isn't asked.
        if (app::sametext(from, "ALL")) {
            c.daterange = false;
        } else {
            const std::string to = platform::inputbox("Enter Ending " + c.datekind, c.title, screen.jobrepdateto);
            screen.jobrepdateto = app::datetext8(to);
            // Tested after both entries; one invalid date ends the report.
            if (!app::isdate(screen.jobrepdatefrom) || !app::isdate(screen.jobrepdateto)) return false;
            c.criteriatext += " For " + c.datekind + "s " + screen.jobrepdatefrom + " thru " + screen.jobrepdateto;
        }
        const std::string phones =
            upper(platform::inputbox("Use a range of Phone Numbers or ALL (P/ALL): ", c.title, "ALL"));
        if (phones == "P") {
            c.phonerange = true;
            screen.jobrepphonefrom = platform::inputbox("Enter Starting Phone #", c.title, screen.jobrepphonefrom);
        }
        if (app::sametext(phones, "ALL")) {
            c.phonerange = false;
        } else {
            // Lifts the kept end to the new start, so the default offered isn't below it: with a
            // start of 555-2000, a kept 555-1000 is offered as 555-2000.
            if (screen.jobrepphoneto < screen.jobrepphonefrom) screen.jobrepphoneto = screen.jobrepphonefrom;
            screen.jobrepphoneto = platform::inputbox("Enter Ending Phone #", c.title, screen.jobrepphoneto);
            if (app::isblank(screen.jobrepphonefrom) || app::isblank(screen.jobrepphoneto)) return false;
            // Capitals are needed because jobchosen compares these limits with the job's phone
            // number in capitals.
            screen.jobrepphonefrom = upper(screen.jobrepphonefrom);
            screen.jobrepphoneto = upper(screen.jobrepphoneto);
            // Continues the date text with a comma if there is one, or else opens the line with "
            // For".
            c.criteriatext += (app::isblank(c.criteriatext) ? " For Phone # " : ", Phone # ") + screen.jobrepphonefrom;
            if (screen.jobrepphonefrom != screen.jobrepphoneto) c.criteriatext += " thru " + screen.jobrepphoneto;
        }
    } else {
        for (;;) {
            const std::string a = upper(platform::inputbox(materialprompt, "Select Material", "ALL"));
            if (app::isblank(a)) return false;
            // A code is accepted when its coating name has at least three characters. ALL has to
            // pass this test too, and then sets no filter.
            if (app::coatingname(a).size() >= 3) {
                if (a != "ALL") {
                    c.materialfilter = true;
                    c.materialcode = a;
                    if (!app::isblank(c.criteriatext)) c.criteriatext += ", ";
                    c.criteriatext += "Material = " + a;
                }
                break;
            }
            app::soundalert();
        }
    }
    // From here on the report reads its limits from c. They are copied even without a range, so
    // jobchosen looks at them only when daterange or phonerange is set.
    c.datefrom = screen.jobrepdatefrom;
    c.dateto = screen.jobrepdateto;
    c.phonefrom = screen.jobrepphonefrom;
    c.phoneto = screen.jobrepphoneto;

    // 8, 9: unshipped only, releases.
    const int yesnoquestion = platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2;
    if (!estimating && !c.tagordeliveryrange && !c.usedetailing)
        c.onlyunshipped = yes("Show Only Jobs With Unshipped Tonnage", yesnoquestion, c.title);
    if (!c.showreleases && !estimating) c.showreleases = yes("Show All Releases also", yesnoquestion, c.title);

    // 10: columns.
    if (c.estimatelist) {
        c.tons = true;
    } else {
        c.showcontractor = yes("Show Contractor Name", platform::vbYesNo + platform::vbQuestion, c.title);
        c.showjobname = yes("Show Job Name", platform::vbYesNo + platform::vbQuestion, c.title);
        if (yes("Show Tons rather than Lbs", platform::vbYesNo, "Jobs Report")) {
            c.tons = true;
            c.tenths = yes("Show Tenths of Tons rather than whole Tons", platform::vbYesNo, "Job Total Tons");
        }
        // Contact, start date and bid date share one choice: No keeps the contact, and in
        // estimating a Yes leads to a second question that picks between the two dates.
        if (yes(estimating ? "Show Start/Bid Date rather than Contact" : "Show Start Date rather than Contact",
                platform::vbYesNo, "Jobs Report")) {
            c.showstartdate = true;
            if (estimating && !yes("Show Start Date rather than Bid Date", platform::vbYesNo, "Jobs Report")) {
                c.showstartdate = false;
                c.showbiddate = true;
            }
        }
        if (c.showreleases)
            c.showorderanddelivery = yes("Show Order and Delivery Dates for Releases",
                                         platform::vbYesNo + platform::vbDefaultButton2, "Jobs Report");
    }

    // 11: blank lines between releases.
    if (c.showreleases)
        c.noblanklines = yes("Eliminate blank lines between releases?", platform::vbYesNo + platform::vbDefaultButton2,
                             c.title);

    // 12: the millcut.
    if (!c.usedetailing) {
        const std::string mc = "Millcut Report";
        const int nodefault = platform::vbYesNo + platform::vbDefaultButton2;
        c.millcut = yes("The Millcut Report can help you identify barline lengths you may want to order special from "
                        "the mill\r\n\r\nShow the Millcut Report at the end of this report?",
                        nodefault, mc);
        if (c.millcut) {
            c.millcutonly = yes("Do you want to print ONLY The Millcut Report (excludes Job lines)?", nodefault, mc);
            if (!estimating) {
                c.cutlengths = yes("Do you want to report on CUT LENGTHS instead of TAG LENGTHS?", nodefault, mc);
                c.combine = yes("Do you want to combine barlines if they are identical (ignores mark, combines if "
                                "same length, same shape and bend dimensions)?",
                                nodefault, mc);
            }
            // Later prompts, the viewer and the message boxes take their title from c, so they
            // name the Millcut Report from here on.
            c.title = mc;
            // Drops the earlier answer about unshipped jobs, because the same flag now takes the
            // answer about tagged barlines. In estimating it stays false.
            c.onlyunshipped = false;
            if (!estimating)
                c.onlyunshipped = yes("Exclude all Barlines which have been Tagged?",
                                      platform::vbYesNo + platform::vbQuestion, c.title);
            const double w = app::roundhalfeven(app::val(platform::inputbox(
                "To exclude all lines which are less than a certain weight, enter the weight (example 1000): ", mc,
                "")));
            // A weight outside the 32-bit range becomes 0 instead of reaching the cast: 3000000000
            // gives 0.
            c.minimumweight = w > 2147483647.0 || w < -2147483648.0 ? 0 : static_cast<int32_t>(w);
        }
    }
    return true;
}

// The job passes the report's job filters.
bool jobchosen(const Jobrecord& job, const Jobreportchoices& c) {
    // The filters combine as AND: the first one a job fails drops it.
    if (c.selectmode && !app::isjobpicked(job.Jobnumber.raw())) return false;
    // Only estimating tests dates per job. In the other mode the range concerns tag or delivery
    // dates, which the writer receives with c.
    if (app::state().core.modeestimating && c.daterange) {
        // datekind is a heading text and a switch at once; rewording "Bid Date" in askquestions
        // would make this test fall through to the start date.
        const std::string date = c.datekind == "Bid Date" ? job.biddate.raw() : job.startdate.raw();
        // Starts as false, so a date whose check fails with an exception counts as outside the
        // range.
        bool inrange = false;
        platform::skipfailure([&] { inrange = app::isdateinrange(date, c.datefrom, c.dateto); });
        if (!inrange) return false;
    }
    if (c.phonerange) {
        // Text order, both limits included.
        const std::string phone = app::uppercase(job.phoneno.text());
        if (phone < c.phonefrom || phone > c.phoneto) return false;
    }
    return true;
}

}  // namespace

std::string jobreporttext(const std::vector<Jobrecord>& jobs, const Jobreportchoices& c) {
    Jobreportwriter writer(c);
    // The size test protects against a lastline beyond the array. The line number passed to the
    // writer is the array index, so after a sort it is the job's place in the sorted order.
    for (int32_t line = c.firstline; line <= c.lastline && line < static_cast<int32_t>(jobs.size()); ++line) {
        // Slot 0 holds no job.
        if (line < 1) continue;
        const Jobrecord& job = jobs[static_cast<std::size_t>(line)];
        if (!jobchosen(job, c)) continue;
        writer.job(job, line);
    }
    // Runs even when no job passed the filters, and has to come before text() is read.
    writer.finish();
    return writer.text();
}

// Asks the questions, builds the report, writes it to a file, then shows, exports and prints that
// file. The inner scope limits how long the sorted order lasts: it is undone before the viewer
// opens, and also when a question ends the report.
void frmRadazudiv::cmdReport_Click() {
    auto& s = app::state();
    platform::UserInterface& ui = platform::ui();
    // Declared outside the try because title, columns and criteria are still needed for the viewer
    // and the printout.
    Jobreportchoices c;
    try {
        // Declared before order and therefore destroyed after it: the job array goes back first,
        // then the program state.
        Keepprogramstate keep;
        Keptorder order(*this);
        if (!askquestions(*this, c, order)) {
            step([&] { zgrid.SetFocus(); });
            return;
        }
        ui.setcursor(platform::Cursor::Hourglass);
        // The whole text is built in memory first, so a failure in the job loop leaves the report
        // file unwritten.
        const std::string text = jobreporttext(jobarray(), c);
        try {
            app::writereportfile(text);
        } catch (const std::exception& e) {
            // The hourglass is taken off before the message waits for the user.
            ui.setcursor(platform::Cursor::Default);
            platform::msgbox(e.what(), platform::vbOKOnly + platform::vbExclamation, c.title);
            step([&] { zgrid.SetFocus(); });
            return;
        }
        ui.setcursor(platform::Cursor::Default);
    } catch (const std::exception& e) {
        // Leaving the try has already run both destructors, so the jobs stand in their former
        // order when this message appears.
        ui.setcursor(platform::Cursor::Default);
        platform::msgbox(e.what(), platform::vbOKOnly + platform::vbExclamation, c.title);
        step([&] { zgrid.SetFocus(); });
        return;
    }

    step([&] {
        // The viewer gets its title, file and widths through this shared record, so they must be
        // set before the call.
        auto& v = s.printing;
        v.viewtitle = c.title;
        v.viewfilename = s.settings.reportfile;
        v.viewwidth1 = 0;
        v.viewwidth2 = 0;
        printing::showviewfilebig();
    });
    if (!c.usedetailing && !c.estimatelist) offerreportexport("Job Report", c.title, "C:\\ZORVA97\\JOBREP.TXT");
    // Set only after the text is written, so the two flags affect just the printout call below,
    // whose first argument they turn to false.
    if (c.estimatelist) {
        c.showcontractor = true;
        c.showjobname = true;
    }
    step([&] {
        // Prints from the report file, not from the text in memory. The first argument is true
        // when contractor or job name is left out, and the third is 5 instead of 4 when there is a
        // criteria text.
        printing::printreportfile(!(c.showcontractor && c.showjobname), s.settings.opt035 ? -1 : 0,
                                  app::isblank(c.criteriatext) ? 4 : 5, s.settings.reportfile,
                                  "Printout Report For All Jobs", 9999);
    });
    step([&] { zgrid.SetFocus(); });
}

}  // namespace jobs
