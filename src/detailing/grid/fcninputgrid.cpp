// The function input grid zgridfcn: the prompt list of the function code
// being edited, the grid laid out for it in one of its two layouts, and
// the value cells filled from the line.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecounts.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/grid/fcninputprefill.h"
#include "functioncodes/inputs/fcninputs.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/inputs/promptlists.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

namespace {

using platform::skipfailure;

int twips(double tenths) { return static_cast<int>(std::lround(tenths * 144.0)); }

// The value cell's alignment and most characters by prompt type.
struct Cellformat {
    int align;
    int maxlength;
};
constexpr int defaultmaxlength = 60;

Cellformat onerowformat(int16_t type) {
    switch (type) {
        case functioncodes::prompttypelength: return {platform::TypeHAlignRight, 8};
        case functioncodes::prompttypewhole: return {platform::TypeHAlignRight, 4};
        case functioncodes::prompttypesize: return {platform::TypeHAlignRight, 6};
        case functioncodes::prompttypecode: return {platform::TypeHAlignLeft, 3};
        default: return {platform::TypeHAlignLeft, defaultmaxlength};
    }
}

Cellformat structureformat(int16_t zcode, int16_t type, int16_t prompt) {
    switch (type) {
        case functioncodes::prompttypelength: return {platform::TypeHAlignLeft, 7};
        case functioncodes::prompttypewhole: return {platform::TypeHAlignLeft, 4};
        case functioncodes::prompttypesize: return {platform::TypeHAlignLeft, 6};
        case functioncodes::prompttypecode:
            if (zcode == functioncodes::fcnfcon && prompt == 2) return {platform::TypeHAlignLeft, 4};
            if (zcode == functioncodes::fcnpanl && prompt == 58) return {platform::TypeHAlignLeft, 6};
            return {platform::TypeHAlignLeft, defaultmaxlength};
        case functioncodes::prompttypetext:
            return {platform::TypeHAlignLeft, zcode == functioncodes::fcncolm && prompt == 51 ? 7 : 6};
        default: return {platform::TypeHAlignLeft, defaultmaxlength};
    }
}

// An unused position of a structure list ("-", or a dash and a letter)
// shows as a dash at the right of its label cell.
std::string labeltext(const std::string& label) {
    if (app::trimnulls(app::leftchars(label, 2)) != "-") return label;
    return std::string(label.size() - 1, ' ') + "-";
}

}  // namespace

void CADfrmBarlst::zgridfcnsetupprompts(int16_t zcode, int16_t& count, std::vector<int16_t>& types,
                                        std::vector<std::string>& labels) {
    functioncodes::zgridfcnsetupprompts(zcode, count, types, labels);
}

void CADfrmBarlst::Zgridfcncodespanspacingqtyptr(int32_t Dzgridfcnarrayindex, int16_t& spanptr, int16_t& spacingptr,
                                                 int16_t& qtyptr) {
    if (Dzgridfcnarrayindex < 1 || Dzgridfcnarrayindex >= static_cast<int32_t>(barlist().size())) return;
    std::string code = barlist()[static_cast<std::size_t>(Dzgridfcnarrayindex)].code.raw();
    const int16_t zcode = bending::functioncodeindex(code);
    // A line without a list would be searched in another code's list.
    if (!functioncodes::haspromptlist(zcode)) return;
    zgridfcnsetupprompts(zcode, questioncount, fpromptypex, fpromptlabel);
    functioncodes::spanspacingqtypositions(fpromptlabel, questioncount, spanptr, spacingptr, qtyptr);
}

int16_t CADfrmBarlst::Zgridfcncodestockorlapptr(int32_t arrayindex, bool stocknotlap) {
    if (arrayindex < 1 || arrayindex >= static_cast<int32_t>(barlist().size())) return 0;
    std::string code = barlist()[static_cast<std::size_t>(arrayindex)].code.raw();
    const int16_t zcode = bending::functioncodeindex(code);
    if (!functioncodes::haspromptlist(zcode)) return 0;
    zgridfcnsetupprompts(zcode, questioncount, fpromptypex, fpromptlabel);
    return functioncodes::stockorlapposition(fpromptlabel, questioncount, stocknotlap);
}

void CADfrmBarlst::zgridfcnconfigure(int16_t zcode, const std::vector<int16_t>& fprompttype,
                                     const std::vector<std::string>& labels, int32_t arrayindex, bool sizechanged,
                                     bool tfpromptsonly) {
    platform::Grid& g = zgridfcn;
    const int n = static_cast<int>(fprompttype.size()) - 1;
    if (n < 1) return;
    auto label = [&](int j) {
        return static_cast<std::size_t>(j) < labels.size() ? labels[static_cast<std::size_t>(j)] : std::string();
    };
    auto type = [&](int j) { return fprompttype[static_cast<std::size_t>(j)]; };
    const int activecol = g.activeCol();
    const int activerow = g.activeRow();

    skipfailure([&] {
        g.setFontName("courier");
        g.setFontSize(12);
        g.setFontBold(false);
        g.setDisplayRowHeaders(false);
        g.setScrollBars(platform::ScrollBarsNone);
        g.setEditModeReplace(true);
        g.setRow(-1);
        g.setCol(-1);
        g.setLockBackColor(platform::vbButtonFace);
    });

    const bool structure = functioncodes::isstructureorrang(zcode);
    const bool wide = functioncodes::iswidestructure(zcode);
    zgridfcnstructurelayout = structure;

    if (!structure) {
        skipfailure([&] {
            int r = zgrid.activeRow();
            if (app::state().settings.opt246) r += 3;
            const int left = twips(1.8);
            const int full = static_cast<int>(std::lround(n * 7.63 * 144.0));
            // Never wider than the screen it sits in either: cut off at the
            // screen's edge, the last prompts and the closing answer could
            // not be reached or seen.
            const int screenroom = width() - left;
            const int available =
                popuplayout ? screenroom : std::min(static_cast<int>(platform::ui().screenwidth()), screenroom);
            g.Move(left, twips(r * 1.99 - 2.81), std::min(full, available), twips(4.3));
        });
        skipfailure([&] {
            g.setMaxRows(1);
            g.setMaxCols(n);
            g.setEditEnterAction(platform::EditEnterActionNext);
            g.setRow(-1);
            g.setCol(-1);
            g.setLock(false);
            g.setColWidth(-1, 9);
            g.setDisplayColHeaders(true);
        });
        for (int j = 1; j <= n; ++j) {
            skipfailure([&] {
                const Cellformat f = onerowformat(type(j));
                g.setRow(-1);
                g.setCol(j);
                g.setTypeHAlign(f.align);
                g.setTypeMaxEditLen(f.maxlength);
                g.SetText(j, 0, label(j));
            });
        }
    } else {
        const int columns = wide ? 6 : 4;
        skipfailure([&] {
            g.Move(wide ? 0 : twips(23), twips(1.53), twips(wide ? 57.2 * 1.5 : 57.2), twips(49.79));
        });
        skipfailure([&] {
            g.setMaxRows(25);
            g.setMaxCols(columns);
            g.setEditEnterAction(platform::EditEnterActionDown);
            g.setDisplayColHeaders(false);
            for (int c = 1; c <= columns; ++c) {
                const bool labelcolumn = c % 2 == 1;
                g.setRow(-1);
                g.setCol(c);
                g.setTypeHAlign(labelcolumn ? platform::TypeHAlignRight : platform::TypeHAlignLeft);
                g.setLock(labelcolumn);
                if (labelcolumn) g.setTypeMaxEditLen(23);
                g.setColWidth(c, labelcolumn ? (wide ? 24 : 25) : 9);
            }
            // The widths were set in a character narrower than ours: the
            // text parts of the columns are narrowed alike until the columns
            // fill the grid inside its frame, as they did there.
            int natural = 0;
            for (int c = 1; c <= columns; ++c) natural += g.colwidthtwips(c);
            // One character and the margin of a column, from a label and a value column.
            const double character =
                static_cast<double>(g.colwidthtwips(1) - g.colwidthtwips(2)) / (g.colWidth(1) - g.colWidth(2));
            const double margins = columns * (g.colwidthtwips(2) - g.colWidth(2) * character);
            const int frame = 2 * platform::twipsperpixel;
            // Our character is wider still: the grid first widens within
            // the screen, so the labels are not cut at their left.
            if (natural + frame > g.width()) {
                const int w = std::max(g.width(), std::min(natural + frame, width()));
                g.Move(std::clamp(g.left(), 0, std::max(0, width() - w)), g.top(), w, g.height());
            }
            const int room = g.width() - frame;
            if (natural > room && natural > margins) {
                const double f = (room - margins) / (natural - margins);
                for (int c = 1; c <= columns; ++c) g.setColWidth(c, g.colWidth(c) * f);
            }
        });
        for (int j = 1; j <= n; ++j) {
            int col = 0, row = 0;
            if (!functioncodes::fcninputcell(true, wide, static_cast<int16_t>(j), col, row)) continue;
            skipfailure([&] { g.SetText(col - 1, row, labeltext(label(j))); });
        }
        if (tfpromptsonly) {
            skipfailure([&] { g.SetActiveCell(activecol, activerow); });
            return;
        }
        for (int j = 1; j <= n; ++j) {
            int col = 0, row = 0;
            if (!functioncodes::fcninputcell(true, wide, static_cast<int16_t>(j), col, row)) continue;
            skipfailure([&] {
                const Cellformat f = structureformat(zcode, type(j), static_cast<int16_t>(j));
                g.setCol(col);
                g.setRow(row);
                g.setTypeHAlign(f.align);
                g.setTypeMaxEditLen(f.maxlength);
            });
        }
    }

    // The values.
    zgridfcnunshown.assign(static_cast<std::size_t>(n) + 1, false);
    const bool lineknown = arrayindex >= 1 && arrayindex < static_cast<int32_t>(barlist().size());
    // A new line (all inputs 0), or one whose bar size changed, takes what
    // the drawing pick and the stock-and-lap table know.
    const bool prefill =
        lineknown && (sizechanged || fcninputsallzero(barlist()[static_cast<std::size_t>(arrayindex)], n));
    for (int j = 1; j < n; ++j) {
        int col = 0, row = 0;
        if (!functioncodes::fcninputcell(structure, wide, static_cast<int16_t>(j), col, row)) continue;
        std::string text;
        skipfailure([&] {
            if (!lineknown) return;
            bool unshown = false;
            text = functioncodes::fcninputtext(*this, barlist()[static_cast<std::size_t>(arrayindex)], zcode,
                                               fprompttype, static_cast<int16_t>(j), unshown);
            zgridfcnunshown[static_cast<std::size_t>(j)] = unshown;
        });
        if (prefill)
            skipfailure([&] {
                prefillfcninput(barlist()[static_cast<std::size_t>(arrayindex)], zcode, static_cast<int16_t>(j),
                                label(j), text);
            });
        skipfailure([&] { g.SetText(col, row, text); });
    }
    if (!structure) skipfailure([&] { g.SetText(n, 1, ""); });

    skipfailure([&] { g.SetActiveCell(structure ? 2 : 1, 1); });
    skipfailure([&] { g.setVisible(true); });
}

}  // namespace detailing
