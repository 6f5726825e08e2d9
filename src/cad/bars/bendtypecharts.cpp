/*
 * Lays out a grid of bend-type drawings on the CAD sheet, row by row downwards from a picked
 * upper-left point. bendtypechartblocks drives the work: it settles the order of the entries,
 * takes the point and the number of cells per row, then inserts a block for an entry or, where
 * that fails, draws a box with its name. Lists count from 1 here, so element 0 is a filler. Sizes
 * are those of a chart at scale 48 and are multiplied by s, the chart scale over 48.
 */
#include "cad/bars/bendtypecharts.h"

#include <cmath>

#include "app/language/numbers.h"
#include "app/language/sorting.h"
#include "app/language/text.h"
#include "app/startup/files.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "cad/connection/cadcommands.h"
#include "cad/connection/cadconnection.h"
#include "cad/entities/cadlines.h"
#include "cad/entities/cadtexts.h"
#include "cad/entities/entityproperties.h"
#include "cad/picks/pointpicks.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

constexpr const char* title = "Bent bar blocks insert";
constexpr double drawingwidth = 64.844, drawingheight = 36.5;
// Rows step by 24.3 while a cell is 24 high, which leaves 0.3 free between rows; columns step by
// the full 54 and touch.
constexpr double cellwidth = 54, cellheight = 24, rowpitch = 24.3;
// The size a drawing takes in its cell at s = 1. The height is 0.016 more than the cell's, which
// the 0.3 between rows absorbs.
constexpr double blockwidth = 53.609, blockheight = 24.016;

// A plain range test, so the result does not depend on the locale and a negative char is no
// problem, as it would be for std::isdigit.
bool isdigit(char c) { return c >= '0' && c <= '9'; }

// The last width characters, or the text padded on the left with pad.
std::string rightaligned(const std::string& text, std::size_t width, char pad) {
    // A longer text loses its front: "ABCD" at width 3 gives "BCD".
    if (text.size() >= width) return text.substr(text.size() - width);
    return std::string(width - text.size(), pad) + text;
}

// The name without a file extension.
std::string withoutextension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// True for the types that take two cells. The name has to match whole, so bendtypechartblocks asks
// before it puts ".BMP" on the entry.
bool widetype(const std::string& entry) {
    const std::string name = app::replacetext(app::uppercase(entry), app::uppercase(drawingextension), "");
    return name == "3A" || name == "S4A";
}

// Sorts positions by key and then gathers the entries by position, so their spelling is untouched.
// "10", "3A" and "TR1" have the keys "   010", "   003" and " TR001", which puts 3A first. The
// list must hold at least its filler, or n would wrap around.
void sortentries(std::vector<std::string>& types) {
    const std::size_t n = types.size() - 1;
    std::vector<std::string> keys(types.size());
    std::vector<int32_t> positions(types.size());
    for (std::size_t i = 1; i <= n; ++i) {
        keys[i] = bendtypechartkey(types[i]);
        positions[i] = static_cast<int32_t>(i);
    }
    app::sortstrings(keys, positions, true);
    std::vector<std::string> sorted(types.size());
    for (std::size_t i = 1; i <= n; ++i) sorted[i] = types[static_cast<std::size_t>(positions[i])];
    types = std::move(sorted);
}

int32_t chartdrawingcount() {
    std::vector<std::string> names;
    app::listfiles(bendtypechartfolder() + "*" + drawingextension, names);
    int32_t count = 0;
    for (std::size_t i = 1; i < names.size(); ++i)
        if (!names[i].empty()) ++count;
    return count;
}

// The label height: IntelliCAD's active text style height (or its last
// used height), else the drawing's text height.
double labelheight() {
    // A height of 0 stands for "not read", be it another CAD program or a failed call, and leads
    // to the fallback. That too gives 0 when the list has no item 1.
    double height = 0;
    if (app::state().cad.intellicad) platform::skipfailure([&] { height = activetextheight(); });
    if (height == 0) {
        const auto& items = app::state().cad.calloutitems;
        height = items.size() > 1 ? app::val(items[1]) : 0;
    }
    return height;
}

// Box, label and layer are guarded apart, so a failed box does not cost the cell its name. The
// label starts a tenth of the width in and four fifths of the height up.
void drawplaceholder(const Chartcell& cell, const std::string& name, double s, double textheight) {
    bool status = false;
    platform::skipfailure([&] {
        cadaddbox(cell.x, cell.y + cell.height, cell.x + cell.width, cell.y, status, 0, 0, kindrebar);
    });
    Entity text;
    platform::skipfailure([&] { cadaddtext(cell.x + 5.4 * s, cell.y + 19.2 * s, name, textheight / 5, text); });
    if (text) platform::skipfailure([&] { setentitylayer(text, kindrebar); });
}

}  // namespace

std::string bendtypechartkey(const std::string& entry) {
    std::string text = withoutextension(app::uppercase(app::trimnulls(entry)));
    // One letter after a digit is dropped, so variants of a number share a key: "S4A" becomes "S4"
    // and then "  S004", just as "S4" does.
    if (text.size() >= 2 && isdigit(text[text.size() - 2]) && !isdigit(text.back())) text.pop_back();
    std::string digits;
    for (char c : text)
        if (isdigit(c)) digits += c;
    std::string suffix;
    if (text.empty() || !isdigit(text[0])) suffix = digits.empty() ? text : app::replacetext(text, digits, "");
    std::string number = digits;
    // For an empty or all-zero number the search gives npos, which erases the whole text; the
    // padding then makes it "000".
    number.erase(0, number.find_first_not_of('0'));
    return rightaligned(suffix, 3, ' ') + rightaligned(number, 3, '0');
}

std::string bendtypechartfolder() { return app::state().settings.miscfolder + "bendsblx\\"; }

// Row and column count from 1. At s = 1, row 1 has its lower edge at y0 - 24 and its top at y0,
// and row 2 has its top at y0 - 24.3.
Chartcell bendtypechartcell(double x0, double y0, double s, int32_t row, int32_t column) {
    return {x0 + cellwidth * s * (column - 1), y0 - s * (rowpitch * row - 0.3), cellwidth * s, cellheight * s};
}

// At s = 1 the factors are about 0.827 across and 0.658 up, so a drawing is flattened, not scaled
// evenly.
double bendtypechartxscale(double s) { return s * blockwidth / drawingwidth; }
double bendtypechartyscale(double s) { return s * blockheight / drawingheight; }

void bendtypechartblocks(std::vector<std::string>& types, double scale, bool alltypes) {
    // Size 1 is the filler alone. With at least one type, the proposal below cannot be 0 and
    // divide by zero.
    if (types.size() < 2) return;
    const int32_t n = static_cast<int32_t>(types.size()) - 1;

    bool sort = alltypes;
    if (!alltypes)
        sort = platform::msgbox("The bend types will be in the same order as the detailing list,\r\n\r\n"
                                "or sorted in numeric order\r\n\r\n"
                                "Do you want to sort the bend types Y/N: ",
                                platform::vbYesNo + platform::vbDefaultButton2, title) == platform::vbYes;
    // This comes before the pick, so the caller's list stays sorted even when the pick is
    // cancelled.
    if (sort) sortentries(types);

    double x0 = 0, y0 = 0;
    bool picked = false;
    pickpoint(x0, y0, picked, "Pick Upper Left Point of Bend Types Chart");
    if (!picked) return;

    // OK goes on regardless, with boxes for the missing drawings; Cancel is the default button.
    if (chartdrawingcount() < 10) {
        app::soundalert();
        const std::string prompt = "The bend type blocks needed for this operation were not found\r\n\r\n"
                                   "The bend type block drawings belong in the folder " +
                                   bendtypechartfolder() +
                                   "\r\n\r\n"
                                   "A new installation of the program lays them down there.\r\n\r\n"
                                   "Copy the folder bendsblx from another installation of the program to restore "
                                   "them.\r\n\r\n"
                                   "It is suggested you Cancel this operation";
        if (platform::msgbox(prompt, platform::vbOKCancel + platform::vbDefaultButton2,
                             std::string("Error: ") + title) != platform::vbOK)
            return;
    }

    // The proposal is a nearly square grid: 20 types give 4 per row and 5 rows. The second cell of
    // a wide type is not counted.
    const int32_t proposal = static_cast<int32_t>(std::floor(std::sqrt(static_cast<double>(n))));
    const int32_t rows = (n + proposal - 1) / proposal;
    app::soundfinished();
    const std::string answer = platform::inputbox(
        "There are a total of" + app::strnumber(n) + " bend types.\r\n\r\n\r\n" + "There will be" +
            app::strnumber(rows) + " rows with" + app::strnumber(proposal) + " Bend Types per Row\r\n\r\n" +
            "If you want, you can change this layout below.\r\n\r\n\r\n" + "How Many Bend Types per Row do you want?",
        "How Many bend types per Row?", app::strnumber(proposal));
    const double wanted = app::val(app::trimnulls(answer));
    // Written as a negation so that a NaN is refused as well. The lower bound keeps perrow at 1 or
    // more for the divisions below.
    if (!(wanted >= 1 && wanted <= n)) {
        app::soundalert();
        return;
    }
    const int32_t perrow = static_cast<int32_t>(app::roundhalfeven(wanted));

    const double s = scale / 48;
    const double textheight = labelheight();
    const std::string folder = bendtypechartfolder();
    int32_t k = 0;
    for (int32_t i = 1; i <= n; ++i) {
        std::string& entry = types[static_cast<std::size_t>(i)];
        const bool wide = widetype(entry);
        // "3A" and "3A.WMF" both end up as "3A.BMP" in the caller's list; the file looked for has
        // the drawing extension in its place.
        entry = app::replacetext(app::replacetext(app::uppercase(entry), ".WMF", ".BMP"), ".BMP.BMP", ".BMP");
        if (entry.find('.') == std::string::npos) entry += ".BMP";
        const std::string file =
            folder + app::trimnulls(app::replacetext(entry, ".BMP", app::uppercase(drawingextension)));

        // k counts cells, not entries, because a wide type uses up two.
        ++k;
        int32_t row = (k - 1) / perrow + 1;
        int32_t column = k - (row - 1) * perrow;
        // A wide type does not start in the last column: with 4 per row, cell 4 stays empty and
        // the type moves to cell 5, row 2 column 1. With 1 per row no cell has a neighbour, so it
        // stays where it is.
        if (wide && column == perrow && perrow > 1) {
            ++k;
            row = (k - 1) / perrow + 1;
            column = k - (row - 1) * perrow;
        }
        const Chartcell cell = bendtypechartcell(x0, y0, s, row, column);

        bool inserted = false;
        if (app::fileexists(file)) {
            // An unreadable drawing is as good as a missing one.
            inserted = platform::skipfailure([&] {
                Entity block = caddoc()->modelspace().InsertBlock({cell.x, cell.y, 0}, file, bendtypechartxscale(s),
                                                                  bendtypechartyscale(s), 1, 0);
                // Guarded by itself, so a block that is in place but cannot change its layer does
                // not get a placeholder drawn over it.
                platform::skipfailure([&] { setentitylayer(block, kindrebar); });
            });
        }
        if (!inserted) drawplaceholder(cell, app::replacetext(entry, ".BMP", ""), s, textheight);
        // Skips the right-hand neighbour that the wide type covers.
        if (wide && column != perrow) ++k;
    }
    cadregen();
}

}  // namespace cad
