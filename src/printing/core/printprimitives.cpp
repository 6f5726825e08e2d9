/*
 * Sets fonts, paper, copies and collation on the print surface and places single texts there,
 * turning positions into twips. The surface itself carries the font from call to call, so a font
 * function changes what later TextWidth and Text calls work with, and a text must be measured
 * after its font is set. The font and paper setters wrap their steps singly in skipfailure, so one
 * refusal does not stop the next step; printboldxy, printsetup and selectprinter call the surface
 * directly and let an error reach their caller.
 */
#include "printing/core/printprimitives.h"

#include <cmath>

#include "app/language/conversions.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "datafiles/records/records.h"
#include "platform/files/error.h"
#include "platform/forms/forms.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"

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

using platform::skipfailure;

// A paper step that fails is skipped after a short wait.
template <class Step>
void paperstep(Step&& step) {
    if (!skipfailure(step)) app::waitseconds(0.001f);
}

// Paper with its fallback: the code, or user-defined paper of its size
// when the printer does not take it.
void setpaperwithfallback(int16_t code, double width, double height) {
    platform::Printer& s = printsurface();
    paperstep([&] { s.setPaperSize(code); });
    // Starts at 0 so that a failed read-back counts as a refusal and leads to the user-defined
    // paper.
    int16_t taken = 0;
    paperstep([&] { taken = s.PaperSize(); });
    // paperstep swallows a refusal, so only the code read back tells whether the printer took the
    // paper.
    if (taken == code) return;
    paperstep([&] { s.setPaperSize(platform::paperUser); });
    paperstep([&] { s.setPaperWidth(width); });
    paperstep([&] { s.setPaperHeight(height); });
}

// Whole twips below a position, not letting 287.9999 fall to 287.
double floortwips(double twips) { return std::floor(twips + 1e-9); }

}  // namespace

int32_t colournumber(int32_t number) {
    // The range test has to come before the lookup, or a number outside the table would index past
    // it. Number 12 gives rgb(255, 0, 0), which is 255 because red is the lowest byte.
    return number >= 0 && number < 16 ? static_cast<int32_t>(colournumbers[number]) : 0;
}

void titlefont(float size) {
    platform::Printer& s = printsurface();
    platform::skipfailure([&] { s.setFontName("Roman-8"); });
    platform::skipfailure([&] { s.setFontSize(size); });
    platform::skipfailure([&] { s.setFontItalic(true); });
}

// Italic is left as it is, so italics set by titlefont or printsymbolset last through this reset.
void printfontcourier() {
    platform::Printer& s = printsurface();
    skipfailure([&] { s.setFontName("courier"); });
    skipfailure([&] { s.setFontSize(12); });
    skipfailure([&] { s.setFontBold(false); });
    skipfailure([&] { s.setTextColor(0); });
}

void printfont(float size, int32_t color) {
    platform::Printer& s = printsurface();
    skipfailure([&] { s.setFontName("Arial"); });
    skipfailure([&] { s.setFontSize(size); });
    skipfailure([&] { s.setFontBold(true); });
    skipfailure([&] { s.setTextColor(static_cast<uint32_t>(color)); });
}

void printsymbolset() {
    platform::Printer& s = printsurface();
    skipfailure([&] { s.setFontName("roman-8"); });
    skipfailure([&] { s.setFontSize(app::state().settings.barlistfontsize); });
    skipfailure([&] { s.setFontBold(false); });
    skipfailure([&] { s.setFontItalic(true); });
    skipfailure([&] { s.setTextColor(0); });
}

void printlabelfont() {
    const app::SettingsState& settings = app::state().settings;
    platform::Printer& s = printsurface();
    const std::string name = app::trimnulls(settings.bendlabelfontname);
    // Tested after trimming, so a setting that is blank but not empty also falls back to courier.
    skipfailure([&] { s.setFontName(name.empty() ? "courier" : name); });
    skipfailure([&] { s.setFontSize(settings.bendlabelfontsize == 0 ? 12 : settings.bendlabelfontsize); });
    skipfailure([&] { s.setFontBold(settings.opt259); });
    skipfailure([&] { s.setTextColor(0); });
}

void printtextcentered(const std::string& text, double x, double y, float size, int32_t color) {
    printfont(size, color);
    platform::Printer& s = printsurface();
    double width = 0;
    // Measured only now, in the font printfont has just set. If measuring fails, width stays 0 and
    // the text starts at x; otherwise x = 40 with a width of 1000 twips starts at 5760 - 500 =
    // 5260.
    skipfailure([&] { width = s.TextWidth(text); });
    skipfailure([&] { s.setCurrentX(x * 144 - width / 2); });
    skipfailure([&] { s.setCurrentY(y * 144); });
    skipfailure([&] { s.Text(text); });
    printfontcourier();
}

void printtextatfont(const std::string& text, double x, double y, float size, int32_t color) {
    printfont(size, color);
    platform::Printer& s = printsurface();
    // 2.3 tenths make 331.2 twips and print at 331; printtextatsize would keep the 331.2.
    skipfailure([&] { s.setCurrentX(floortwips(x * 144)); });
    skipfailure([&] { s.setCurrentY(floortwips(y * 144)); });
    skipfailure([&] { s.Text(app::rtrimnulls(text)); });
    printfontcourier();
}

void printtextatsize(const std::string& text, double x, double y, float size, int32_t color) {
    printfont(size, color);
    platform::Printer& s = printsurface();
    skipfailure([&] { s.setCurrentX(x * 144); });
    skipfailure([&] { s.setCurrentY(y * 144); });
    skipfailure([&] { s.Text(text); });
}

// Works on the caller's own string: right alignment strips its leading blanks for good. Name, size
// and bold are set before the measuring, since the width depends on them, and stay set afterwards.
void printboldxy(std::string& text, double column, double row, bool rightalign, double size) {
    const app::SettingsState& settings = app::state().settings;
    platform::Printer& s = printsurface();
    if (!app::isblank(settings.detfontname)) s.setFontName(app::trimnulls(settings.detfontname));
    s.setFontSize(size);
    s.setFontBold(true);
    const double y = row * 240;
    double x = column * 144;
    if (rightalign) {
        text = app::ltrimnulls(text);
        // With column 50 and a width of 900 twips the text starts at 7200 - 900 = 6300.
        x -= s.TextWidth(text);
    }
    s.setCurrentY(y);
    s.setCurrentX(x);
    s.Text(text);
}

void printtextfixedpitch(const std::string& text, int32_t x0, int32_t& y, int16_t cells, float width) {
    if (app::isblank(text)) return;
    platform::Printer& s = printsurface();
    // 80 cells over 8 inches give 11520 / 81 = 142.2 twips a step. The cell count only sets the
    // spacing: a longer text is not cut and goes on past the width.
    const double step = static_cast<double>(width) * 1440.0 / (cells + 1.0);
    // Widths of the characters, with the "E" that stands beyond either end.
    auto charwidth = [&](char c) {
        double w = 0;
        skipfailure([&] { w = s.TextWidth(std::string(1, c)); });
        return w;
    };
    const double edge = charwidth('E');
    double previous = edge;
    double current = charwidth(text[0]);
    // previous, current and next slide along the text, so each character is measured once although
    // its width also serves its neighbours' positions.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const double next = i + 1 < text.size() ? charwidth(text[i + 1]) : edge;
        // A wide left neighbour pushes the character right, a wide right one pushes it left. With
        // x0 = 0, a step of 142.2 and widths 120, 100, 80, the first character starts at 142.2 -
        // 50 + 30 - 20 = 102.2.
        const double x = x0 + step * static_cast<double>(i + 1) - current / 2 + previous / 4 - next / 4;
        // Both coordinates are set anew for each character, so the grid does not depend on where
        // the last Text left the position.
        skipfailure([&] { s.setCurrentX(x); });
        skipfailure([&] { s.setCurrentY(y); });
        skipfailure([&] { s.Text(std::string(1, text[i])); });
        previous = current;
        current = next;
    }
}

void setletterpaper() {
    platform::Printer& s = printsurface();
    // Not read back, unlike legal and tabloid: after a refusal the surface keeps the paper it has.
    skipfailure([&] { s.setPaperSize(platform::paperLetter); });
}

// At 1440 twips an inch this is 8.5 by 14 inches; tabloid below is 11 by 17.
void setlegalpaper() { setpaperwithfallback(platform::paperLegal, 12240, 20160); }

void settabloidpaper() { setpaperwithfallback(platform::paperTabloid, 15840, 24480); }

void applydeviceoption() {
    const int16_t option = app::state().settings.opt020;
    if (option != 0) skipfailure([&] { printsurface().setDeviceOption(option); });
}

void printnewpage(int16_t pagenumber) {
    if (pagenumber > 0) skipfailure([&] { printsurface().NewPage(); });
}

void printsetup(int16_t copies) {
    if (copies < 2) return;
    platform::Printer& s = printsurface();
    // The copies are set first and then checked twice, by error status and by read-back, because a
    // printer that stays at one copy has nothing to collate.
    s.setCopies(copies);
    if (s.ErrorStatus() != 0) return;
    if (s.Copies() < 2) return;
    s.setCollate(app::state().settings.opt381 ? 0 : 1);
}

std::string selectprinter(const std::string& name) {
    const std::string wanted = app::uppercase(app::trimnulls(name));
    const platform::Printer& s = printsurface();
    const int count = s.PrinterCount();
    for (int i = 0; i < count; ++i) {
        const std::string candidate = s.PrinterNameAt(i);
        // The first match in the surface's order wins when several names compare equal.
        if (app::sametext(candidate, wanted)) return candidate;
    }
    return "";
}

double lineweighttofeet(const datafiles::Barline& line) {
    // 48 quarter inches make a foot, so 480 quarters come out as 10 feet.
    return app::weighttoquarters(line.lineweightlbs, line.szgr) / 48.0;
}

}  // namespace printing
