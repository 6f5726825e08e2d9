/*
 * Offers starting values for the input cells of a function line, taken from the entity picked in
 * the drawing and from the stock-and-lap table. The grid asks once whether the line is still all
 * zero, then has each prompt's text passed through the prefill, which overwrites it only where the
 * label matches a rule. The line itself is not changed, but a rectangle pick also records its
 * direction in the shared pick source.
 */
#include "detailing/grid/fcninputprefill.h"

#include <cmath>
#include <initializer_list>

#include "app/units/barsizes.h"
#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "cad/picks/picksource.h"
#include "cad/picks/polylinequeries.h"
#include "functioncodes/inputs/fcninputentries.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"

namespace detailing {

namespace {

inline constexpr int16_t fcncmuv = 24;

bool labelis(const std::string& label, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (app::sametext(label, app::trimnulls(name))) return true;
    return false;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A drawing distance (inches or millimetres) as the length text of the
// job's unit.
std::string drawinglengthtext(double distance) {
    // Imperial lengths count in quarter inches, so 12 inches become 48; millimetres go in
    // unchanged.
    const double value = app::state().core.lengthimperial ? distance * 4 : distance;
    return app::lengthtotext(static_cast<int32_t>(app::roundhalfeven(value)));
}

}  // namespace

bool fcninputsallzero(const datafiles::Barline& line, int n) {
    // The last prompt, n, is the closing answer and is not looked at. A list reaching past input
    // 49 answers false even when its first 49 are zero, so with n = 60 the loop stops at p = 50.
    for (int p = 1; p <= n - 1; ++p)
        if (p > 49 || line.dfinputs[static_cast<std::size_t>(p)] != 0) return false;
    return true;
}

void prefillfcninput(const datafiles::Barline& line, int16_t zcode, int16_t j, const std::string& rawlabel,
                     std::string& text) {
    auto& s = app::state();
    const std::string label = app::trimnulls(rawlabel);
    const cad::Pickentity* picked = s.cad.pickedentity.get();

    if (picked && labelis(label, {"Width", "Span", "Length", "Diam", "LenSide", "WallHt"})) {
        const std::string code = app::uppercase(app::trimnulls(line.code.raw()));
        const int32_t vertices = cad::lwpolyvertexcount(picked);
        // The side is the distance between the first two vertices: (0,0) and (3,4) give 5.
        if ((code == "OCTA" || code == "HEXA") && j == 2 && (vertices == 6 || vertices == 8)) {
            text = drawinglengthtext(std::hypot(cad::lwpolyx(picked, 2) - cad::lwpolyx(picked, 1),
                                                cad::lwpolyy(picked, 2) - cad::lwpolyy(picked, 1)));
            return;
        }
        if (cad::isrectangle(picked)) {
            int16_t index = 0;
            double side1 = 0, side2 = 0, pickedlength = 0;
            bool rising = false;
            cad::rectanglepickedindex(index, picked, s.cad.pickedpointx, s.cad.pickedpointy, side1, side2, pickedlength,
                                      rising);
            double other = 0;
            // A rising pick is turned round here: side2 becomes the wall height and side1 the
            // span, and the direction is recorded as not rising.
            if (zcode == fcncmuv && rising) {
                rising = false;
                pickedlength = side2;
                other = side1;
            } else {
                other = pickedlength == side1 ? side2 : side1;
            }
            cad::picksource().pickedsideis0to89 = rising;
            if (zcode == fcncmuv) {
                if (labelis(label, {"WallHt"}))
                    text = drawinglengthtext(pickedlength);
                else if (labelis(label, {"Span"}))
                    text = drawinglengthtext(other);
            } else {
                if (labelis(label, {"Length"}))
                    text = drawinglengthtext(pickedlength);
                else if (labelis(label, {"Width", "Span"}))
                    text = drawinglengthtext(other);
            }
        }
    }

    // Searches the untrimmed label, case included, for the word anywhere in it.
    if (picked && cad::iscircle(picked->EntityType()) && contains(rawlabel, "Diam"))
        text = drawinglengthtext(2 * picked->Radius());

    // These labels also hold STK or STOCK, so without this exit the search below would put a table
    // length in their cells.
    if (labelis(label, {"StkRnd", "ShpStk1", "1= Ship Stock only  :", "1=allow hk on stock : ", "hkstk=1"})) return;
    const std::string upper = app::uppercase(label);
    const bool stock = contains(upper, "STOCK") || contains(upper, "STK");
    if (!stock && !contains(upper, "LAP")) return;
    int16_t row = app::sizetableindex(app::barsizenumber(line.szgr.raw()));
    // Sizes below the table take its first row; those past row 21 leave the text as it was. A
    // label naming both stock and lap gets the stock length.
    if (row < 1) row = 1;
    if (row > 21) return;
    text = app::lengthtotext(functioncodes::stocklaplength(row, stock ? 1 : 2));
}

}  // namespace detailing
