// The millcut report at the end of the job report: the bar lines of the
// reported jobs gathered in one set of units, sorted by size and length,
// optionally combined where they are the same bar, weighed and listed, so
// the user can see which lengths are worth ordering from the mill.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/units/barsizes.h"
#include "app/language/conversions.h"
#include "app/startup/files.h"
#include "app/language/generaldate.h"
#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/reportlines.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/dimensions/dimletters.h"
#include "bending/marks/linecompare.h"
#include "bending/marks/linecounts.h"
#include "bending/weights/weights.h"
#include "bending/weights/weighttotals.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/records/names.h"
#include "datafiles/settings/settings.h"
#include "functioncodes/engine/engine.h"
#include "functioncodes/engine/functionlines.h"
#include "jobs/reports/jobreport.h"
#include "platform/files/error.h"
#include "printing/core/barlistsort.h"
#include "tools/fields/fbcrmarker.h"
#include "tools/fields/linetexts.h"

namespace jobs {
namespace {

using datafiles::Barline;

// Columns of a report line. Headings and rows are laid over a blank string of this length, and the
// page number ends at its last column.
constexpr int width = 75;
constexpr double kilogramsperpound = 0.4536;

// Right-justifies in n columns by padding on the left. A longer text keeps its last n characters,
// so 123456789 in 8 columns becomes 23456789.
std::string right(const std::string& text, std::size_t n) {
    const std::string t = app::trimnulls(text);
    if (t.size() >= n) return t.substr(t.size() - n);
    return std::string(n - t.size(), ' ') + t;
}

// A half goes to the even neighbour: 2.5 pieces become 2 and 3.5 become 4.
int32_t roundedcount(double count) { return static_cast<int32_t>(app::roundhalfeven(count)); }

}  // namespace

// The first job reported fixes the units of the whole list and later calls change nothing. It has
// to run before millcutcollect, which converts each line to firstlengthimperial. The size flags
// are only switched on here, and a letter other than I, S or H switches none.
void Jobreportwriter::millcutfirstjob(const datafiles::Jobrecord& record) {
    if (firstjobseen) return;
    firstjobseen = true;
    auto& core = app::state().core;
    firstlengthimperial = app::sametext(record.lenim.raw(), "I");
    const std::string letter = app::uppercase(record.szish.text());
    if (letter == "I") core.sizeimperial = true;
    else if (letter == "S") core.sizesoftmetric = true;
    else if (letter == "H") core.sizehardmetric = true;
}

// Appends the lines of one bar list to collection, already converted to the report's units. It is
// called per bar list, and millcutoutput then sorts, combines and lists what has gathered. A
// missing or unreadable file adds nothing.
void Jobreportwriter::millcutcollect(const std::string& path, const datafiles::Jobrecord& record) {
    if (!app::fileexists(path)) return;
    std::vector<Barline> lines;
    if (!platform::skipfailure([&] { datafiles::readbarlistlines(path, lines, false); })) return;

    if (app::state().core.modeestimating) {
        // Generated bars wait in their own list, because appending to lines inside the loop could
        // move its storage under the reference line, and the loop would then run over the
        // generated bars too.
        std::vector<Barline> taken;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            Barline& line = lines[i];
            if (app::trimnulls(line.plusminus.raw()) == "-" || !functioncodes::isfunctionline(line) ||
                functioncodes::iscommentline(line))
                continue;
            // Each function line is guarded by itself, so one that fails to compute does not stop
            // the others. The return inside leaves only this step, not the loop.
            platform::skipfailure([&] {
                std::vector<Barline> generated;
                double weight = 0;
                functioncodes::fcncompute(line, generated, weight);
                if (weight <= 0) return;
                for (std::size_t g = 1; g < generated.size(); ++g) {
                    Barline b = generated[g];
                    // The piece count of the whole line goes into qty and the three other count
                    // fields are cleared, because this bar passes through linepiececount once more
                    // in the copying loop below.
                    b.qty = roundedcount(bending::linepiececount(b));
                    b.estmult = 0;
                    b.req = 0;
                    b.times = 0;
                    taken.push_back(b);
                }
            });
        }
        for (const Barline& b : taken) {
            if (b.qty <= 0 || b.taglen <= 0 || app::trimnulls(b.plusminus.raw()) == "-" ||
                !app::linematerialindex(b) || b.szgr.isblank())
                continue;
            lines.push_back(b);
        }
    }

    const std::string base = app::leftchars(app::trimnulls(datafiles::barlistbasename(path)), 15);
    // Despite its name this says that the job's lengths are imperial, not that they match the
    // report. So its false case needs converting in the imperial branch below, and its true case
    // in the metric branch.
    const bool sameunits = app::sametext(record.lenim.raw(), "I");
    const bool imperialsizes = app::sametext(record.szish.raw(), "I");
    const bool excludetagged = c.onlyunshipped;
    // Each line is copied once, straight into its place; a line left out
    // keeps a blank place, and so do the line that fails and those after it.
    if (lines.size() < 2) return;
    // Entry 0 of lines is not a bar, so line i lands at start + i - 1. With 1 entry in collection
    // and 3 bars to add, start is 1, end is 4 and the bars take places 1 to 3.
    const std::size_t start = collection.size(), end = start + lines.size() - 1;
    // Growing to at least double the capacity keeps a long run of bar lists from moving the whole
    // collection for each list. A capacity of 1000 that needs 1001 becomes 2000.
    if (end > collection.capacity()) collection.reserve(std::max(end, 2 * collection.capacity()));
    for (std::size_t i = 1; i < lines.size(); ++i) try {
        const Barline& given = lines[i];
        if (given.qty < 1 || given.taglen < 1 || (excludetagged && app::sametext(given.fab.raw(), "T")) ||
            app::trimnulls(given.plusminus.raw()) == "-" || !app::linematerialindex(given) || given.szgr.isblank()) {
            collection.emplace_back();
            continue;
        }
        Barline& line = collection.emplace_back(given);
        // The bar list name is what the RELEASE column prints. When combining there is no such
        // column, and the field starts blank so that it can carry the *MARK* note later.
        line.structure = c.combine ? std::string() : base;
        line.fab = std::string();
        line.relcode = 0;
        line.qty = roundedcount(bending::linepiececount(line));
        line.estmult = 0;
        line.req = 0;
        line.times = 0;
        // This comes before the unit conversion, so a cut length is converted like the tag length
        // it replaces. A line without a cut length keeps its tag length.
        if (c.cutlengths && line.cutlen > 0) line.taglen = line.cutlen;
        const std::string typ = line.typ.text();
        if (firstlengthimperial) {
            if (!sameunits) {
                // Millimetres to quarter inches by the program's one rounding.
                line.taglen = app::mmtoquarters(line.taglen);
                for (int d = 1; d <= 12; ++d) {
                    auto& v = line.dim[static_cast<std::size_t>(d)];
                    // Special dimensions are not converted as lengths but by the factor 48, here
                    // multiplied and in the metric branch divided: 2 becomes 96, and 96 becomes 2
                    // again.
                    v = bending::isspecialtype(typ, d) ? v * 48 : app::mmtoquarters(v);
                }
            }
            if (!imperialsizes) {
                const int16_t size = app::sizeasimperialmode(static_cast<double>(app::barsizenumber(line.szgr.raw())),
                                                             app::uppercase(record.szish.text()));
                line.szgr = app::numbertext(size);
            }
        } else {
            if (sameunits) {
                // Quarter inches to millimetres: 40 quarters are 10 inches, 40 * 25.4 / 4 = 254.
                // The factor 25.4 keeps the whole product in floating point until it is rounded.
                line.taglen = static_cast<int32_t>(app::roundhalfeven(line.taglen * 25.4 / 4));
                for (int d = 1; d <= 12; ++d) {
                    auto& v = line.dim[static_cast<std::size_t>(d)];
                    v = static_cast<int32_t>(
                        app::roundhalfeven(bending::isspecialtype(typ, d) ? v / 48.0 : v * 25.4 / 4));
                }
            }
            // Only imperial sizes are converted for a metric list; soft and hard metric sizes keep
            // the text they have.
            if (imperialsizes) line.szgr = app::numbertext(app::sizeassoftmetric(app::barsizenumber(line.szgr.raw())));
        }
        // A bar written by its bare number ("5") is sorted, combined and
        // listed as the bar its weight totals go under ("#5").
        if (const std::string listed = bending::totalsentrysize(line.szgr.view()); listed != line.szgr.view())
            line.szgr = listed;
    } catch (...) {
        // The first resize drops the place of the failing line if it was already added, the second
        // fills up with blank ones. With start 1, end 4 and a failure at i = 2, place 1 stays and
        // places 2 and 3 are blank. The room was reserved before the loop.
        collection.resize(start + i - 1);
        collection.resize(end);
        throw;
    }
}

void Jobreportwriter::millcutheader() {
    const auto& core = app::state().core;
    std::string line(width, ' ');
    app::placetext(line, 2, app::reportstamp());
    app::placetext(line, 27, core.modeestimating  ? "MILLCUT REPORT - ESTIMATING"
                             : core.modedetailing ? "MILLCUT REPORT - DETAILING"
                                                  : "MILLCUT REPORT - BARLISTING");
    ++page;
    // The form feed goes before the second and later pages, so the report does not begin with an
    // empty sheet.
    if (page > 1) write("\f");
    app::placeending(line, width, "PAGE " + std::to_string(page));
    write(line);
    criterialines();
    std::string head(width, ' ');
    app::placetext(head, 3, "QUANTITY");
    app::placetext(head, 15, "    SIZE");
    app::placetext(head, 27, c.cutlengths ? "  CUTLEN" : "  TAGLEN");
    app::placetext(head, 39, "    MARK");
    app::placetext(head, 49, "TYP");
    if (!c.combine) app::placetext(head, 55, "RELEASE");
    app::placetext(head, 68, firstlengthimperial ? "     LBS" : "      KG");
    write(head);
    write("");
    if (c.showcontractor && c.showjobname) write("");
    if (c.estimatelist) write("");
}

// Runs once the bar lists are collected. The order matters: the sort brings equal lengths
// together, combining relies on that and adds quantities into the earlier line, and the listing
// then skips lines emptied on the way.
void Jobreportwriter::millcutoutput() {
    auto& core = app::state().core;
    // On its own the list starts a fresh report at page 1. Otherwise it is added to the text
    // already there and the page numbers run on.
    if (c.millcutonly) {
        report.clear();
        page = 0;
        linecount = 0;
    }
    // The collected lengths are in the first job's units by now, whatever modes the last job left,
    // so the shared modes are set to match before the sort and the weighing.
    core.lengthimperial = firstlengthimperial;
    core.lengthmetric = !firstlengthimperial;
    platform::skipfailure([&] {
        int16_t mode = 96;
        printing::sortbarlist(collection, mode);
    });
    platform::skipfailure([] { datafiles::readsortparms(); });

    if (c.combine) {
        for (std::size_t i = 1; i + 1 < collection.size(); ++i) {
            Barline& first = collection[i];
            if (first.taglen < 1) continue;
            for (std::size_t k = i + 1; k < collection.size(); ++k) {
                Barline& later = collection[k];
                // Stops at the first shorter length, which relies on the sort: with 480, 480, 360
                // the first line is compared with the second and the search ends at 360. A blank
                // place has no length and ends it as well.
                if (later.taglen < first.taglen) break;
                // Most pairs fail on a few numbers: the same line needs the
                // same quantity and length (a reversed T bar too), and a
                // reversed bar has its A and G swapped.
                const bool alike = later.qty == first.qty && later.taglen == first.taglen;
                const bool swapped = first.dim[1] != first.dim[7] && later.dim[1] == first.dim[7] &&
                                     later.dim[7] == first.dim[1];
                if (!alike && !swapped) continue;
                // A reversed bar is matched by its shape alone: another size,
                // grade or coating is never the same bar.
                if (!app::sametext(first.szgr.raw(), later.szgr.raw()) || !bending::samecoating(first.ep, later.ep))
                    continue;
                // The lines are compared without their marks: the marks step
                // aside for the comparison rather than the lines being copied.
                const auto firstmark = first.mark, latermark = later.mark;
                first.mark = std::string();
                later.mark = std::string();
                std::string message;
                bool same = false;
                try {
                    same = bending::samelineexceptfrel(first, later) || bending::matchesreversedbar(first, later) ||
                           bending::matchesreversedtbar(first, later, message);
                } catch (...) {
                    // The marks go back before the error travels on, otherwise both lines would
                    // stay in collection without them.
                    first.mark = firstmark;
                    later.mark = latermark;
                    throw;
                }
                first.mark = firstmark;
                later.mark = latermark;
                if (!same) continue;
                // Bars that match but carry different marks are merged all the same, under the
                // first one's mark. The note in structure, blank until now, makes the listing
                // print a star beside that mark.
                if (!app::sametext(first.mark.raw(), later.mark.raw()))
                    first.structure = app::leftchars(app::trimnulls(first.structure.raw()) + "*MARK*", 15);
                first.qty += later.qty;
                // A quantity of zero takes the merged line out of the listing without moving the
                // entries the loops are indexing.
                later.qty = 0;
            }
        }
    }

    linecount = 0;
    for (std::size_t i = 1; i < collection.size(); ++i) {
        const Barline& line = collection[i];
        if (line.taglen <= 0 || line.qty <= 0) continue;
        double weight = 0;
        // If the weighing fails the weight stays 0, and the line is still listed unless a minimum
        // weight above 0 shuts it out.
        platform::skipfailure([&] { weight = bending::lineweight(line); });
        // Whole units are cut off after the conversion: 250.9 pounds show as 250, or as 113
        // kilograms (113.8). The minimum is compared with this shown figure, so it is in the
        // report's own unit.
        const double shown = std::floor(firstlengthimperial ? weight : weight * kilogramsperpound);
        if (shown < c.minimumweight) continue;
        linecount += 1;
        // The count includes only lines that passed the tests above, so headings come before
        // listed bars 1, 26, 51 and so on. If no bar passes, no heading is written.
        if (std::fmod(linecount - 1, 25) == 0) millcutheader();
        std::string text(width, ' ');
        app::placetext(text, 3, right(std::to_string(line.qty), 8));
        app::placetext(text, 15, right(line.szgr.raw(), 8));
        app::placetext(text, 27, right(app::lengthtotextmode(line.taglen, firstlengthimperial), 8));
        app::placetext(text, 39, right(line.mark.raw(), 8));
        if (line.structure.text().find("*MARK*") != std::string::npos) app::placetext(text, 47, "*");
        app::placetext(text, 49, right(line.typ.raw(), 3));
        if (!c.combine) app::placetext(text, 55, line.structure.text());
        app::placetext(text, 68, right(app::numbertext(shown), 8));
        write(text);
        std::string second;
        if (c.combine && bending::linehasbend(line)) {
            const std::string typ = line.typ.text();
            for (int16_t d = 1; d <= 12; ++d) {
                const int32_t v = line.dim[static_cast<std::size_t>(d)];
                if (v < 1) continue;
                std::string dimtext = app::trimnulls(app::lengthtotextmode(v, firstlengthimperial));
                dimtext = app::trimnulls(tools::bentlinecallout(dimtext, line.dim, d, typ));
                tools::appendfbcrmarker(dimtext, d, line.fbcrcode, false);
                // The length is tested before a dimension is added, so the text may run past 65
                // characters once. The next dimension above zero is then replaced by ETC.
                if (second.size() > 65) {
                    second += " ETC.";
                    break;
                }
                second += bending::dimletter(d) + "=" + dimtext + " ";
            }
        }
        // Written even when empty, so each listed bar takes two lines and a page of 25 bars has 50
        // of them.
        write(second);
    }
}

}  // namespace jobs
