// The group-operation dialog's set-up per operation (title, prompts,
// choices, defaults, what shows and the tab order), Okay's call of the
// detailing screen's method, Browse Path and the entry checks of the
// detailing selective takeoff.
#include <initializer_list>
#include <string>

#include "app/language/numbers.h"
#include "app/language/text.h"
#include "app/startup/filesearch.h"
#include "app/startup/files.h"
#include "app/state/state.h"
#include "datafiles/settings/lastused.h"
#include "platform/files/error.h"
#include "platform/forms/ui.h"
#include "tools/fields/ffields.h"
#include "tools/groups/groupdialog.h"

namespace tools {

using platform::skipfailure;

namespace {

// The open job's number and a dash; "" when there is no job number.
std::string jobprefix() {
    // The raw field may carry filling, so it is trimmed first: 1234 gives 1234-, ready for the
    // rest of a file name.
    const std::string job = app::trimnulls(app::state().core.currentjob.Jobnumber.raw());
    return job.empty() ? std::string() : job + "-";
}

// A default the user types over.
void selectedtext(platform::TextBox& box, const std::string& text) {
    // The text goes in first because the selection length is read back from the box; with all of
    // it selected, the first key typed replaces it.
    skipfailure([&] { box.setText(text); });
    skipfailure([&] { box.setSelStart(0); });
    skipfailure([&] { box.setSelLength(static_cast<int>(box.text().size())); });
}

// Hiding also shortens the dialog, since main measures visible controls alone, and it keeps
// Form_KeyPress from moving the focus there.
void hide(std::initializer_list<platform::Control*> controls) {
    for (platform::Control* c : controls) skipfailure([&] { c->setVisible(false); });
}

// The tab indexes from 0 in the order given.
void taborder(std::initializer_list<platform::Control*> controls) {
    // Form_KeyPress follows these indexes. For deleting lines Text1, Text2, Okay and Cancel get 0
    // to 3, so Enter in Text2 leads to Okay. The index advances even after a failed step, which
    // keeps the others at their intended numbers.
    int index = 0;
    for (platform::Control* c : controls) {
        skipfailure([&] { c->setTabIndex(index); });
        ++index;
    }
}

void setlabel(platform::Label& label, const std::string& text) {
    skipfailure([&] { label.setCaption(text); });
}

}  // namespace

// Here Text1 is the file name, Text2 the target line, and Text3 and Text4 the range to copy.
// Operations 2, 3, 4 and 7 keep their range in Text1 and Text2, so the check cmdOkay_Click makes
// on those two boxes does not fit this one.
void CADfrmCustomdialog1::configureforinsertfile(int16_t /*op*/) {
    skipfailure([&] { setCaption("Copy a file at Line . . ."); });
    hide({&Label5, &Text5});
    setlabel(Label6, "Do not erase lines from pre-existing file after they are copied");
    setlabel(Label7, "ERASE lines from pre-existing file after they are copied - CAREFUL!!");
    skipfailure([&] { Option1.setValue(true); });
    skipfailure([&] {
        Check1.setCaption(ffieldcaption("Erase all F fields entries from the New copied lines") + "\r\n" +
                          ffieldcaption("For example, 'T' , 'S' , and ALL other F field entries will be Erased"));
    });
    skipfailure([&] { Check1.setValue(platform::vbUnchecked); });
    setlabel(Label1, "Other (pre-existing) file from which to copy ex. 1234-001");
    skipfailure([&] { Text1.setText(jobprefix()); });
    // The cursor goes behind the job prefix with nothing selected, so typing 001 after 1234-
    // completes the name instead of replacing it.
    skipfailure([&] { Text1.setSelStart(static_cast<int>(Text1.text().size())); });
    setlabel(Label2, "LINE # in current file where you want these (new) lines");
    selectedtext(Text2, "1");
    setlabel(Label3, "START LINE # to copy from the other (pre-existing) file");
    selectedtext(Text3, "1");
    setlabel(Label4, "ENDING LINE # to copy from the other (pre-existing) file");
    selectedtext(Text4, "9999");
    taborder({&Text1, &Text2, &Text3, &Text4, &cmdOkay, &cmdCancel});
}

void CADfrmCustomdialog1::configurefordeletelines() {
    skipfailure([&] { setCaption("Delete a Group of Lines"); });
    hide({&Label6, &Label7, &Option1, &Option2, &Check1, &Label3, &Label4, &Label5, &Text3, &Text4, &Text5});
    setlabel(Label1, "Enter STARTING Line # of the Group of Lines to Delete");
    skipfailure([&] { Text1.setText(""); });
    setlabel(Label2, "Enter ENDING   Line # of the Group of Lines to Delete");
    skipfailure([&] { Text2.setText(""); });
    taborder({&Text1, &Text2, &cmdOkay, &cmdCancel});
}

// The first and last line prompts of operations 3, 4 and 7.
namespace {
// cmdOkay_Click checks Text1 as the first line and Text2 as the last for these operations, so the
// two prompts must stay with these boxes.
void lineprompts(CADfrmCustomdialog1& d) {
    setlabel(d.Label1, "Enter STARTING Line # of the Group of Lines");
    skipfailure([&] { d.Text1.setText(""); });
    setlabel(d.Label2, "Enter ENDING   Line # of the Group of Lines");
    skipfailure([&] { d.Text2.setText(""); });
}
}  // namespace

void CADfrmCustomdialog1::configureformultdivide() {
    skipfailure([&] { setCaption("Multiply/Divide a Group of Lines By Factor"); });
    hide({&Check1, &Label4, &Label5, &Text4, &Text5});
    setlabel(Label6, "MULTIPLY lines by a factor");
    setlabel(Label7, "DIVIDE lines by a divisor");
    // The option pair is read through Option1 alone: true multiplies, false divides. One of the
    // two has to be set here because the designed state leaves both off.
    skipfailure([&] { Option1.setValue(true); });
    lineprompts(*this);
    setlabel(Label3, "Enter integral whole number by which to multiply/divide");
    skipfailure([&] { Text3.setText(""); });
    taborder({&Text1, &Text2, &Text3, &cmdOkay, &cmdCancel});
}

void CADfrmCustomdialog1::configureformarkprefix() {
    skipfailure([&] { setCaption("Add/Remove a Mark Prefix from Lines"); });
    hide({&Label4, &Label5, &Text4, &Text5});
    setlabel(Label6, "Add (in the front) a Mark Prefix");
    setlabel(Label7, "Remove (from in front) a Mark Prefix");
    skipfailure([&] { Option1.setValue(true); });
    skipfailure([&] { Check1.setCaption("Add/Remove Letter to the RIGHT of Size"); });
    skipfailure([&] { Check1.setValue(platform::vbUnchecked); });
    lineprompts(*this);
    setlabel(Label3, "Enter the mark prefix to add/remove, example: A");
    skipfailure([&] { Text3.setText(""); });
    taborder({&Text1, &Text2, &Text3, &cmdOkay, &cmdCancel});
}

void CADfrmCustomdialog1::configureforcopytofromfloppy() {
    skipfailure([&] { setCaption("Copy File To/From USB Flash Drive/Path"); });
    hide({&Label2, &Label3, &Label4, &Label5, &Text2, &Text3, &Text4, &Text5});
    setlabel(Label6, "Copy from computer disk file to USB Flash Drive/Path");
    setlabel(Label7, "Copy from USB Flash Drive/Path to computer disk file - CAREFUL!");
    skipfailure([&] { Option1.setValue(true); });
    skipfailure([&] { Check1.setCaption("Also Copy: Dwg + DorozAZU files"); });
    skipfailure([&] { Check1.setValue(platform::vbChecked); });
    setlabel(Label1, "Enter the USB Flash Drive letter, example: F");
    std::string last;
    skipfailure([&] { last = datafiles::readlastcptf(); });
    selectedtext(Text1, app::isblank(last) ? std::string("F") : last);
    // Text1 keeps its designed index 0, so setting Okay to 1 and Cancel to 2 is enough to make
    // Enter lead from the entry to Okay.
    skipfailure([&] { cmdOkay.setTabIndex(1); });
    skipfailure([&] { cmdCancel.setTabIndex(2); });
}

void CADfrmCustomdialog1::configureforSorT() {
    skipfailure([&] { setCaption(ffieldcaption("Add/Remove F field for Selective Takeoff (1, 2, etc.)")); });
    hide({&Check1, &Label4, &Label5, &Text4, &Text5});
    setlabel(Label6, "Add digits to F (fabrication) field");
    setlabel(Label7, "Remove digits from Fabrication field");
    skipfailure([&] { Option1.setValue(true); });
    lineprompts(*this);
    setlabel(Label3, "Enter the characters to add/remove, example: 12");
    // The default is one blank, selected so that typing replaces it; left alone, the blank itself
    // is passed on as the characters.
    selectedtext(Text3, " ");
    taborder({&Text1, &Text2, &Text3, &cmdOkay, &cmdCancel});
}

void CADfrmCustomdialog1::configurefordetailingselectivetakeoff() {
    skipfailure([&] { setCaption("Detailing Selective Takeoff"); });
    hide({&Label4, &Label5, &Text4, &Text5});
    setlabel(Label6, "ERASE Barlist/Detlist and Replace with Detailing Lines");
    setlabel(Label7, "APPEND Detailing Lines to the end of existing lines in the Barlist/Detlist");
    skipfailure([&] {
        // The setting picks which choice is preselected. performoperation passes Option1 as
        // replace, so with opt573 on, an untouched dialog appends.
        if (app::state().settings.opt573) Option2.setValue(true);
        else Option1.setValue(true);
    });
    skipfailure([&] { Check1.setCaption("Automatically create ALL Barlists (DAT) per the REL values"); });
    skipfailure([&] { Check1.setValue(platform::vbUnchecked); });
    setlabel(Label1, "Enter Barlist File name to Copy To example 1234-01");
    skipfailure([&] { Text1.setText(""); });
    setlabel(Label2, "-OR- Detailing File (usually leave this box empty)");
    skipfailure([&] { Text2.setText(""); });
    setlabel(Label3, ffieldcaption("F field selection number (examples 1 or 1A or 2 etc.)"));
    skipfailure([&] { Text3.setText(""); });
    taborder({&Text1, &Text2, &Text3, &cmdOkay, &cmdCancel});
}

// cmdOkay_Click runs this inside skipfailure after any range check, so an entry that fails to
// convert ends the operation before its call is made. The functions are tested first because
// calling an empty std::function throws.
void CADfrmCustomdialog1::performoperation() {
    const bool checked = Check1.value() == platform::vbChecked;
    switch (operation) {
        case groupinsertfile: {
            // Without a file name there is nothing to copy from; the dialog still closes, as
            // cmdOkay_Click unloads it afterwards.
            if (app::isblank(Text1.text())) return;
            const int32_t at = entrylinenumber(Text2.text());
            const int32_t first = entrylinenumber(Text3.text());
            const int32_t last = entrylinenumber(Text4.text());
            if (calls.insertfileatlinex) calls.insertfileatlinex(Text1.text(), at, first, last, Option2.value(), checked);
            return;
        }
        case groupdeletelines:
            if (calls.deletearraylinesask)
                calls.deletearraylinesask(entrylinenumber(Text1.text()), entrylinenumber(Text2.text()));
            return;
        case groupmultdivide: {
            const int32_t first = entrylinenumber(Text1.text()), last = entrylinenumber(Text2.text());
            // The factor has no 32000 rule; one outside 16 bits fails here
            // and nothing is called.
            const int16_t factor = app::cint(app::val(Text3.text()));
            if (calls.multiplydividelinesask) calls.multiplydividelinesask(first, last, factor, Option1.value());
            return;
        }
        case groupmarkprefix: {
            const int32_t first = entrylinenumber(Text1.text()), last = entrylinenumber(Text2.text());
            // Copies are needed because the call takes the prefix and the add flag by reference;
            // what it writes back is dropped here.
            std::string prefix = Text3.text();
            bool add = Option1.value();
            if (calls.markprefixask) calls.markprefixask(first, last, prefix, add, checked);
            return;
        }
        case groupcopytofrom: {
            std::string path = app::trimnulls(Text1.text());
            // Saved before the copy starts, so the path is offered next time whatever the copy
            // does, and a failure to save does not stop the copy.
            skipfailure([&] { datafiles::writelastcptf(path); });
            if (calls.copytofromfloppyask) calls.copytofromfloppyask(path, Option1.value(), checked);
            return;
        }
        case groupffield: {
            const int32_t first = entrylinenumber(Text1.text()), last = entrylinenumber(Text2.text());
            std::string characters = Text3.text();
            bool add = Option1.value();
            if (calls.SorTask) calls.SorTask(first, last, characters, add);
            return;
        }
        case groupselectivetakeoff:
            if (calls.detailingselectivetakeoff)
                calls.detailingselectivetakeoff(Text1.text(), Text2.text(), Text3.text(), Option1.value(), checked);
            return;
        default:
            return;
    }
}

// Starts from the saved path, not from what Text1 shows, and puts the result both in the saved
// path and in Text1, so the next browse and Okay's copy agree.
void CADfrmCustomdialog1::Command1_Click() {
    if (operation != groupcopytofrom) return;
    std::string start;
    skipfailure([&] { start = datafiles::readlastcptf(); });
    if (app::isblank(start)) start = "A";
    start = app::uppercase(app::trimnulls(start));
    const std::string title = Option1.value() ? "Copy File TO USB Flash Drive or Path: Browse for FOLDER"
                                              : "Copy File FROM USB Flash Drive or Path: Browse for FOLDER";
    std::string chosen;
    skipfailure([&] {
        // The drive and the rest are passed apart: F:\JOBS gives F: and \JOBS, while a bare F
        // gives F and an empty rest.
        chosen = app::filesearchfolder(title, start.substr(0, 2), start.size() > 2 ? start.substr(2) : "", "*.D?T");
    });
    // The start path stands in when the browse fails, is given up or names a folder that does not
    // exist; with nothing saved that is A.
    std::string path = start;
    skipfailure([&] {
        if (!app::isblank(chosen) && app::folderexists(chosen)) path = app::trimnulls(chosen);
    });
    if (app::isblank(path)) return;
    skipfailure([&] { datafiles::writelastcptf(path); });
    skipfailure([&] { Text1.setText(path); });
}

void CADfrmCustomdialog1::Text1_GotFocus() {
    if (operation != groupselectivetakeoff) return;
    // A detailing file in Text2 excludes a barlist name. Were the prefix filled in regardless,
    // merely passing through Text1 would put 1234- there, and Text1_LostFocus would then clear
    // Text2.
    if (!app::isblank(Text2.text())) return;
    if (app::isblank(Text1.text())) skipfailure([&] { Text1.setText(jobprefix()); });
    skipfailure([&] { Text1.setSelStart(static_cast<int>(Text1.text().size())); });
}

void CADfrmCustomdialog1::Text1_LostFocus() {
    if (operation != groupselectivetakeoff) return;
    skipfailure([&] { Text1.setText(app::uppercase(Text1.text())); });
    // A barlist name wins over a detailing name typed earlier; a blank Text1 leaves Text2 alone.
    if (!app::isblank(Text1.text())) skipfailure([&] { Text2.setText(""); });
}

void CADfrmCustomdialog1::Text3_LostFocus() {
    if (operation != groupselectivetakeoff) return;
    // The check works on an upper-case copy, and Text3 keeps what was typed: 1a passes as 1A,
    // while 1,2 is refused at the comma. An empty entry passes, as the loop then has nothing to
    // look at.
    const std::string checked = app::uppercase(app::trimnulls(Text3.text()));
    for (const char c : checked) {
        if (c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) continue;
        skipfailure([&] {
            platform::msgbox(checked + " is not a valid entry! Please try again.", platform::vbExclamation,
                             "Invalid Entry");
        });
        // The focus goes back after the message is closed, and the return keeps an entry with
        // several bad characters to one message.
        skipfailure([&] { Text3.SetFocus(); });
        return;
    }
}

}  // namespace tools
