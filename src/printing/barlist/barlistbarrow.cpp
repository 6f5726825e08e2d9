// The bar line row of the portrait bar list: the empty, vary-group and
// size-total rows that mark a change before it, then the line's cells
// (quantity, size, length, mark, bend type, dimensions, weight) under the
// style's columns, and the running size and weight the next row compares
// with.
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
#include "bending/catalogue/bendpictures.h"
#include "bending/marks/linecompare.h"
#include "functioncodes/engine/varygroupheadings.h"
#include "printing/barlist/barlistpage.h"
#include "printing/barlist/printbarlist.h"
#include "tools/fields/fbcrmarker.h"
#include "tools/fields/linetexts.h"
#include "bending/weights/weighttotals.h"

namespace printing {

namespace {

app::PrintingState& page() { return app::state().printing; }

// Lengths print in feet and inches: the fraction and blank-zero rules apply.
std::string imperialrules(std::string text) {
    const app::PrintingState& p = page();
    const bool metricjob = app::state().core.lengthmetric;
    // Feet and inches come out when a metric job is converted or an imperial one is not. In the
    // other two cases the text is metric and passes unchanged.
    if (metricjob != p.convertlengths) return text;
    if (app::state().settings.opt143) text = app::quarterfractions(text);
    if (p.layout2) text = app::blankleadinginchzero(text);
    return text;
}

}  // namespace

// Picks one of three wordings for a rebar size: the plain size when the line has a metric size,
// the print text when a grade is set, and the label with its grade text when the grade is blank. A
// size that is no rebar takes the metric description instead. Each result goes through
// coatingdescription last.
std::string Barlistprintout::rowsizetext(const datafiles::Barline& line) const {
    const app::PrintingState& p = page();
    const app::SettingsState& settings = app::state().settings;
    const app::CoreState& core = app::state().core;
    std::string rebar, metric, gradetext;
    app::sizedescriptions(line.szgr.raw(), grade, rebar, metric, gradetext);
    std::string text;
    if (!app::isrebarsize(line.szgr.raw())) return app::coatingdescription(metric, line);
    if (app::linehasmetricsize(line)) {
        text = rebar;
    } else if (!app::isblank(grade)) {
        text = app::sizetoprinttext(rebar);
        const bool metriclengths = p.convertlengths && core.lengthmetric;
        if (metriclengths)
            text = app::stripmmsuffix(app::replacetext(app::uppercase(app::sizedisplaytext(rebar, true)), "MM", ""));
        // Replaces the whole text, not just its start: the bar number is converted to its imperial
        // size. A text that already begins with "#" is left alone.
        if ((text.empty() || text[0] != '#') && settings.opt144 && metriclengths && core.sizesoftmetric)
            text = "#" + app::trimnulls(app::strnumber(app::sizeasimperial(static_cast<double>(app::barsizenumber(rebar)))));
        if (app::sametext(grade, "B60")) text = app::trimnulls(text) + "B";
    } else {
        text = app::sizegradetext(app::sizelabel(rebar), gradetext);
    }
    return app::coatingdescription(text, line);
}

// Leaves the blank-zero rule to lengthcelltext, so a caller that wants the length outside the cell
// still gets the leading zero.
std::string Barlistprintout::Linevalues::lengthtext() const {
    const app::PrintingState& p = page();
    const auto length = static_cast<int32_t>(printedlength);
    std::string text;
    if (app::state().core.lengthmetric && p.convertlengths && app::wholeinchoption())
        text = app::mmtofeetinchestext(length);
    else
        text = app::lengthinothermode(length, p.convertlengths);
    if (app::state().settings.opt143) text = app::quarterfractions(text);
    return text;
}

std::string Barlistprintout::lengthcelltext() const {
    std::string text = linevalues.lengthtext();
    if (page().layout2) text = app::blankleadinginchzero(text);
    return text;
}

// The cells are filled from linevalues, which has to hold the values of the same line i.
// lineonpage counts the rows used on the page: each blank row, heading and bar line moves it on,
// and the print position is worked out from it only after the marking rows are done.
void Barlistprintout::barlinerow(int32_t i) {
    app::PrintingState& p = page();
    const app::SettingsState& settings = app::state().settings;
    const datafiles::Barline& line = lines[static_cast<std::size_t>(i)];
    const datafiles::Barline* before = i > 1 ? &lines[static_cast<std::size_t>(i) - 1] : nullptr;
    const Linevalues& v = linevalues;
    const int16_t style = p.barliststyle;
    const bool style125 = style == 1 || style == 2 || style == 5;
    const bool schedule = p.dotschedule || p.bendschedule;

    // The rows that mark a change of size or vary group.
    if (!piececounts && !p.elevenpoint && !(settings.opt298 && style125)) {
        const bool groupchanged = before && line.varygroup != before->varygroup;
        // In the styles isstyletwothreefive accepts, going from straight to bent bars, or back,
        // counts as a change even within one size.
        const bool sizechanged =
            before && (!bending::samesizeentry(line.szgr.view(), runningsize) ||
                       (isstyletwothreefive() && bending::linehasbend(line) != bending::linehasbend(*before)));
        const bool groupheading = functioncodes::startsvarygroup(lines, i) && varymessages;
        // sizetotalcheck tells nothing back; a moved lineonpage shows that it printed. A total
        // separates the rows by itself, so no blank row is added after it.
        const int16_t rowsbefore = p.lineonpage;
        sizetotalcheck();
        const bool totalled = p.lineonpage != rowsbefore;
        bool separate = totalled;
        // A change at the top of a page needs no separation, but a group heading still has to
        // print there. Schedules come in here for neither, and get a heading only after a total.
        if (!totalled && !schedule && (groupheading || (p.lineonpage != 0 && (groupchanged || sizechanged)))) {
            if ((groupchanged && varymessages) || sizechanged) {
                blankrow();
                ++p.lineonpage;
            }
            separate = true;
        }
        if (separate && groupheading) {
            varygrouprow(i);
            ++p.lineonpage;
        }
    }

    // Cells without a value are skipped below, so whatever an earlier row left in them has to go
    // first.
    clearrowcells();
    if (!p.bendschedule) rowcells[1] = app::fitnumber(v.quantity, 5);

    std::string size = rowsizetext(line);
    if (p.bendschedule) size = app::replacetext(app::replacetext(size, "Gr420", ""), "Gr60", "");
    // Shortens only what is over seven characters: "#11 Gr60" has eight and becomes "#11G60",
    // while "#5 Gr60" stays.
    if (p.elevenpoint && size.size() > 7) size = app::replacetext(app::replacetext(size, " ", ""), "Gr", "G");
    rowcells[2] = size;

    if (app::isrebarsize(line.szgr.raw())) {
        rowcells[3] = lengthcelltext();
        // Cell 0 shows the same length in the other unit, hence the negated convertlengths.
        if (style == 5 && settings.opt410)
            rowcells[0] = app::lengthinothermode(static_cast<int32_t>(v.printedlength), !p.convertlengths);
    }

    // Fills or cuts the mark to eight characters: "A1" gets six blanks after it.
    rowcells[4] = app::leftchars(app::ltrimnulls(v.mark) + std::string(12, ' '), 8);

    const std::string type = app::rtrimnulls(line.typ.raw());
    // Sets the type to the right in three characters: "17" becomes " 17", and a longer type keeps
    // its last three.
    std::string typecell = std::string(3, ' ') + type;
    typecell = typecell.substr(typecell.size() - 3);
    if (p.dotschedule && app::isblank(type)) typecell = "STR";
    rowcells[5] = typecell + tools::parenfieldtext(line);

    // Dimensions 1 to 11 go to cells 6 to 16, and a zero leaves its cell blank. Cell 17 is the
    // weight, so dimension 12 has no column here.
    for (int16_t k = 1; k <= 11; ++k) {
        if (v.d[static_cast<std::size_t>(k)] == 0) continue;
        std::string text = app::trimnulls(app::lengthinothermode(v.d[static_cast<std::size_t>(k)], p.convertlengths));
        text = tools::bentlinecallout(text, v.d, k, line.typ.raw());
        tools::appendfbcrmarker(text, k, line.fbcrcode, true);
        if (style < 4 && !p.elevenpoint) text = bending::specialbendtext(text, v.d, line.typ.raw(), k);
        // The feet-and-inches rules come last, so they work on the text with its callout and
        // markers already added.
        rowcells[static_cast<std::size_t>(k) + 5] = imperialrules(text);
    }

    if (!schedule) {
        rowcells[17] = app::fitnumber(v.weight, 6);
        // Hiding the weight comes before the radius is set, so a radius still shows in a list
        // without weights; layout2 further down clears both.
        if (style < 4 && (settings.opt134 || p.blhideweights)) rowcells[17].clear();
        // A bar with both F and R shows its radius where its weight would be.
        if (v.d[6] > 0 && v.d[12] > 0 && style125) {
            std::string radius = imperialrules(app::trimnulls(app::lengthinothermode(v.d[12], p.convertlengths)));
            // A radius under one foot drops its feet: "0-8" prints as "R 8".
            if (radius.rfind("0-", 0) == 0) radius.erase(0, 2);
            rowcells[17] = "R " + radius;
        }
        if (p.layout2) rowcells[17].clear();
    }

    if (p.elevenpoint) unitpricerow(i);

    // Each row takes two steps down the page: with toprows 10 and lineonpage 3 the cells go at 10
    // + 2 + 6 = 18. This has to come before lineonpage is raised for the line.
    cellrow = static_cast<int16_t>(p.toprows + 2 + 2 * p.lineonpage);
    printrowcells();
    double left = 0, right = 76;
    printrowgrid(cellrow, left, right, -1);
    if (style == 5 && !p.elevenpoint && !line.lab.isblank()) {
        std::string star = "*";
        int16_t notright = 0;
        printxybarlist(star, 0.5, cellrow - 0.5, notright);
    }
    // Set only after the row is printed, since the change test above needs the size of the row
    // before.
    runningsize = line.szgr.raw();
    ++p.lineonpage;
    // Added even when the weight cell was cleared or holds a radius.
    runningweight += v.weight;
}

}  // namespace printing
