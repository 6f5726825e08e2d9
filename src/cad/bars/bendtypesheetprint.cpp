// Printing a bend-type sheet: one bend picture per cell of a grid, each
// labelled "Type " and its bend type. Stand-alone the list is sorted by
// family and printed on portrait pages of its own after a confirmation and
// the printer dialog; for a release printout the pictures follow the open
// document on further pages, laid out by its orientation and paper, with
// a title block and (on landscape letter paper) the customer block.
//
// A release picture that is missing is the type's shape as the program
// draws it, or an empty box for a type it draws no bar for. Release
// pictures are drawn as dots unless settings line 151 asks for
// them whole: the picture is loaded into the screen's picture box and its
// colour read every few twips (the box answers from its raster, so a
// sheet of line drawings is quick).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/sorting.h"
#include "app/language/text.h"
#include "app/state/state.h"
#include "bending/catalogue/bendpictures.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/weights/standardlengths.h"
#include "cad/bars/bendtypesheet.h"
#include "platform/files/error.h"
#include "platform/forms/hourglass.h"
#include "platform/forms/ui.h"
#include "platform/printing/documentname.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/core/printdocument.h"
#include "printing/core/printerdialog.h"
#include "printing/core/printprimitives.h"
#include "printing/core/printsetup.h"
#include "printing/detailinglist/detailinglistprint.h"
#include "printing/pictures/bendshapes.h"

namespace cad {

namespace {

using platform::skipfailure;

// Positions on the page are in twips, 1440 to the inch.
constexpr double inch = 1440;
constexpr double picturewidth = 3456, pictureheight = 1728;

struct Sheetlayout {
    int columns = 3;
    int perpage = 15;
    double top = 0.6;    // inches, row 1
    double shift = 0;    // inches
    double centre = 0;   // title block's centre column (tenths); 0: none
    bool letter = false; // landscape letter: notes and the customer block
};

Sheetlayout chooselayout(bool release, const Bendtypesheethandover& request) {
    Sheetlayout layout;
    if (!release) return layout;
    // Starts as portrait, so a printer that cannot tell its orientation gets the default layout.
    int16_t orientation = platform::orientPortrait;
    skipfailure([&] { orientation = printing::printsurface().Orientation(); });
    if (orientation != platform::orientLandscape) return layout;
    const double shift = app::state().settings.opt249;
    layout.top = 1.3;
    if (request.value1) {
        // Six columns reach 15.5 inches before the shift. With both flags on, 15 cells make two
        // full rows and half of a third.
        layout = {6, request.value2 ? 15 : 24, 1.3, shift, 82, false};
    } else if (request.value2) {
        layout = {5, 15, 1.3, shift, 67, false};
    } else {
        // Four columns of three rows end at 1.3 + 2 * 2.0 + 1.2 = 6.5 inches, which leaves the
        // foot of the page to the customer block. The shift setting does not apply here.
        layout = {4, 12, 1.3, 0, 52, true};
    }
    return layout;
}

// Keeps the last three characters, so "4" becomes "  4" and sorts before " 11", while a longer
// text loses its front.
std::string pad3(const std::string& s) {
    const std::string padded = "   " + s;
    return padded.substr(padded.size() - 3);
}

// A number written without blanks.
std::string plainnumber(double value) { return app::trimnulls(app::strnumber(value)); }

struct Titleblock {
    std::string lines[3];
    int32_t colour = 0;
};

}  // namespace

// The leading letter sets the family and so the order: A for numbered types, then B, C, F, H and
// I. Behind it come three places for the number and usually three for the ending, so that plain
// text order is also number order.
std::string bendtypesortkey(const std::string& name) {
    const std::string t = bendtypeofpicture(name);
    if (t.empty()) return "H" + pad3(t) + "   ";
    const char first = t[0];
    const char last = t.back();
    const bool lastdigit = last >= '0' && last <= '9';
    const double n = t.size() > 1 ? app::val(t.substr(1)) : 0;
    // A stirrup "S4A" gives "B  4  A" and "S11" gives "B 11   ", so S4A comes first.
    auto family = [&](const char* letter) {
        return std::string(letter) + pad3(plainnumber(n)) + (lastdigit ? "   " : std::string("  ") + last);
    };
    if (bending::isstirruptype(t) && first == 'S') return family("B");
    if (bending::istietype(t) && first == 'T') return family("C");
    if (bending::istietype(t) && first == 'B') {
        // These two are slotted in behind their plain forms: "B5" gives "F 15   ", "B5A" gives "F
        // 151" and "B6" gives "F 16   ". The 10 added for names ending in a digit puts them after
        // the other names that end in a letter.
        if (t == "B5A") return "F 151";
        if (t == "B2A") return "F 121";
        if (lastdigit) return "F" + pad3(plainnumber(n + 10)) + "   ";
        return "F" + pad3(plainnumber(n)) + "  " + last;
    }
    if (bending::isspecialcode(t)) return "I" + pad3(t) + "   ";
    if (first >= '0' && first <= '9') {
        std::string letters;
        for (char c : t)
            if (c < '0' || c > '9') letters += c;
        if (letters.empty()) return "A" + pad3(t) + "   ";
        // "3A" gives "A  3A  " and "10" gives "A 10   ", so the number decides before the letters
        // do.
        return "A" + pad3(plainnumber(app::val(t))) + (letters + "   ").substr(0, 3);
    }
    return "H" + pad3(t) + "   ";
}

void frmZZprintbendtypes::Printbendtypes(std::vector<std::string> list) {
    app::State& st = app::state();
    const app::SettingsState& settings = st.settings;
    app::PrintingState& p = st.printing;
    // Taken as a copy, so a change to the shared hand-over while a prompt is open cannot switch
    // between the two ways of printing halfway.
    const Bendtypesheethandover request = bendtypesheethandover();
    const bool release = request.printing;
    // Puts in the filler element, so that n is 0 and not -1 for an empty list.
    if (list.empty()) list.resize(1);
    const int n = static_cast<int>(list.size()) - 1;

    std::unique_ptr<platform::Hourglass> hourglass;
    if (release) hourglass = std::make_unique<platform::Hourglass>();
    const Sheetlayout layout = chooselayout(release, request);
    // The release document is already open, so the sheet begins on a page of its own.
    if (release) skipfailure([] { printing::printsurface().NewPage(); });

    std::vector<std::string> notes(8);
    if (layout.letter) {
        for (int i = 1; i <= 7; ++i) {
            std::string note;
            skipfailure([&] {
                note = platform::inputbox(request.title + "\r\n\r\nYou can enter up to 7 notes, Note #" +
                                              app::strnumber(i),
                                          "Notes for Bend Type Sheet", "");
            });
            // The first blank answer ends the questions; the remaining notes stay empty and still
            // take their rows in the customer block.
            if (app::isblank(note)) break;
            notes[static_cast<size_t>(i)] = note;
        }
    }

    bool whole = true;
    if (!release) {
        const std::string ask = "Print" + app::strnumber(n) + " Bend Types";
        // Leaves before any print setting is touched, and without Unload, so the screen stays open
        // for another try.
        if (platform::msgbox(ask, platform::vbOKCancel, ask) != platform::vbOK) return;
    } else {
        whole = settings.opt151 >= 100;
    }

    platform::Printer& surface = printing::printsurface();
    bool started = false;
    bool cancelled = false;
    if (!release) {
        // Paired with the call with false near the end. A return added between the two would leave
        // the settings unrestored.
        printing::keepprintsettings(true);
        p.printcancelled = false;
        p.printcopies = 1;
        p.dialogportrait = true;
        p.dialogshoworientation = false;
        p.dialogshowcopies = true;
        p.dialogshowfont = true;
        p.printtitle = "Print Bend Types";
        skipfailure([&] { p.dialogprintername = surface.PrinterName(); });
        p.dialogfontline =
            printing::dialogfontlinefor(app::trimnulls(settings.barlistfontname), settings.barlistfontsize);
        skipfailure([] { printing::showprinterdialog(); });
        // The dialog reports through the shared printing state, which is why printcancelled is
        // cleared before it is shown.
        cancelled = p.printcancelled;
        if (!cancelled) {
            // The steps are guarded one by one, so a printer that refuses one still gets the
            // others. The order counts: orientation, margins and preview are set before StartDoc.
            skipfailure([&] { printing::printsetup(p.printcopies); });
            skipfailure([&] { surface.setOrientation(platform::orientPortrait); });
            skipfailure([] { printing::printenddoc(); });
            skipfailure([&] {
                surface.setMarginLeft(0);
                surface.setMarginTop(0);
                surface.setMarginRight(0);
                surface.setMarginBottom(0);
            });
            printing::applydeviceoption();
            skipfailure([] { printing::printstartdoc(); });
            skipfailure([&] { surface.setPreview(settings.printpreview); });
            skipfailure([&] { surface.StartDoc(); });
            skipfailure([] { platform::setdocumentname("Bend Types"); });
            // Says that the dialog was accepted, not that StartDoc succeeded, as its failure is
            // skipped.
            started = true;
        }
    }

    const app::CoreState& core = st.core;
    Titleblock title;
    if (layout.centre > 0 && !layout.letter) {
        title.lines[0] = "BEND TYPES IN RELEASE: " + core.currentrelease.Releasenumber.text();
        // The raw field is cut at its trailing null characters only; trailing blanks stay.
        std::string jobname = core.currentjob.Jobname.raw();
        while (!jobname.empty() && jobname.back() == '\0') jobname.pop_back();
        title.lines[1] = core.currentjob.customer.text() + ": " + jobname;
        title.lines[2] = "Material Usage: " + core.currentrelease.Materialusage.text();
    } else if (layout.letter) {
        title.lines[0] = request.title;
        // The heading handed over decides the second line: a release heading gets the fixed text,
        // others get the line from the settings or its default.
        if (app::uppercase(request.title).find("BEND TYPES IN RELEASE") != std::string::npos) {
            title.lines[1] = "PRODUCTION BARLIST BEND TYPES";
        } else {
            const std::string second = app::trimnulls(settings.opt038);
            title.lines[1] = second.empty() ? "REBAR CUT SHEET & SHIPPING LIST" : second;
            if (settings.opt154) title.lines[2] = core.currentrelease.Materialusage.text();
        }
        title.colour = printing::colournumber(settings.opt050);
    }

    // Runs for the first page and again after each new page of the sheet. Without a title block it
    // prints just the heading in the page corner, if there is one.
    auto printheaders = [&] {
        if (layout.centre <= 0) {
            if (app::isblank(request.title)) return;
            skipfailure([&] {
                printing::printfont(14, 0);
                surface.setCurrentX(0);
                surface.setCurrentY(0);
                surface.Text(app::rtrimnulls(request.title));
            });
            return;
        }
        skipfailure([&] {
            printing::titlefont(22);
            printing::printtextcentered(title.lines[0], layout.centre, 1.0, 22, title.colour);
        });
        skipfailure([&] {
            printing::titlefont(22);
            printing::printtextcentered(title.lines[1], layout.centre, 3.5, 22, title.colour);
        });
        skipfailure([&] { printing::printtextcentered(title.lines[2], layout.centre, 6.2, 14, 0); });
        skipfailure([] { printing::printsymbolset(); });
        if (!layout.letter) return;

        const datafiles::Jobrecord& job = core.currentjob;
        const datafiles::Releaserecord& rel = core.currentrelease;
        // Each row is a note, a label with its value, and a second label with its value, matching
        // the five columns below.
        const std::string rows[7][5] = {
            {notes[1], "CUSTOMER:", job.customer.text(), "SHIP:", ""},
            {notes[2], "JOB:", job.Jobname.text(), "", ""},
            {notes[3], "LOCATION:", job.location1.text(), "JOB NO:", ""},
            {notes[4], "", job.location2.text(), "DR: " + rel.inputby.text() + "   DATE: " + printing::drdate(), ""},
            {notes[5], "CITY:", job.Citystzip.text(), "REVISED:", rel.revision.text()},
            {notes[6], "PO/JOB NO:", job.pojobno.text(), "REF. SH:", rel.dwgno.text()},
            {notes[7], "TEL NO.", job.phoneno.text() + " " + job.contact.text(), "", ""},
        };
        static constexpr double columns[5] = {0, 34, 46, 80, 93};
        for (int r = 54; r <= 60; ++r)
            for (int c = 0; c < 5; ++c) {
                const std::string& text = rows[r - 54][c];
                // Row 54 prints at 55 and row 60 at 62.2, so the lines lie 1.2 rows apart.
                skipfailure([&] { zzlprint(text, columns[c], (r + 1) + 0.2 * (r - 54), false); });
            }
        skipfailure([&] { printing::printtextcentered(rel.datetodeliver.text(), 95, 67.75, 18, 0); });
        skipfailure([&] { printing::printtextcentered(rel.Releasenumber.text(), 95, 70.75, 18, 0); });
    };

    // k is the cell on the page, from 1. In the letter layout, cell 5 is row 2, column 1, with its
    // corner at x = 144 and y = 4752 twips.
    auto drawcell = [&](const std::string& type, int k) {
        const int row = (k - 1) / layout.columns + 1;
        const int column = k - (row - 1) * layout.columns;
        const double x = (layout.shift + 0.1 + 2.6 * (column - 1)) * inch;
        const double y = (layout.top + 2.0 * (row - 1)) * inch;
        std::string file;
        // A look-up that fails leaves the name empty, which counts as a missing picture.
        skipfailure([&] { file = bending::findbendpicture(bending::bendpicturefile(type, true) + type); });
        // A picture that cannot be read counts as missing, never as the
        // picture loaded before it.
        const bool loaded = !file.empty() && Picture1.LoadPicture(file);
        // A stand-alone sheet leaves the cell blank, label included; the cell is still used up.
        if (!loaded && !release) return;
        setCaption("Type " + type);
        auto label = [&] {
            skipfailure([&] {
                printing::printfont(14, 0);
                // The label sits 0.8 inch in from the picture's left edge and 0.3 inch above its
                // top.
                surface.setCurrentX(x + 1152);
                surface.setCurrentY(y - 432);
                surface.Text("Type " + type);
            });
        };
        if (!loaded) {
            // A type the program draws shows its shape rather than an empty box.
            const printing::Bendshape* shape = nullptr;
            skipfailure([&] { shape = printing::bendshape(type); });
            if (shape) {
                skipfailure([&] {
                    const double pen = surface.PenWidth();
                    printing::printfont(8, 0);
                    printing::drawbendshape(*shape, x, y, x + picturewidth, y + pictureheight, true);
                    surface.setPenWidth(pen);
                });
            } else {
                skipfailure([&] {
                    const int16_t style = surface.BrushStyle();
                    // A transparent brush gives just the outline; the old style is put back for
                    // what is drawn next.
                    surface.setBrushStyle(platform::brushTransparent);
                    surface.DrawRectangle(x, y, x + picturewidth, y + pictureheight);
                    surface.setBrushStyle(style);
                });
            }
            label();
            return;
        }
        label();
        // List pictures are recognised by their folder and drawn whole, whatever the setting asks
        // for.
        if (whole || app::uppercase(file).find("LISTWMF\\") != std::string::npos) {
            skipfailure([&] { surface.DrawPictureData(*Picture1.picture(), x, y, x + picturewidth, y + pictureheight); });
            return;
        }
        // The setting is below 100 here, so the step lies between 5 and 99 twips. A dot is 10
        // twips wide: dots overlap at a step of 5 and stand apart above 10.
        const int step = settings.opt151 < 5 ? 5 : settings.opt151;
        // The colour near the upper-left corner is taken as the paper, and what differs from it
        // becomes a dot, so a picture needs background in that corner.
        const int32_t paper = Picture1.Point(1, 1);
        const int width = Picture1.width(), height = Picture1.height();
        skipfailure([&] {
            const uint32_t brush = surface.BrushColor();
            const int16_t style = surface.BrushStyle();
            surface.setBrushColor(0);
            surface.setBrushStyle(platform::brushSolid);
            // Box positions go to the page one to one, so the dotted picture has the size of
            // Picture1, 3615 by 1815 twips, not picturewidth by pictureheight. It still fits the
            // 3744 twips from one column to the next.
            for (int px = 1; px <= width; px += step)
                for (int py = 1; py <= height; py += step) {
                    const int32_t colour = Picture1.Point(px, py);
                    // Point gives -1 where there is no pixel to read.
                    if (colour == -1 || colour == paper) continue;
                    const double cx = std::round(x + px), cy = std::round(y + py);
                    surface.DrawEllipse(cx - 5, cy - 5, cx + 5, cy + 5);
                }
            surface.setBrushColor(brush);
            surface.setBrushStyle(style);
        });
    };

    // After a cancelled dialog no page is drawn, but the clean-up below still runs.
    if (!cancelled) {
        skipfailure([] { printing::printfontcourier(); });
        printheaders();
        if (!release) {
            // The order is sorted by the keys and the names are gathered from it. A release skips
            // this and keeps the order handed over.
            std::vector<std::string> keys(list.size());
            std::vector<int32_t> order(list.size());
            for (int j = 1; j <= n; ++j) {
                keys[static_cast<size_t>(j)] = bendtypesortkey(list[static_cast<size_t>(j)]);
                order[static_cast<size_t>(j)] = j;
            }
            app::sortstringsby(keys, order, true, false);
            std::vector<std::string> sorted(list.size());
            for (int j = 1; j <= n; ++j) sorted[static_cast<size_t>(j)] = list[static_cast<size_t>(order[static_cast<size_t>(j)])];
            list = std::move(sorted);
        }
        int counter = 0;
        for (int j = 1; j <= n; ++j) {
            const std::string type = bendtypeofpicture(list[static_cast<size_t>(j)]);
            ++counter;
            // A blank entry draws nothing but keeps its cell, since the counter has already moved
            // on.
            if (!type.empty()) drawcell(type, counter);
            // The test on j avoids an empty last page: 30 types at 15 per page break after the
            // 15th but not after the 30th.
            if (counter >= layout.perpage && j < n) {
                counter = 0;
                skipfailure([&] { surface.NewPage(); });
                printheaders();
            }
        }
    }

    if (!release) {
        // The document is closed before the preview is shown, so the preview has its last page.
        skipfailure([] { printing::printenddoc(); });
        // A cancelled dialog started no document: there is nothing to show.
        if (started && settings.printpreview) skipfailure([] { printing::fvsp().Show(platform::vbModal); });
        printing::keepprintsettings(false);
    }
    hourglass.reset();
    // Puts the Courier font back after the labels and titles, which matters to a release document
    // that goes on printing.
    skipfailure([] { printing::printfontcourier(); });
    // Reached after a cancelled printer dialog too; declining the first confirmation is the one
    // way out that keeps the screen.
    Unload();
}

}  // namespace cad
