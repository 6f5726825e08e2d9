/*
 * Places the detailing list's texts and bend pictures on the print surface, turning columns and
 * rows into twips. Texts that need the page offsets go through dlprintxyfit, which sets the font,
 * fits the size, works out the position and then prints, in that order, because each width it
 * measures depends on the font already set. Texts holding a diameter mark are drawn piece by piece
 * instead of in one call. Bend pictures are built from a copy of the bar line, and each step of
 * that work may fail without stopping the printout.
 */
#include "printing/detailinglist/detailinglistprint.h"

#include <cmath>
#include <string_view>

#include "app/units/coatings.h"
#include "app/units/materiallookups.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/dimensions/dimletters.h"
#include "datafiles/records/records.h"
#include "geometry/barlineshapefields.h"
#include "platform/files/error.h"
#include "platform/printing/printer.h"
#include "printing/pictures/bendpictureprint.h"
#include "printing/core/fvsp.h"
#include "printing/core/printfont.h"

namespace printing {

namespace {

constexpr double columntwips = 1440.0 / 10;
constexpr double rowtwips = 1440.0 / 8;

// Where "DIA." starts in the text, ignoring case; npos when nowhere.
std::size_t finddia(std::string_view text) {
    // Written as i + 4 against the size, so a text under four characters skips the loop instead of
    // wrapping the unsigned size.
    for (std::size_t i = 0; i + 4 <= text.size(); ++i)
        if (app::uppercase(std::string(text.substr(i, 4))) == "DIA.") return i;
    return std::string_view::npos;
}

// Each "DIA." as an "O" struck through by a "/", one column wide; the rest
// of the text (with the blank the search appended) after it.
void printwithdiasign(platform::Printer& s, const std::string& text) {
    std::string working = text + " ";
    double running = s.CurrentX();
    for (std::size_t at = finddia(working); at != std::string::npos; at = finddia(working)) {
        if (at > 0) {
            const std::string before = working.substr(0, at);
            s.setCurrentX(running);
            s.Text(before);
            running += s.TextWidth(before);
        }
        s.Text("O");
        // The slash starts a third of the way into the O, so the two overlap. The position then
        // moves on by a fixed 144 twips, whatever the width of the O in this font.
        s.setCurrentX(running + s.TextWidth("O") / 3);
        s.Text("/");
        running += columntwips;
        working = working.substr(at + 4);
    }
    s.setCurrentX(running);
    s.Text(working);
}

}  // namespace

bool detailingbarlistfont() {
    const app::State& st = app::state();
    const app::PrintingState& p = st.printing;
    const app::SettingsState& v = st.settings;
    return v.det11x17 || v.det85x14 || v.detlandscape || v.detcutsheet || p.detbendingdetails ||
           p.detlabellist || p.detvarystraight;
}

void dlprintxy(std::string& text, double column, double row, int16_t& rightalign) {
    dlprintxyfit(text, column, row, rightalign, 0);
}

void dlprintxyfit(std::string& text, double column, double row, int16_t& rightalign, double maxwidth) {
    const app::State& st = app::state();
    const app::PrintingState& p = st.printing;
    const app::SettingsState& v = st.settings;
    platform::Printer& s = printsurface();

    // The offsets are counted in columns, so they are added before the change to twips: column 5
    // with an indent of 21 and no left offset lands at 26 x 144 = 3744 twips.
    column = column + p.dllabelindent + p.dlleftoffset;
    if (detailingbarlistfont()) {
        s.setFontName(v.barlistfontname);
        s.setFontSize(static_cast<float>(v.barlistfontsize));
    } else {
        if (!app::isblank(v.detfontname)) s.setFontName(v.detfontname);
        s.setFontSize(v.detfontsize <= 0 ? 7.2f : static_cast<float>(v.detfontsize));
    }
    // Switched on before any width is measured, since bold changes the width that fitting and
    // right alignment work with.
    if (p.dlbentfirst) s.setFontBold(true);

    if (maxwidth > 0 && s.TextWidth(text) / columntwips > maxwidth) {
        // Climbs until the text is first too wide, then steps back a quarter point: fitting at
        // 8.25 but not at 8.5 leaves 8.25. A text too wide even at 5 gets 4.75.
        for (double size = 5; size <= 14; size += 0.25) {
            s.setFontSize(size);
            if (s.TextWidth(text) / columntwips > maxwidth) {
                s.setFontSize(size - 0.25);
                break;
            }
        }
    }

    const double y = row * rowtwips;
    double x = column * columntwips;
    if (rightalign != 0) x -= s.TextWidth(text);
    s.setCurrentY(y);
    s.setCurrentX(x);

    if (v.colourprint) s.setTextColor(static_cast<uint32_t>(app::colorfromname(st.core.currentjob.jobcolor.text())));
    bool bold = false, italic = false;
    if (p.dlmarkedline) {
        // The state is saved because the emphasis belongs to this one text; the lines after the
        // printing put it back.
        bold = s.FontBold();
        italic = s.FontItalic();
        s.setFontBold(true);
        s.setFontItalic(true);
    }
    if (v.opt055 && finddia(app::uppercase(text + " ")) != std::string::npos)
        printwithdiasign(s, text);
    else
        s.Text(text);
    // Back to black, so that later texts on this surface do not take over the job's colour.
    if (v.colourprint) s.setTextColor(0);
    if (p.dlmarkedline) {
        s.setFontBold(bold);
        s.setFontItalic(italic);
    }
}

void printxybold(std::string& text, double column, double row, int16_t& rightalign, int16_t bold,
                 int16_t underline) {
    platform::Printer& s = printsurface();
    const double y = row * rowtwips;
    double x = column * columntwips;
    if (rightalign != 0) x -= s.TextWidth(text);
    s.setCurrentY(y);
    s.setCurrentX(x);
    s.setFontBold(bold != 0);
    s.setFontUnderline(underline != 0);
    s.Text(text);
}

void printxy144(const std::string& text, double column, double vertical) {
    platform::Printer& s = printsurface();
    s.setCurrentX(column * 144);
    s.setCurrentY(vertical * 144);
    s.Text(text);
}

void printlinebendpicture(datafiles::Barline& line, double column, double vertical, int16_t bendpictures) {
    using platform::skipfailure;
    datafiles::Barline copy = line;
    std::string type = line.typ.text();
    if (!app::isrebarsize(line.szgr.text())) return;
    if (type.empty()) type = "STR";
    if (!bending::bendtypeindex(type) && type != "STR") return;

    // The picture stands for the shape alone, so it is drawn for one piece of size 4 whatever the
    // line holds. The changes go to the copy and the caller's record stays as it is.
    copy.qty = 1;
    copy.szgr = "4";
    copy.typ = type;
    bending::Dimvalues lengths{};
    geometry::Shapefields fields;
    std::string typetext;
    geometry::Picturelabels labels, unused;
    // Each step is guarded by itself: when this one fails, the next still runs with the zeroed
    // lengths, and the closing font call is reached even when the drawing fails.
    skipfailure([&] { bending::dimstoarray(copy, lengths, true); });
    skipfailure([&] {
        geometry::barlinetoshapefields(app::state().core.lengthimperial, 1, "", lengths, copy, fields, typetext,
                                       labels, unused);
    });
    skipfailure([] { saverestoreprintfont(true); });
    const double scale = app::state().printing.detbendpictures ? 0.8 : 0.22;
    skipfailure([&] {
        printbendpicture(labels, static_cast<int32_t>(app::roundhalfeven(column * 144)),
                         static_cast<int32_t>(app::roundhalfeven(vertical * 144)), scale, bendpictures);
    });
    skipfailure([] { saverestoreprintfont(false); });
}

}  // namespace printing
