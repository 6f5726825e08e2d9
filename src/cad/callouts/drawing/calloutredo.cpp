/*
 * Erases callouts and draws them again from the bar list, using the format, choices and place kept
 * in the drawn-item record of their call number. A redo first tries to rewrite line texts in
 * place; failing that it erases the callout, copies the saved choices into the shared
 * app::state().cad fields, has the callout file written from them and inserts the text. For a
 * function line it can also redraw the structure outline and take it off again, which may add
 * lines and need a second redraw. Deleting lines and switching the length mode both run through
 * this same redo.
 */
#include "cad/callouts/drawing/calloutredo.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>

#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "bending/marks/linecounts.h"
#include "cad/bars/bardrawing.h"
#include "cad/callouts/drawing/calloutdrawing.h"
#include "cad/callouts/commands/calloutedits.h"
#include "cad/callouts/file/calloutfile.h"
#include "cad/callouts/text/calloutlinetext.h"
#include "cad/connection/cadcommands.h"
#include "cad/connection/pleasewait.h"
#include "cad/entities/entityproperties.h"
#include "cad/picks/picksource.h"
#include "cad/preferences/cadsettings.h"
#include "cad/sidefiles/drawnitems.h"
#include "cad/takeoff/structuredrawing.h"
#include "cad/takeoff/structuretakeoff.h"
#include "functioncodes/engine/automark.h"
#include "functioncodes/engine/functionlines.h"
#include "platform/files/error.h"
#include "platform/forms/hourglass.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

using datafiles::Barline;
using platform::skipfailure;

// redraw gives this format a bar view instead of text, provided the callout has a single line.
constexpr int16_t singlebarformat = 11;
constexpr int32_t highestcallno = 32767;

// The saved choice flags by their option number (1 boxes, 2 sort, 3 notes,
// 4 comments, 5 bent, 6 straight, 7 mark lines, 8 weight, 9 TIMES field,
// 10 TIMES in the quantity).
bool saved(const Drawnitemrecord& d, std::size_t option) { return d.drawnopts[option] != 0; }

bool inlist(const std::vector<Barline>& list, int32_t line) {
    return line >= 1 && static_cast<std::size_t>(line) < list.size();
}

// A blank handle skips the lookup and gives a default Entity, so callers test the result before
// they use it.
Entity byhandle(const std::string& handle) {
    Entity entity;
    if (!app::isblank(handle)) skipfailure([&] { entityfromhandle(handle, entity); });
    return entity;
}

// Rewrites the text entity of one line of a detailing callout from the
// line as it is now; false when the line has no text of its own to take it.
bool updatelinetext(Redoscreen& on, const Drawnitemrecord& d, int32_t thiscallnotfcn, int32_t l) {
    auto& list = on.barlist;
    // A function line's redo passes thiscallnotfcn as 0 and so goes on to the whole redraw.
    if (!inlist(list, l) || thiscallnotfcn == 0 || d.drawnformat != detailingcalloutstate) return false;
    Barline& line = list[static_cast<std::size_t>(l)];
    if (line.cadentityhandle.isblank()) return false;
    auto& c = app::state().cad;
    if (!c.reqcolumn && !cadsettings().cadopt011) return false;
    Entity entity = byhandle(line.cadentityhandle.raw());
    if (!entity) return false;
    // singlelinecallouttext is not passed these choices, so the record's values go into the shared
    // state before the text is built.
    c.calloutnotes = saved(d, 3);
    c.callouttimes = saved(d, 9);
    const bool comment = functioncodes::iscommentline(line);
    const bool comments = c.calloutcomments;
    // A comment line gets its text built with comments switched on, whatever the current choice;
    // the old value is put back below so that the next line is not affected.
    if (comment) c.calloutcomments = true;
    std::string text;
    skipfailure([&] {
        text =
            singlelinecallouttext(line, on.lengthmodeswitched, allsinglequantity(list, l), linessamestructure(list, l));
    });
    if (comment) c.calloutcomments = comments;
    // Setting the text alone decides the result: a failing Update does not send the caller on to
    // erase and redraw the callout.
    const bool done = skipfailure([&] { entity.setTextString(text); });
    skipfailure([&] { entity.Update(); });
    return done;
}

// endredo makes the caller stop at once, without the structure step and without storing the record
// again.
enum class Redrawn { drawn, endredo };

// Draws the callout of call number c again from its lines as the record d
// saved it.
Redrawn redraw(Redoscreen& on, int32_t c, const Drawnitemrecord& d) {
    auto& ch = app::state().cad;
    int32_t first = 0, last = 0;
    // The flag picks the end: true finds the first line, false the last. Both are looked up afresh
    // on every call, so the second redraw from redostructure covers the lines it has just
    // inserted.
    Lastorfirstlineofcallout(on.barlist, c, true, first);
    Lastorfirstlineofcallout(on.barlist, c, false, last);
    // The callout file writer reads its range, format and choices from this shared state and not
    // from arguments, so these fields must be set before it is called.
    ch.calloutfirstline = first;
    ch.calloutlastline = last;
    ch.calloutformat = d.drawnformat;
    ch.calloutheading = app::trimnulls(d.drawntext);
    ch.calloutdrawboxes = saved(d, 1);
    ch.calloutsort = saved(d, 2);
    ch.calloutnotes = saved(d, 3);
    ch.calloutcomments = saved(d, 4);
    ch.calloutbent = saved(d, 5);
    ch.calloutstraight = saved(d, 6);
    ch.calloutmarklines = saved(d, 7);
    ch.calloutweight = saved(d, 8);
    ch.callouttimes = saved(d, 9);
    ch.callouttimesinqty = saved(d, 10);
    // No line carries the number any longer: nothing to draw (and no
    // question of the callout file to ask).
    if (ch.calloutformat == 0 || first < 1) return Redrawn::drawn;

    // With more than one line this format goes on to the callout file, which accepts formats 1 to
    // 9 and returns early for others, so no text is inserted.
    if (ch.calloutformat == singlebarformat && first == last) {
        Barline& line = on.barlist[static_cast<std::size_t>(first)];
        std::string geometry;
        skipfailure([&] { barbendstring(line, geometry); });
        // A string left empty because barbendstring failed is also shorter than 6 and ends in the
        // same message.
        if (geometry.size() < 6) {
            app::soundalert();
            platform::msgbox("Bend Type " + app::trimnulls(line.typ.raw()) + "\r\n\r\n" +
                                 "This particular Bend type can not be drawn!",
                             platform::vbExclamation + platform::vbOKOnly, "Bend type can not be drawn");
            return Redrawn::drawn;
        }
        Entity result;
        std::string legs;
        skipfailure([&] {
            drawbarview(geometry, line, d.drawnx, d.drawny, 0, 0, true, true, d.drawnvalues[1], false, result, true,
                        false, legs, true);
        });
        app::beep();
        return Redrawn::endredo;
    }

    // The redraw stays tied to its lines whatever the last callout chose.
    const bool doconly = ch.calloutdoconly;
    ch.calloutdoconly = false;
    // Call numbers count from 1, so slot 0 is a filler. The same vector goes to the file writer
    // and then to the insertion.
    std::vector<int32_t> callnos{0};
    Calloutfileresult result;
    skipfailure([&] {
        CADcreatecallouttxtfile(on.screen, on.barlist, on.lengthmodeswitched, result, callnos, on.pickedschedulelines);
    });
    // The old text is already erased here; the new one goes in at the saved point once the file
    // has really been written.
    if (result.tfsuccess) {
        Calloutscreen drawon{on.screen, on.barlist, first};
        double x = d.drawnx, y = d.drawny;
        bool newpick = false;
        std::vector<std::array<std::string, 2>> laps;
        skipfailure(
            [&] { inserttextcallout(drawon, x, y, callnos, false, newpick, false, d.drawnvalue2, false, laps); });
    }
    // Put back whether or not the file was written, so the user's last choice outlives the redo.
    ch.calloutdoconly = doconly;
    return Redrawn::drawn;
}

// The structure of a function line's callout drawn and taken off again.
void redostructure(Redoscreen& on, int32_t c, Drawnitemrecord& d, int32_t first, int32_t last) {
    // d is the caller's own copy of the record, so a new outline handle set here reaches the table
    // when the caller stores d at its end.
    auto& st = app::state();
    if (d.drawnstate[3] != 0 && inlist(on.barlist, first)) {
        std::shared_ptr<Pickentity> drawn;
        skipfailure([&] {
            drawstructure(d.drawnvalues[3], d.drawnvalues[4], d.drawnvalues[1],
                          on.barlist[static_cast<std::size_t>(first)], drawn, d.drawnside);
        });
        // The takeoff below finds the outline through this handle, so it must be replaced before
        // that step runs.
        if (drawn) skipfailure([&] { d.handle1 = drawn->Handle(); });
        // Outside IntelliCAD the entity picked before is deleted and the new outline takes its
        // place; if the drawing failed, drawn is null and so the pick becomes null too.
        if (!st.cad.intellicad && st.cad.pickedentity) {
            skipfailure([&] { st.cad.pickedentity->Delete(); });
            st.cad.pickedentity = drawn;
        }
    }
    const bool rang =
        inlist(on.barlist, first) && app::sametext(on.barlist[static_cast<std::size_t>(first)].code.raw(), "RANG");
    if (d.drawnvalue5 != 0) {
        on.dwork.assign(2, Barline{});
        Entity outline = byhandle(d.handle1);
        if (outline && inlist(on.barlist, first)) {
            const Pickentity entity(outline, 0, 0);
            skipfailure([&] { fcntakeoff(entity, first, on.barlist, on.dwork, d.drawnside); });
        }
        if (rang) {
            st.cad.pickedentity = nullptr;
            if (on.dwork.size() > 1 && (!on.dwork[1].szgr.isblank() || functioncodes::iscommentline(on.dwork[1]))) {
                skipfailure(
                    [&] { functioncodes::automarkfunctionlines(static_cast<int16_t>(first), on.dwork, on.barlist); });
                skipfailure([&] { rangbentlabelsdraw(on.dwork); });
                skipfailure([&] { rangstocklengths(on.barlist[static_cast<std::size_t>(first)], on.dwork); });
                // With this preference REQ is multiplied into the quantity before the lines enter
                // the bar list: REQ 3 with quantity 4 becomes quantity 12 and REQ 0. Lines with
                // REQ 0 or 1 stay as they are.
                if (cadsettings().cadopt110)
                    for (std::size_t k = 1; k < on.dwork.size(); ++k) {
                        Barline& b = on.dwork[k];
                        if (b.req > 1) {
                            b.qty = b.req * b.qty;
                            b.req = 0;
                        }
                    }
                // The new lines go directly below the function line. Inserting can move the
                // vector's records, so code after this indexes barlist again and holds no
                // reference across the call.
                if (on.insertarraylines) skipfailure([&] { on.insertarraylines(first + 1); });
                on.dwork.clear();
            }
            // last dates from before the insertion, so this asks whether the function line was the
            // callout's sole line until now.
            if (first == last) {
                int32_t again = 0;
                Lastorfirstlineofcallout(on.barlist, c, false, again);
                // A later last line means that the inserted lines carry this call number too.
                if (again > first) {
                    // The text drawn from the function line alone gives way
                    // to the one over its new lines.
                    deletecalloutsfromdrawingforlines(on.barlist, first, first, true, false, true, true);
                    // The table's record is edited and not d, since it holds what the first redraw
                    // stored; handle2 in it names the text just erased.
                    Drawnitemrecord now = drawnitem(c);
                    now.handle2.clear();
                    setdrawnitem(c, now);
                    // The result can be ignored: the caller has turned the single bar format into
                    // 0 for a function line, so endredo cannot come back.
                    redraw(on, c, d);
                }
            }
        }
    }
    if (d.drawnstate[3] != 0 || d.drawnvalue5 != 0)
        skipfailure([&] {
            zoomcallout(on.screen, on.barlist[static_cast<std::size_t>(first)].callno, cadsettings().cadopt003);
        });
    if (d.drawnvalue5 != 0 && rang) {
        skipfailure([] { showalldone(); });
        if (!app::isblank(st.cad.rangruncounttext)) {
            if (on.focusgrid) skipfailure([&] { on.focusgrid(); });
            app::soundfinished();
            platform::msgbox(st.cad.rangruncounttext, platform::vbOKOnly, "");
            // Cleared once shown, so that a later redo does not repeat the message.
            st.cad.rangruncounttext.clear();
        }
    }
}

}  // namespace

// Works on a copy of the record. The copy is stored before the drawing, with the moved place and a
// blank handle2, and stored again afterwards together with what the redraw noted about its text.
void CADeraseandredocallout(Redoscreen& on, int32_t thiscallnotfcn, int32_t thiscallfcn, int32_t linenomodified,
                            bool donotdeletemainstructure, bool donoteraseleader) {
    // The function line's number wins if both are given.
    const bool fcnmode = thiscallfcn != 0;
    const int32_t c = fcnmode ? thiscallfcn : thiscallnotfcn;
    // No line can carry a number outside 1 to 32767.
    if (c < 1 || c > highestcallno) {
        if (on.focusgrid) skipfailure([&] { on.focusgrid(); });
        return;
    }
    growdrawnitems(c);
    // Format 0 makes redraw return without drawing, while redostructure still runs. The change is
    // stored first so that the copy d taken below has it.
    if (fcnmode && drawnitem(c).drawnformat == singlebarformat) {
        Drawnitemrecord r = drawnitem(c);
        r.drawnformat = 0;
        setdrawnitem(c, r);
    }
    Drawnitemrecord d = drawnitem(c);
    on.calloutcommandrunning = false;
    int32_t first = 0, last = 0;
    Lastorfirstlineofcallout(on.barlist, c, true, first);
    Lastorfirstlineofcallout(on.barlist, c, false, last);

    // A detailing callout's own line texts rewritten in place. Only where
    // they can be (preference lines 11 or 12); else it is drawn again whole.
    const bool inplace = thiscallnotfcn != 0 && d.drawnformat == detailingcalloutstate &&
                         (app::state().cad.reqcolumn || cadsettings().cadopt011);
    if (on.redoeachlinetext && inplace) {
        // Lines of other callouts between its first and last line keep theirs.
        for (int32_t l = first; l >= 1 && l <= last; ++l)
            if (on.barlist[static_cast<std::size_t>(l)].callno == c) updatelinetext(on, d, thiscallnotfcn, l);
        return;
    }
    // A linenomodified of 0 is not in the list, so it fails here and forces the whole redraw.
    if (!on.redoeachlinetext && updatelinetext(on, d, thiscallnotfcn, linenomodified)) return;

    // Reads where the boxed callout's main text stands now, which must happen before the erase
    // below. The saved offset is added: a text at x 120 with textx -5 gives drawnx 115. A
    // coordinate of exactly 0 leaves the saved one alone.
    if (d.drawnformat != singlebarformat) {
        if (!app::isblank(d.handle2) && saved(d, 1)) {
            Entity main = byhandle(d.handle2);
            if (main) {
                skipfailure([&] {
                    const auto at = app::state().cad.intellicad ? main.TextAlignmentPoint() : main.InsertionPoint();
                    if (at.x != 0) d.drawnx = at.x + d.textx;
                    if (at.y != 0) d.drawny = at.y + d.texty;
                });
            }
        }
        d.handle2.clear();
    }

    // Only this callout goes: others whose lines lie between its first and
    // last line keep theirs.
    if (first >= 1)
        deletecalloutsfromdrawingforlines(on.barlist, first, first, !fcnmode, false, donotdeletemainstructure,
                                          donoteraseleader);
    setdrawnitem(c, d);
    if (redraw(on, c, d) == Redrawn::endredo) return;
    if (fcnmode && first >= 1) redostructure(on, c, d, first, last);

    // Handle and offsets of the new text come from the table, the rest from d, which holds the
    // corrected place and any new outline handle.
    const Drawnitemrecord now = drawnitem(c);
    d.handle2 = now.handle2;
    d.textx = now.textx;
    d.texty = now.texty;
    setdrawnitem(c, d);
}

void deletecalloutsfromdrawingorredoforlines(Redoscreen& on, int32_t first, int32_t last) {
    auto& list = on.barlist;
    // A bar drawn for a line goes with its line, whichever line of its
    // callout that is.
    for (int32_t i = std::max(first, 1); i <= last && inlist(list, i); ++i)
        erasekeptdrawnbarsofline(list[static_cast<std::size_t>(i)].cadentityhandle.raw());
    // A callout is dealt with once, at its first line inside the range; its later lines are passed
    // over.
    std::set<int32_t> handled;
    for (int32_t i = std::max(first, 1); i <= last && inlist(list, i); ++i) {
        const int32_t c = list[static_cast<std::size_t>(i)].callno;
        if (c == 0 || !handled.insert(c).second) continue;
        int32_t f = 0, e = 0;
        Lastorfirstlineofcallout(list, c, true, f);
        Lastorfirstlineofcallout(list, c, false, e);
        const bool partial = f != i || e > last;
        const int32_t partend = std::min(e, last);
        const bool fcn = f == i && bending::isfunctionlinenotcomment(list[static_cast<std::size_t>(f)]);
        if (c < 1 || static_cast<std::size_t>(c) >= app::state().cad.drawnitems.size()) continue;
        // A bar kept from before the lines' bars knew their line goes with
        // the callout's first line; the text callout's erase leaves it.
        if (f == i && !fcn) erasekeptdrawnbar(c);
        if (!partial) {
            deletecalloutsfromdrawingforlines(list, i, i, !fcn, false, true, false);
            continue;
        }
        // Lines about to go are left out of the redrawn callout; its leader
        // stays, as the redraw draws none.
        for (int32_t k = i; k <= partend; ++k)
            if (list[static_cast<std::size_t>(k)].callno == c) list[static_cast<std::size_t>(k)].qty = -1;
        if (fcn)
            CADeraseandredocallout(on, 0, c, 0, true, true);
        else
            CADeraseandredocallout(on, c, 0, 0, true, true);
    }
}

// Both directions do the same work; the mode reaches the text through on.lengthmodeswitched, which
// must be set beforehand.
void switchcallsimperialtofrommetric(Redoscreen& on, bool /*switchtonotfrom*/) {
    platform::Hourglass hourglass;
    const auto count = static_cast<int32_t>(app::state().cad.drawnitems.size());
    for (int32_t c = 1; c < count; ++c) {
        if (drawnitem(c).drawnformat != detailingcalloutstate) {
            CADeraseandredocallout(on, c, 0, 0, true, true);
            continue;
        }
        // Goes through the callout's lines singly; a line whose text cannot be rewritten in place
        // has the callout drawn again whole.
        for (int32_t l = 1; inlist(on.barlist, l); ++l)
            if (on.barlist[static_cast<std::size_t>(l)].callno == c) CADeraseandredocallout(on, c, 0, l, true, true);
    }
    // One regeneration at the end serves the whole run.
    cadregen();
}

}  // namespace cad
