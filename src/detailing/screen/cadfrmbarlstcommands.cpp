// The detailing screen's option and menu commands: the 3D, materials-list,
// REQ and accessory toggles (the materials list and REQ saved at once into
// their settings lines and read back), the entry tips, the misc and setup
// menus, the callout text-height list, the weight totals with the truck
// warning, F12, and the field prompt of each grid column.
#include <string>

#include "app/units/barsizes.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/marks/accessorylines.h"
#include "bending/dimensions/dimletters.h"
#include "bending/weights/weights.h"
#include "cad/preferences/cadfrmsetup.h"
#include "cad/preferences/cadprefs.h"
#include "cad/callouts/text/callouttext.h"
#include "cad/preferences/cadsetup.h"
#include "datafiles/jobfiles/macrofiles.h"
#include "datafiles/records/names.h"
#include "datafiles/settings/settings.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/listtotals.h"
#include "platform/files/error.h"
#include "platform/files/clock.h"
#include "platform/forms/ui.h"
#include "printing/core/viewfile.h"
#include "tools/screens/miscmenu.h"
#include "tools/screens/notices.h"

namespace detailing {

namespace {

using platform::skipfailure;

// Writes "Y" or "N" into column 41 of a numbered line.
void setyesno(std::vector<std::string>& lines, int number, bool yes) {
    if (static_cast<int>(lines.size()) <= number) lines.resize(static_cast<std::size_t>(number) + 1);
    std::string& line = lines[static_cast<std::size_t>(number)];
    // Pads a short line with spaces so that index 40, the 41st character, exists. Text already on
    // the line stays, since just that one character is replaced.
    if (line.size() < 41) line.resize(41, ' ');
    line[40] = yes ? 'Y' : 'N';
}

}  // namespace

// Handlers here call this last or nearly so, to hand the keyboard back to the grid after a button
// or dialog took it. The skipfailure wrapper keeps a refused focus change from ending the caller.
void CADfrmBarlst::focusgrid() {
    skipfailure([&] { zgrid.SetFocus(); });
}

// Flips the view flag in shared state before the message is built, so the box names the new mode.
// Each step has its own skipfailure, so a failed beep or message still leaves the buttons
// refreshed and the focus returned.
void CADfrmBarlst::cmd3Donoff_Click() {
    auto& d = app::state().detailing;
    skipfailure([] { app::beep(); });
    d.threedview = !d.threedview;
    skipfailure([&] { app::showdisplaybox(d.threedview ? "---- 3D ON ----" : "---- 3D OFF ----", 0.4f); });
    Somebuttonsset();
    focusgrid();
}

// Works from a local copy of the new choice, because the shared option passes through a save and a
// reload before the buttons are redrawn from it.
void CADfrmBarlst::cmdMatlistonoff_Click() {
    auto& s = app::state();
    skipfailure([] { app::beep(); });
    const bool on = !s.settings.opt162;
    s.settings.opt162 = on;
    if (on) skipfailure([] { tools::notematlist(); });
    // The settings line must be changed before saveparms, and readparms comes last. In another
    // order the reload would bring back the old letter.
    skipfailure([&] { setyesno(s.settings.parmslines, 162, on); });
    skipfailure([] { datafiles::saveparms(); });
    skipfailure([] { datafiles::readparms(); });
    // A settings file that could not be written leaves the choice in memory.
    s.settings.opt162 = on;
    Somebuttonsset();
    focusgrid();
}

void CADfrmBarlst::cmdScadpreferenceline12onoff_Click() {
    auto& cad = app::state().cad;
    const bool on = !cad.reqcolumn;
    cad.reqcolumn = on;
    skipfailure([&] { cad::changecadpref(12, on ? "Y" : "N"); });
    cad.reqcolumn = on;
    Somebuttonsset();
    focusgrid();
}

// Rebuilds the grid for the other column layout and then puts the cursor back. A cursor on a real
// list line returns to that line; otherwise a target is chosen to suit the new mode.
void CADfrmBarlst::cmdAccessoriesonoroff_Click() {
    accessoriesshown = !accessoriesshown;
    int32_t line = 0;
    // Taken before setupgrid, while the grid row still belongs to the old layout. If the lookup
    // fails, line stays 0 and the range test below sends the cursor down the fallback path.
    skipfailure([&] { line = lineforgridrow(zgrid.activeRow()); });
    skipfailure([] { platform::doevents(); });
    skipfailure([&] { setupgrid(); });
    focusgrid();
    auto& lines = barlist();
    const int32_t last = static_cast<int32_t>(lines.size()) - 1;
    // Entry 0 of the list is not counted as a line, so real lines run from 1 to size minus 1. With
    // 6 entries, 1 to 5 pass and 6, the empty line after the list, does not.
    if (line >= 1 && line <= last) {
        skipfailure([&] { showpageforline(topline()); });
        skipfailure([&] { zactivateindex(line, Leftmostcolpermode()); });
        Somebuttonsset();
        return;
    }
    // The cursor was on the empty line after the list.
    skipfailure([] { platform::doevents(); });
    // With accessories hidden, the cursor goes to the last line of the list. With them shown, this
    // is replaced by the first accessory line.
    int32_t target = last;
    if (accessoriesshown) {
        target = 0;
        for (int32_t i = 1; i <= last && target == 0; ++i)
            if (bending::isaccsizeline(lines[static_cast<std::size_t>(i)])) target = i;
        if (target == 0) {
            // No accessory line exists, so an empty one is added to the list itself, as lines is a
            // reference. Because last was taken before the append, the new entry's index is last +
            // 1.
            lines.emplace_back();
            renumberlines();
            target = last + 1;
        }
    }
    skipfailure([&] { zactivateindex(target, Leftmostcolpermode()); });
    skipfailure([] { platform::doevents(); });
    Somebuttonsset();
}

void CADfrmBarlst::cmdEntrytips_Click() {
    skipfailure([] {
        printing::frmviewfile().entrytips();
    });
    focusgrid();
}

// Saves the list, runs the menu modally, then acts on any line number left in shared state. The
// menu reaches this screen through the callbacks set below, which hold this screen's pointer; the
// menu is a local object that ends with the block.
void CADfrmBarlst::cmdMiscmenu_Click() {
    auto& d = app::state().detailing;
    skipfailure([&] { savebarlst(true, true); });
    d.miscmenufile = detfilename;
    skipfailure([this] {
        tools::CADfrmMiscmenu menu;
        menu.barlistprintout = [this] { barlistprintoutwrapper(); };
        menu.placementlist = [this](bool noask) { wrapdarlstsu(noask); };
        menu.errorscan = [this](bool& cancelscan) { errorandadjustmentscan(cancelscan); };
        menu.recomputebentlines = [this](int16_t& bent, int16_t& entered) { massageallbentlines(bent, entered); };
        menu.reverttobackup = [this] { reverttobackupfile(); };
        menu.recutmode = [this] { recuttingonoroffsub(); };
        menu.charttofile = [this] { charttofile(); };
        menu.zsetfcolfromcadscreen = [this] { zsetfcolfromcadscreen(); };
        menu.Dwgselshowcallnoslinenosfnos = [this] { Dwgselshowcallnoslinenosfnos(); };
        // True brings the detailing screen back after picking in the drawing, and false hides it
        // for the picks.
        menu.showdetailingscreen = [this](bool on) { on ? showafterpicks() : hideforpicks(); };
        menu.focusgrid = [this] { focusgrid(); };
        menu.Show(platform::vbModal);
        // The menu may already have been unloaded when Show returns, so it is unloaded here only
        // if still loaded.
        if (menu.loaded()) menu.Unload();
    });
    skipfailure([] { app::waitseconds(0.2f); });
    skipfailure([] { platform::doevents(); });
    focusgrid();
    skipfailure([] { platform::doevents(); });
    if (d.gotoline > 0) {
        const int32_t line = d.gotoline;
        skipfailure([&] {
            const std::string text = "Go directly to Line #" + app::strnumber(line);
            // The second button is the default, so pressing Enter at once means No and leaves the
            // cursor where it is.
            if (platform::msgbox(text, platform::vbYesNo + platform::vbDefaultButton2, text) == platform::vbYes) {
                // A line beyond the list goes to the empty line after it.
                const int32_t last = static_cast<int32_t>(barlist().size()) - 1;
                // With 11 entries last is 10, so a request for 25 goes to 11 while a request for 7
                // stays 7.
                zactivateindex(std::min(line, last + 1), Leftmostcolpermode());
            }
        });
    }
    // Cleared whether the answer was Yes or No, so the same request is not offered again after the
    // next visit to the menu.
    d.gotoline = 0;
}

// The steps after the dialog follow an order: unit modes are set before setprompts, whose texts
// include the size and length captions, and the job's macro file is loaded before the window
// caption is redone.
void CADfrmBarlst::cmdSetup_Click() {
    skipfailure([] { cad::setupmenu().Show(platform::vbModal); });
    focusgrid();
    skipfailure([] { app::setunitmodes(); });
    skipfailure([&] { setprompts(); });
    skipfailure([] { datafiles::loadmacrofile(app::state().core.currentjob.Jobnumber.raw()); });
    skipfailure([&] { setCaption(captionaddmacro(caption())); });
}

// Refills the drop-down on each opening, so its entries follow the current unit mode, then selects
// the present height and shows the list.
void CADfrmBarlst::cmdTextht_Click() {
    const auto& s = app::state();
    skipfailure([&] {
        ComboTextht.setHeight(7038);
        ComboTextht.setTop(1368);
        ComboTextht.Clear();
    });
    static constexpr int heights[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40, 44, 48};
    for (int h : heights)
        skipfailure([&] {
            // Metric entries count 25 mm to the inch, so 3 becomes "75 mm" and 48 becomes "1200
            // mm".
            ComboTextht.AddItem(s.core.lengthmetric ? app::strnumber(h * 25) + " mm" : app::strnumber(h) + " inch");
        });
    const std::string current = s.cad.calloutitems.size() > 1 ? s.cad.calloutitems[1] : std::string();
    int chosen = -1;
    // Compares by number, so the unit text after the figure does not matter. The heights are all
    // different, so at most one entry matches; without a match chosen stays -1 and nothing is
    // preselected.
    for (int i = 0; i < ComboTextht.listCount(); ++i)
        if (app::val(ComboTextht.list(i)) == app::val(current)) chosen = i;
    if (chosen >= 0) {
        // Setting the index can run ComboTextht_Click. While this flag is up, that handler skips
        // the sound and the return to the grid, which would take the focus from the list being
        // opened. The flag drops even if the selection fails.
        settingtextheight = true;
        skipfailure([&] { ComboTextht.setListIndex(chosen); });
        settingtextheight = false;
    }
    skipfailure([&] { ComboTextht.ZOrder(0); });
    // Must come before SetFocus, as a hidden control cannot take the focus.
    skipfailure([&] { ComboTextht.setVisible(true); });
    skipfailure([&] { ComboTextht.SetFocus(); });
}

void CADfrmBarlst::ComboTextht_Click() {
    if (!app::isblank(ComboTextht.text())) {
        skipfailure([&] {
            // Keeps the leading number of the entry, so "100 mm" stores 100 and "4 inch" stores 4;
            // the figure is in the unit the list was filled with.
            app::state().cad.cadopt029 = static_cast<float>(app::val(ComboTextht.text()));
            bool cancelled = false;
            cad::cadtextsizeask(true, false, cancelled);
        });
        if (!settingtextheight) skipfailure([] { app::soundfinished(); });
    }
    if (!settingtextheight) focusgrid();
}

// Enter takes the text in the box as it stands, by the same path as a pick from the list.
void CADfrmBarlst::ComboTextht_KeyDown(int& keycode, int /*shift*/) {
    if (keycode == platform::vbKeyReturn) ComboTextht_Click();
}

// Closes the list after a pick too: ComboTextht_Click sends the focus to the grid, and losing it
// brings control here.
void CADfrmBarlst::ComboTextht_LostFocus() {
    skipfailure([&] { ComboTextht.setVisible(false); });
}

// Recomputes the running total, then checks the truck weight, and stamps the refresh time even
// when one of those steps failed.
void CADfrmBarlst::cmdtotwtrefreshsub() {
    skipfailure([&] {
        std::string text;
        bending::totalweightdialog(true, barlist(), text, "");
        txtWtrunningtotal.setText(text);
    });
    skipfailure([&] { warniflisttooheavymaybe(); });
    lastweightrefresh = platform::clock().now();
    focusgrid();
}

// Refreshes the two boxes alone, with no truck warning, no change of focus and no new refresh
// time. Entry 0 is left out of the count, so 2 entries give " 1 Line" and 13 give " 12 Lines".
void showlisttotals(CADfrmBarlst& screen) {
    const auto last = static_cast<int32_t>(screen.barlist().size()) - 1;
    skipfailure([&] { screen.txtWhichline.setText(" " + std::to_string(last) + " Line" + (last == 1 ? "" : "s")); });
    skipfailure([&] {
        std::string text;
        bending::totalweightdialog(true, screen.barlist(), text, "");
        screen.txtWtrunningtotal.setText(text);
    });
}

void CADfrmBarlst::cmTotwtrefresh_Click() { cmdtotwtrefreshsub(); }

void CADfrmBarlst::cmdTotalweight_Click() {
    skipfailure([&] {
        std::string text;
        bending::totalweightdialog(false, barlist(), text, datafiles::barlistname(detfilename));
    });
    skipfailure([&] { warniflisttooheavymaybe(); });
    focusgrid();
}

// The flag is tested first, so once the user has said Yes the weight check itself is skipped as
// well. The question appears only after a warning was really given, and its default is No.
void CADfrmBarlst::warniflisttooheavymaybe() {
    if (truckwarningsoff) return;
    bool cancelled = false, warned = false;
    bending::warnreleasetooheavy(barlist(), cancelled, warned, false);
    if (!warned) return;
    if (platform::msgbox("For the duration of this DorozAZU session (until you exit DorozAZU):\r\n\r\n"
                         "Do you want to end the warnings about exceeding the truck weight?",
                         platform::vbYesNo + platform::vbDefaultButton2,
                         "Truck weight warning - Quit showing?") == platform::vbYes)
        truckwarningsoff = true;
}

void CADfrmBarlst::Form_KeyDown(int& keycode, int shift) {
    // Only the Shift bit is tested, so F12 with Ctrl or Alt still counts. Zeroing keycode before
    // the call marks the key as used, so the focused control does not handle it too.
    if (keycode == platform::vbKeyF12 && (shift & platform::vbShiftMask) == 0) {
        keycode = 0;
        f12waspressed();
    }
}

// Safe to run again after a setup change: each text is assigned afresh before anything is
// appended, so the additions do not pile up.
void CADfrmBarlst::setprompts() {
    const auto& s = app::state();
    auto& p = columnprompts;
    // Grows the list to indexes 0 to 50 and never shrinks it; columns given no text below keep
    // what they had.
    if (p.size() < 51) p.resize(51);
    p[1] = s.cad.relfieldoption
               ? "REL Field can indicate the Rel # for a Selective Takeoff. Rt-click to Color dwg objects for all "
                 "lines which match this same REL value"
               : "F Field can indicate the Rel # for a partial, Selective Takeoff. Rt-click to Color dwg objects for "
                 "all lines which match this same F value";
    p[2] = "Labor code: Threading, End Prep, other labor code.";
    // The epoxy, TIMES and REQ columns are placed by function calls, not fixed numbers, so their
    // prompts follow wherever those columns sit.
    p[Epcolindex()] =
        "Epoxy code: E for Epoxy, GA=galvanized, SS=Stainless, W=Weldable, FX=MMFX, FR=FRP(FIBERGLASS),  B (or empty) "
        "is black bar.";
    p[5] = "Callout Number is computed for you. Double click on a CA# to perform a Text Callout. RIGHT Click CA# to "
           "make callout BLINK.";
    p[6] = "X means this Text Callout has been placed in the Drawing. Right-Clicking on X allows you to erase this "
           "Text Callout from the drawing.";
    p[timescolfcn()] =
        "TIMES multiplier.  You can leave empty if this value is 1.   SS or SSP = span/spacing.   Total piece count = "
        "TIMES x REQ x QTY";
    p[reqcolfcn()] =
        "Required Quantity multiplier.   Leave empty if this value is 1.   SS or SSP = span/spacing.   Total piece "
        "count = TIMES x REQ X QTY";
    p[9] = "To insert a line, press INSERT key - To delete this line, press DELETE key. Double click here to jump "
           "directly to a given line #.";
    p[11] = "Double left-click for Instructions. If code present, type any letter. Z=show all. C=comment. LL or "
            "<INS>=Repeat Line. Rt-click=move.";
    p[15] = "Q=Qty. QS=Qty Stk. MA=Pop-up Macro. 23X11. SS or SSP=span/spac. V=vary. LL or <INS>=Repeat. C=Copy "
            "lines. M=Move. CALC.";
    p[16] = "Enter a valid size-grade code that is appropriate for " + app::sizemodecaption() +
            ". Enter Key = use size from line above.";
    p[16] += "   Add P to pick length.";
    p[18] = s.core.lengthmetric
                ? "-- for LenCalc, Enter Length, ex. 1234 = 1234mm, 3.1 = 3100 mm, W50 or W50K is length for 50lbs, "
                  "50Kg, 48D. Rt-click = find matches"
                : "-- for LenCalc, Enter Length, ex. 1234 = 1234 ft, 3.053 = 3 ft 5 3/4 inches, W50 is length for "
                  "50lbs, 48D (dia). Rt-click = find matches";
    p[19] = "Cut length is tag length minus bend deduct: Leave this blank, usually - This will be computed for "
            "standard bend types";
    p[20] = "Mark can mix letters, digits. Marks may Match and automatically bring in another line. N or NN=next "
            "mark. Rt-click to find matches";
    p[21] = "Rt-click, or dbl left click, to Draw Bar.  ?=Choices.  Enter ZORVA 97 type, else special, Empty=Str.  "
            "51=S1, 62=T2 etc    . = type above";
    p[23] = "Type an optional Note here. Use ^ (Shift-6) to indicate a Revised Line - triangle is printed on "
            "Detailing List.  Rt-click = find matches";
    // Positions 1 to 12 fill columns 25 to 36, with the letter from dimletter and the current
    // length unit in each text.
    for (int position = 1; position <= 12; ++position)
        p[24 + position] = "Enter the " + bending::dimletter(position) + " bend dimension (" +
                           app::lengthmodecaption() + ") - Leave empty for possible computation.  P=Pick.  ";
    // These hints must follow the loop, which would otherwise overwrite them. Columns 25, 31, 32,
    // 34 and 35 are bend positions 1, 7, 8, 10 and 11.
    p[25] += " For a std hook, type - (minus)";
    p[31] += " For a std hook, type - (minus)";
    p[32] += " For std hook ht, type - (minus)";
    p[34] += "   For 45, type =, hook type -";
    p[35] += " For a 45 degree angle, type =";
    p[38] = "Type the accessories units, examples  LN FT   DOZEN etc, or leave empty.";
    p[39] = "Type the accessories LBS, or leave empty.";
    p[40] = "Type the accessories description, example 4 3/4\" CONT. HIGH CHAIR UPPER";
}

}  // namespace detailing
