// The landscape bar list's set-up and shared pieces: the pre-scan of the
// release notes and lines, the print row of a landscape line, the weight
// of a line in the printed unit, grade numbers taken out of size texts,
// the short straight-bar row of a block and the D.O.T. block of page 1.
#include <cmath>
#include <string>

#include "app/units/barsizes.h"
#include "app/units/coatings.h"
#include "app/language/conversions.h"
#include "app/units/lengths.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/weights/weights.h"
#include "functioncodes/engine/varygroupheadings.h"
#include "printing/barlist/barlistpage.h"
#include "printing/shoplists/cutsheet.h"
#include "printing/landscape/landscapebarlist.h"
#include "printing/landscape/landscapeprint.h"
#include "printing/core/printprimitives.h"
#include "tools/fields/linetexts.h"

namespace printing {

namespace {

app::PrintingState& page() { return app::state().printing; }

bool weightshidden() { return app::state().settings.opt340 || page().blhideweights; }

// The compact size text: "#5 Gr60" becomes "5", "#5 GrAG706" "5A706".
std::string compactgradetext(const std::string& size, const std::string& grade) {
    std::string text = app::uppercase(app::sizegradetext(app::sizelabel(size), grade));
    // Blanks go first so that "GR 60" is caught like "GR60", and GR must shrink to G before G60
    // can match: "#5 GR60" runs through "#5GR60", "#5G60" and "#5" to "5". Grade 60 thus prints as
    // no grade at all.
    text = app::replacetext(text, " ", "");
    text = app::replacetext(text, "GR", "G");
    text = app::replacetext(text, "G60", "");
    text = app::replacetext(text, "#", "");
    text = app::replacetext(text, "AG706", "A706");
    if (text.size() > 4) text = app::stripmmsuffix(app::stripmmsuffix(text));
    return text;
}

}  // namespace

Landscapebarlistprintout::Landscapebarlistprintout(Barlistprintout& printout, int16_t copycount, int16_t unitpass,
                                                   const std::string& tag, int16_t copy, bool novary)
    : call(printout),
      lines(printout.lines),
      copies(copycount),
      pass(unitpass),
      tagid(tag),
      copynumber(copy),
      novarymessages(novary) {
    // The page model sits in the shared printing state and must be set before a row is computed.
    // Both layouts end at nearly the same depth: 22 lines from row 14 reach 2 x 22 + 14 = 58, 24
    // lines from row 11 reach 59.
    app::PrintingState& p = page();
    const bool shortpages = app::state().settings.opt138;
    p.toprows = shortpages ? 14 : 11;
    rowsperpage = shortpages ? 22 : 24;
    p.landscapeshift = 3.0;
    // Notes are numbered 1 to 10 with element 0 unused, so the pre-scan needs eleven elements to
    // index.
    if (call.releasenotes.size() < 11) call.releasenotes.resize(11);
}

// The shift is shared state and would move whatever prints next through the same primitives.
Landscapebarlistprintout::~Landscapebarlistprintout() { page().landscapeshift = 0; }

// Tidies the notes, then sorts the lines into counts by section. straightsection loops up to
// laststraight, so this has to run before it.
void Landscapebarlistprintout::landscapeprescan() {
    const app::SettingsState& settings = app::state().settings;
    std::vector<std::string>& notes = call.releasenotes;

    int first = 1;
    while (first <= 10 && app::isblank(notes[static_cast<std::size_t>(first)])) ++first;
    if (first > 10) first = 1;
    // Shop option 38 keeps the tag choices in note 9: the counting pass
    // swaps it with note 8 once a copy.
    std::string saved;
    if (settings.tagchoicesinnote9 && settings.coatingoption == 38 && !page().landscapedrawing &&
        app::isblank(saved) && !app::isblank(notes[8]))
        std::swap(notes[8], notes[9]);
    std::vector<std::string> work(11);
    // Leading blank notes are squeezed out while blanks between notes stay. With the first text in
    // note 3, notes 3 to 10 become 1 to 8, and 9 and 10 come out blank because work starts empty.
    for (int k = first, to = 1; k <= 10; ++k, ++to)
        work[static_cast<std::size_t>(to)] = notes[static_cast<std::size_t>(k)];
    for (std::size_t k = 1; k <= 10; ++k) notes[k] = work[k];
    for (int16_t k = 10; k >= 1; --k) {
        // Under this setting note 10 is passed over as the last note. If no note qualifies,
        // lastnote keeps the value it had.
        if (k == 10 && settings.opt250) continue;
        if (!app::isblank(notes[static_cast<std::size_t>(k)])) {
            lastnote = k;
            break;
        }
    }

    bentcount = lastbent = straightcount = laststraight = specialcount = lastspecial = othercount = 0;
    anybent = anystraight = anyother = anymesh = false;
    for (int32_t i = 1; i < static_cast<int32_t>(lines.size()); ++i) {
        const datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
        if (!isaccessoryormaterialline(line)) continue;
        // Special lines are taken out before the bent and straight test, so a line lands in one
        // count only. straightsection skips lines by the same condition, and the two must stay
        // alike.
        if (settings.opt145 && tools::hasspecialendorlabor(line)) {
            ++specialcount;
            lastspecial = i;
        } else if (app::isrebarsize(line.szgr.raw())) {
            if (app::isblank(line.typ.raw())) {
                anystraight = true;
                laststraight = i;
                ++straightcount;
            } else {
                anybent = true;
                lastbent = i;
                ++bentcount;
            }
        } else {
            if (app::ismeshline(line)) anymesh = true;
            anyother = true;
            ++othercount;
        }
    }
}

double Landscapebarlistprintout::landscaperow() const {
    const app::PrintingState& p = page();
    return 2.0 * p.lineonpage + p.toprows;
}

double Landscapebarlistprintout::landscapelineweight(const datafiles::Barline& line) const {
    double weight = bending::lineweightwithwaste(line);
    // The weight arrives in pounds: 100 becomes 45.36 kilograms for a job not in imperial lengths,
    // and weightfactor then carries it to the printed unit.
    if (!app::state().core.lengthimperial) weight *= 0.4536;
    return weight * page().weightfactor;
}

std::string Landscapebarlistprintout::stripgradecode(const std::string& text) const {
    if (app::state().settings.coatingoption != 10) return text;
    if (text.find("60") == std::string::npos && text.find("420") == std::string::npos &&
        text.find("615") == std::string::npos)
        return text;
    std::string out = text;
    // "-420" before "420", so that no dash is left behind.
    for (const char* grade : {"-615", "615", "-60", "60", "-420", "420"}) out = app::replacetext(out, grade, "");
    return out;
}

// The sign of a selects the row: positive prints that element of rows, negative the vary-group
// heading for line -a, and 0 an empty frame. b is the block from 1 to 3, c the line below
// lineonpage, and a nonzero d converts lengths. The unnamed double is ignored, as
// landscapelineweight reads the factor from the printing state.
void Landscapebarlistprintout::printlandscapelistrow(const std::vector<datafiles::Barline>& rows, int16_t a,
                                                     int16_t b, int16_t c, int16_t d, double,
                                                     const std::string& selector) {
    app::PrintingState& p = page();
    const app::SettingsState& settings = app::state().settings;
    const app::CoreState& core = app::state().core;
    const int16_t kept = p.lineonpage;
    // Moved only so that landscaperow can work out the row, then put back, because
    // landscapestraightblock advances lineonpage once for the whole block.
    p.lineonpage = static_cast<int16_t>(p.lineonpage + c);
    const int16_t row = app::cint(landscaperow());
    p.lineonpage = kept;

    std::vector<std::string> cells(6);
    if (a > 0 && a < static_cast<int32_t>(rows.size())) {
        const datafiles::Barline& line = rows[static_cast<std::size_t>(a)];
        cells[1] = app::fitnumber(line.qty, 5);

        std::string d1, d2, d3;
        app::sizedescriptions(line.szgr.raw(), selector, d1, d2, d3);
        std::string size;
        if (app::isrebarsize(line.szgr.raw())) {
            if (app::linehasmetricsize(line)) {
                size = d1;
            } else {
                size = app::stripmmsuffix(app::sizetoprinttext(d1));
                if (settings.opt144 && d && core.lengthmetric && core.sizesoftmetric)
                    size = "#" + app::trimnulls(app::strnumber(
                                     app::sizeasimperial(static_cast<double>(app::barsizenumber(d1)))));
                if (app::trimnulls(size).size() > 6 && size.rfind('#', 0) == 0) size.erase(0, 1);
            }
            // With a blank selector the size has to show its own grade, so this replaces what was
            // built above. The coating is added afterwards, or it would be lost here.
            if (app::isblank(selector)) size = compactgradetext(d1, d3);
            size = app::coatingdescription(size, line);
        } else {
            size = d2;
        }
        cells[2] = stripgradecode(size);

        std::string length;
        if (core.lengthmetric && d && app::wholeinchoption())
            length = app::mmtofeetinchestext(line.taglen);
        else
            length = app::lengthinothermode(line.taglen, d != 0);
        if (settings.opt143) length = app::quarterfractions(length);
        cells[3] = length;

        // The mark's own padding would push the labour code's ")" past the cell.
        const std::string mark = app::trimnulls(line.mark.raw());
        const std::string labour = tools::parenfieldtext(line);
        cells[4] = labour.empty() ? app::leftchars(mark + std::string(8, ' '), 8)
                                  : app::leftchars(mark + labour + std::string(12, ' '), 12);

        // Weights are cut, not rounded: 45.9 prints as 45. The summary rounds its own totals, so
        // the printed lines need not add up to them.
        if (!weightshidden()) cells[5] = app::fitnumber(std::trunc(landscapelineweight(line)), 6);
    } else if (a < 0) {
        cells[1] = functioncodes::varygrouptext(rows, -a);
    }
    // Blocks start at columns 0, 34 and 68; each is 32 wide, so the third ends at 100.
    const auto base = static_cast<int16_t>(34 * (b - 1));
    printheadingrow(cells, base, row, a < 0 ? -1 : 0);
    // Only real lines get column rules, which would otherwise run through the text of a vary
    // heading.
    printlandscapecolumnbox(row, base, a > 0 ? -1 : 0);
}

void Landscapebarlistprintout::landscapedotblock() {
    const app::PrintingState& p = page();
    const int16_t option = app::state().settings.coatingoption;
    printboxrows(p.toprows, 0, 100, 4);
    const auto items = dotblockitems(call.job, call.release, option == 10 || option == 32);
    const double captions[] = {11, 42, 86};
    for (std::size_t n = 1; n <= 9; ++n) {
        // Items fill downwards, three to a column: item 5 gives (5 - 1) / 3 = 1, column 42, and 4
        // % 3 = 1, the second line. A step of 1.333 rows is 240 twips, six lines to the inch.
        const double column = captions[(n - 1) / 3];
        const double row = p.toprows + static_cast<double>((n - 1) % 3) * 1.333;
        std::string caption = items[n].caption, value = items[n].value;
        int16_t right = -1, left = 0;
        printxyshifted(p.landscapedrawing ? -1 : 0, caption, column, row, right);
        printxyshifted(p.landscapedrawing ? -1 : 0, value, column + 1, row, left);
    }
}

}  // namespace printing
