// The right-click commands that act on the drawing for the clicked line:
// draw its bar (Typ), move its callout (Code), blink its callout (Ca#),
// colour the callouts of every line with its F value (F) and erase its
// text callout (C). The screen hides itself while the user picks in the
// drawing and always shows itself again.
#include <algorithm>
#include <string>
#include <vector>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/language/variant.h"
#include "app/startup/waits.h"
#include "cad/bars/bardrawing.h"
#include "cad/callouts/drawing/calloutblink.h"
#include "cad/callouts/commands/calloutcommands.h"
#include "cad/callouts/commands/calloutedits.h"
#include "cad/sidefiles/drawnitems.h"
#include "cad/callouts/text/labelnumbers.h"
#include "cad/connection/cadcommands.h"
#include "cad/picks/pointpicks.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "tools/fields/ffields.h"

namespace detailing {

using platform::skipfailure;

namespace {

constexpr const char* crlf = "\r\n";

std::string n(int32_t value) { return app::strnumber(value); }

}  // namespace

// Goes in a pair with showafterpicks: a command that calls this must reach the other on every
// path, a pick given up included, or the screen stays hidden. A failure to hide is skipped so that
// the command can carry on.
void CADfrmBarlst::hideforpicks() {
    if (loaded()) skipfailure([&] { Hide(); });
}

void CADfrmBarlst::showafterpicks() {
    if (loaded()) skipfailure([&] { Show(platform::vbModeless); });
}

// Draws the bar as a plain drawing object. Unlike the double click on Typ, it gives the line no
// call number and deletes no earlier callout, and it works on a copy, so the list line stays as it
// was.
void CADfrmBarlst::rightclickdrawbar(int32_t i) {
    if (i < 1 || i > lastline()) {
        app::soundalert();
        return;
    }
    datafiles::Barline b = barlist()[static_cast<std::size_t>(i)];
    std::string geometry;
    cad::barbendstring(b, geometry);
    // A bend string shorter than six characters means there is nothing to draw. This is tested
    // before the screen is hidden, so the message appears with the list still in view.
    if (geometry.size() < 6) {
        app::soundalert();
        platform::msgbox("Bend Type " + app::trimnulls(b.typ.raw()) + crlf + crlf +
                             "This particular Bend type can not be drawn!",
                         platform::vbExclamation, "Bend type can not be drawn");
        return;
    }
    // Stays set until the screen is back and the short wait is over, so a right-click arriving
    // meanwhile is ignored.
    rightclickbusy = true;
    hideforpicks();
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool picked = false;
    skipfailure([&] { cad::pickpoint(x1, y1, picked, "Draw Bar - Pick the (lower left) INSERTION POINT"); });
    if (picked)
        skipfailure([&] {
            // Still true from the first pick. Without the reset, a second pick that failed would
            // count as made and the bar would be drawn towards the point 0,0.
            picked = false;
            cad::pickpointfrom(x2, y2, picked, "Draw Bar - Pick a ROTATION (alignment) POINT", x1, y1);
        });
    if (picked)
        skipfailure([&] {
            cad::Entity drawn;
            std::string legs;
            cad::drawbarview(geometry, b, x1, y1, x2, y2, false, false, 0, false, drawn, false, false, legs, true);
            cad::cadregen();
        });
    else
        app::soundalert();
    app::beep();
    showafterpicks();
    app::waitseconds(0.05f);
    rightclickbusy = false;
}

// Asks which parts of the callout to move, then takes two points and shifts those parts by the
// difference. The list itself is not changed.
void CADfrmBarlst::rightclickmovecallout(int32_t i) {
    if (i < 1 || i > lastline()) return;
    const datafiles::Barline b = barlist()[static_cast<std::size_t>(i)];
    if (b.callno == 0) return;
    // There must be something to move: either the line is flagged as having its callout on the
    // drawing, or the record of drawn items for its call number shows a state in slot 3.
    if (b.calloutondrawing == 0 && cad::drawnitem(b.callno).drawnstate[3] == 0) return;

    const std::string prompt = std::string("This will move either the structure or the text callout (or both) in "
                                           "the drawing") +
                               crlf + crlf + "1) Move ALL callout drawing objects" + crlf + crlf +
                               "2) Move Just the Text callout" + crlf + crlf +
                               "3) Move all drawing objects, Except For the text callout" + crlf + crlf + crlf +
                               "Please enter your choice below (1-3)" + crlf + crlf;
    // The code as stored, four characters; a never-set one shows blank.
    std::string code = b.code.raw();
    std::replace(code.begin(), code.end(), '\0', ' ');
    const std::string caption = "Move " + code + " (Callout #" + n(b.callno) + " starting on Line" + n(i) + ")";
    int32_t choice = 0;
    // A number outside 0 to 3 brings the question back, and 0 gives the command up. A word typed
    // at the first question leaves choice at 0, so it gives up too.
    do {
        const std::string answer = platform::inputbox(prompt, caption, "1");
        // An answer that is not a number keeps the choice before it.
        try {
            choice = app::clng(app::Variant(answer));
        } catch (const platform::Error&) {
        }
    } while (choice < 0 || choice > 3);
    if (choice == 0) return;

    hideforpicks();
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool picked = false;
    skipfailure([&] { cad::pickpoint(x1, y1, picked, "Move Callout - Pick a BASE POINT"); });
    if (picked)
        skipfailure([&] {
            picked = false;
            cad::pickpointfrom(x2, y2, picked, "Move Callout - Pick a DISPLACEMENT POINT", x1, y1);
        });
    if (picked)
        skipfailure([&] {
            double width = 0;
            // The move is the second point minus the first: from 10,5 to 14,2 it is 4 across and
            // -3 up. Choice 2 sets the one flag and choice 3 the other; choice 1 sets neither,
            // which moves everything. The callout's stored code is also compared with "RANG" and
            // the result passed on.
            cad::movecallouttext(b.callno, x2 - x1, y2 - y1, choice == 2, false, 0, choice == 3,
                                 app::sametext(b.code.raw(), "RANG"), false, width);
        });
    // Reached whether or not both points were picked, so the hidden screen comes back either way.
    showafterpicks();
}

void CADfrmBarlst::rightclickblinkcallout(int32_t i) {
    if (i < 1 || i > lastline()) return;
    const datafiles::Barline& b = barlist()[static_cast<std::size_t>(i)];
    const int32_t callno = b.callno;
    // A line of a function group may blink without its own on-drawing flag; any other line needs
    // the flag. Both need a call number above 0.
    if ((b.functiongroup == 0 && b.calloutondrawing == 0) || callno <= 0) return;
    rightclickbusy = true;
    int32_t first = 0, last = 0;
    // The callout may span several lines, so its first and last line are looked up and the whole
    // callout blinks, whichever of its lines was clicked.
    cad::Lastorfirstlineofcallout(barlist(), callno, true, first);
    cad::Lastorfirstlineofcallout(barlist(), callno, false, last);
    skipfailure([&] { cad::blinkcalloutsfromdrawingforlines(*this, barlist(), first, last, false); });
    rightclickbusy = false;
}

void CADfrmBarlst::rightclickcolourbyffield(int32_t i) {
    if (i < 1 || i > lastline()) return;
    const std::string f = app::uppercase(app::trimnulls(tools::getffield(barlist()[static_cast<std::size_t>(i)])));
    // Without an F value there is nothing to match, and lines with an empty F field are not
    // coloured as a group.
    if (app::isblank(f)) return;
    int32_t colour = 0;
    cad::zcolorask(colour, tools::ffieldcaption("Color the drawing objects for all lines with F field = ") + f,
                   tools::ffieldcaption("Color F Field value ") + f);
    // One flag for each call number, with slot 0 unused. The vector grows as numbers turn up: call
    // number 3 makes it 4 long, 7 then makes it 8 long, and slots 3 and 7 hold 1. Lines sharing a
    // callout set the same slot, so it is passed on once.
    std::vector<int32_t> flags(2, 0);  // by call number, from 1
    for (int32_t k = 1; k <= lastline(); ++k) {
        const datafiles::Barline& b = barlist()[static_cast<std::size_t>(k)];
        // Lines without a call number have no slot in the flags and are passed over.
        if (b.callno <= 0 || !app::sametext(tools::getffield(b), f)) continue;
        if (flags.size() <= static_cast<std::size_t>(b.callno)) flags.resize(static_cast<std::size_t>(b.callno) + 1, 0);
        flags[static_cast<std::size_t>(b.callno)] = 1;
    }
    skipfailure([&] { cad::zcolororjustupdatecallouts(flags, colour); });
    cad::cadregen();
    app::soundfinished();
}

void CADfrmBarlst::rightclickerasetextcallout(int32_t i) {
    if (i < 1 || i > lastline()) return;
    // Taken as a value because the loop below may give this very line a new number, while the
    // closing message must still name the erased one.
    const int32_t callno = barlist()[static_cast<std::size_t>(i)].callno;
    if (callno == 0) {
        app::soundalert();
        return;
    }
    const std::string question = "TEXT Callout #" + n(callno) + crlf + crlf + "ERASE from the drawing?" + crlf + crlf;
    // Cancel is the default button, so pressing Enter at once erases nothing.
    if (platform::msgbox(question, platform::vbOKCancel + platform::vbDefaultButton2, "Erase text Callout") !=
        platform::vbOK)
        return;
    int32_t first = 0, last = 0;
    // Both ends must be found before the loop below, since the lines are found by the call number
    // they share and the loop takes that number away.
    cad::Lastorfirstlineofcallout(barlist(), callno, true, first);
    cad::Lastorfirstlineofcallout(barlist(), callno, false, last);
    skipfailure([&] { cad::deletecalloutsfromdrawingforlines(barlist(), first, last, true, true, true, false); });
    // Should first still be 0, the test on k ends the loop before any line is touched.
    for (int32_t k = first; k >= 1 && k <= last; ++k) {
        datafiles::Barline& b = barlist()[static_cast<std::size_t>(k)];
        b.calloutondrawing = 0;
        // The lines of a plain multi-line callout go their own ways: each
        // gets a call number of its own.
        int32_t next = 0;
        if (last > first && b.functiongroup <= 0 && cad::nextcallno(barlist(), next))
            b.callno = static_cast<int16_t>(next);
    }
    // The flags and call numbers on the visible page may have changed, so it is shown again before
    // the closing message.
    showpageforline(vsbCurrenttopindex.value());
    platform::msgbox("TEXT Callout #" + n(callno) + " has just been ERASED from the drawing.", platform::vbOKOnly,
                     "Text Callout Erased");
}

}  // namespace detailing
