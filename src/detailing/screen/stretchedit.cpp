// The "-Stretch-" button: a structure drawn for a function line (LINE,
// GRID, GRIX, CMUV, CIRC, or a RANG whose outline the user stretched
// already) or a bar drawn in section view, picked in the drawing and
// stretched by a drag; the change goes into its line, whose structure or
// bar is computed and drawn again.
#include <cstdint>
#include <string>
#include <vector>

#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "bending/lengths/linelengths.h"
#include "bending/marks/linecompare.h"
#include "cad/bars/barstretch.h"
#include "cad/callouts/text/labelnumbers.h"
#include "cad/picks/pickscreen.h"
#include "cad/picks/pointpicks.h"
#include "cad/picks/structurestretch.h"
#include "cad/sidefiles/drawnitems.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/ui.h"

namespace detailing {

using platform::skipfailure;

namespace {

// The click handler works in rounds, each starting with one entity picked in the drawing. The
// entity yields call numbers, or failing that its handle is looked up among the recorded extras,
// and firstlineof turns the call number into an index in the bar list. A structure then has its
// function inputs changed and its line computed again, while a drawn bar has its own lengths
// changed. Only a drawn bar can lead to a further round. Most calls into the drawing and the
// screen run under skipfailure, so a failed one is passed over and the steps after it still run.
const std::string crlf = "\r\n";
// What a drawn bar's label records as its callout format.
constexpr int16_t drawnbarformat = 11;

// How the pick is handled: rectangle stands for LINE, GRID, GRIX and CMUV, which share one stretch
// routine, and circle for CIRC. A range is only computed and drawn again, without points being
// asked for. The value nothing means that no line of the bar list answers to the pick.
enum class Picked { nothing, rectangle, circle, range, drawnbar };

// The first line from 1 carrying the call number (a function line only,
// when asked); 0 when none.
int32_t firstlineof(const std::vector<datafiles::Barline>& lines, int32_t callno, bool functiononly) {
    // Slot 0 holds no line, which is what lets callers read an index of 0 as none found.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].callno != callno) continue;
        if (functiononly && !functioncodes::isfunctionline(lines[i])) continue;
        return static_cast<int32_t>(i);
    }
    return 0;
}

// The call number of the drawn bar whose entity has the handle: the first
// callout entity recorded with it decides; 0 when it is no drawn bar.
int32_t drawnbarcallno(const std::string& handle) {
    if (app::isblank(handle)) return 0;
    const auto& extras = app::state().cad.extras;
    for (std::size_t i = 1; i < extras.size(); ++i) {
        const cad::Extrasrecord r = cad::unpackextras(extras[i]);
        // Stored handles are stripped of nulls before the comparison. Records with extratext 0 are
        // passed over, so they cannot be the first match that settles the answer.
        if (r.extratext == 0 || !app::sametext(app::trimnulls(r.handle), handle)) continue;
        // A record without a call number is ruled out before drawnitem is asked for it. A match in
        // any other callout format ends the search with 0; later records with the same handle are
        // not looked at.
        if (r.extraline != 0 && cad::drawnitem(r.extraline).drawnformat == drawnbarformat) return r.extraline;
        return 0;
    }
    return 0;
}

}  // namespace

// The button stays disabled for the whole run and is enabled again as the last step. Inside, a
// break from the call number loop ends the handling of the current pick, and the round flag alone
// decides whether another pick follows.
void CADfrmBarlst::cmdStretchedit_Click() {
    skipfailure([&] { cmdStretchedit.setEnabled(false); });
    const bool imperial = app::state().core.lengthimperial;
    const double scale = imperial ? 4.0 : 1.0;
    // Stays 0 until a line is really worked on, so a cancelled pick leaves the grid's active line
    // alone at the end.
    int32_t reached = 0;   // the line last stretched or handled
    bool another = false;  // only drawn bars, after "Stretch another"

    try {
        for (bool round = true; round;) {
            // Cleared at the start, so every way out of the round ends the command unless that way
            // sets it again.
            round = false;
            const std::string title =
                another ? "Stretch 'Drawn Bar Callout'" : "Stretch Structure or 'Drawn Bar Callout'";
            const std::string prompt = another ? "Pick another 'Drawn Bar Callout' to Stretch"
                                               : "Pick a Structure to Stretch (LINE, GRID, GRIX, CMUV, CIRC, "
                                                 "'Drawn Bar Callout', or Pre-Stretched RANG)";
            // Its scope is one round, so it is gone before the next pick starts and a fresh one is
            // made for it.
            cad::Screenaside aside(*this);

            cad::Entity entity;
            double pickx = 0, picky = 0;
            bool picked = false;
            // A missed pick is repeated only while askagain allows it and the user answers Yes;
            // anything else leaves picked false and ends the command.
            for (;;) {
                cad::pickentity(entity, pickx, picky, picked, prompt);
                if (picked) {
                    skipfailure([] { app::beep(); });
                    break;
                }
                if (!platform::askagain()) break;
                if (platform::msgbox("Structure not selected. Try again to pick?", platform::vbYesNo,
                                     "Pick Structure") != platform::vbYes)
                    break;
            }
            if (!picked) break;

            // Call numbers are read from slot 1 on. The starting 0 in that slot makes the loop
            // below run once even when the entity yields no number, and that pass is the one that
            // tries it as a drawn bar.
            std::vector<int32_t> callnos{0, 0};
            skipfailure([&] { cad::zcallnolistfromzobj(entity, callnos); });

            // An entity can carry several call numbers. A structure that was stretched lets the
            // loop go on to the next number, whereas a refusal, a cancelled point or a drawn bar
            // ends it.
            for (std::size_t k = 1; k < callnos.size(); ++k) {
                int32_t callno = callnos[k];
                int32_t index = 0;
                Picked kind = Picked::nothing;
                std::string code;
                if (callno > 0) {
                    // After "Stretch another" a positive call number means a structure was picked.
                    // It is refused without being touched, and the user gets a new pick, still
                    // limited to drawn bars.
                    if (another) {
                        app::soundalert();
                        platform::msgbox("What you just picked is Not a Drawn Bar Callout!" + crlf + crlf +
                                             "Please try again to pick a Drawn Bar Callout.",
                                         platform::vbOKOnly, title);
                        round = true;
                        break;
                    }
                    // Only function lines count here, so an ordinary bar line with the same call
                    // number is passed over. Without a function line, kind stays nothing and the
                    // pick ends with the alert sound.
                    index = firstlineof(barlist(), callno, true);
                    if (index > 0) {
                        // The code is cleaned of nulls and spaces and put in capitals, so a padded
                        // "grid " still compares equal to "GRID".
                        code = app::uppercase(app::replacetext(
                            app::trimnulls(barlist()[static_cast<std::size_t>(index)].code.raw()), " ", ""));
                        if (code == "LINE" || code == "GRID" || code == "GRIX" || code == "CMUV") {
                            // The rotation rule holds for the four rectangular codes only; CIRC
                            // and RANG are not tested for it.
                            if (cad::drawnitem(callno).drawnvalues[1] != 0) {
                                aside.back();
                                platform::msgbox("Invalid Structure for Stretch: Rotation needs to be zero. Must Cancel.",
                                                 platform::vbCritical, title);
                                break;
                            }
                            kind = Picked::rectangle;
                        } else if (code == "CIRC") {
                            kind = Picked::circle;
                        } else if (code == "RANG") {
                            kind = Picked::range;
                        } else {
                            aside.back();
                            platform::msgbox(code + " is an Invalid Structure for Stretch. Must Cancel.",
                                             platform::vbCritical, title);
                            break;
                        }
                    }
                } else {
                    std::string handle;
                    // If the handle cannot be read it stays empty, drawnbarcallno answers 0 and
                    // the pick counts as nothing.
                    skipfailure([&] { handle = entity.Handle(); });
                    handle = app::uppercase(app::replacetext(app::replacetext(handle, std::string(1, '\0'), ""), " ", ""));
                    callno = drawnbarcallno(handle);
                    // Any line with the call number will do here, as a drawn bar need not belong
                    // to a function line.
                    if (callno != 0) index = firstlineof(barlist(), callno, false);
                    if (index > 0) kind = Picked::drawnbar;
                }
                if (kind == Picked::nothing) {
                    app::soundalert();
                    break;
                }

                cad::Drawnitemrecord item = cad::drawnitem(callno);
                // A range skips the view test, the two points and the stretch, and goes straight
                // to being computed and drawn again.
                if (kind != Picked::range) {
                    if (item.drawnview > 0) {
                        aside.back();
                        app::soundalert();
                        platform::msgbox("Bar Stretch Edit is not valid for Drawn Bars in Plan View or 3D!" + crlf + crlf,
                                         platform::vbExclamation, "Drawn Bar Stretch Edit failed!");
                        break;
                    }
                    const std::string what = kind == Picked::drawnbar ? "'Drawn Bar Callout'" : "Structure";
                    double basex = 0, basey = 0, toy = 0, tox = 0;
                    bool given = false;
                    // The drag is two points, the second picked relative to the first. Nothing in
                    // the line has been changed yet, so cancelling either one leaves the line as
                    // it was.
                    cad::pickpoint(basex, basey, given, "Stretch " + what + " - Pick a BASE POINT");
                    if (given) {
                        // Reset so that the test below speaks for the second point and not for the
                        // first.
                        given = false;
                        cad::pickpointfrom(tox, toy, given, "Stretch " + what + " - Pick a DISPLACEMENT POINT", basex,
                                           basey);
                        if (given) skipfailure([] { app::beep(); });
                    }
                    if (!given) {
                        app::soundalert();
                        break;
                    }

                    datafiles::Barline& line = barlist()[static_cast<std::size_t>(index)];
                    if (kind == Picked::drawnbar) {
                        // Set before the stretch is tried, so the grid ends on this line even when
                        // the stretch fails.
                        reached = index;
                        bool ok = false;
                        std::string reason;
                        // Kept because stretchbar may change taglen, and the test after it needs
                        // the old value. For a straight bar with tag and cut both 120 that is
                        // stretched to 144, the cut becomes 144 too; a cut of 118 differs from the
                        // old tag and stays 118.
                        const int32_t tagbefore = line.taglen;
                        cad::stretchbar(pickx, picky, entity, line, basex, basey, tox, toy, ok, reason);
                        // A straight bar is cut at its tag length: a cut length
                        // that followed the old one follows the new one.
                        if (ok && !bending::linehasbend(line) && (line.cutlen == 0 || line.cutlen == tagbefore))
                            line.cutlen = line.taglen;
                        aside.back();
                        if (!ok) {
                            app::soundalert();
                            platform::msgbox("Bar Stretch Edit failed!" + crlf + crlf + reason,
                                             platform::vbExclamation, "Bar Stretch Edit failed!");
                            break;
                        }
                        // A bent bar's lengths are worked out again from the whole line, where a
                        // straight bar's cut length was settled above.
                        if (bending::linehasbend(line)) {
                            int16_t failflag = 0;
                            skipfailure([&] { bending::computetagandcutlengths(line, failflag, 0, 0); });
                        }
                        skipfailure([&] { showpageforline(index); });
                        editedcallno = callno;
                        skipfailure([&] { leavinglineredocalloutmaybe(index); });
                        app::soundfinished();
                        // No is the default button, so pressing Enter ends the command. Yes sets
                        // another, which stays set for the rest of the run.
                        if (platform::msgbox("Drawn Bar Stretch Edit Succeeded!" + crlf + crlf +
                                                 "Would you like to Stretch another Drawn Bar?",
                                             platform::vbYesNo + platform::vbDefaultButton2,
                                             "Stretch another Drawn Bar?") == platform::vbYes) {
                            another = true;
                            round = true;
                        }
                        break;
                    }

                    const cad::Stretchextents extents = cad::stretchextents(code, item.drawnside);
                    bool changed = false;
                    if (kind == Picked::rectangle) {
                        // The stretch works on copies of the two drawn values. The drawn item is
                        // stored again only when the stretch was accepted and at least one of them
                        // moved; a change in size alone goes into the line's inputs.
                        double x = item.drawnvalues[3], y = item.drawnvalues[4];
                        changed = cad::stretchrectangle(line.dfinputs, extents, scale, x, y, basex, basey, tox, toy);
                        if (changed && (x != item.drawnvalues[3] || y != item.drawnvalues[4])) {
                            item.drawnvalues[3] = x;
                            item.drawnvalues[4] = y;
                            cad::setdrawnitem(callno, item);
                        }
                    } else {
                        // A circle's result goes into its first input only, and its drawn item is
                        // not stored again.
                        changed = cad::stretchcircle(line.dfinputs[1], scale, item.drawnvalues[3], item.drawnvalues[4],
                                                     basex, basey, tox, toy);
                    }
                    // Refused: the structure stays as drawn, and is computed and drawn again all the same.
                    if (!changed) app::soundalert();
                }

                aside.back();
                // Reached by ranges and by structures, whether the stretch was accepted or
                // refused. The line must hold its new inputs by now, since the computing that
                // follows starts from the line's index.
                reached = index;
                skipfailure([&] { zgridfcnfunctioninputsgetmodifyandcomputesubforcomputinglines(index); });
                secondeditedcallno = callno;
                skipfailure([&] { leavinglineredocalloutmaybe(index); });
            }
        }
    } catch (const std::exception&) {
        // Whatever failed, the screen comes back usable.
        app::soundalert();
    }

    // The index is checked against the last line again, because the list may have become shorter
    // since the line was handled.
    if (reached > 0 && reached <= lastline()) skipfailure([&] { zactivateindex(reached, Leftmostcolpermode()); });
    skipfailure([&] { Show(platform::vbModeless); });
    focusgrid();
    skipfailure([&] { cmdStretchedit.setEnabled(true); });
}

}  // namespace detailing
