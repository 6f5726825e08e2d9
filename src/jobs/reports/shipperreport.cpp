// The releases screen's shipper report: the job's releases grouped by
// shipper number (after saving and sorting the release file), one line a
// release with its weights, optional subtotals per shipper, the totals and
// the total by coating; shown, printed and offered for export.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/coatings.h"
#include "app/language/dates.h"
#include "app/language/numbers.h"
#include "app/state/reportlines.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/records/names.h"
#include "datafiles/records/recordarrays.h"
#include "datafiles/settings/smallsettings.h"
#include "jobs/screens/frmrelmaster.h"
#include "jobs/screens/frmrelselect.h"
#include "jobs/reports/reportstate.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"
#include "printing/core/reportprinter.h"
#include "printing/core/viewfilebig.h"

namespace jobs {
namespace {

using datafiles::Releaserecord;

// The weights are added up in pounds throughout; this factor is applied only when a figure is
// printed, so 1000 lb shows as 453.6 kg before formatting.
constexpr double kilogramsperpound = 0.4536;
const char* const crlf = "\r\n";

// The user's answers, which decide the layout of the whole report. shipunship and lightheavy are
// never both set, since the second is asked only after a No to the first; forapproval is asked
// only when both are off, and tagged only with shipunship.
struct Shipperchoices {
    bool selected = false;
    bool shipunship = false;
    bool tagged = false;
    bool lightheavy = false;
    bool controlcode = false;
    bool ordernumber = false;
    bool forapproval = false;
    bool metric = false;
    bool tons = false;
    bool subtotals = false;
    // Set once the subtotal question has been put, so that it comes at the first group end and not
    // at each one.
    bool subtotalasked = false;
    // True when the weight is split over extra columns, which needs the wider line and moves the
    // last columns to 119.
    bool separate() const { return shipunship || lightheavy; }
};

bool ask(const std::string& prompt, const std::string& title, bool defaultyes) {
    const int style = platform::vbYesNo + (defaultyes ? 0 : platform::vbDefaultButton2);
    return platform::msgbox(prompt, style, title) == platform::vbYes;
}

// The control code of a release: of notes 10 down to 1, the first holding
// one full stop, not at its end, and no blank.
std::string controlcode(const Releaserecord& r) {
    // Counting down makes the highest-numbered matching note win. "A.12" qualifies; "12.", "A. 1"
    // and "1.2.3" do not. The result is in upper case.
    for (int i = 10; i >= 1; --i) {
        const std::string note = app::uppercase(app::trimnulls(r.notes[i].raw()));
        if (note.empty() || app::countoccurrences(note, ".") != 1 || note.back() == '.' ||
            note.find(' ') != std::string::npos)
            continue;
        return note;
    }
    // Without a match the column stays empty; the ship date is not used in its place.
    return "";
}

// Builds the report as text in memory, line by line at fixed columns. The caller decides when a
// heading or subtotal is due and passes weights in pounds; conversion to the chosen unit happens
// here. heading() and release() choose their columns by the same conditions, so a column moved in
// one must be moved in the other.
class Shipperwriter {
public:
    Shipperwriter(const Shipperchoices& choices, const std::string& title) : c(choices), title_(title) {
        // Fixed once here, so the choices behind separate() must be settled before the writer is
        // made.
        width = c.separate() ? 130 : 110;
    }

    // Tons are rounded to the nearest whole ton, halves up: 2999 lb gives floor(3999 / 2000) = 1
    // and 3000 lb gives 2. In metric tons 5000 lb is 2268 kg, and floor(2768 / 1000) = 2.
    // Kilograms and pounds are returned unrounded.
    double convert(double w) const {
        if (c.tons && c.metric) return std::floor((w * kilogramsperpound + 500) / 1000);
        if (c.tons) return std::floor((w + 1000) / 2000);
        if (c.metric) return w * kilogramsperpound;
        return w;
    }
    // A converted weight on a release line (tons in 6 at the column, else 7
    // from the column before) or on a subtotal or totals line (else 8).
    void placerelease(std::string& line, int column, double value) const {
        if (c.tons) app::placetext(line, column, app::fitnumber(value, 6));
        else app::placetext(line, column - 1, app::fitnumber(value, 7));
    }
    void placetotal(std::string& line, int column, double value) const {
        app::placetext(line, column, app::fitnumber(value, c.tons ? 6 : 8));
    }

    std::string blank() const { return std::string(static_cast<std::size_t>(width), ' '); }
    void write(const std::string& line) { report += line + crlf; }

    void heading(int selectedcount) {
        const auto& job = app::state().core.currentjob;
        ++page;
        // The form feed goes before each page but the first, so that printing does not begin with
        // an empty sheet.
        if (page > 1) write("\f");
        std::string line = blank();
        std::string head = "SHIPPER REPORT FOR JOB " + job.Jobnumber.text() + "  " + job.Jobname.text() + "  " +
                           job.customer.text();
        // The count appears only for a true selection; picking all the releases leaves selected
        // false.
        if (c.selected) head += " - " + std::to_string(selectedcount) + " Selected Releases";
        app::placetext(line, 1, head);
        const app::CalendarDate d = app::datefromvalue(platform::clock().now());
        char date[16];
        std::snprintf(date, sizeof date, "%02d-%02d-%04d", d.month, d.day, d.year);
        app::placeending(line, width, std::string(date) + "   PAGE " + std::to_string(page));
        write(line);
        write("");
        std::string caps = blank();
        app::placetext(caps, 1, "SHPR");
        app::placetext(caps, 10, "LOD#");
        app::placetext(caps, 15, c.controlcode ? "CTRLCODE" : "SHIPDATE");
        app::placetext(caps, 25, "REL#");
        app::placetext(caps, 39, "MATERIAL USAGE");
        app::placetext(caps, 73, "DWG#");
        app::placetext(caps, 83, "MAT");
        // With light and heavy columns the total moves five places left, making room for the
        // straight weight at about 94.
        app::placetext(caps, c.lightheavy ? 87 : 92,
                       c.tons && c.metric ? " MTONS" : c.tons ? "  TONS" : c.metric ? "    KG" : "   LBS");
        if (c.shipunship) {
            app::placetext(caps, 102, c.tagged ? "TAGGED" : "  SHPD");
            app::placetext(caps, c.tagged ? 110 : 112, c.tagged ? "UNTAGGED" : "  UNSH");
        }
        if (c.lightheavy) {
            app::placetext(caps, 95, "   STR");
            app::placetext(caps, 104, " LIGHT");
            app::placetext(caps, 112, " HEAVY");
        }
        if (c.separate()) {
            if (c.ordernumber) {
                app::placetext(caps, 119, "ORDER #");
            } else {
                app::placetext(caps, 119, "COL");
                app::placetext(caps, 123, "SYM");
            }
        } else if (c.forapproval) {
            // The approval column takes precedence over the order number when both were chosen;
            // release() tests them in the same order.
            app::placetext(caps, 99, "FOR APPROVAL");
        } else if (c.ordernumber) {
            app::placetext(caps, 99, "ORDER #");
        } else {
            app::placetext(caps, 99, "COL");
            app::placetext(caps, 103, "SYM");
        }
        write(caps);
        write("");
    }

    // What a, b and s hold depends on the choices: light bent, heavy bent and straight weight with
    // lightheavy, otherwise the two halves of the weight with s zero. Their sum is the release's
    // full weight in either case.
    void release(const Releaserecord& r, double a, double b, double s) {
        std::string line = blank();
        app::placetext(line, 1, r.shipperno.text());
        app::placetext(line, 10, r.shipperloadno.text());
        if (c.controlcode) app::placetext(line, 15, controlcode(r));
        else app::placetext(line, 15, app::datetextordefault(r.datetodeliver.raw()));
        app::placetext(line, 25, r.Releasenumber.text());
        app::placetext(line, 39, r.Materialusage.text());
        app::placetext(line, 73, r.dwgno.text());
        app::placetext(line, 83, r.Matcode.text());
        const double tp = convert(a + b + s);
        placerelease(line, c.lightheavy ? 87 : 92, tp);
        if (c.separate()) {
            const double ap = convert(a), bp = convert(b);
            placerelease(line, c.lightheavy ? 104 : 102, ap);
            placerelease(line, 112, bp);
            if (c.lightheavy) {
                // Taken as the remainder of the converted figures and not from s, so that the row
                // adds up after rounding. With 900 lb light, 900 lb heavy and 2200 lb straight in
                // tons, the total is 2 and both bent figures are 0, so 2 is printed here, though
                // 2200 lb alone would round to 1.
                const double straight = tp - (ap + bp);
                app::placetext(line, 94, app::fitnumber(straight, 7));
                // The totals line prints this sum, so the straight column agrees with the rows
                // above it.
                straightprinted += straight;
            }
        }
        // The colour belongs to the job, so each row shows the same one. Cut to five characters it
        // fills 119 to 123, or 99 to 103, and leaves a blank before the symbol at 125 or 105.
        const std::string colour = app::leftchars(app::state().core.currentjob.loadcolor.text(), 5);
        const std::string symbol = app::leftchars(r.relsymbol.text(), 1);
        if (c.separate()) {
            if (c.ordernumber) {
                app::placetext(line, 119, r.orderno.text());
            } else {
                app::placetext(line, 119, colour);
                app::placetext(line, 125, symbol);
            }
        } else if (c.forapproval) {
            // Without that text in note 2 the column is left empty for the release.
            if (app::sametext(r.notes[2].raw(), "FOR APPROVAL"))
                app::placetext(line, 103, app::datetextordefault(r.dateordered.raw()));
        } else if (c.ordernumber) {
            app::placetext(line, 99, r.orderno.text());
        } else {
            app::placetext(line, 99, colour);
            app::placetext(line, 105, symbol);
        }
        write(line);
        // The blank line makes two lines a release, which is what the caller adds to linecount.
        write("");
    }

    void subtotal(double pounds) {
        std::string line = blank();
        app::placetext(line, c.tons ? 80 : 76, "SUBTOTALS");
        placetotal(line, c.tons ? 90 : 86, convert(pounds));
        write(line);
        write("");
    }

    // The sums arrive in pounds and are converted once, so in tons the total can differ from the
    // sum of the printed rows: two releases of 900 lb print 0 each, while their total of 1800 lb
    // prints 1.
    void totals(double a, double b, double s, const std::array<double, 13>& coatings) {
        std::string line = blank();
        const int totalcolumn = c.tons ? (c.lightheavy ? 85 : 90) : (c.lightheavy ? 83 : 86);
        app::placetext(line, totalcolumn - 7, "TOTALS");
        placetotal(line, totalcolumn, convert(a + b + s));
        if (c.separate()) {
            placetotal(line, c.lightheavy ? (c.tons ? 104 : 103) : (c.tons ? 102 : 100), convert(a));
            placetotal(line, !c.tons && c.shipunship ? 110 : 112, convert(b));
            if (c.lightheavy) app::placetext(line, 94, app::fitnumber(straightprinted, 7));
        }
        int used = 0;
        for (int k = 1; k <= 12; ++k)
            if (coatings[static_cast<std::size_t>(k)] != 0) ++used;
        // With a single coating class the breakdown would only repeat the total, so it is left
        // out.
        if (used > 1) {
            int n = 0;
            for (int k = 12; k >= 1; --k) {
                const double total = coatings[static_cast<std::size_t>(k)];
                if (total == 0) continue;
                // The classes are set from right to left in steps of 13: the first found goes to
                // column 62, then 49, 36, 23 and 10. A sixth would fall at -3 and is skipped, so
                // at most the five highest-numbered classes in use are shown.
                const int column = 75 - 13 * ++n;
                if (column < 1) continue;
                std::string code = app::coatingcode(static_cast<int16_t>(k));
                if (app::isblank(code)) code = "BL";
                std::string figure;
                // These figures do not go through convert(): tons keep one decimal here, so 3000
                // lb shows as 1.5 and not 2, while kilograms and pounds are cut down to whole
                // numbers.
                if (c.tons)
                    figure = app::formatvalue(
                        app::numbertext(c.metric ? total * kilogramsperpound / 1000 : total / 2000), "#######0.0");
                else
                    figure = app::formatvalue(
                        app::numbertext(std::floor(c.metric ? total * kilogramsperpound : total)), "########");
                app::placetext(line, column, app::trimnulls(code) + "=" + app::trimnulls(figure));
            }
        }
        write("");
        write(line);
    }

    std::string report;
    int width = 110;
    // Kept by the caller; the writer itself neither advances nor resets it.
    int linecount = 0;

private:
    // A reference, so the choices must outlive the writer. The caller sets subtotals while the
    // writer is already in use.
    const Shipperchoices& c;
    std::string title_;
    int16_t page = 0;
    double straightprinted = 0;
};

}  // namespace

// Runs in a fixed order: the questions and the picking, then saving and sorting the releases, then
// the unit questions, then the text built in one pass over the list. The finished text is written
// to the report file, which the viewer, the printer and the export each read in turn.
void frmRelmaster::cmdreportbyshippersub() {
    auto& s = app::state();
    auto& js = s.jobs;
    const std::string job = s.core.currentjob.Jobnumber.text();
    std::string title = "Shipper report for job " + job;
    Shipperchoices c;
    // Made before the first question, so that each return below puts the program state back.
    Keepprogramstate keep;

    const bool all = ask("Include all releases for report?", title, true);
    c.shipunship = ask("Include separate Shipped and Unshipped columns in this report?", title, false);
    if (c.shipunship) c.tagged = ask("Print TAGGED and UNTAGGED instead of SHPD and UNSH", title, false);
    else c.lightheavy = ask("Include separate Light and Heavy Bent Weight columns in this report?", title, false);
    c.controlcode = ask("Print Control Code (from note field) instead of Ship Date?", title, false);
    c.ordernumber = ask("Print Order # instead of Color and Symbol?", title, false);
    if (!c.separate())
        c.forapproval = ask("Print FOR APPROVAL column instead of Order # or Color and Symbol?\r\n\r\nThe FOR "
                            "APPROVAL column will print the 'Ord Date' for a release\r\nonly if the Release note #2 "
                            "has the entry FOR APPROVAL\r\n\r\n",
                            title, false);

    int32_t selectedcount = 0;
    if (!all) {
        if (!pickjobreleases("Select Releases for Shipper Report", job)) {
            // Giving up the picking ends the report before the release file is saved or sorted.
            app::soundalert();
            return;
        }
        selectedcount = app::ubound(js.relselected);
        // Picking as many releases as there are counts as including all: selected stays false and
        // the list is built by the branch that leaves out blank and estimate releases.
        if (selectedcount < app::ubound(releasearray())) {
            c.selected = true;
            title += " - " + std::to_string(selectedcount) + " Selected Releases";
        }
    }

    // The file first: the sort reorders the array the user may have changed.
    step([&] { saverellst(); });
    step([&] {
        const auto& releases = releasearray();
        const int32_t n = datafiles::lastusedrelease(releases);
        // The keys are numbered from 1 like the releases, with slot 0 unused; the max keeps the
        // size valid when no release is in use.
        std::vector<std::string> keys(static_cast<std::size_t>(std::max<int32_t>(n, 0)) + 1);
        // The upper case keeps shipper numbers that differ only in case together. Groups are found
        // further down by comparing neighbours, so they depend on this order.
        for (int32_t i = 1; i <= n; ++i)
            keys[static_cast<std::size_t>(i)] = app::uppercase(releases[static_cast<std::size_t>(i)].shipperno.text());
        finishsort(keys, true, false, true);
    });

    // Asked before the tons question because its wording depends on the answer. A job without
    // metric lengths is not asked and stays in pounds.
    if (s.core.lengthmetric) c.metric = ask("Show metric weight instead of imperial weight", title, false);
    c.tons = ask(c.metric ? "Show Metric Tons rather than Kg" : "Show Tons rather than Lbs", title, true);

    const auto& releases = releasearray();
    std::vector<Releaserecord> list;
    if (c.selected) {
        // Matched by release number and not by position, since the sort may have moved the
        // releases after they were picked.
        for (std::size_t k = 1; k < js.relselected.size(); ++k)
            for (std::size_t i = 1; i < releases.size(); ++i)
                if (app::sametext(releases[i].Releasenumber.raw(), js.relselected[k])) list.push_back(releases[i]);
    } else {
        for (std::size_t i = 1; i < releases.size(); ++i) {
            const Releaserecord& r = releases[i];
            if (r.Releasenumber.isblank() ||
                datafiles::isestimatefile(datafiles::releasesuffix(r.Releasenumber.raw())))
                continue;
            list.push_back(r);
        }
    }
    // An empty record makes the loop run once, so that a job without usable releases still gets a
    // heading, a line and totals.
    if (list.empty()) list.emplace_back();

    Shipperwriter w(c, title);
    double granda = 0, grandb = 0, grands = 0, group = 0;
    std::array<double, 13> coatings{};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Releaserecord& r = list[i];
        // Each release adds 2, so the count reaches 36 after 18 releases and the nineteenth starts
        // a new page.
        if (i == 0 || w.linecount >= 35) {
            w.linecount = 0;
            w.heading(selectedcount);
        }
        double a = 0, b = 0, st = 0, t = 0;
        // The two splits below show how the four weights are laid out: 1 and 2 are the shipped
        // part, 3 and 4 the unshipped; 1 and 3 are straight, 2 and 4 bent.
        const double t1 = r.totals(20, 1), t2 = r.totals(20, 2), t3 = r.totals(20, 3), t4 = r.totals(20, 4);
        if (c.lightheavy) {
            a = r.lightbenttotallbs;
            // Heavy bent is whatever bent weight is not light. With weights of 1000, 600, 400 and
            // 200 and 300 light, heavy is 500, straight 1400 and the total 2200; the other split
            // gives 1600 and 600, the same total.
            b = t2 + t4 - a;
            st = t1 + t3;
            t = t1 + t2 + t3 + t4;
        } else {
            a = t1 + t2;
            b = t3 + t4;
            t = a + b;
        }
        granda += a;
        grandb += b;
        grands += st;
        // The straight weight can be left out because subtotals are not offered with lightheavy,
        // and in the other layouts a + b is the full weight.
        group += a + b;
        w.release(r, a, b, st);
        w.linecount += 2;

        // The coating class by the detailed codes.
        datafiles::Barline probe;
        // coatingindex works on a bar line, so the release's material code is lent to an otherwise
        // empty one.
        probe.ep = r.Matcode.raw();
        const int16_t kept = s.printing.reportmodeflag3;
        // The flag is shared program state, so it is changed for this one lookup and put back
        // straight after it, before the next release is handled.
        s.printing.reportmodeflag3 = -1;
        int16_t coating = 0;
        platform::skipfailure([&] { coating = app::coatingindex(probe); });
        s.printing.reportmodeflag3 = kept;
        // If the lookup fails, coating is still 0 and the weight joins no class, though it stays
        // in the grand totals. The breakdown can therefore come to less than the total.
        if (coating >= 1 && coating <= 12) coatings[static_cast<std::size_t>(coating)] += t;

        // The test for the last release must come first, as it keeps list[i + 1] within the list.
        const bool groupend = i + 1 == list.size() || !app::sametext(list[i + 1].shipperno.raw(), r.shipperno.raw());
        if (!groupend) continue;
        // Asked when the first group is complete, after its rows are written and before its
        // subtotal would be due. With lightheavy it is never asked and subtotals stays false.
        if (!c.subtotalasked && !c.lightheavy) {
            c.subtotalasked = true;
            c.subtotals = ask("Include subtotals per shipper number in this report?", title, true);
        }
        if (c.subtotals) w.subtotal(group);
        // Cleared whether or not a subtotal was printed, so the next group starts from zero.
        group = 0;
    }
    w.totals(granda, grandb, grands, coatings);

    try {
        app::writereportfile(w.report);
    } catch (const std::exception& e) {
        platform::msgbox(e.what(), platform::vbOKOnly + platform::vbExclamation, title);
        // The steps below read the report file, so after a failed write they could show or print
        // an earlier report.
        return;
    }
    step([&] {
        auto& v = s.printing;
        v.viewtitle = "Shipper Report";
        v.viewfilename = s.settings.reportfile;
        v.viewwidth1 = 55;
        v.viewwidth2 = 0;
        printing::showviewfilebig();
    });
    step([&] {
        printing::printjobreport(s.settings.reportfile, title, 200, c.separate() ? 130 : 115, 10.5f, false, 10.3f,
                                 true, 4, true);
    });
    if (platform::msgbox(title + ": Export to File",
                         platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2,
                         title) == platform::vbYes) {
        // The offered name is the miscellaneous folder in upper case followed by the job number,
        // so job 123 is offered as 123_Shipper_Report.TXT in that folder.
        const std::string name = platform::inputbox("Enter File Name to Export", "Export " + title,
                                                    app::uppercase(s.settings.miscfolder) + job +
                                                        "_Shipper_Report.TXT");
        // A blank name skips the copy without a message.
        if (!app::isblank(name)) {
            try {
                platform::copyfile(s.settings.reportfile, name, false);
            } catch (const std::exception& e) {
                platform::msgbox("The report could not be exported to " + name + "\r\n\r\n" + e.what(),
                                 platform::vbOKOnly + platform::vbExclamation, "Export " + title);
            }
        }
    }
}

}  // namespace jobs
