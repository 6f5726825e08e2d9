// Leaving a cell of the bar-list grid: where the cursor goes next (the
// entry short-cuts of the quantity, size, length, mark, bend type and bend
// dimension columns), the size a new line takes from the lines above, the
// comment box of a comment line, the dimension grid for entering a bent
// line's dimensions one under the other, and at last the autosave.
//
// Where it steers, the handler activates the cell itself; the grid then
// keeps the cursor there rather than making its own move.
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/marks/linecompare.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/dimensionuse.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "tools/screens/gridcolors.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr int cacol = 5, codecol = 11, qtycol = 15, sizecol = 16, taglencol = 18, cutlencol = 19, markcol = 20,
              typcol = 21, notecol = 23, beforedims = 24, lastdimcol = 36, accdesccol = 40, ricol = 41,
              shiplencol = 43;

}  // namespace

void CADfrmBarlst::zgrid_LeaveCell(int col, int row, int newcol, int newrow, bool& cancel) {
    const auto& app = app::state();
    const auto& settings = app.settings;
    skipfailure([&] { lstMats.setVisible(false); });
    if (leavinglinebusy || dimsentryactive || row < 1 || row > pagesize) return;
    const int32_t line = lineforgridrow(row);
    const int32_t last = lastline();
    const bool lineexists = line >= 1 && line <= last;
    auto barline = [&]() -> datafiles::Barline& { return barlist()[static_cast<std::size_t>(line)]; };
    const int left = Leftmostcolpermode();

    // Leaving the Code column of a comment line to the right: the comment box takes the typing.
    if (col == codecol && newcol > col && newrow == row && lineexists && functioncodes::iscommentline(barline())) {
        skipfailure([&] { Settxtcomment(row); });
        skipfailure([&] {
            if (static_cast<std::size_t>(row) < txtComment.size() && txtComment[static_cast<std::size_t>(row)])
                txtComment[static_cast<std::size_t>(row)]->SetFocus();
        });
    }
    // Typing replaces the whole cell except in the Note, the accessory
    // and shipping columns (outside recut entry) and, when asked, the Mark.
    zgrid.setEditModeReplace(!(newcol == notecol || (newcol >= 38 && !recuttingon)));
    if (settings.opt437 && newcol == markcol) zgrid.setEditModeReplace(false);

    // The rest of the steps; false when the handler ends without the autosave.
    auto steer = [&]() -> bool {
        if (cancelnextleave) {
            cancelnextleave = false;
            cancel = true;
            return true;
        }
        if (newrow == -1) return false;
        // The line index itself, so that a row past the end (or before the
        // first line) is seen as such.
        const int32_t newline = topline() + newrow - 1;
        skipfailure([&] { zpromptit(newcol); });
        if (newline > last + 1 || newline < 1) {
            zactivaterowcol(gridrowforline(last), left);
            return true;
        }
        if ((col == lastdimcol || col == shiplencol) && advancekeypending) {
            zactivaterowcol(row + 1, left);
            return true;
        }
        if (!lineexists) return true;
        const std::string typ = app::trimnulls(barline().typ.raw());

        // Quantity to size: "ACC" in accessory entry, else the size of the line above.
        if (col == qtycol && newcol == sizecol) {
            datafiles::Barline& b = barline();
            if (accessoriesshown) {
                if (b.szgr.isblank()) {
                    b.szgr = "ACC";
                    hasaccessorylines = true;
                    skipfailure([&] { linetogridcell(line, newcol); });
                }
            } else if (settings.opt070 && b.szgr.isblank() && b.qty != 0 && b.code.isblank()) {
                const auto& lines = barlist();
                for (int32_t i = line - 1; i >= 1; --i) {
                    const datafiles::Barline& above = lines[static_cast<std::size_t>(i)];
                    if (bending::islineblank(above) || functioncodes::iscommentline(above)) continue;
                    if (above.szgr.isblank() || app::sametext(above.szgr.text(), "ACC")) continue;
                    if (above.taglen == 0 && above.code.isblank()) continue;
                    b.szgr = above.szgr;
                    skipfailure([&] { linetogridcell(line, newcol); });
                    break;
                }
            }
        }
        if (recuttingon && col == taglencol && newcol == cutlencol) zactivaterowcol(row, ricol);
        if (settings.opt257 && markjustentered) {
            markjustentered = false;
            if (!barline().mark.isblank() && col == markcol && newcol == typcol && newrow == row) {
                zactivaterowcol(row + 1, left);
                return true;
            }
        }
        if (app.core.modebarlisting && settings.opt258 && !app.core.modeestimating) {
            const datafiles::Barline& b = barline();
            if (!bending::linehasbend(b) && b.taglen != 0 && col == taglencol && newcol == markcol && newrow == row) {
                zactivaterowcol(row + 1, left);
                return true;
            }
        }
        if (settings.opt132 && !app.core.modeestimating && col == taglencol && newcol == cutlencol && newrow == row) {
            if (settings.opt437) zgrid.setEditModeReplace(false);
            zactivaterowcol(row, markcol);
            return true;
        }

        const bool dimcol = col >= beforedims && col <= lastdimcol;
        if (!(col == typcol || col == notecol || dimcol || col == accdesccol || col == shiplencol)) return true;
        if ((col == typcol || col == notecol || col == accdesccol || col == shiplencol) && advancekeypending) {
            if (col != typcol && typ.empty()) {
                if (!recuttingon) zactivaterowcol(row + 1, left);
                return true;
            }
            // A straight line (no bend type) has no dimensions to enter.
            if (settings.verticaldims && newrow == row && !typ.empty()) {
                // The dimension grid takes the entry; the cursor stays
                // until it is left (dimsentryfinish).
                cancel = true;
                dimskeptline_ = barline();
                dimsentryactive = true;
                skipfailure([&] {
                    zgrid.setCol(typcol);
                    zgrid.setRow(row);
                    zgrid.setBackColor(tools::gridcolorsystem());
                });
                skipfailure([&] { Zgriddims.ZOrder(0); });
                dimsformbackcolor_ = backColor();
                skipfailure([&] { setBackColor(0); });
                skipfailure([&] { txtJobRelInfo.setVisible(false); });
                skipfailure([&] { FieldPrompt.setVisible(false); });
                skipfailure([&] {
                    std::string lab = dimskeptline_.lab.raw();
                    loadbendpic(typ, lab);
                    dimskeptline_.lab = lab;
                });
                dimsline = line;
                dimsworkline = barline();
                skipfailure([&] { zgriddimsinputsgetmodify(line); });
                // A dimension grid that could not take the focus ends the wait at once.
                if (activeControl() != &Zgriddims) dimsentryfinish();
                return false;
            }
        }
        if (newrow != row) {
            zactivaterowcol(newrow, newcol == cacol ? cacol : left);
            return true;
        }
        if (col >= notecol && col <= lastdimcol && newcol > col) {
            int16_t slot = static_cast<int16_t>(col - beforedims);
            const int n = functioncodes::nextuseddim(typ, slot) + beforedims;
            if (n == beforedims && advancekeypending)
                zactivaterowcol(row + 1, left);
            else
                zactivaterowcol(row, n);
        }
        return true;
    };
    const int wascol = zgrid.activeCol(), wasrow = zgrid.activeRow();
    const bool autosave = steer();
    // The grid makes its own move to another row (a click): the row left
    // is checked as when the keys move the cursor, and becomes the row the
    // next move leaves from.
    if (!cancel && newrow >= 1 && newrow != row && zgrid.activeCol() == wascol && zgrid.activeRow() == wasrow) {
        leavinglinebusy = true;
        skipfailure([&] { Leavingline(line); });
        leavinglinebusy = false;
        currentgridrow = newrow;
    }
    if (autosave) autosavemaybe();
}

void CADfrmBarlst::dimsentryfinish() {
    if (!dimsentryactive) return;
    // Closing the screen ends the wait and nothing more.
    if (closing || runended || app::state().core.barlstclosing) return;
    dimsentryactive = false;
    const int32_t line = dimsline;
    skipfailure([&] {
        auto& ui = platform::ui();
        const int bottom = Zgriddims.top() + Zgriddims.height();
        if (bottom > ui.screenheight() - 1296) Zgriddims.setHeight(144);
        Zgriddims.ZOrder(1);
    });
    skipfailure([&] { Zgriddims.setVisible(false); });
    skipfailure([&] { txtJobRelInfo.setVisible(true); });
    skipfailure([&] { FieldPrompt.setVisible(true); });
    skipfailure([&] { imgBendpic.setVisible(false); });
    skipfailure([&] { cmdzBendingdetails.setVisible(true); });
    if (popuplayout) skipfailure([&] { barpopupsetformandgridheights(); });
    skipfailure([&] { setBackColor(dimsformbackcolor_); });
    const int32_t row = gridrowforline(line);
    skipfailure([&] {
        zgrid.setCol(21);
        zgrid.setRow(row);
        zgrid.setBackColor(tools::gridcolorselected());
    });
    if (line >= 1 && line <= lastline() && !bending::samebarline(barlist()[static_cast<std::size_t>(line)], dimskeptline_)) {
        skipfailure([&] { linetogridrow(line); });
        skipfailure([&] { aroweditedperformallchanges(line, 999); });
    }
    zactivaterowcol(row + 1, Leftmostcolpermode());
    skipfailure([&] { zgrid.SetFocus(); });
}

}  // namespace detailing
