// The totals chart by size and bending ("Rep Sz/Bend"): pieces and weights
// of the chosen jobs' releases by size and bent class, with up to four
// stock-length columns that take the straight bars cut at those lengths
// out of the straight class.
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/units/coatings.h"
#include "app/language/dates.h"
#include "app/startup/files.h"
#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/state/reportjobs.h"
#include "app/state/reportpicks.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/linecounts.h"
#include "bending/weights/stockweights.h"
#include "bending/weights/weightcharts.h"
#include "bending/weights/weightreports.h"
#include "bending/weights/weights.h"
#include "bending/weights/weighttotals.h"
#include "bending/weights/weighttotalsops.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/names.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/settings.h"
#include "datafiles/settings/smallsettings.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/screens/frmrelselect.h"
#include "jobs/reports/reportstate.h"
#include "jobs/reports/reportsteps.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "printing/core/reportprinter.h"
#include "printing/core/viewfilebig.h"

namespace jobs {
namespace {

using bending::Stocklengthtotals;
using namespace reportterms;
using W = Weighttotalsarray;

const char* const reporttitle = "Totals Chart by Size/Bending Report";

const char* const excludeprompt =
    "Optional: To exclude any release with a particular letter,\r\nEnter the letter below:\r\n\r\n\r\n"
    "For instance, if you enter Z,\r\nthen releases 1234-1ZA & 1234-2Z will be excluded,\r\n"
    "but releases Z1234-1A & Z4567-14 will be included in this report\r\n";

// While active is false the range is ignored, so an "ALL" answer leaves it at its default. When
// active, from and to hold dates that passed the date check.
struct Daterange {
    bool active = false;
    std::string from, to;
};

// One run of the chart. The report method fills in the answers first, then calls passes() and
// release() for each release, and hands totals and stock to the chart writer at the end. The
// answers must be complete before the first release is added, because tons and the stock lengths
// decide how its figures are stored.
struct Chart {
    Daterange order, tag, delivery;
    std::string shipped = "A";
    std::string material = "ALL";
    bool materialfilter = false;
    bool tons = false, linecounts = false, stockcolumns = false, linearfeet = false, rebaronly = false;
    // Slots 1 to 4 are used here and in stocklengths. Slot 0 only keeps the numbering from one,
    // which is why both have five entries.
    std::vector<std::string> stocktexts = std::vector<std::string>(5);
    std::vector<int32_t> stocklengths = std::vector<int32_t>(5, 0);
    // The last slot filled. Slots fill from 1 without gaps, so it is also how many stock lengths
    // were read.
    int32_t stockcount = 0;
    std::string exclude;
    bool pickreleases = false;
    std::string selection;

    W totals;
    Stocklengthtotals stock;

    // Applies the filters one after another, and the first that fails turns the release away. A
    // filter the user left open is skipped.
    bool passes(const Releaserecord& r) const {
        auto& js = app::state().jobs;
        if (pickreleases) {
            bool picked = false;
            // Entry 0 of the picked list is not used. Blank entries are passed over so that a
            // release with a blank number cannot match one.
            for (std::size_t k = 1; k < js.relselected.size() && !picked; ++k)
                picked = !app::isblank(js.relselected[k]) && app::sametext(r.Releasenumber.raw(), js.relselected[k]);
            if (!picked) return false;
        }
        // The empty test is needed because find() with an empty text returns 0, which would
        // exclude every release. The letter may stand anywhere in the suffix, but a match
        // elsewhere in the number does not count.
        if (!exclude.empty() && datafiles::releasesuffix(r.Releasenumber.raw()).find(exclude) != std::string::npos)
            return false;
        for (const auto& [range, field] : {std::pair{&order, r.dateordered.raw()}, std::pair{&tag, r.datetagged.raw()},
                                           std::pair{&delivery, r.datetodeliver.raw()}}) {
            if (!range->active) continue;
            // A date test that fails leaves inside false, so a release whose date cannot be read
            // is left out as soon as that range is active.
            bool inside = false;
            platform::skipfailure([&] { inside = app::isdateinrange(field, range->from, range->to); });
            if (!inside) return false;
        }
        if (materialfilter) {
            // The release's code is normalised in a local copy before it is compared: a blank code
            // counts as B, and the epoxy codes are all gathered under EP.
            std::string code = app::uppercase(r.Matcode.text());
            if (code.empty()) code = "B";
            if (app::isepoxy(code)) code = "EP";
            if (!app::sametext(code, material)) return false;
        }
        if (shipped != "A") {
            // A release with anything left unshipped belongs to U and not to S. With 500 and 0 in
            // the two totals the sum is 500, so it passes U and fails S; with 0 and 0 it is the
            // other way round.
            const double unshipped = static_cast<double>(r.totals(20, 3)) + r.totals(20, 4);
            if (shipped == "U" && unshipped == 0) return false;
            if (shipped == "S" && unshipped > 0) return false;
        }
        if (r.Releasenumber.isblank()) return false;
        return !datafiles::isestimatefile(datafiles::releasesuffix(r.Releasenumber.raw()));
    }

    // sign: -1 for a subtracted (RS_) release, whose bars leave the stock
    // column as its weights left the totals.
    void stockline(const Barline& line, bool metric, double sign) {
        // The entry at materialcount carries the sum over the sizes, so each change to a size's
        // row below is repeated there to keep the two in step.
        const int32_t mc = app::state().core.materialcount;
        // The row the line's weight totals went under: a size written "5" is "#5".
        const int32_t size = bending::linetotalsentry(line);
        // Counted before the bend test, so bent lines are included here although the stock columns
        // below take straight bars only.
        if (linecounts && size != 0) stock(Stocklengthtotals::linecounts, size, Stocklengthtotals::weight) += 1;
        if (!app::linematerialindex(line) || bending::linehasbend(line)) return;
        const int32_t length = line.taglen;
        for (int k = 1; k <= 4; ++k) {
            const int32_t wanted = stocklengths[static_cast<std::size_t>(k)];
            // An empty slot is no stock length.
            if (wanted <= 0) continue;
            // An exact match is asked for unless the job is metric. There the length is scaled by
            // 0.03937 (millimetres to inches) and by 4, and may miss by less than 5. For example
            // 6100 becomes about 960.6, which matches a wanted 960.
            if (length != wanted && !(metric && std::abs(length * 0.03937 * 4 - wanted) < 5)) continue;
            double w = sign * bending::lineweightplain(line);
            // The totals were already turned into tons in release(), so the weight moved here must
            // be in tons too.
            if (tons) w /= 2000;
            if (size == 0) continue;
            const double n = sign * bending::linepiececount(line);
            stock(k, size, Stocklengthtotals::weight) += w;
            stock(k, mc, Stocklengthtotals::weight) += w;
            stock(k, size, Stocklengthtotals::pieces) += n;
            stock(k, mc, Stocklengthtotals::pieces) += n;
            // What a stock column gains, the straight class loses, so the row's sum is unchanged.
            // With 100 straight pieces of a size and 40 of them at a stock length, the column gets
            // 40 and straight keeps 60. For a subtracted release n is -40, so the column drops by
            // 40 and straight gets 40 back.
            totals(size, W::straight, W::pieces, W::alllines, 1) -= n;
            totals(mc, W::straight, W::pieces, W::alllines, 1) -= n;
            totals(size, W::straight, W::weight, W::alllines, 1) -= w;
            totals(mc, W::straight, W::weight, W::alllines, 1) -= w;
        }
    }

    // Adds one release to the chart: read its bar list, total it on its own, convert the weights,
    // add it to the totals, then move the stock lengths out of the straight class. A release whose
    // file is missing or cannot be read adds nothing at all.
    void release(const Releaserecord& r) {
        auto& s = app::state();
        const std::string number = r.Releasenumber.text();
        const std::string path = datafiles::barlistpath(number);
        if (!app::fileexists(path)) return;
        std::vector<Barline> lines(2);
        if (!platform::skipfailure([&] { datafiles::readbarlistlines(path, lines, false); })) return;
        W release;
        if (rebaronly) bending::weighttotalsbundled(lines, release, false);
        else bending::weighttotalsall(lines, release, false);
        const bool metric = s.core.lengthmetric;
        // The conversion works on this release's own array before it is added. Done on the running
        // totals, it would convert the earlier releases again. Only weights change, not pieces:
        // 1000 kilograms become 2204.6 pounds, and with tons chosen 1.1023.
        if (tons || metric)
            for (int32_t item = 1; item <= release.items(); ++item)
                for (int cls = 1; cls <= W::classes; ++cls)
                    for (int part = 1; part <= W::parts; ++part) {
                        double& v = release(item, cls, W::weight, part, 1);
                        if (metric) v *= 2.2046;
                        if (tons) v /= 2000;
                    }
        // An RS_ release is taken off the totals, and the same sign has to reach stockline() so
        // that the columns and the straight class stay in agreement.
        const bool subtracted = datafiles::isrsrelease(number);
        bending::addweighttotals(release, totals, !subtracted);
        if (stockcolumns)
            for (std::size_t i = 1; i < lines.size(); ++i) stockline(lines[i], metric, subtracted ? -1 : 1);
    }
};

std::string jobdescription(const Jobrecord& job) {
    return "For Job " + job.Jobnumber.text() + "  " + job.Jobname.text() + "  " + job.customer.text();
}

// Any answer other than Yes counts as No.
bool yes(const std::string& prompt, int style) { return platform::msgbox(prompt, style, reporttitle) == platform::vbYes; }

// Reads up to four stock lengths (feet) into the slots; a slot with no
// comma after position 1 stays empty.
void readstocklengths(const std::string& answer, Chart& c) {
    // The added comma closes the last length, so the loop needs no special case for it. "20,30"
    // becomes "20,30,": slot 1 takes 20, slot 2 takes 30, the text is then empty, and slots 3 and
    // 4 are skipped with stockcount left at 2.
    std::string work = answer + ",";
    for (int k = 1; k <= 4; ++k) {
        const std::size_t comma = work.find(',');
        if (comma == std::string::npos || comma == 0) continue;
        std::string piece = work.substr(0, comma);
        c.stocktexts[static_cast<std::size_t>(k)] = app::trimnulls(piece);
        c.stocklengths[static_cast<std::size_t>(k)] = app::texttolengthmode(piece, true);
        c.stockcount = k;
        work = work.substr(comma + 1);
    }
}

}  // namespace

void frmRadazudiv::cmdJobselectedrelstotalchart_Click() {
    step([&] { jobselectedreleasestotalchartreport(); });
    step([&] { zgrid.SetFocus(); });
}

// Asks all its questions first, then totals the releases, then writes, shows and prints the chart.
// Returning during the questions abandons the report before anything is totalled.
void frmRadazudiv::jobselectedreleasestotalchartreport() {
    auto& s = app::state();
    auto& ui = platform::ui();
    auto& picks = app::reportpicks();
    Keepprogramstate keep;
    // Restores the cursor and the focus on each way out, including the early returns. The focus
    // call is wrapped because an exception leaving a destructor would end the program.
    struct End {
        frmRadazudiv& screen;
        ~End() {
            platform::ui().setcursor(platform::Cursor::Default);
            platform::skipfailure([&] { screen.zgrid.SetFocus(); });
        }
    } end{*this};
    Chart c;
    // Both arrays need their size before the first release is added, since rows are addressed by
    // material entry up to materialcount.
    c.totals.redim(s.core.materialcount, W::fewcoatings);
    c.stock.redim(s.core.materialcount);
    // Clears the picks of an earlier run. Entry 1 exists even when nothing is picked, so it can be
    // read below.
    picks.prodlist2.assign(2, "");
    picks.prodcancelled = false;

    // The job lines.
    const int32_t count = app::ubound(jobarray());
    std::string answer;
    bool pickmode = false;
    if (!askfirstjobline(jobarray(), reporttitle, " 1", answer, pickmode)) {
        picks.prodcancelled = false;
        return;
    }
    // Picking jobs from the list keeps the full range 1 to count, and the loop over the jobs then
    // skips those not picked.
    int32_t first = 1, last = count;
    if (!pickmode) {
        first = answernumber(answer);
        // The offered end is the last job when the start is 1 or less, otherwise the start itself.
        // Starting at 5 therefore offers 5, a single job.
        last = answernumber(
            platform::inputbox("Enter Ending Job Line #", reporttitle, std::to_string(first <= 1 ? count : first)));
    }
    if (first == 0 || last == 0 || last < first) return;
    // Gives null for a line outside the job list, so an ending number beyond the last job does no
    // harm as long as callers test the result.
    auto jobat = [&](int32_t line) -> const Jobrecord* {
        return line >= 1 && line <= count ? &jobarray()[static_cast<std::size_t>(line)] : nullptr;
    };

    std::string jobtext;
    const int32_t pickcount = app::ubound(picks.prodlist2);
    if (pickmode) {
        if (pickcount > 1) {
            jobtext = "For" + spacednumber(pickcount) + " SELECTED Jobs";
        } else {
            // The search stops at the first job that matches, because jobtext is then no longer
            // empty.
            for (int32_t i = 1; i <= count && jobtext.empty(); ++i)
                if (app::sametext(jobat(i)->Jobnumber.raw(), picks.prodlist2.at(1))) jobtext = jobdescription(*jobat(i));
        }
    } else if (first == 1 && last == count) {
        jobtext = "For All Jobs";
    } else if (first == last) {
        if (jobat(first)) jobtext = jobdescription(*jobat(first));
    } else {
        jobtext = "For Job Lines" + spacednumber(first) + " thru" + spacednumber(last);
    }

    // The date ranges.
    std::vector<std::string> texts;
    // Each row points at a range inside c, so one loop can ask for all three and store the answers
    // in place.
    const struct {
        Daterange* range;
        const char* starting;
        const char* ending;
        const char* plural;
    } ranges[] = {{&c.order, "Order", "Order", "Order"},
                  {&c.tag, "tag", "Tag", "Tag"},
                  {&c.delivery, "Delivery", "Delivery", "Delivery"}};
    const std::string today = app::datevaluetext8(platform::clock().now());
    for (const auto& r : ranges) {
        std::string from = platform::inputbox(std::string("Enter Starting ") + r.starting + " Date", reporttitle, "ALL");
        // Only a real date is rewritten. "ALL" stays as typed and is recognised next, while other
        // text goes on to the check after the ending date and stops the report there.
        if (app::isdate(from)) from = app::datetext8(from);
        if (app::sametext(from, "ALL")) {
            texts.push_back(std::string("For All ") + r.plural + " Dates");
            continue;
        }
        const std::string to =
            app::datetext8(platform::inputbox(std::string("Enter Ending ") + r.ending + " Date", reporttitle, today));
        if (!app::isdate(from) || !app::isdate(to)) return;
        *r.range = Daterange{true, from, to};
        texts.push_back(std::string("For ") + r.plural + " Dates " + from + " thru " + to);
    }

    // Shipped, material.
    c.shipped = app::leftchars(
        app::uppercase(platform::inputbox("Do you want to include Unshipped, Shipped, or All (U/S/A) ?", "", "A")), 1);
    std::string shippedtext;
    if (c.shipped == "U") {
        shippedtext = "** Unshipped only **   ";
    } else if (c.shipped == "S") {
        shippedtext = "** Shipped only **   ";
    } else {
        // Any other answer, an empty one included, is stored as A, so passes() has just the three
        // letters to deal with.
        c.shipped = "A";
        shippedtext = "** Shipped & Unshipped **   ";
    }
    // The loop above adds one text for each range or leaves the method, so entries 0 to 2 exist
    // here.
    c.selection = texts[0] + ", " + texts[1] + ", " + texts[2] + ", " + shippedtext;
    // Repeats until the code has a coatingname of three or more characters. An empty answer is the
    // way out and ends the report.
    for (;;) {
        c.material = app::uppercase(app::trimnulls(platform::inputbox(materialprompt, "Select Material", "ALL")));
        if (c.material.empty()) return;
        if (app::coatingname(c.material).size() >= 3) break;
        app::soundalert();
    }
    if (c.material != "ALL") {
        c.materialfilter = true;
        c.selection += ", Material = " + c.material;
    }

    // The columns.
    c.tons = yes("Show Tons rather than Lbs or Linear Feet", platform::vbYesNo);
    c.linecounts = yes("Show Bar Line Counts", platform::vbYesNo + platform::vbDefaultButton2);
    if (c.linecounts) {
        // The line counts are handed only to the chart that has the stock columns, so asking for
        // them settles this question as well.
        c.stockcolumns = true;
    } else {
        const int a = platform::msgbox("Show Stock Length Columns (for Linear Ft, click No)", platform::vbYesNoCancel,
                                       reporttitle);
        if (a == platform::vbCancel) return;
        c.stockcolumns = a == platform::vbYes;
    }
    if (c.stockcolumns) {
        const std::string typed = platform::inputbox(
            "Enter from 1 to 4 Stock Lengths, separated by commas: " + crlf + "Example 20,30,40,60", "Stock Lengths",
            s.settings.opt272);
        readstocklengths(typed, c);
        // Saved as the next default only when the first slot holds a length.
        if (c.stocklengths[1] > 0) {
            std::string& line = s.settings.parmslines.at(272);
            // The value occupies 40 characters from position 40. A line shorter than 80 is widened
            // first so that the replace covers a full field. "20,30,40,60" is stored with 29
            // blanks after it, and longer input is cut at 40 in the settings only.
            if (line.size() < 80) line.resize(100, ' ');
            std::string value = typed;
            value.resize(40, ' ');
            line.replace(40, 40, value);
            if (!datafiles::saveparms())
                platform::msgbox("The stock lengths could not be saved in the settings file.",
                                 platform::vbOKOnly + platform::vbExclamation, reporttitle);
            datafiles::initsettings();
        }
    }
    // Asked only when neither tons nor stock columns are chosen. The question is about quantity,
    // so the answer is turned round.
    if (!c.stockcolumns && !c.tons) c.linearfeet = !yes("Show Quantity rather than Linear Feet", platform::vbYesNo);
    c.rebaronly = yes("Show Rebar Only (exclude mesh and accessories)", platform::vbYesNo + platform::vbDefaultButton2);
    c.exclude = app::leftchars(app::uppercase(app::trimnulls(platform::inputbox(excludeprompt, reporttitle, ""))), 1);

    // Releases of a single job.
    std::string single;
    // Filled only when the report covers exactly one job. Otherwise it stays blank and the offer
    // to pick releases is not made.
    if (pickmode && pickcount == 1) single = app::uppercase(app::trimnulls(picks.prodlist2.at(1)));
    else if (!pickmode && first == last && jobat(first)) single = app::uppercase(jobat(first)->Jobnumber.text());
    if (!app::isblank(single) && !yes("Include all releases for job " + single + " in this report?", platform::vbYesNo)) {
        c.pickreleases = true;
        if (!pickjobreleases(std::string("Select Releases for ") + reporttitle, single)) {
            app::soundalert();
            return;
        }
    }

    // The totals.
    ui.setcursor(platform::Cursor::Hourglass);
    app::waitseconds(0.05f);
    for (int32_t line = first; line <= last; ++line) {
        const Jobrecord* job = jobat(line);
        if (!job) continue;
        if (pickmode) {
            bool found = false;
            for (int32_t k = 1; k <= pickcount && !found; ++k)
                found = app::sametext(job->Jobnumber.raw(), picks.prodlist2[static_cast<std::size_t>(k)]);
            if (!found) continue;
        }
        if (job->Jobnumber.isblank()) continue;
        // The order matters: the job is made current, then setunitmodes() runs, and only then does
        // release() read the metric setting.
        s.core.currentjob = *job;
        app::setunitmodes();
        std::vector<Releaserecord> releases(2);
        platform::skipfailure([&] { datafiles::readrelease(job->Jobnumber.text(), releases); });
        // The selection text is shared by the whole run, so the prefix is tested for first and
        // added only once.
        if (c.pickreleases && c.selection.rfind("For Selected Releases, ", 0) != 0)
            c.selection = "For Selected Releases, " + c.selection;
        // Each release is shielded separately, so one that fails does not stop those after it.
        for (std::size_t r = 1; r < releases.size(); ++r)
            if (c.passes(releases[r])) platform::skipfailure([&] { c.release(releases[r]); });
    }
    app::waitseconds(0.05f);

    // The chart.
    s.core.lengthimperial = true;
    try {
        if (c.stockcolumns)
            bending::releaseschartreport(c.stocktexts, c.stockcount, c.stock, c.totals, c.tons, reporttitle, jobtext,
                                         c.selection, c.linecounts);
        else
            bending::weightchartstockmill(c.totals, c.tons, reporttitle, jobtext, c.selection, 36, true, c.linearfeet);
    } catch (const std::exception& e) {
        // Reset ahead of the message so that it does not appear under an hourglass. Returning here
        // also keeps the report from being shown or printed.
        ui.setcursor(platform::Cursor::Default);
        platform::msgbox(std::string("The report could not be written:") + crlf + e.what(),
                         platform::vbOKOnly + platform::vbExclamation, reporttitle);
        return;
    }
    ui.setcursor(platform::Cursor::Default);
    step([&] {
        auto& v = s.printing;
        v.viewtitle = reporttitle;
        v.viewfilename = s.settings.reportfile;
        v.viewwidth1 = c.stockcolumns ? 76 : 84;
        v.viewwidth2 = c.stockcolumns ? 156 : 0;
        printing::showviewfilebig();
    });
    step([&] {
        // Each stock length adds 20 columns: two lengths give 135, four give 175, and the plain
        // chart stays at 95.
        const int16_t columns = static_cast<int16_t>(c.stockcolumns ? 95 + 20 * c.stockcount : 95);
        printing::printjobreport(s.settings.reportfile, reporttitle, 200, columns, c.stockcolumns ? 8.5f : 10.5f,
                                 false, 10.3f, false, 0, false);
    });
}

}  // namespace jobs
