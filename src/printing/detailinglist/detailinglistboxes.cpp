// The detailing list's row boxes, column rules, frames, ovals and triangle
// marks, and the end of its pages with their numbers.
#include "printing/detailinglist/detailinglistboxes.h"

#include <string>

#include "app/language/numbers.h"
#include "app/state/state.h"
#include "platform/printing/printer.h"
#include "printing/detailinglist/detailinglistprint.h"
#include "printing/core/fvsp.h"

namespace printing {

namespace {

// Draws the ruled rows, frames and marks of the list on the print surface and closes its pages.
// Positions come in as columns and rows and become twips here: 144 to a column, a tenth of an
// inch, and 180 to a row, an eighth. A row's box reaches from 90 twips above the row to 270 below,
// so boxes two rows apart meet edge to edge. The row functions draw the box, let dlframerules
// strengthen it where it belongs to the sheet's frame, then add the column rules. Layout flags,
// offsets and page counters are shared through app::state().
constexpr double columntwips = 144;
constexpr double rowtwips = 180;

// The flags are copied as they stand and may overlap, so the order in which a function tests them
// decides the layout.
struct Layout {
    bool cutsheet, tabloid, legal, bendingdetails, labellist, varystraight;
};

Layout layout() {
    const app::State& st = app::state();
    return {st.settings.detcutsheet,
            st.settings.det11x17,
            st.settings.det85x14,
            st.printing.detbendingdetails != 0,
            st.printing.detlabellist != 0,
            st.printing.detvarystraight != 0};
}

// In columns, not twips. dlvline adds these itself, so its callers pass columns without them; the
// box functions add them to the left edge only.
double pageoffsets() {
    const app::PrintingState& p = app::state().printing;
    return p.dllabelindent + p.dlleftoffset;
}

// Rules at the columns across the row box of row r.
void rules(int32_t row, std::initializer_list<double> columns) {
    const double y = row * rowtwips;
    for (double c : columns) dlvline(c, y - 90, y + 270);
}

// Both ends count: first 39, step 6, from 1 to 7 rules the columns 45, 51 and so on to 81.
void rulesfrom(int32_t row, double first, double step, int from, int to) {
    const double y = row * rowtwips;
    for (int i = from; i <= to; ++i) dlvline(first + step * i, y - 90, y + 270);
}

// Boxes and ovals are outlines: the surface's brush would fill them.
void drawbox(double x1, double y1, double x2, double y2) {
    platform::Printer& s = printsurface();
    s.setBrushStyle(platform::brushTransparent);
    s.DrawRectangle(x1, y1, x2, y2);
}

// Draws with the pen width given and puts the surface's width back.
template <class Draw>
void withpen(double width, Draw draw) {
    platform::Printer& s = printsurface();
    const double kept = s.PenWidth();
    s.setPenWidth(width);
    try {
        draw(s);
    } catch (...) {
        // The driver skips a failing step and prints on, so a width left at 25 or 30 would thicken
        // everything drawn later.
        s.setPenWidth(kept);
        throw;
    }
    s.setPenWidth(kept);
}

}  // namespace

// The sheet's left offset in columns: a setting of 1 gives 10 columns, 1440 twips or one inch.
// Other layouts have none.
double dlsheetoffset() {
    const app::SettingsState& v = app::state().settings;
    if (v.det11x17) return v.opt249 * 10;
    if (v.det85x14) return v.opt315 * 10;
    return 0;
}

// The column is in columns, but top and bottom are already twips.
void dlvline(double column, double top, double bottom) {
    const double x = (column + pageoffsets()) * columntwips;
    printsurface().DrawLine(x, top, x, bottom);
}

// Strengthens the outer edges of a box that spans the whole sheet, with lines inside it; the first
// box also gets a heavier top and the last a heavier bottom. The edges are compared exactly, so a
// box that is indented or narrower than the sheet gets nothing.
void dlframerules(double leftedge, double rightedge, double left, double right, double top, double bottom) {
    const Layout l = layout();
    const app::SettingsState& v = app::state().settings;
    app::PrintingState& p = app::state().printing;
    const double w = dlsheetoffset();
    double firsttop = 0;
    bool lastbox = false;
    if (l.cutsheet && left == 0 && right == 105) {
        // The top of the box on row 7, the first row of this layout: 7 x 180 - 90. The 8.5x14
        // sheet starts at row 11, which gives 1890.
        firsttop = 1170;
        lastbox = top == 1170 || top == 9090;
    } else if (l.tabloid && left == w && right == 165) {
        firsttop = 1170;
        // Box heights are 360 twips, so a spacing of 20 puts the last box at 20 x 360 + 1170 =
        // 8370, which is row 47. The first box gets the heavy bottom as well.
        lastbox = top == 1170 || top == v.detlistspacing * 360.0 + 1170;
    } else if (l.legal && left == w && right == 135) {
        firsttop = 1890;
        lastbox = top == 1890 || top == v.detlistspacing2 * 360.0 + 1890;
    } else {
        // Leaves before dllastline is looked at, so the flag waits for the next box of full width.
        return;
    }
    if (left == w) {
        // 0.1 and 0.2 columns are 14.4 and 28.8 twips, the same spacing as the horizontal lines
        // below.
        dlvline(w + 0.1, top, bottom);
        dlvline(w + 0.2, top, bottom);
    }
    dlvline(right - 0.2, top, bottom);
    dlvline(right - 0.1, top, bottom);
    platform::Printer& s = printsurface();
    if (top == firsttop) {
        s.DrawLine(leftedge, top + 14.4, rightedge, top + 14.4);
        s.DrawLine(leftedge, top + 28.8, rightedge, top + 28.8);
    }
    if (p.dllastline) {
        lastbox = true;
        // The flag serves one box only; left set, it would give every following row a heavy
        // bottom.
        p.dllastline = 0;
    }
    if (lastbox) {
        s.DrawLine(leftedge, bottom - 14.4, rightedge, bottom - 14.4);
        s.DrawLine(leftedge, bottom - 28.8, rightedge, bottom - 28.8);
    }
}

void dlrowbox(int32_t row, double left, double right, int16_t sidesonly) {
    platform::Printer& s = printsurface();
    const double y = row * rowtwips;
    const double top = y - 90, bottom = y + 270;
    if (layout().varystraight) {
        // Three blocks side by side, 24 columns apart and 23 wide, leaving one column between
        // them. The left and right passed in are not used.
        for (double x : {0.0, 3456.0, 6912.0}) drawbox(x, top, x + 3312, bottom);
        return;
    }
    // Only the left edge moves; right is a fixed column of the sheet.
    left += dlsheetoffset() + pageoffsets();
    const double leftedge = left * columntwips, rightedge = right * columntwips;
    if (sidesonly) {
        s.DrawLine(leftedge, top, leftedge, bottom);
        s.DrawLine(rightedge, top, rightedge, bottom);
    } else {
        drawbox(leftedge, top, rightedge, bottom);
    }
    dlframerules(leftedge, rightedge, left, right, top, bottom);
}

void dlrowboxclosed(int32_t row, double left, double right) { dlrowbox(row, left, right, 0); }

// The extra height is in twips; 90 gives the height of an ordinary row box. The sheet offset is
// not added here, so a caller that needs it includes it in left.
void dlrowboxextra(int32_t row, double left, double right, double extraheight) {
    const double y = row * rowtwips;
    const double top = y - 90, bottom = y + 180 + extraheight;
    left += pageoffsets();
    const double leftedge = left * columntwips, rightedge = right * columntwips;
    drawbox(leftedge, top, rightedge, bottom);
    dlframerules(leftedge, rightedge, left, right, top, bottom);
}

// Box and column rules of one list line. Portrait is settled first, then the landscape layouts in
// a fixed order, the placing list and cut sheet last. The rule columns must agree with the columns
// the texts are printed at. A nonzero shortrow leaves out the last three dimension rules of the
// placing lists and the cut sheet.
void dllinebox(int32_t row, double left, double right, int16_t& shortrow) {
    const Layout l = layout();
    const app::PrintingState& p = app::state().printing;
    const app::SettingsState& v = app::state().settings;
    const double y = row * rowtwips;
    const double top = y - 90, bottom = y + 270;
    const double w = dlsheetoffset();
    left += w + pageoffsets();
    const double leftedge = left * columntwips, rightedge = right * columntwips;

    if (p.dlportrait) {
        if (l.varystraight) {
            for (int k = 0; k < 3; ++k) {
                const double b = 24.0 * k;
                rules(row, {b + 4.85, b + 13.5});
                drawbox(b * columntwips, top, b * columntwips + 3312, bottom);
            }
            return;
        }
        drawbox(leftedge, top, rightedge, bottom);
        dlframerules(leftedge, rightedge, left, right, top, bottom);
        if (l.labellist) {
            rules(row, {7});
            if (v.opt501)
                rules(row, {11, 15});
            else
                rules(row, {13});
            rules(row, {19.5, 25.5});
            if (!p.dllabelnonotes) rules(row, {34.5});
        } else {
            if (!v.opt542) rules(row, {4});
            rules(row, {7.5, 15, 20.5, 27, 31});
            // Rules at 35.25 to 59.25; the three of a full row carry on at the same step of 4.
            rulesfrom(row, 35.25, 4, 0, 6);
            if (shortrow == 0) rules(row, {63.25, 67.25, 71.25});
        }
        return;
    }

    drawbox(leftedge, top, rightedge, bottom);
    dlframerules(leftedge, rightedge, left, right, top, bottom);
    const bool anyextra = p.dlprintshapes || p.dlprintrelfield || p.dlprintlineweight;
    if (p.dlbentfirst) {
        // 85 columns shared by the 33 bar keys of the location table, about 2.576 each. The loop
        // draws the 34 rules around them, from about 8.58 to 93.58, and the two after it double
        // the outermost ones.
        const double step = static_cast<float>(85.0f / 33.0f);
        for (int i = 2; i <= 35; ++i) rules(row, {6 + step * (i - 1)});
        rules(row, {6 + step - 0.15, 6 + step * 34 + 0.15});
        return;
    }
    if (l.legal) {
        // The list's lines start at row 11, so smaller rows belong to the header and have a
        // division of their own.
        if (row < 11) {
            if (v.opt527 == 2)
                rules(row, {82.5});
            else
                rules(row, {45.09, 90.045});
            return;
        }
        rules(row, {w + 5, 11, 19, 24, 30.5});
        if (!anyextra)
            rules(row, {39, 47, 52});
        else
            rules(row, {37, 52});
        for (int i = 1; i <= 11; ++i) rules(row, {51.6 + 5.3 * i});
        return;
    }
    if (l.tabloid) {
        rules(row, {w + 6, 46});
        if (v.opt308)
            rules(row, {51, 55, 59});
        else
            rules(row, {52, 60});
        rules(row, {68, 77, 85, 91});
        for (int i = 1; i <= 10; ++i) rules(row, {92 + 6.3 * i});
        return;
    }
    if (l.bendingdetails) {
        rules(row, {5.5, 14, 23.5, 29});
        for (int i = 1; i <= 10; ++i) rules(row, {28.5 + 6.5 * i});
        return;
    }
    // The first option that is set wins; the cut sheet's own columns come into play only when none
    // of the four is on.
    if (v.opt131)
        rules(row, {6, 11, 16.5, 24});
    else if (v.opt141)
        rules(row, {6, 11, 15.5, 24});
    else if (v.opt142)
        rules(row, {3.75, 7.5, 12, 15.5, 24});
    else if (v.opt047)
        rules(row, {4, 8, 13, 17, 24});
    else if (l.cutsheet)
        rules(row, {4.5, 9, 17.5, 25});
    else
        rules(row, {6, 15.5, 24});
    // The rule at 33 gives way as soon as one extra column is printed; the relation field or line
    // weight brings the pair at 30.5 and 35 instead.
    if (!anyextra) rules(row, {33});
    if (p.dlprintrelfield || p.dlprintlineweight) rules(row, {30.5, 35});
    rules(row, {39});
    rulesfrom(row, 39, 6, 1, 7);
    if (shortrow == 0) rules(row, {87, 93, 99});
}

void dlchartrowbox(int32_t row, double left, double right) {
    const Layout l = layout();
    const app::SettingsState& v = app::state().settings;
    const double y = row * rowtwips;
    const double top = y - 90, bottom = y + 270;
    const double w = dlsheetoffset();
    left += w + pageoffsets();
    const double leftedge = left * columntwips, rightedge = right * columntwips;
    drawbox(leftedge, top, rightedge, bottom);
    dlframerules(leftedge, rightedge, left, right, top, bottom);
    if (app::state().printing.dlportrait) {
        // The portrait rules are fixed, while the landscape ones below move with the sheet offset.
        rules(row, {20, 34, 48, 62});
        return;
    }
    rules(row, {w + 13, w + 36});
    if (v.opt595 && l.cutsheet)
        rules(row, {w + 53, w + 70, w + 87});
    else
        rules(row, {w + 59, w + 82});
    if (l.tabloid || l.legal) rules(row, {w + 105});
}

// Kind 0 is a tall box of 10368 twips, kinds 1 and 2 are ordinary row boxes, and kind 3 is a
// picture cell that starts on the row itself and is 936 high. Other kinds draw nothing. Kinds 1
// and 2 have rules at fixed columns, kind 3 at distances from its left edge, and kind 0 has none
// even when they are asked for.
void dlbox(int16_t kind, double row, double left, double right, int16_t& innerrules) {
    if (kind < 0 || kind > 3) return;
    const double y = row * rowtwips;
    double top = y - 90, bottom = y + 270;
    if (kind == 0) bottom = y + 10368;
    if (kind == 3) {
        top = y;
        bottom = y + 936;
    }
    drawbox(left * columntwips, top, right * columntwips, bottom);
    if (!innerrules) return;
    // The box is placed without the page offsets, and so are its rules:
    // a picture cell's rules stay between its mark, quantity and picture.
    auto rule = [&](double column) { printsurface().DrawLine(column * columntwips, top, column * columntwips, bottom); };
    if (kind == 1) rule(88.5);
    if (kind == 2)
        for (double c : {81.5, 88.5, 99.5}) rule(c);
    if (kind == 3) {
        rule(left + 7);
        rule(left + 10.5);
    }
}

// Width and start are in inches, the row in list rows. Row 13 gives an oval from 2240 to 2600
// twips.
void dloval(double row, double width, double start) {
    const Layout l = layout();
    const app::SettingsState& v = app::state().settings;
    const double top = row * rowtwips - 100, bottom = top + 360;
    double left = pageoffsets() * columntwips + 20;
    // The sheet layouts put a fixed left edge in place of the page offsets; with both flags set,
    // the 11x17 one stands.
    if (l.legal) left = 1044;
    if (l.tabloid) left = 5544;
    if (v.opt131 && !v.opt142 && !l.labellist) left += 288;
    left += start * 1440;
    const double right = left + width * 1440;
    withpen(25, [&](platform::Printer& s) {
        s.setBrushStyle(platform::brushTransparent);
        s.DrawEllipse(left, top, right, bottom);
    });
}

// Each triangle is 180 twips wide and high, with its base one row below the given row. The second
// starts at 157.5, overlapping the first by 67.5. A count below 2 still draws one, and above 2 no
// more than two.
void dltriangles(int32_t row, int16_t count) {
    const double base = row * rowtwips + 180;
    withpen(30, [&](platform::Printer& s) {
        auto triangle = [&](double x) {
            s.DrawLine(x, base, x + 180, base);
            s.DrawLine(x + 180, base, x + 90, base - 180);
            s.DrawLine(x + 90, base - 180, x, base);
        };
        triangle(45);
        if (count >= 2) triangle(157.5);
    });
}

void dlendpage() {
    app::PrintingState& p = app::state().printing;
    p.dlrowcount = 0;
    // A page that was never started is not ended, so a second call in a row neither counts a page
    // nor feeds a blank one.
    if (!p.dlpagestarted) return;
    // Must come before NewPage(), or the number would land on the next page.
    printpagenumber();
    printsurface().NewPage();
    p.dlpagestarted = 0;
}

void printpagenumber() {
    const Layout l = layout();
    app::PrintingState& p = app::state().printing;
    if (l.cutsheet || l.tabloid || l.legal) return;
    // The bent-first list and the titled kinds are counted here although the next line prints no
    // number for them; the sheet layouts are not counted at all.
    ++p.dlpagenumber;
    if (p.dlbentfirst || l.bendingdetails || l.labellist || l.varystraight) return;
    // With page numbers suppressed a blank to fill in is printed, while the count still goes up.
    std::string text = p.detnopagenumbers ? "Page ____" : "Page " + std::to_string(p.dlpagenumber);
    int16_t right = -1;
    dlprintxy(text, p.dlrightcolumn - p.dlleftoffset, 4.2, right);
}

}  // namespace printing
