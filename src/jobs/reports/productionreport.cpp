// The production report (the job master screen's "Prod. Report"): the
// choices on the job selection screen, the length-break question, the
// totals and the report file with its viewer and printout.
#include "jobs/reports/productionreport.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/language/arrays.h"
#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/language/dates.h"
#include "app/startup/files.h"
#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/reportjobs.h"
#include "app/state/reportlines.h"
#include "app/state/reportpicks.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/linecompare.h"
#include "bending/weights/weights.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/bundling.h"
#include "datafiles/records/names.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/smallsettings.h"
#include "jobs/reports/frmproductionreport.h"
#include "jobs/screens/frmradazudiv.h"
#include "jobs/reports/reportstate.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"
#include "printing/core/reportprinter.h"
#include "printing/core/viewfilebig.h"

namespace jobs {
namespace {

using datafiles::Barline;
using datafiles::Jobrecord;
using datafiles::Releaserecord;

// Columns of a report line; the tables place their cells by column number on a blank string of
// this length.
constexpr int width = 75;
// The row of the totals over all sizes. It shares the size index of the table, so it must stay
// different from each number in reportsizes, whose largest is 18.
constexpr int allsizes = 20;
const char* const crlf = "\r\n";
// Used when no breaks are remembered and when the answer is blank. It has to pass
// readproductionbreaks itself: six values, each above the one before.
const char* const defaultbreaks = "30,35,40,45,50,55";
// The sizes the report has rows for.
constexpr int reportsizes[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 18};

bool isreportsize(int size) { return std::find(std::begin(reportsizes), std::end(reportsizes), size) != std::end(reportsizes); }

// The bundling table's batch kind of a bend type.
int batchkind(const std::string& typ) {
    // The letters are tested before the number, so a type holding S or T is kind 3 whatever digits
    // it has. Types 15, 25 and 26 are kind 4 and the rest, such as 17, kind 2.
    const std::string t = app::uppercase(typ);
    if (t.find('S') != std::string::npos || t.find('T') != std::string::npos) return 3;
    const double v = app::val(typ);
    if (v == 15 || v == 25 || v == 26) return 4;
    return 2;
}

// How many tag batches a line makes, by pieces and by weight.
double batchcount(const datafiles::Bundlingpairs& bundling, int size, int kind, double qty, double pounds) {
    // These limits of 200 pieces and 3000 pounds hold when the table has no piece count for the
    // size and kind. In that case the table's weight limit is not looked at either.
    double pieces = 200, limit = 3000;
    if (bundling[size][1][kind] != 0) {
        pieces = bundling[size][1][kind];
        limit = bundling[size][2][kind];
    }
    // Taking 1 off first keeps a full batch from counting as two: with 200 pieces a batch, 200
    // make 1 and 201 make 2. A quantity of 0 gives 0.
    const double bypieces = std::floor((qty - 1) / pieces) + 1;
    // A table row without a weight limit batches by pieces alone.
    if (limit <= 0) return bypieces;
    // The stricter limit decides: 250 pieces weighing 7000 pounds are 2 batches by pieces but 3 by
    // weight (7000 / 3000 = 2.33, cut to 2, plus 1).
    return std::max(bypieces, std::floor(pounds / limit) + 1);
}

// What a release must satisfy to be counted. productiontotals makes two of them that differ only
// in datefilter.
struct Choice {
    bool datefilter = false;
    std::string from, to;
    int16_t datekind = 1;
    std::string fablocation;
};

// The result refers to the caller's holder, so holder must live as long as the date is used. Kind
// 1 and unknown kinds fall to the delivery date.
const std::string& releasedate(const Releaserecord& r, int16_t kind, std::string& holder) {
    switch (kind) {
        case 2: holder = r.datetagged.raw(); break;
        case 3: holder = r.dateordered.raw(); break;
        case 4: holder = r.datetofab.raw(); break;
        default: holder = r.datetodeliver.raw(); break;
    }
    return holder;
}

// Carries one run of the report: job goes through its releases, release through the lines of a bar
// list, and line adds each bar to the totals. The breaks and totals belong to the caller and must
// outlive it. The bundling table and the size cache are refilled while jobs change.
struct Adder {
    const Productionbreaks& breaks;
    Productiontotals& totals;
    int32_t b1 = 0, b2 = 0;
    datafiles::Bundlingpairs bundling{};

    // The first index of the totals is the unit: 1 tons, 2 pieces, 3 linear feet. Ten pieces of 20
    // feet add 10 pieces and 200 feet, both in the row of the size and in the totals row. A sign
    // of -1 takes them off again.
    void add(int column, int size, double sign, double tons, double pieces, double feet) {
        for (int row : {size, allsizes}) {
            totals.at(1, column, row) += sign * tons;
            totals.at(2, column, row) += sign * pieces;
            totals.at(3, column, row) += sign * pieces * feet;
        }
    }

    // The report size of a size/grade (0: not counted), looked up once per
    // text and job, as the unit modes stay the same over a job's lines.
    std::unordered_map<std::string, int> sizes{};
    int reportsize(const Barline& bar) {
        const std::string key = bar.szgr.raw();
        auto it = sizes.find(key);
        if (it != sizes.end()) return it->second;
        int size = 0;
        if (app::linematerialindex(bar)) {
            size = app::sizeasimperial(static_cast<double>(app::barsizenumber(key)));
            // A size without a row in the report gives 0 like a bad material, so the bar is left
            // out of the totals row too and that row stays the sum of the rows above it.
            if (!isreportsize(size)) size = 0;
        }
        sizes.emplace(key, size);
        return size;
    }

    // Each counted bar goes into the total column, then into one of straight or bent, one of the
    // three break columns and one of the seven length classes, so that each of these groups adds
    // up to the total. A bar without a report size leaves before it is weighed.
    void line(const Barline& bar, double sign) {
        const int size = reportsize(bar);
        if (size == 0) return;
        const bool bent = bending::linehasbend(bar);
        const double pounds = bending::lineweight(bar);
        const double q = bar.qty;
        const int32_t length = app::toquarters(bar.taglen);
        // There are 48 quarter inches in a foot, so 480 are 10 feet.
        const double feet = length / 48.0;
        const double n = batchcount(bundling, size, batchkind(bar.typ.raw()), q, pounds);
        const double tons = pounds / 2000;

        add(prodTotal, size, sign, tons, q, feet);
        add(bent ? prodBent : prodStraight, size, sign, tons, q, feet);
        // A length equal to a break belongs to the middle column: with breaks at 20 and 40 feet,
        // 960 and 1920 quarters both count as between.
        add(length < b1 ? prodUnderbreak1 : length > b2 ? prodOverbreak2 : prodBetweenbreaks, size, sign, tons, q,
            feet);
        // Finds the first break that is not below the length, which needs the breaks in rising
        // order. With breaks from 30 feet, a 35 foot bar (1680) passes 1440, stops at 1680 and is
        // in class 2, headed <=35'. A length above the sixth break ends with k = 7.
        int k = 1;
        while (k <= 6 && length > breaks.quarters[static_cast<std::size_t>(k)]) ++k;
        // Relies on the seven class columns being numbered in a row from prodClass1; the second
        // table of the report reads them by the same arithmetic.
        add(prodClass1 + k - 1, size, sign, tons, q, feet);

        // Batch figures always add, also for a subtracted release.
        auto batch = [&](int column) -> double& { return totals.at(1, column, size); };
        // Batch figures go only into the tons part and only into the row of the size. The totals
        // row gets none, which is why the batch table is printed without one.
        batch(prodBatches) += n;
        if (n > 0) {
            const double t = tons / n;
            // Zero stands for no batch seen yet; without that test the smallest weight could never
            // rise from its starting 0. The shortest length below works the same way.
            if (batch(prodLeastbatchtons) == 0 || batch(prodLeastbatchtons) > t) batch(prodLeastbatchtons) = t;
            if (batch(prodMostbatchtons) < t) batch(prodMostbatchtons) = t;
        }
        // Lengths are weighted by batches so that the report can divide by the batch count: 2
        // batches of 20 feet and 1 of 40 sum to 80, an average of 26.7.
        batch(prodBatchlengthsum) += feet * n;
        if (batch(prodShortestlength) == 0 || batch(prodShortestlength) > feet) batch(prodShortestlength) = feet;
        if (batch(prodLongestlength) < feet) batch(prodLongestlength) = feet;

        if (bent)
            add(frmRadazudiv::Bendsinbar(bar.dim) < 2 ? prodOnebend : prodMorebends, size, sign, tons, q, feet);
    }

    // The tests on the release record come first, so a bar list is only read for a release that
    // counts. Estimates never do, and a fabrication location of ALL lets any location pass.
    void release(const Releaserecord& r, const Choice& c) {
        std::string holder;
        if (c.datefilter && !app::isdateinrange(releasedate(r, c.datekind, holder), c.from, c.to)) return;
        if (datafiles::isestimatefile(datafiles::releasesuffix(r.Releasenumber.raw()))) return;
        if (!app::sametext(c.fablocation, "ALL") && !app::sametext(r.fablocation.raw(), c.fablocation)) return;
        const std::string number = r.Releasenumber.text();
        if (app::isblank(number)) return;
        const std::string path = datafiles::barlistpath(number);
        std::vector<Barline> lines;
        // A bar list that cannot be read adds nothing; its reader has said why.
        if (!platform::skipfailure([&] { datafiles::readbarlistlines(path, lines, false); })) return;
        // An RS release is taken off the totals: 100 pieces in one release and 20 in an RS release
        // leave 80.
        const double sign = datafiles::isrsrelease(datafiles::barlistbasename(path)) ? -1.0 : 1.0;
        for (std::size_t i = 1; i < lines.size(); ++i) line(lines[i], sign);
    }

    void job(const Jobrecord& record, const Choice& c) {
        if (record.Jobnumber.isblank()) return;
        auto& s = app::state();
        // The job becomes the current one before the unit modes are set, and both come before its
        // bars are sized and weighed under those modes.
        s.core.currentjob = record;
        const std::string number = record.Jobnumber.text();
        app::showdisplaybox("Job " + number, 0.3f);
        app::setunitmodes();
        // The same size text can mean another size in a job with other units, so the cache must
        // not outlive the job.
        sizes.clear();
        std::vector<Releaserecord> releases(2);
        if (!datafiles::readrelease(number, releases)) return;
        // A job with its own entry in the bundling folder is batched by that table, the others by
        // the default one.
        const std::string name =
            app::fileexists(datafiles::bundlingfolder() + number) ? number : std::string("default");
        datafiles::Stocklengthpairs stock{};
        platform::skipfailure([&] { datafiles::loadbundling(name, bundling, stock); });
        for (std::size_t i = 1; i < releases.size(); ++i) release(releases[i], c);
    }
};

// Length breaks of the selection screen, read as imperial lengths.
int32_t imperiallength(const std::string& text) {
    std::string t = text;
    return app::texttolengthmode(t, true);
}

std::string blankline() { return std::string(width, ' '); }

// The trimmed text right-justified in the 8 columns from column.
void placeright(std::string& line, int column, const std::string& text) {
    // Eight blanks in front guarantee enough characters to cut from: 12.5 gets four blanks before
    // it. A text over 8 characters loses its front, so it cannot spill into the cell to its left.
    const std::string padded = "        " + app::trimnulls(text);
    app::placetext(line, column, padded.substr(padded.size() - 8));
}

void placecentred(std::string& line, const std::string& text) {
    // A text of 74 characters or more is left out altogether. Shorter ones start at half the spare
    // width: 25 characters go to column 25.
    if (text.size() >= width - 1) return;
    app::placetext(line, static_cast<int32_t>((width - text.size()) / 2), text);
}

std::string dashed(const std::string& text) {
    // The percent sign is removed before the value is taken, so a cell reading 0.0% becomes a dash
    // like a plain zero. An empty cell does too, which percent and the batch table rely on.
    return app::val(app::replacetext(text, "%", "")) == 0 ? std::string("-") : text;
}

std::string picture(double value, int unit) {
    // Tons show one decimal; pieces and feet are whole numbers.
    return app::formatvalue(app::numbertext(value), unit == 1 ? "######.0" : "########");
}

std::string percent(double part, double whole) {
    // Written as a negated test so that zero, negative and undefined totals all give an empty cell
    // rather than a meaningless share. 25 of 200 gives 12.5%.
    if (!(whole > 0)) return std::string();
    return app::formatvalue(app::numbertext(100 * part / whole), "###.0") + "%";
}

std::string sizerow(int size) {
    std::string line = blankline();
    if (size == allsizes) app::placetext(line, 1, "Totals");
    else app::placetext(line, 1, app::fitnumber(size, 4));
    return line;
}

// A length of quarter inches as feet and inches, whatever the job's mode;
// a cell is blank (a dash) only when there is no length.
std::string batchlength(double feet) {
    // Rounded to whole quarter inches first, so a length too small to show counts as none. 12.51
    // feet are 600.48 quarters and show as 600, twelve and a half feet.
    const auto quarters = static_cast<int32_t>(app::roundhalfeven(48 * feet));
    return quarters == 0 ? std::string("-") : app::lengthtotextmode(quarters, true);
}

}  // namespace

// Counts the dimensions in use, from index 1, and takes one off, as n legs meet in n - 1 bends:
// three dimensions give 2. A bar with none gives 0, not -1.
int32_t frmRadazudiv::Bendsinbar(const std::array<int32_t, 13>& dim) {
    int32_t count = 0;
    for (std::size_t i = 1; i <= 12; ++i)
        if (dim[i] != 0) ++count;
    return std::max(count - 1, 0);
}

// Checks the whole answer before it touches breaks, so a refused answer leaves the caller's breaks
// as they were.
bool readproductionbreaks(const std::string& answer, Productionbreaks& breaks) {
    std::vector<std::string> parts(21);
    int16_t count = 0;
    app::splittext(",", answer, parts, count);
    if (count != 6) return false;
    // Each value must be above the one before, as the search for a length class depends on it.
    // Equal neighbours such as 30,35,35 are refused.
    for (int k = 2; k <= 6; ++k)
        if (!(app::val(parts[static_cast<std::size_t>(k)]) > app::val(parts[static_cast<std::size_t>(k - 1)])))
            return false;
    // Seven entries are copied because index 0 is unused. parts[k] is then the heading text of the
    // same break that quarters[k] holds as a length.
    breaks.parts.assign(parts.begin(), parts.begin() + 7);
    // The answer is in whole feet, so no inches are added to make it a length: 30 is read as 30-0
    // and gives 1440 quarters.
    for (std::size_t k = 1; k <= 6; ++k) breaks.quarters[k] = imperiallength(parts[k] + "-0");
    return true;
}

// The picked jobs are added first, in the order of the picks. With the date choice joined by AND
// that is all, and their releases must pass the dates. With OR the picked jobs count without a
// date test, and the jobs not picked are then added with it.
void productiontotals(const std::vector<Jobrecord>& jobs, const Productionbreaks& breaks, Productiontotals& totals) {
    const auto& js = app::reportpicks();
    Adder adder{breaks, totals, 0, 0, {}, {}};
    adder.b1 = imperiallength(js.prodlist3.size() > 1 ? js.prodlist3[1] : std::string());
    adder.b2 = imperiallength(js.prodlist3.size() > 2 ? js.prodlist3[2] : std::string());
    Choice dated;
    dated.from = js.prodlist4.size() > 1 ? js.prodlist4[1] : std::string();
    dated.to = js.prodlist4.size() > 2 ? js.prodlist4[2] : std::string();
    // The filter needs two valid dates. If either is missing, dated tests no dates at all and
    // differs in nothing from undated.
    dated.datefilter = app::isdate(dated.from) && app::isdate(dated.to);
    dated.datekind = js.prodopt3;
    dated.fablocation = app::trimnulls(js.prodfablocation);
    if (app::isblank(dated.fablocation)) dated.fablocation = "ALL";
    Choice undated = dated;
    undated.datefilter = false;

    const bool anded = js.prodopt1 != 0;
    for (std::size_t p = 1; p < js.prodlist2.size(); ++p) {
        for (std::size_t j = 1; j < jobs.size(); ++j) {
            // The search ends at the first job with the picked number, so a number stored twice in
            // the job list is counted once for the pick.
            if (jobs[j].Jobnumber.isblank() || !app::sametext(jobs[j].Jobnumber.raw(), js.prodlist2[p])) continue;
            adder.job(jobs[j], anded ? dated : undated);
            break;
        }
    }
    if (anded) return;
    // Picked jobs are passed over here because the loop above has already added them in full.
    for (std::size_t j = 1; j < jobs.size(); ++j)
        if (!jobs[j].Jobnumber.isblank() && !app::isjobpicked(jobs[j].Jobnumber.raw())) adder.job(jobs[j], dated);
}

// Builds the report as one text, from the heading through the four tables, and reads only the
// finished totals. The unit picked decides the figures of three tables; the batch table keeps its
// own.
std::string productionreporttext(const Productiontotals& totals, const Productionbreaks& breaks) {
    auto& js = app::reportpicks();
    // An unknown unit falls back to tons, which also keeps the index within the word lists below.
    const int unit = js.prodopt2 >= 1 && js.prodopt2 <= 3 ? js.prodopt2 : 1;
    const char* const unitwords[] = {"", "Tons", "Pieces", "Ln.Ft."};
    const char* const shortwords[] = {"", "Tons", "Pcs.", "LnFt"};
    const std::string unitword = unitwords[unit];
    const std::string shortword = shortwords[unit];
    std::string report;
    auto put = [&](const std::string& line) { report += line + crlf; };

    // Header.
    {
        std::string title = "Production Report " + unitword + ": ";
        const int32_t picks = app::ubound(js.prodlist2);
        if (picks == 1) {
            title += " Job " + app::trimnulls(js.prodlist2[1]);
        } else if (picks > 1) {
            title += " " + std::to_string(picks) + " Jobs, Job " + js.prodlist2[1] + " thru Job " +
                     js.prodlist2[static_cast<std::size_t>(picks)];
        }
        std::string line = blankline();
        placecentred(line, title);
        // The blank location is replaced in the shared picks themselves, not in a copy, so it
        // reads All from here on.
        if (app::isblank(js.prodfablocation)) js.prodfablocation = "All";
        if (!app::sametext(js.prodfablocation, "ALL"))
            app::placetext(line, 1, "Fab Loc. " + app::trimnulls(js.prodfablocation));
        put(line);

        const std::string from = js.prodlist4.size() > 1 ? js.prodlist4[1] : std::string();
        const std::string to = js.prodlist4.size() > 2 ? js.prodlist4[2] : std::string();
        std::string dates = "No Date Range";
        if (!app::isblank(from)) {
            const char* const kinds[] = {"", "Delivery Date", "Date Tagged", "Date Ordered", "Date Fabbed"};
            const int kind = js.prodopt3 >= 1 && js.prodopt3 <= 4 ? js.prodopt3 : 1;
            dates = std::string(js.prodopt1 ? "-AND-" : "-OR- any release with") + " a " + kinds[kind] +
                    " Range of " + "  " + from + " thru " + to;
        }
        line = blankline();
        placecentred(line, dates);
        put(line);
        put("");
    }

    // Table 1: straight, bent and the two length breaks.
    {
        const std::string t1 = app::trimnulls(js.prodlist3.size() > 1 ? js.prodlist3[1] : std::string());
        const std::string t2 = app::trimnulls(js.prodlist3.size() > 2 ? js.prodlist3[2] : std::string());
        std::string head = blankline();
        app::placetext(head, 1, "Size");
        placeright(head, 9, unitword);
        app::placetext(head, 17, "  StrTot");
        app::placetext(head, 25, "  %ofTot");
        app::placetext(head, 33, "  BntTot");
        app::placetext(head, 42, " %ofTot");
        // The feet-only ending is cut from the break for the narrow column: 20-00 is headed <20'.
        // A break with other inches keeps its full text.
        app::placetext(head, 49, "    <" + app::replacetext(t1, "-00", "'"));
        app::placetext(head, 57, "  >" + app::replacetext(t1, "-00", "") + "<" + app::replacetext(t2, "-00", ""));
        app::placetext(head, 65, "    >" + app::replacetext(t2, "-00", "'"));
        put(head);
        auto row = [&](int size) {
            std::string line = sizerow(size);
            auto v = [&](int column) { return totals.at(unit, column, size); };
            placeright(line, 9, dashed(picture(v(prodTotal), unit)));
            placeright(line, 17, dashed(picture(v(prodStraight), unit)));
            placeright(line, 25, dashed(percent(v(prodStraight), v(prodTotal))));
            placeright(line, 33, dashed(picture(v(prodBent), unit)));
            placeright(line, 41, dashed(percent(v(prodBent), v(prodTotal))));
            placeright(line, 49, dashed(picture(v(prodUnderbreak1), unit)));
            placeright(line, 57, dashed(picture(v(prodBetweenbreaks), unit)));
            placeright(line, 65, dashed(picture(v(prodOverbreak2), unit)));
            put(line);
        };
        for (int size : reportsizes) row(size);
        row(allsizes);
        put("");
        put("");
    }

    // Table 2: the seven length classes, without dashes.
    {
        std::string head = blankline();
        app::placetext(head, 1, "Size");
        placeright(head, 9, unitword);
        // The headings start one column to the right of their figures (18 against 17 for the first
        // class), so that the foot mark stands beyond the last digit and the numbers line up.
        for (std::size_t k = 1; k <= 6; ++k)
            placeright(head, static_cast<int>(10 + 8 * k), "<=" + breaks.parts[k] + "'");
        placeright(head, 66, ">" + breaks.parts[6] + "'");
        put(head);
        auto row = [&](int size) {
            std::string line = sizerow(size);
            placeright(line, 9, picture(totals.at(unit, prodTotal, size), unit));
            for (int k = 0; k < 7; ++k)
                placeright(line, 17 + 8 * k, picture(totals.at(unit, prodClass1 + k, size), unit));
            put(line);
        };
        for (int size : reportsizes) row(size);
        row(allsizes);
        put("");
        put("");
    }

    // Table 3: batches, in pounds and lengths whatever the unit.
    {
        std::string title = blankline();
        app::placetext(title, 21, "Batch (Tag) Data");
        put(title);
        std::string head = blankline();
        app::placetext(head, 1, "Size");
        const char* const heads[] = {"  AvgLbs", "  MinLbs", "  MaxLbs", "  AvgLen", "  MinLen", "  MaxLen"};
        for (int i = 0; i < 6; ++i) app::placetext(head, 9 + 8 * i, heads[i]);
        put(head);
        for (int size : reportsizes) {
            std::string line = sizerow(size);
            // The figures are read from the tons part whatever unit was picked, since line stores
            // batch data only there. They are multiplied by 2000 to show pounds.
            auto v = [&](int column) { return totals.at(1, column, size); };
            const double batches = v(prodBatches);
            // 6 tons in 5 batches show as 2400 pounds. The 2 given to picture only selects the
            // whole-number format. A size without batches gets an empty text, and so a dash,
            // instead of a division by zero.
            placeright(line, 9, dashed(batches > 0 ? picture(2000 * v(prodTotal) / batches, 2) : std::string()));
            placeright(line, 17, dashed(picture(2000 * v(prodLeastbatchtons), 2)));
            placeright(line, 25, dashed(picture(2000 * v(prodMostbatchtons), 2)));
            placeright(line, 33, batches > 0 ? batchlength(v(prodBatchlengthsum) / batches) : std::string("-"));
            placeright(line, 41, batchlength(v(prodShortestlength)));
            placeright(line, 49, batchlength(v(prodLongestlength)));
            put(line);
        }
        // The form feed starts a new page for the table of bends.
        report += std::string("\f") + crlf;
        put("");
        put("");
        put("");
    }

    // Table 4: the bends of bent bars.
    {
        std::string title = blankline();
        app::placetext(title, 20, "Bent " + shortword);
        put(title);
        std::string head = blankline();
        app::placetext(head, 1, "Size");
        app::placetext(head, 9, shortword + "Bend");
        app::placetext(head, 17, " OneBend");
        app::placetext(head, 25, "  %ofTot");
        app::placetext(head, 33, "  >1Bend");
        app::placetext(head, 41, "  %ofTot");
        put(head);
        auto row = [&](int size) {
            std::string line = sizerow(size);
            auto v = [&](int column) { return totals.at(unit, column, size); };
            placeright(line, 9, dashed(picture(v(prodBent), unit)));
            placeright(line, 17, dashed(picture(v(prodOnebend), unit)));
            // Shares in this table are of the bent total, not of all bars: the one-bend and the
            // more-bends columns together make up 100 percent.
            placeright(line, 25, dashed(percent(v(prodOnebend), v(prodBent))));
            placeright(line, 33, dashed(picture(v(prodMorebends), unit)));
            placeright(line, 41, dashed(percent(v(prodMorebends), v(prodBent))));
            put(line);
        };
        for (int size : reportsizes) row(size);
        row(allsizes);
    }
    return report;
}

// The selection screen fills the shared picks, the question adds the length breaks, and from both
// come the totals, the text and the report file, which is then viewed and printed. The early ways
// out restore the cursor themselves; the normal end and the outer catch share the closing lines.
void frmRadazudiv::cmdProductionreport_Click() {
    auto& s = app::state();
    auto& js = app::reportpicks();
    platform::UserInterface& ui = platform::ui();
    const std::string title = "Production Report";
    try {
        // Declared inside the try, so its scope is over before the closing lines run, after an
        // error as well.
        Keepprogramstate keep;
        app::prepareprodjobs(jobarray());
        js.prodopt4 = false;
        {
            // The inner block ends the life of the screen before the long calculation starts; its
            // choices stay behind in the shared picks.
            frmProductionreport screen;
            screen.Show(platform::vbModal);
            if (screen.loaded()) screen.Unload();
        }
        if (js.prodcancelled) {
            ui.setcursor(platform::Cursor::Default);
            step([&] { zgrid.SetFocus(); });
            return;
        }
        ui.setcursor(platform::Cursor::Hourglass);

        Productionbreaks breaks;
        if (app::isblank(prodlengthbreaks)) prodlengthbreaks = defaultbreaks;
        // Asks until the answer can be used. A blank answer takes the default breaks, which pass,
        // so it ends the loop; declining to try again leaves without a report.
        for (;;) {
            std::string answer = platform::inputbox(
                "Enter 6 length breaks in whole feet\r\n\r\n(separate with commas)",
                "Production Report 7 Length Breaks", prodlengthbreaks);
            if (app::isblank(answer)) answer = defaultbreaks;
            // Stored before it is checked, so after a refusal the box offers the same text for
            // correction.
            prodlengthbreaks = answer;
            if (readproductionbreaks(answer, breaks)) break;
            app::soundalert();
            if (!platform::askagain()) {
                ui.setcursor(platform::Cursor::Default);
                return;
            }
        }

        Productiontotals totals;
        productiontotals(jobarray(), breaks, totals);
        const std::string text = productionreporttext(totals, breaks);
        // Caught separately so that a failed write ends here, before the viewer and the printout
        // are pointed at the report file.
        try {
            app::writereportfile(text);
        } catch (const std::exception& e) {
            ui.setcursor(platform::Cursor::Default);
            platform::msgbox(e.what(), platform::vbOKOnly + platform::vbExclamation, title);
            step([&] { zgrid.SetFocus(); });
            return;
        }
        ui.setcursor(platform::Cursor::Default);
        // Viewing and printing are separate steps that both work from the file just written, not
        // from the text in memory.
        step([&] {
            auto& v = s.printing;
            v.viewtitle = title;
            v.viewfilename = s.settings.reportfile;
            v.viewwidth1 = 0;
            v.viewwidth2 = 0;
            printing::showviewfilebig();
        });
        step([&] {
            printing::printreportfile(false, s.settings.opt035 ? -1 : 0, 3, s.settings.reportfile, title, 9999);
        });
    } catch (const std::exception& e) {
        platform::msgbox(e.what(), platform::vbOKOnly + platform::vbExclamation, title);
    }
    ui.setcursor(platform::Cursor::Default);
    step([&] { zgrid.SetFocus(); });
}

}  // namespace jobs
