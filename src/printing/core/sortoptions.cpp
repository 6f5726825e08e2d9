/*
 * Shows the sort choices and keeps them in the shared settings. Form_Activate reads the stored
 * choices into the settings and from there into the controls; the click handlers carry single
 * changes back at once, and Form_Unload copies the lasting choices back and writes them out.
 * sortopt09 (do not sort) and sortopt10 (cancelled) stand apart: they are reset at each
 * activation, set only by their own handlers and not touched by Form_Unload, so they tell the
 * outcome of this showing.
 */
#include "printing/core/sortoptions.h"

#include "app/state/state.h"
#include "datafiles/settings/settings.h"
#include "platform/forms/ui.h"

namespace printing {

namespace {

// Check boxes take the vbChecked and vbUnchecked numbers, while the option buttons take a bool
// directly.
int ticked(bool flag) { return flag ? platform::vbChecked : platform::vbUnchecked; }

}  // namespace

frmSortoptions::frmSortoptions() : Form("frmSortoptions") {
    setCaption("Sort Options");
    setBorderStyle(platform::vbFixedDialog);
    Move(0, 0, 7200, 6780);

    chkSortnot.setCaption("Do NOT Sort");
    chkSortnot.Move(240, 180, 2400, 315);
    cmdCancel.setCaption("Cancel");
    cmdCancel.Move(4440, 120, 1215, 435);
    cmdOkay.setCaption("Okay");
    cmdOkay.Move(5760, 120, 1215, 435);

    Frame1.setCaption("");
    Frame1.Move(120, 720, 6855, 915);
    optSortbylength.setCaption("Sort By Length");
    optSortbylength.Move(360, 840, 6375, 315);
    optSortbymark.setCaption("Sort By Mark");
    optSortbymark.Move(360, 1200, 6375, 315);

    Frame2.setCaption("");
    Frame2.Move(120, 1740, 6855, 2055);
    // The tops run from 180 in steps of 360, so the fifth button ends at 1620 + 315 = 1935, inside
    // the frame's height of 2055. A sixth would end at 2295 and need a taller frame.
    const int rowheight = 360;
    int row = 0;
    for (auto* o : {&optSortallbentfirst, &optSortallstrfirst, &optSortbysize, &optSortbysizestrfirst,
                    &optSortbylengthwithinsizemixingbentandstr})
        o->Move(240, 180 + rowheight * row++, 6495, 315);
    optSortallbentfirst.setCaption("Sort by placing all bent bars first, then all straight bars");
    optSortallstrfirst.setCaption("Sort by placing all straight bars first, then all bent bars");
    optSortbysize.setCaption("Sort by size; bent 8, str 8, bent 7, str 7, bent 6, str 6, etc.");
    optSortbysizestrfirst.setCaption("Sort by size; str 8, bent 8, str 7, bent 7, str 6, bent 6, etc.");
    optSortbylengthwithinsizemixingbentandstr.setCaption(
        "Sort by Length within Size, Mixing Bent and Straight together");

    chkVarygroupsort.setCaption("Keep all varying bars grouped together");
    chkSortallnonemptyepfieldlinesfirst.setCaption(
        "Group together all lines with the EP field not empty (Epoxy bars) ");
    chkDotsort.setCaption("DOT Sort - sorts by mark (ignoring size prefix within the mark)");
    chkSortallmarkedbeforeallnonmarked.setCaption(
        "All Bars are Straight: Sort all Marked bars before all Unmarked bars");
    chkSortbycutlengthnottaglength.setCaption("Sort by CUT length instead of Tag length");
    chkSortallmeshandaccessoriesfirst.setCaption("Sort all Mesh and Accessories items first, followed by rebar items");
    // Counts afresh for the check boxes, whose last one ends at 5760 + 315 = 6075 on a form 6780
    // high. The order in the list is the order on the screen.
    row = 0;
    for (auto* c : {&chkVarygroupsort, &chkSortallnonemptyepfieldlinesfirst, &chkDotsort,
                    &chkSortallmarkedbeforeallnonmarked, &chkSortbycutlengthnottaglength,
                    &chkSortallmeshandaccessoriesfirst})
        c->Move(240, 3960 + rowheight * row++, 6735, 315);

    // The option buttons get no handler, because their choice is only collected in Form_Unload.
    // The handlers capture this, so the form must stay at its address while its controls can fire.
    auto guard = [](std::function<void()> body) { return platform::guardedhandler(std::move(body), "Sort Options"); };
    chkDotsort.onClick = guard([this] { chkDotsort_Click(); });
    chkSortallmarkedbeforeallnonmarked.onClick = guard([this] { chkSortallmarkedbeforeallnonmarked_Click(); });
    chkSortallmeshandaccessoriesfirst.onClick = guard([this] { chkSortallmeshandaccessoriesfirst_Click(); });
    chkSortallnonemptyepfieldlinesfirst.onClick = guard([this] { chkSortallnonemptyepfieldlinesfirst_Click(); });
    chkSortbycutlengthnottaglength.onClick = guard([this] { chkSortbycutlengthnottaglength_Click(); });
    chkSortnot.onClick = guard([this] { chkSortnot_Click(); });
    cmdOkay.onClick = guard([this] { cmdOkay_Click(); });
    cmdCancel.onClick = guard([this] { cmdCancel_Click(); });
}

void frmSortoptions::Form_Activate() {
    app::SettingsState& s = app::state().settings;
    // Reset before anything is shown, so that an earlier cancel or "Do NOT Sort" does not carry
    // over.
    s.sortopt09 = false;
    s.sortopt10 = false;
    chkSortnot.setValue(platform::vbUnchecked);
    // Has to run before the controls are filled, since they are set from the settings it reads.
    datafiles::readsortparms();
    // The order decides when several flags are set: sortopt07 beats 03, then 01, then 02, so 01
    // and 03 together select the size order with straight bars first. Sort by size has no flag of
    // its own and is what remains when none of the four is set.
    if (s.sortopt07)
        optSortbylengthwithinsizemixingbentandstr.setValue(true);
    else if (s.sortopt03)
        optSortbysizestrfirst.setValue(true);
    else if (s.sortopt01)
        optSortallbentfirst.setValue(true);
    else if (s.sortopt02)
        optSortallstrfirst.setValue(true);
    else
        optSortbysize.setValue(true);
    // One flag serves both buttons: false means by length.
    if (s.sortopt04)
        optSortbymark.setValue(true);
    else
        optSortbylength.setValue(true);
    chkVarygroupsort.setValue(ticked(s.sortopt08));
    chkSortallnonemptyepfieldlinesfirst.setValue(ticked(s.sortopt11));
    chkDotsort.setValue(ticked(s.sortopt05));
    chkSortallmarkedbeforeallnonmarked.setValue(ticked(s.sortopt06));
    chkSortbycutlengthnottaglength.setValue(ticked(s.sortopt12));
    chkSortallmeshandaccessoriesfirst.setValue(ticked(s.sortopt13));
    // Comes last because it depends on the sortopt05 just read; a stored DOT sort thus opens with
    // the other choices already disabled.
    zenable();
}

// DOT sort disables the twelve other sort choices, but not its own box, "Do NOT Sort" or the
// buttons, so it can be switched off again. Only the enabled state changes here, and Form_Unload
// goes on storing the values of disabled controls.
void frmSortoptions::zenable() {
    const bool on = !app::state().settings.sortopt05;
    for (platform::Control* c : std::initializer_list<platform::Control*>{
             &optSortbylength, &optSortbymark, &optSortallbentfirst, &optSortallstrfirst, &optSortbysize,
             &optSortbysizestrfirst, &optSortbylengthwithinsizemixingbentandstr, &chkVarygroupsort,
             &chkSortallmarkedbeforeallnonmarked, &chkSortbycutlengthnottaglength,
             &chkSortallnonemptyepfieldlinesfirst, &chkSortallmeshandaccessoriesfirst})
        c->setEnabled(on);
}

void frmSortoptions::chkDotsort_Click() {
    // Stored before zenable, which looks at the setting and not at the box.
    app::state().settings.sortopt05 = chkDotsort.value() == platform::vbChecked;
    zenable();
}

void frmSortoptions::chkSortallmarkedbeforeallnonmarked_Click() {
    // Keeps the setting in step with the box while the form is open; Form_Unload reads the same
    // box again. The three handlers below work alike.
    app::state().settings.sortopt06 = chkSortallmarkedbeforeallnonmarked.value() == platform::vbChecked;
}

void frmSortoptions::chkSortallmeshandaccessoriesfirst_Click() {
    app::state().settings.sortopt13 = chkSortallmeshandaccessoriesfirst.value() == platform::vbChecked;
}

void frmSortoptions::chkSortallnonemptyepfieldlinesfirst_Click() {
    app::state().settings.sortopt11 = chkSortallnonemptyepfieldlinesfirst.value() == platform::vbChecked;
}

void frmSortoptions::chkSortbycutlengthnottaglength_Click() {
    app::state().settings.sortopt12 = chkSortbycutlengthnottaglength.value() == platform::vbChecked;
}

void frmSortoptions::chkSortnot_Click() {
    // The only place that sets this flag from the box, since Form_Unload leaves it out.
    app::state().settings.sortopt09 = chkSortnot.value() == platform::vbChecked;
}

// sortopt10 is still false from Form_Activate, which is how Okay differs from Cancel.
void frmSortoptions::cmdOkay_Click() { Unload(); }

void frmSortoptions::cmdCancel_Click() {
    // Set before Unload, so that the flag is in place by the time the form closes.
    app::state().settings.sortopt10 = true;
    Unload();
}

// The cancel argument is ignored, so closing is never refused.
void frmSortoptions::Form_Unload(int& /*cancel*/) {
    app::SettingsState& s = app::state().settings;
    // With "Sort by size" chosen, sortopt01, 02, 03 and 07 all become false, which Form_Activate
    // turns back into that choice. A new option button needs a flag here and a branch there.
    s.sortopt01 = optSortallbentfirst.value();
    s.sortopt02 = optSortallstrfirst.value();
    s.sortopt03 = optSortbysizestrfirst.value();
    s.sortopt04 = optSortbymark.value();
    s.sortopt05 = chkDotsort.value() == platform::vbChecked;
    s.sortopt06 = chkSortallmarkedbeforeallnonmarked.value() == platform::vbChecked;
    s.sortopt07 = optSortbylengthwithinsizemixingbentandstr.value();
    s.sortopt08 = chkVarygroupsort.value() == platform::vbChecked;
    s.sortopt11 = chkSortallnonemptyepfieldlinesfirst.value() == platform::vbChecked;
    s.sortopt12 = chkSortbycutlengthnottaglength.value() == platform::vbChecked;
    s.sortopt13 = chkSortallmeshandaccessoriesfirst.value() == platform::vbChecked;
    // Written last, once all the flags above hold the state of the controls.
    datafiles::writesortparms();
}

}  // namespace printing
