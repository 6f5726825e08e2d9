// The page headers of the detailing sheets: the cut sheet and shipping
// list (company line and title in large type, logos, material usage, the
// standing steel notes on the first sheet).
#include <string>

#include "app/state.h"
#include "app/text.h"
#include "platform/error.h"
#include "platform/forms.h"
#include "platform/printer.h"
#include "printing/barlistpage.h"
#include "printing/detailinglist.h"
#include "printing/detailinglistprint.h"
#include "printing/fvsp.h"
#include "printing/printprimitives.h"

namespace printing {

namespace {

// The 16 classic colour numbers of the title colour setting.
constexpr platform::Color colournumbers[16] = {
    platform::rgb(0, 0, 0),       platform::rgb(0, 0, 128),     platform::rgb(0, 128, 0),
    platform::rgb(0, 128, 128),   platform::rgb(128, 0, 0),     platform::rgb(128, 0, 128),
    platform::rgb(128, 128, 0),   platform::rgb(192, 192, 192), platform::rgb(128, 128, 128),
    platform::rgb(0, 0, 255),     platform::rgb(0, 255, 0),     platform::rgb(0, 255, 255),
    platform::rgb(255, 0, 0),     platform::rgb(255, 0, 255),   platform::rgb(255, 255, 0),
    platform::rgb(255, 255, 255),
};

// A number outside 0 to 15 prints black rather than failing the header.
int32_t colournumber(int32_t number) {
    return number >= 0 && number < 16 ? static_cast<int32_t>(colournumbers[number]) : 0;
}

// Italics survive the font name change of printtextcentered, so they are
// set before it.
void titlefont(float size) {
    platform::Printer& s = printsurface();
    platform::skipfailure([&] { s.setFontName("Roman-8"); });
    platform::skipfailure([&] { s.setFontSize(size); });
    platform::skipfailure([&] { s.setFontItalic(true); });
}

// The picture file (a "*" standing for the company) drawn in the box of
// twips; a missing or unreadable file leaves the place empty.
void drawlogo(const std::string& name, double left, double top, double width, double height) {
    std::string data;
    if (!picturefiledata(name, data) || data.empty()) return;
    platform::skipfailure([&] { printsurface().DrawPictureData(data, left, top, left + width, top + height); });
}

}  // namespace

void Detailinglistprintout::printcutsheetheader() {
    const app::State& st = app::state();
    const app::SettingsState& v = st.settings;
    logocolumn = 0;
    headercolumn = 45;
    headerwidth = 105;
    const int32_t colour = colournumber(v.opt050);
    const double centre = headerwidth / 2;

    titlefont(22);
    printtextcentered(headerlines.size() > 1 ? headerlines[1] : std::string(), centre, 1, 22, colour);
    titlefont(22);
    const std::string title = app::trimnulls(v.opt008);
    printtextcentered(title.empty() ? "REBAR CUT SHEET & SHIPPING LIST" : title, centre, 3.5, 22, colour);

    drawlogo(v.opt194, logocolumn * 144.0, 144, v.opt195 * 0.67 * 1440, v.opt196 * 0.67 * 1440);
    if (v.opt154)
        printtextcentered(st.core.currentrelease.Materialusage.text() + "  " + sactext, centre, 6.2, 14, 0);
    drawlogo(v.opt169, logocolumn * 144.0, 0, v.opt170 * 1440, v.opt171 * 1440);
    printsymbolset();

    if (sheetnumber != 0 || v.opt300 != 1) return;
    static const std::pair<double, const char*> notes[] = {
        {0, "Reinforcing Steel:"},
        {1.4, "To be ASTM 615 Grade 60"},
        {2.8, "#3 and Smaller to be Grade 40"},
        {4.2, "All steel to be Imported unless Noted"},
    };
    int16_t left = 0;
    for (const auto& [row, note] : notes) {
        std::string text = note;
        dlprintxy(text, headerwidth - 25, row, left);
    }
}

}  // namespace printing
