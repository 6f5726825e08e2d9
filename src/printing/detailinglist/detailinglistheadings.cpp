// The column heading row of every detailing list kind, printed through the
// row printing at the page's base row with the row box of the layout.
#include <string>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/dimensions/dimletters.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/detailinglist/detailinglistboxes.h"

namespace printing {

// Fills rowfields with the heading texts and prints them with printrowfields, the call that also
// serves the bar rows, so texts and fields must keep the same numbering. Later assignments
// overwrite earlier ones: the general texts come first, then the options, then the sheets. Moving
// a block changes which text wins.
void Detailinglistprintout::printcolumnheadings() {
    app::PrintingState& p = app::state().printing;
    const app::SettingsState& v = app::state().settings;
    const app::CoreState& core = app::state().core;
    // Fields 18 to 20 get a heading on the 11x17 and 8.5x14 sheets alone; field 17 is the last one
    // elsewhere.
    rowfields.assign(tabloid() || legal() ? 21 : 18, "");
    auto f = [&](std::size_t i) -> std::string& { return rowfields[i]; };
    const bool sheet = cutsheet() || tabloid() || legal();

    if (p.dlbentfirst) {
        f(0) = "Note";
        f(2) = "Size";
        f(3) = "Rebar Length";
        f(1) = "Qty";
    } else if (!headingeverypage && p.dlpagenumber >= 1 && (bendingdetails() || labellist())) {
        // This return comes before rowat is set, so a page without headings leaves the row
        // position as it was.
        return;
    } else if (varystraight()) {
        f(1) = "SIZE";
        f(2) = "LENGTH";
        f(3) = "MARK";
    } else if (labellist()) {
        if (v.opt501) f(7) = " X ";
        f(1) = "LABEL";
        f(2) = "REQ";
        f(3) = "QTY";
        f(4) = "SIZE";
        f(5) = "MK/LGTH";
        f(6) = p.dllabelnonotes ? "" : "NOTE";
    } else {
        if (v.opt131 && sheet) f(0) = "LABEL";
        if (v.opt047) f(17) = "BARS";
        f(1) = "QTY";
        if (p.dlportrait && v.opt542)
            f(1) = "TOTAL QTY";
        else if (v.opt047 || !sheet)
            f(0) = "REQ";
        f(2) = "SIZE";
        f(3) = sheet ? "LENGTH" : "LNGTH";
        if (v.opt047) {
            f(1) = "QTY";
            f(2) = "SZ";
            f(3) = "LNGTH";
        }
        f(4) = "MARK";
        // The printed lengths are metric: a metric job in its own units or
        // an imperial one converted.
        const bool metric = core.lengthmetric != (p.dlconvertunits != 0);
        if (p.dlprintrelfield) f(4) = "MARK        REL";
        // With both options on, the weight heading replaces the REL one, because it is assigned
        // last.
        if (p.dlprintlineweight) f(4) = metric ? "MARK           KG" : "MARK           LB";
        f(5) = "TYP";
        if (bendingdetails()) {
            f(0) = f(1) = "";
            f(2) = "SIZE";
            f(3) = "LENGTH";
            f(5) = "TYPE";
        }
        if (v.opt142) {
            f(0) = "LAB";
            f(1) = "QTY";
            f(2) = "SZ";
            f(17) = "REQ";
        }
        if (v.opt141) {
            f(0) = "";
            f(1) = "QTY";
            f(2) = "SZ";
            f(17) = "REQ";
        }
        // Dimension k goes to field k + 5, the numbering setrowcolumns uses, so 1 to 11 fill
        // fields 6 to 16. Field 11, dimension 6, is then overwritten with F/R.
        for (int k = 1; k <= 11; ++k) f(static_cast<std::size_t>(k) + 5) = bending::dimletter(k) + "   ";
        f(11) = "F/R  ";
        if (legal()) {
            f(0) = anydetlabel ? "Label" : "";
            f(1) = "";
            f(2) = "SIZE";
            f(4) = "BARMARK";
            f(5) = "Type";
            f(17) = "EACH";
            f(18) = "ITEM";
            f(19) = "NOTES";
            f(20) = "PIECES";
            if (v.opt544) {
                f(17) = "MULT";
                f(20) = "EACH";
            }
            // Keeps the first character and lowers the rest: "LENGTH" becomes "Length", and a
            // single dimension letter stays a capital. F/R is left out, or it would turn into
            // "F/r". Field 0 is already in mixed case, so the loop starts at 1.
            for (std::size_t i = 1; i < rowfields.size(); ++i) {
                std::string& text = rowfields[i];
                if (text.empty() || app::trimnulls(text) == "F/R") continue;
                text = text.substr(0, 1) + app::lowercase(text.substr(1));
            }
            if (p.dlprintlineweight) f(1) = "Wt";
        }
        if (tabloid()) {
            if (!anydetlabel) f(0) = "";
            f(18) = "ITEM";
            f(19) = "PLACING INSTRUCTIONS";
            if (v.opt308) f(20) = "TOT";
        }
    }

    rowat = static_cast<int32_t>(app::roundhalfeven(p.dlrow));
    if (varystraight()) {
        // The box is drawn once for all three blocks, while the texts are printed once per block.
        dlrowbox(rowat, 0, p.dlrightcolumn, 0);
        for (int32_t block = 1; block <= 3; ++block) {
            p.dlvaryblock = block;
            printrowfields();
        }
        // Back to the first block, or the bars would start in the third one.
        p.dlvaryblock = 1;
        return;
    }
    if (p.dlbentfirst) {
        // A new page puts the table heading at row 8; otherwise blockheadrow keeps its value.
        // printlistlines returns to this row for its second pass.
        if (bentfirstnewpage) blockheadrow = 8;
        rowat = blockheadrow;
        blockrowoffset = 0;
        printrowfields();
        int16_t inner = -1;
        dlbox(2, rowat, 73.5, p.dlrightcolumn, inner);
        p.dlrowcount += 2;
        return;
    }
    printrowfields();
    dlrowbox(rowat, 0, p.dlrightcolumn, 0);
}

}  // namespace printing
