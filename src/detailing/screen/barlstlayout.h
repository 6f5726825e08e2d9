#pragma once
// The detailing screen's designed layout and the arithmetic of its two
// layouts.
//
// The designed layout places every control in twips on a client area of
// 11595 by 8610; controls right of that width show only once the main
// layout is enlarged or widened. The main layout scales the designed
// screen to the display once a run (enlarged by a fifth when the design is
// narrow for the display, taller by the rows beyond 25, placed at the
// display's bottom right); the popup layout is a strip across the top of
// the display holding only the grid and a few rows. The arithmetic is kept
// apart from the screen, as pure functions of the sizes, so it can be
// checked on its own.
#include <span>
#include <string>
#include <string_view>

namespace detailing {

struct DesignedControl {
    const char* name;
    const char* caption;  // "" where the control shows none
    int left, top, width, height;
};

constexpr int designedclientwidth = 11595;
constexpr int designedclientheight = 8610;

// Every control of the designed layout, in the table's order. The comment
// boxes appear once, as txtComment (the first box).
std::span<const DesignedControl> designedlayout();
// The entry of a control; nullptr when the table has none.
const DesignedControl* designedcontrol(std::string_view name);

// The ten buttons of the top row that are hidden and shown together.
std::span<const char* const> topbuttons();

struct MainLayoutInput {
    double screenwidth = 0, screenheight = 0;  // the screen as designed (outer size)
    double gridtop = 0, gridwidth = 0, gridheight = 0;
    double scrollbarleft = 0;
    double displaywidth = 0, displayheight = 0;
    int mainpagesize = 25;
    bool screenwiden = false;
    double screenwidenmargin = 0;  // inches, never above 0
};

struct MainLayout {
    double screenwidth = 0, screenheight = 0, screenleft = 0, screentop = 0;
    double gridtop = 0, gridwidth = 0, gridheight = 0;
    double scrollbarleft = 0;
    double screenwidthratio = 0;
    bool screenenlarged = false;
    // Height added for the rows beyond 25; the controls below the grid
    // move down by it (movecontrols).
    double extrarowsheight = 0;
    bool movecontrols = false;
};

// The main layout of a designed screen on a display.
MainLayout computemainlayout(const MainLayoutInput& in);

// The top of a control once the main layout has made room for extra rows:
// moved down by extrarowsheight when it lies below the grid as designed
// (gridtop + gridheightbefore), except the comment boxes.
double movedtop(std::string_view name, double top, double gridtop, double gridheightbefore,
                double extrarowsheight);

// A grid row of the popup layout: 1440 x 4.94 / 25 twips.
constexpr double popuprowheight = 1440.0 * 4.94 / 25.0;
// Screen and grid heights of the popup layout for a number of rows.
double popupscreenheight(double gridtop, int pagesize);
double popupgridheight(double gridtop, int pagesize);

}  // namespace detailing
