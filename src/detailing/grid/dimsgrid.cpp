// The dimension grid: with vertical dimension entry on (settings line 29)
// a bent line's dimensions are typed one under the other in a small grid
// beside its row, one row a letter its bend type uses, next to the
// picture of the bend type. The leave-cell handler of zgrid opens it and
// closes it (leavecell.cpp); each change goes to the line at once
// (dimsgridchange.cpp).
#include <cmath>

#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/catalogue/bendpictures.h"
#include "bending/dimensions/dimletters.h"
#include "cad/preferences/cadpreflines.h"
#include "cad/picks/lengthcalculator.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/barlinesupport.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr double dimunit = 144.0;  // a tenth of an inch
// A dimension's number plus beforedims is the number zpromptit takes, so C, which is dimension 3,
// is prompted as 27.
constexpr int lettercol = 1, valuecol = 2, beforedims = 24;
constexpr int keyenter = 13, keyup = 38, keydown = 40;

int twips(double value) { return static_cast<int>(std::lround(value)); }

// Types whose picture is an inch wider.
bool widepicture(const std::string& typ) {
    // The whole type has to match, after upper-casing: "3a" counts as wide, "3AB" does not.
    static const char* const wide[] = {"3A", "3B", "3C", "3F", "T99", "SP", "SPS", "S4A"};
    const std::string t = app::uppercase(app::trimnulls(typ));
    for (const char* w : wide)
        if (t == w) return true;
    return false;
}

}  // namespace

// The labels are left in fpromptlabel for the event handlers, which find a row's dimension by
// looking up the label with the row's number. Labels and grid rows must therefore always be set up
// together, in this order.
void CADfrmBarlst::zgriddimsinputsgetmodify(int32_t arrayindex) {
    skipfailure([&] { Zgriddims.setVisible(true); });
    skipfailure([&] { Zgriddims.SetFocus(); });
    int16_t count = 0;
    skipfailure([&] { zgriddimssetupprompts(arrayindex, count, fpromptypex, fpromptlabel); });
    skipfailure([&] { zgriddimsconfigure(fpromptypex, fpromptlabel, arrayindex); });
}

// Fills types and labels counted from 1, so that a grid row indexes them directly: three letters
// give four entries, with entry 0 unused. For a line number out of range count is 0 and both
// vectors stay as they were.
void CADfrmBarlst::zgriddimssetupprompts(int32_t arrayindex, int16_t& count, std::vector<int16_t>& types,
                                         std::vector<std::string>& labels) {
    count = 0;
    if (arrayindex < 1 || arrayindex > lastline()) return;
    const datafiles::Barline& b = barlist()[static_cast<std::size_t>(arrayindex)];
    std::string letters = bending::bendtypedimletters(app::trimnulls(b.typ.raw()));
    const auto& settings = app::state().settings;
    if (settings.dimorderok) {
        // The letters in the custom order of settings line 307.
        std::string placed(12, ' ');
        // Each letter goes to the slot of its position in dimorder: with the order "CAB", the
        // letters "ABC" come out as C, A, B. A letter not found gives npos, which fails the size
        // test like any position from 12 up, so it gets no row.
        for (char c : letters) {
            const std::size_t at = settings.dimorder.find(c);
            if (at < placed.size()) placed[at] = c;
        }
        std::string ordered;
        for (char c : placed)
            if (c != ' ') ordered += c;
        letters = ordered;
    }
    count = static_cast<int16_t>(letters.size());
    // Type 0 is what makes Zgriddimschangesub pass the entry through the length calculator and
    // show it right-justified.
    types.assign(letters.size() + 1, 0);
    labels.assign(letters.size() + 1, "");
    for (std::size_t k = 0; k < letters.size(); ++k) labels[k + 1] = app::uppercase(std::string(1, letters[k]));
}

void CADfrmBarlst::zgriddimsconfigure(const std::vector<int16_t>& types, const std::vector<std::string>& labels,
                                      int32_t arrayindex) {
    platform::Grid& g = Zgriddims;
    const int n = static_cast<int>(labels.size()) - 1;
    // Drawing is held back only from the second call on; the first call just sets the flag. The
    // last step below turns drawing on in both cases.
    if (zgriddimsconfigured)
        skipfailure([&] { g.setReDraw(false); });
    else
        zgriddimsconfigured = true;
    skipfailure([&] {
        g.ZOrder(0);
        g.setFontName("courier");
        g.setFontSize(12);
        g.setMaxCols(2);
        g.setMaxRows(n < 0 ? 0 : n);
        g.setDisplayColHeaders(false);
        g.setDisplayRowHeaders(false);
        g.setScrollBars(platform::ScrollBarsNone);
        g.setEditModeReplace(true);
        g.setEditEnterAction(platform::EditEnterActionDown);
    });

    skipfailure([&] {
        const double u = dimunit;
        // Places the grid beside the active row: row 10 gives 19.8 + 3.5 = 23.3 units, or 3355
        // twips.
        double top = (zgrid.activeRow() * 1.98 + 3.5) * u;
        double left = (1.65 + 61) * u;
        if (popuplayout) {
            top -= 1.4 * u;
            left += 0.8 * u;
        }
        left += 3.7 * u + 2.25 * u + 1.2 * u;
        if (!cad::cadopt134()) left += 6.25 * u;
        // About two units a row plus a little for the frame: five rows make 10.275 units, or 1480
        // twips.
        const double high = (n * 2.005 + 0.25) * u;
        const double wide = 9.5 * u;
        if (popuplayout) {
            // In the popup layout the window grows until the grid fits; otherwise the window keeps
            // its size and the grid moves up, its bottom edge staying 3.96 units above the
            // screen's.
            const double excess = top + high - (height() - 1.98 * u);
            if (excess > 0) setHeight(twips(height() + excess + 2 * u));
        } else {
            const double display = platform::ui().screenheight();
            if (top + high > display - 3.96 * u) top = display - high - 3.96 * u;
        }
        g.Move(twips(left), twips(top), twips(wide), twips(high));
    });

    skipfailure([&] {
        g.setColWidth(lettercol, 2);
        g.setColWidth(valuecol, 9);
        // The widths were set in a character narrower than ours: both
        // columns are narrowed alike until they fit inside the frame.
        const double character =
            static_cast<double>(g.colwidthtwips(valuecol) - g.colwidthtwips(lettercol)) / (9 - 2);
        // The columns differ by seven characters, which gives the width of one; what is left of
        // the letter column is its fixed margin, taken twice for the two columns. Columns of 300
        // and 1000 twips give 100 a character and margins of 200.
        const double margins = 2 * (g.colwidthtwips(lettercol) - 2 * character);
        const double natural = g.colwidthtwips(lettercol) + g.colwidthtwips(valuecol);
        const double room = g.width() - 2 * platform::twipsperpixel;
        // Only the characters can shrink, not the margins. With 1000 twips of room for those 1300,
        // f is 800 / 1100, or 0.727, and the columns come to 245 and 755. The tests keep f between
        // 0 and 1 and the divisor above zero.
        if (natural > room && natural > margins && room > margins) {
            const double f = (room - margins) / (natural - margins);
            g.setColWidth(lettercol, 2 * f);
            g.setColWidth(valuecol, 9 * f);
        }
        // Row -1 stands for the whole column, so the letters are made bold and locked in one go.
        g.setRow(-1);
        g.setCol(lettercol);
        g.setFontBold(true);
        g.setLock(true);
        g.setCol(valuecol);
        g.setFontBold(false);
    });
    for (int r = 1; r <= n; ++r) {
        const std::string& letter = labels[static_cast<std::size_t>(r)];
        skipfailure([&] { g.SetText(lettercol, r, letter); });
        skipfailure([&] {
            const int32_t d = bending::dimletterindex(letter);
            if (d < 1 || arrayindex < 1 || arrayindex > lastline()) return;
            const datafiles::Barline& b = barlist()[static_cast<std::size_t>(arrayindex)];
            const std::string text = app::lengthinothermode(b.dim[static_cast<std::size_t>(d)], lengthmodeswitched);
            g.SetText(valuecol, r, functioncodes::rightjustifyseven(text));
            g.setRow(r);
            g.setCol(valuecol);
            colorcellifholdthisdimension(r, valuecol, arrayindex, 1, d);
        });
    }
    // The values may not be edited while they show in the other unit system.
    skipfailure([&] {
        // The loop leaves a single row selected; without going back to row -1 the lock would not
        // cover the column.
        g.setRow(-1);
        g.setCol(valuecol);
        g.setLock(lengthmodeswitched);
    });
    static_cast<void>(types);
    skipfailure([&] { g.SetActiveCell(valuecol, 1); });
    skipfailure([&] { g.setReDraw(true); });
}

// Rows outside the labels are ignored, so the leave-cell handler can pass on its new row
// unchecked.
void CADfrmBarlst::zgriddimspromptit(int row) {
    if (row < 1 || static_cast<std::size_t>(row) >= fpromptlabel.size()) return;
    const int32_t d = bending::dimletterindex(fpromptlabel[static_cast<std::size_t>(row)]);
    if (d >= 1) zpromptit(d + beforedims);
}

void CADfrmBarlst::Zgriddims_Change(int col, int row) { Zgriddimschangesub(col, row); }

void CADfrmBarlst::Zgriddims_GotFocus() { zgriddimspromptit(1); }

void CADfrmBarlst::Zgriddims_LeaveCell(int /*col*/, int /*row*/, int /*newcol*/, int newrow, bool& /*cancel*/) {
    zgriddimspromptit(newrow);
}

// Up on the first row, and Enter or Down on the last, go back to the bar-list grid. With one row
// all three keys leave. The key code is cleared so that the key is not acted on again.
void CADfrmBarlst::Zgriddims_KeyDown(int& keycode, int /*shift*/) {
    const int row = Zgriddims.activeRow();
    const int last = static_cast<int>(fpromptlabel.size()) - 1;
    const bool leaving = (keycode == keyup && row == 1) || ((keycode == keyenter || keycode == keydown) && row == last);
    if (!leaving) return;
    // The bar-list grid taking the focus closes this one.
    keycode = 0;
    zgrid.SetFocus();
}

void CADfrmBarlst::Zgriddims_KeyPress(int& keyascii) {
    if (keyascii != '+') return;
    if (app::state().settings.plusasdecimal || cad::cadopt132()) return;
    keyascii = 0;
    app::beep();
}

void CADfrmBarlst::Zgriddims_DblClick(int col, int row) {
    const std::string shown = Zgriddims.GetText(col, row);
    std::string text = shown;
    // The grid shows the job's unit, or the other one in the other-unit view.
    const bool imperial = app::state().core.lengthmetric == lengthmodeswitched;
    const int32_t value = cad::lengthcalccad(*this, text, imperial);
    // An empty or zero cell has nothing to convert, so no box appears.
    if (value == 0) return;
    std::string message;
    if (imperial)
        message = shown + "  =  " + app::lengthtotextmode(app::clng(value * 25.4 / 4.0), false) + "  mm";
    else
        message = shown + " mm  =  " + app::lengthtotextmode(app::clng(value * 0.03937 * 4.0), true);
    // Imperial lengths count quarter inches: 48 is 12 inches and gives 304.8, shown as 305 mm. The
    // other way, 300 mm gives 47.2, rounded to 47 quarters.
    platform::msgbox(message, platform::vbOKOnly, "Conversion Utility");
}

void CADfrmBarlst::loadbendpic(const std::string& ztyp, std::string& laborcode) {
    platform::PictureBox& p = imgBendpic;
    const double high = 950;
    double wide = 2.7 * high;
    double top = 0, left = 0;
    if (popuplayout) {
        skipfailure([&] { setHeight(twips(height() + high + 0.2 * 1440)); });
        // Read after the window has grown, so that the picture lies in the added space; 950 twips
        // high, it ends 490 above the window's new bottom edge.
        top = height() - 1440;
        left = (0.2 + 1.0) * 1440 + 4255;
    } else {
        top = 7670;
        left = (0.3 - 0.2 + 1.0) * 1440 + 4255;
    }
    left -= (0.37 - 0.2) * 1440;
    if (widepicture(ztyp)) {
        // Moving left by as much as the width grows, from 2565 to 4005 twips, keeps the right edge
        // in place.
        left -= 1440;
        wide += 1440;
    }
    skipfailure([&] { p.Move(twips(left), twips(top), twips(wide), twips(high)); });
    skipfailure([&] { cmdzBendingdetails.setVisible(false); });
    skipfailure([&] { p.setVisible(true); });

    std::string found;
    skipfailure([&] {
        const std::string typ = app::trimnulls(ztyp);
        std::string path = bending::bendpicturefile(typ, false) + typ + ".wmf";
        path = bending::bendpicturefile2(path, laborcode, bending::bendpicturepath);
        found = bending::findbendpicture(path);
    });
    // A missing picture leaves the box blank; one that cannot be read
    // leaves the picture it had.
    skipfailure([&] { p.LoadPicture(found); });
}

}  // namespace detailing
