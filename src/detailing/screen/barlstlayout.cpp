/*
 * Holds the designed position of every control and works out the sizes of the main and popup
 * layouts as plain arithmetic, touching no control itself. computemainlayout takes the designed
 * sizes and the display and returns new ones; its extrarowsheight then feeds movedtop, which gives
 * the new top of one control at a time. movedtop needs the grid height from before the extra rows
 * were added. The tables are constant and nothing else is kept between calls.
 */
#include "detailing/screen/barlstlayout.h"

#include <algorithm>
#include <array>

#include "app/language/text.h"

namespace detailing {

namespace {

// Each entry is name, caption, left, top, width, height, in twips. The size 40 has to match the
// entries: a missing one would leave an entry with a null name, which designedcontrol cannot
// compare.
constexpr std::array<DesignedControl, 40> layout{{
    {"cmdNewrelease", "New Release", 85, 0, 1100, 195},
    {"cmdEntrytips", "Entry Tips", 1235, 0, 1100, 195},
    {"cmdAccessoriesonoroff", "Acc On/Off", 2385, 0, 1100, 195},
    {"cmdConvertIM", "Convert", 3535, 0, 1100, 195},
    {"cmdLenmode", "Length Mode", 4685, 0, 1100, 195},
    {"cmdMatlistonoff", "Mat List ON", 5835, 0, 1100, 195},
    {"cmdSetup", "Setup Menu", 6985, 0, 1100, 195},
    {"cmdInsertbendtypes", "Insert Bends", 8135, 0, 1100, 195},
    {"cmdAutocadcall", "CAD Callout", 9285, 0, 1100, 195},
    {"cmdCadsetfocus", "CAD Screen", 10435, 0, 1100, 195},
    {"zgrid", "", 75, 210, 13500, 7455},
    {"vsbCurrenttopindex", "", 13650, 480, 300, 7150},
    {"lstFunctioncodes", "", 6293, 720, 6135, 6300},
    {"lstMats", "", 1680, 840, 1215, 450},
    {"cmdRecutalllines", "Apply Recut Rule to EVERY Line", 10440, 960, 1335, 855},
    {"cmdRecutallbutRorIlines", "Apply Recut Rule Except for R and I lines", 10440, 2400, 1335, 855},
    {"zgridfcn", "", 960, 1080, 1095, 735},
    {"Zgriddims", "", 8280, 1875, 1035, 405},
    {"ComboTextht", "", 7920, 4080, 1215, 3180},
    {"txtComment", "", 2280, 1560, 1215, 495},
    {"imgBendpic", "", 5055, 7690, 2025, 810},
    {"FieldPrompt", "Field Prompt", 75, 7755, 7950, 285},
    {"cmdScadpreferenceline12onoff", "Req", 8035, 7755, 495, 285},
    {"cmdCopycallouts", "Copy", 8640, 7755, 495, 285},
    {"cmdStretchedit", "-Stretch-", 9285, 7755, 730, 285},
    {"cmdTotalweight", "Total Wt", 10125, 7755, 730, 285},
    {"cmdMiscmenu", "Menu", 10965, 7755, 730, 285},
    {"cmdCadscr", "CAD Scr", 11760, 7755, 730, 285},
    {"cmd3Donoff", "3D ON", 13350, 7755, 730, 285},
    {"txtJobRelInfo", "Release Info", 75, 8120, 7200, 285},
    {"cmdzBendingdetails", "Bent", 7335, 8160, 495, 285},
    {"cmdTextht", "TxHt", 8035, 8160, 495, 285},
    {"cmTotwtrefresh", "Wt", 8655, 8160, 495, 285},
    {"txtWtrunningtotal", "Weight", 9165, 8160, 840, 285},
    {"cmdZorva97", "Zorva97", 10125, 8160, 730, 285},
    {"cmdSavefile", "Save ", 10965, 8160, 730, 285},
    {"txtWhichline", "total lines", 11760, 8160, 730, 285},
    {"cmdTakeoff", "TakeOff", 12555, 8160, 730, 285},
    {"cmdLibrary", "Library", 14350, 8160, 730, 285},
    {"lblVersion", "", 75, 8420, 1215, 180},
}};

// These names have to match the layout table letter for letter to be found there; their order is
// not the order on the screen.
constexpr std::array<const char*, 10> top10{
    "cmdEntrytips", "cmdAccessoriesonoroff", "cmdAutocadcall", "cmdLenmode",     "cmdMatlistonoff",
    "cmdNewrelease", "cmdSetup",             "cmdConvertIM",   "cmdCadsetfocus", "cmdInsertbendtypes",
};

}  // namespace

std::span<const DesignedControl> designedlayout() { return layout; }

// A case-sensitive search from the front. The pointer leads into the constant table, so it stays
// valid for the whole run.
const DesignedControl* designedcontrol(std::string_view name) {
    for (const auto& c : layout)
        if (name == c.name) return &c;
    return nullptr;
}

std::span<const char* const> topbuttons() { return top10; }

MainLayout computemainlayout(const MainLayoutInput& in) {
    MainLayout out;
    out.screenwidth = in.screenwidth;
    out.screenheight = in.screenheight;
    out.gridtop = in.gridtop;
    out.gridwidth = in.gridwidth;
    out.gridheight = in.gridheight;
    out.scrollbarleft = in.scrollbarleft;
    // A display width of zero or less gives ratio 0, which avoids the division and falls through
    // to the enlarged layout.
    out.screenwidthratio = in.displaywidth > 0 ? in.screenwidth / in.displaywidth : 0;
    if (out.screenwidthratio >= 0.9) {
        // A design about as wide as the display takes all of it.
        out.screenwidth = in.displaywidth;
        out.screenheight = in.displayheight;
        // The position stays 0, 0 and the grid keeps its designed size, with screenenlarged and
        // movecontrols both false. A width of 11595 on a display of 12000 gives 0.966 and ends
        // here.
        return out;
    }
    out.screenenlarged = true;
    out.screenwidth *= 1.21;
    if (in.mainpagesize > 25) {
        // For 38 rows and a grid of 7455: 7455 x 0.994 x 13 / 26 - 8 is about 3697 twips. Screen
        // and grid grow by the same amount; the one percent after it goes to the screen alone.
        out.extrarowsheight = in.gridheight * 0.994 * (in.mainpagesize - 25) / 26.0 - 8;
        out.screenheight += out.extrarowsheight;
        out.gridheight += out.extrarowsheight;
        out.screenheight *= 1.01;
        out.movecontrols = true;
    } else if (in.mainpagesize == 25) {
        out.screenheight *= 1.01;
    }
    if (in.screenwiden) {
        // The gap may be negative and then narrows the screen. On a display of 20000, a design of
        // 17000 is enlarged to 20570; with margin 0 the gap is -570 - 180 = -750, leaving 19820. A
        // margin below 0 keeps more of the display free.
        const double gap = (in.displaywidth - out.screenwidth) - (0.125 - in.screenwidenmargin) * 1440;
        out.screenwidth += gap;
        out.gridwidth += gap;
        out.scrollbarleft += gap;
    }
    // Half a percent of the screen's own size stays free at the right and the bottom.
    out.screenleft = in.displaywidth - out.screenwidth * 1.005;
    out.screentop = in.displayheight - out.screenheight * 1.005;
    return out;
}

double movedtop(std::string_view name, double top, double gridtop, double gridheightbefore,
                double extrarowsheight) {
    // The boxes of a control array share the array's name: "txtComment(3)".
    std::string base(name.substr(0, name.find('(')));
    if (app::sametext(app::trimnulls(base), "txtComment")) return top;
    // With the grid at 210 and 7455 high the limit is 7665: a control at 7755 moves, one at 480
    // stays.
    return top > gridtop + gridheightbefore ? top + extrarowsheight : top;
}

// Always 432 twips more than popupgridheight. With the grid at 210 and 5 rows, the grid figure is
// 210 + 21 + 6 x 284.544, about 1938, and the screen about 2370.
double popupscreenheight(double gridtop, int pagesize) {
    return gridtop + 432 + 21 + (pagesize + 1) * popuprowheight;
}

double popupgridheight(double gridtop, int pagesize) { return gridtop + 21 + (pagesize + 1) * popuprowheight; }

}  // namespace detailing
