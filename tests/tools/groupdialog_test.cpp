// The group-operation dialog over the shown detailing screen: its size and
// place per operation, what each operation shows and preselects, the line
// range check, the Enter key walking the fields, the arguments each Okay
// hands the detailing screen, Browse Path and the last-used path, the
// checks of the detailing selective takeoff, and a fresh dialog at each
// opening. One case runs the real delete through the dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/startup/filesearch.h"
#include "datafiles/settings/lastused.h"
#include "platform/files/filesystem.h"
#include "support/barlinebuilder.h"
#include "support/shownbarlist.h"
#include "tools/groups/groupdialog.h"

namespace {

using testsupport::ScriptedUI;
using tools::CADfrmCustomdialog1;

// Opens the group dialog for an operation number and checks how it looks, how it reacts to typing
// and what it passes on. open() replaces the dialog's calls with recorders and runs main(), which
// shows the form modally; the act callback works the controls meanwhile and ends with Okay or
// Cancel so that main() returns. Each recorded call becomes one string such as delete|5|7, kept in
// calls until the next open(). The last test leaves the recorders out and goes through
// groupoperation() to the real barlist.
class GroupDialog : public testsupport::ShownBarlist {
protected:
    void TearDown() override {
        // A test's hook refers to its local variables, so it's taken out before anything else is
        // torn down.
        app::setfilesearchhook(nullptr);
        ShownBarlist::TearDown();
    }
    // Opens the dialog for op; act runs while it shows. The calls record
    // what Okay hands the detailing screen.
    void open(int16_t op, const std::function<void(CADfrmCustomdialog1&)>& act) {
        // Cleared at each opening, so a test compares the calls of its latest dialog alone.
        calls.clear();
        // The cast is to a reference, so a form of another type throws instead of handing act a
        // null.
        ui.onmodal("CADfrmCustomdialog1", [&](platform::Form& f) { act(dynamic_cast<CADfrmCustomdialog1&>(f)); });
        // The recorder keeps the order of the parameters: file, target line, first line, last
        // line, then the two flags.
        dialog.calls.insertfileatlinex = [this](const std::string& f, int32_t at, int32_t a, int32_t b, bool e,
                                                bool ff) {
            record("insert", {f, n(at), n(a), n(b), flag(e), flag(ff)});
        };
        dialog.calls.deletearraylinesask = [this](int32_t a, int32_t b) { record("delete", {n(a), n(b)}); };
        dialog.calls.multiplydividelinesask = [this](int32_t a, int32_t b, int16_t factor, bool mult) {
            record("multdiv", {n(a), n(b), n(factor), flag(mult)});
        };
        dialog.calls.markprefixask = [this](int32_t a, int32_t b, std::string& p, bool& add, bool right) {
            record("prefix", {n(a), n(b), p, flag(add), flag(right)});
        };
        dialog.calls.copytofromfloppyask = [this](std::string& path, bool to, bool dwg) {
            record("copy", {path, flag(to), flag(dwg)});
        };
        dialog.calls.SorTask = [this](int32_t a, int32_t b, std::string& chars, bool& add) {
            record("ffield", {n(a), n(b), chars, flag(add)});
        };
        dialog.calls.detailingselectivetakeoff = [this](const std::string& bar, const std::string& det,
                                                        const std::string& sel, bool replace, bool all) {
            record("takeoff", {bar, det, sel, flag(replace), flag(all)});
        };
        // Returns after act has closed the form, so the check that follows sees whether the dialog
        // was also unloaded.
        dialog.main(op);
        EXPECT_FALSE(dialog.loaded());
    }
    static std::string n(int32_t v) { return std::to_string(v); }
    static std::string flag(bool v) { return v ? "T" : "F"; }
    void record(const std::string& method, std::vector<std::string> args) {
        std::string text = method;
        // Each argument follows a bar, so an empty one shows as two bars in a row and blanks
        // inside an argument stay visible.
        for (const std::string& a : args) text += "|" + a;
        calls.push_back(text);
    }
    std::vector<std::string> visiblenames(CADfrmCustomdialog1& d) {
        std::vector<std::string> out;
        // Names come in the order of the control list, and the expected lists have to follow that
        // order, not the place on the screen.
        for (const platform::Control* c : d.controls())
            if (c->visible()) out.push_back(c->name());
        return out;
    }

    CADfrmCustomdialog1 dialog;
    std::vector<std::string> calls;
};

TEST_F(GroupDialog, SizePlaceAndWhatEachOperationShows) {
    struct Case {
        int16_t op;
        int height;
        const char* title;
        std::vector<std::string> visible;
    };
    // The height grows by 720 for each entry field: 3375 with one, 4095 with two, 4815 with three
    // and 5535 with four.
    const Case cases[] = {
        {1, 5535, "Copy a file at Line . . .",
         {"Text1", "Text2", "Text3", "Text4", "cmdOkay", "cmdCancel", "Label1", "Label2", "Label3", "Label4",
          "Option1", "Option2", "Label6", "Label7", "Check1"}},
        {2, 4095, "Delete a Group of Lines", {"Text1", "Text2", "cmdOkay", "cmdCancel", "Label1", "Label2"}},
        {3, 4815, "Multiply/Divide a Group of Lines By Factor",
         {"Text1", "Text2", "Text3", "cmdOkay", "cmdCancel", "Label1", "Label2", "Label3", "Option1", "Option2",
          "Label6", "Label7"}},
        {4, 4815, "Add/Remove a Mark Prefix from Lines",
         {"Text1", "Text2", "Text3", "cmdOkay", "cmdCancel", "Label1", "Label2", "Label3", "Option1", "Option2",
          "Label6", "Label7", "Check1"}},
        {5, 3375, "Copy File To/From USB Flash Drive/Path",
         {"Text1", "cmdOkay", "cmdCancel", "Label1", "Option1", "Option2", "Label6", "Label7", "Check1", "Command1"}},
        {7, 4815, "Add/Remove F field for Selective Takeoff (1, 2, etc.)",
         {"Text1", "Text2", "Text3", "cmdOkay", "cmdCancel", "Label1", "Label2", "Label3", "Option1", "Option2",
          "Label6", "Label7"}},
        {10, 4815, "Detailing Selective Takeoff",
         {"Text1", "Text2", "Text3", "cmdOkay", "cmdCancel", "Label1", "Label2", "Label3", "Option1", "Option2",
          "Label6", "Label7", "Check1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        open(c.op, [&](CADfrmCustomdialog1& d) {
            EXPECT_EQ(d.height(), c.height);
            EXPECT_EQ(d.caption(), c.title);
            EXPECT_EQ(d.scaleWidth(), 5310);
            // Both are measured from the detailing screen's size, which keeps the dialog near its
            // right and lower edges for every height.
            EXPECT_EQ(d.left(), s().width() - d.width() - 72);
            EXPECT_EQ(d.top(), s().height() - d.height() - 1080);
            EXPECT_EQ(visiblenames(d), c.visible);
            // The visible fields first, then Okay and Cancel.
            EXPECT_EQ(d.Text1.tabIndex(), 0);
            // Operation 5 has one field, 1 has four, 2 has two and the others three. The fields
            // take the tab positions from 0, so their count is also the position of Okay.
            const int fields = c.op == 5 ? 1 : c.op == 1 ? 4 : c.op == 2 ? 2 : 3;
            EXPECT_EQ(d.cmdOkay.tabIndex(), fields);
            EXPECT_EQ(d.cmdCancel.tabIndex(), fields + 1);
            EXPECT_EQ(d.activeControl(), &d.Text1);
            d.cmdCancel.userclick();
        });
        // Cancel must not reach any of the calls.
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(GroupDialog, LineRangeOfDelete) {
    struct Case {
        const char* first;
        const char* last;
        const char* call;  // "" when the range is refused
    };
    // Text is read as a number: leading digits count, blanks are skipped and anything else gives
    // 0. So 12abc is 12, " 1 2" is 12, and abc or an empty field is refused like 0. Halves go to
    // the even number, 2.5 to 2 and 3.5 to 4. Equal numbers are a valid range of one line,
    // reversed ones are not.
    const Case cases[] = {
        {"0", "5", ""},        {"", "5", ""},          {"abc", "5", ""},      {"7", "5", ""},
        {"5", "40000", ""},    {"-40000", "5", ""},    {"5", "5", "delete|5|5"}, {"2.5", "3.5", "delete|2|4"},
        {"12abc", "13", "delete|12|13"}, {" 1 2", "30", "delete|12|30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " to " + c.last);
        const bool refused = *c.call == '\0';
        // Expected just for the refused cases, so a box for a valid range would be out of script.
        if (refused) ui.expectmsgbox("Invalid Line Numbers", "", platform::vbOK);
        open(2, [&](CADfrmCustomdialog1& d) {
            d.Text1.setText(c.first);
            d.Text2.setText(c.last);
            d.cmdOkay.userclick();
            // A refused range keeps the dialog open with its entries.
            EXPECT_EQ(d.visible(), refused);
            if (!refused) return;
            EXPECT_EQ(d.Text1.text(), c.first);
            EXPECT_EQ(d.Text2.text(), c.last);
            // A refused range leaves the form up, and Cancel is needed to end the modal show.
            d.cmdCancel.userclick();
        });
        ui.verify();
        EXPECT_EQ(calls, refused ? std::vector<std::string>{} : std::vector<std::string>{c.call});
    }
    // No icon, OK alone.
    for (const auto& shown : ui.shown())
        if (shown.type == ScriptedUI::Shown::Type::MsgBox) {
            EXPECT_EQ(shown.style, platform::vbOKOnly);
        }
}

TEST_F(GroupDialog, EnterWalksTheFieldsToOkayAndStopsOnCancel) {
    open(3, [&](CADfrmCustomdialog1& d) {
        // The carriage return moves the focus on and isn't added to the text, as the joined fields
        // show further down.
        d.Text1.usertype("5\r");
        EXPECT_EQ(d.activeControl(), &d.Text2);
        d.Text2.usertype("7\r");
        EXPECT_EQ(d.activeControl(), &d.Text3);
        d.Text3.usertype("2\r");
        EXPECT_EQ(d.activeControl(), &d.cmdOkay);
        // Enter on Okay moves to Cancel and doesn't press the button; the result 0 means that the
        // key was used up.
        EXPECT_EQ(d.cmdOkay.userkeypress(13), 0);
        EXPECT_EQ(d.activeControl(), &d.cmdCancel);
        // After Cancel comes a hidden field: the focus stays, nothing typed.
        EXPECT_EQ(d.cmdCancel.userkeypress(13), 0);
        EXPECT_EQ(d.activeControl(), &d.cmdCancel);
        // The three entries 5, 7 and 2 side by side, unchanged by all the Enter keys.
        EXPECT_EQ(d.Text1.text() + d.Text2.text() + d.Text3.text(), "572");
        d.cmdOkay.userclick();
    });
    // The call comes from the click alone. Had Enter pressed Okay as well, there would be a second
    // string.
    EXPECT_EQ(calls, std::vector<std::string>{"multdiv|5|7|2|T"});
}

TEST_F(GroupDialog, InsertFileDefaultsAndArguments) {
    app::state().core.currentjob.Jobnumber = "1234";
    open(1, [&](CADfrmCustomdialog1& d) {
        EXPECT_EQ(d.Text1.text(), "1234-");
        // The caret stands behind the dash with nothing selected, so typing 001 completes the name
        // to 1234-001.
        EXPECT_EQ(d.Text1.selStart(), 5);
        EXPECT_EQ(d.Text1.selLength(), 0);
        // The line fields are fully selected instead, so the first key typed replaces the default.
        for (platform::TextBox* t : {&d.Text2, &d.Text3, &d.Text4}) {
            EXPECT_EQ(t->selStart(), 0);
            EXPECT_EQ(t->selLength(), static_cast<int>(t->text().size()));
        }
        // The defaults 1, 1 and 9999 joined: target line, first line and last line.
        EXPECT_EQ(d.Text2.text() + d.Text3.text() + d.Text4.text(), "119999");
        EXPECT_TRUE(d.Option1.value());
        EXPECT_EQ(d.Check1.value(), platform::vbUnchecked);
        EXPECT_EQ(d.Check1.caption(),
                  "Erase all F fields entries from the New copied lines\r\n"
                  "For example, 'T' , 'S' , and ALL other F field entries will be Erased");
        d.Text1.usertype("001");
        // Replaces the selected 1; without the selection the field would read 51 or 15.
        d.Text2.usertype("5");
        EXPECT_EQ(d.Text2.text(), "5");
        d.Option2.userclick();
        d.Check1.userclick();
        d.cmdOkay.userclick();
    });
    EXPECT_EQ(calls, std::vector<std::string>{"insert|1234-001|5|1|9999|T|T"});
    // A cleared file name closes without a call.
    open(1, [&](CADfrmCustomdialog1& d) {
        // Blanks count as no name, so a file name of two blanks is treated like an empty one.
        d.Text1.setText("  ");
        d.cmdOkay.userclick();
    });
    EXPECT_TRUE(calls.empty());
}

TEST_F(GroupDialog, FactorMarkPrefixAndFfieldArguments) {
    struct Case {
        int16_t op;
        const char* third;
        bool second;  // the second choice
        bool check;
        const char* call;
    };
    // The factor rounds halves to even, 2.5 to 2 and 3.5 to 4. At 40000 it no longer fits the
    // int16_t parameter, and the dialog closes without a call, while 0 is passed on. A prefix
    // keeps its case and its trailing blank. An untouched F field entry is handed over as one
    // blank.
    const Case cases[] = {
        {3, "2.5", false, false, "multdiv|1|2|2|T"},
        {3, "3.5", true, false, "multdiv|1|2|4|F"},
        {3, "40000", false, false, ""},
        {3, "0", false, false, "multdiv|1|2|0|T"},
        {4, "a", false, true, "prefix|1|2|a|T|T"},
        {4, "B ", true, false, "prefix|1|2|B |F|F"},
        {7, nullptr, false, false, "ffield|1|2| |T"},
        {7, "12", true, false, "ffield|1|2|12|F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.op) + (c.third ? c.third : "untouched"));
        open(c.op, [&](CADfrmCustomdialog1& d) {
            d.Text1.setText("1");
            d.Text2.setText("2");
            // A null entry leaves the field as the dialog set it up, which differs from setting it
            // to an empty text.
            if (c.third) d.Text3.setText(c.third);
            if (c.second) d.Option2.userclick();
            if (c.check) d.Check1.userclick();
            d.cmdOkay.userclick();
        });
        // An empty call text stands for no call at all.
        EXPECT_EQ(calls, *c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    }
}

TEST_F(GroupDialog, CopyToFromKeepsTheLastPath) {
    // No lastcptf.TXT: F, selected, and the drawing files ticked.
    open(5, [&](CADfrmCustomdialog1& d) {
        EXPECT_EQ(d.Text1.text(), "F");
        EXPECT_EQ(d.Text1.selLength(), 1);
        EXPECT_EQ(d.Check1.value(), platform::vbChecked);
        EXPECT_TRUE(d.Command1.visible());
        // The blanks around the letter are removed both for the copy and for the remembered path.
        d.Text1.setText(" e ");
        d.cmdOkay.userclick();
    });
    EXPECT_EQ(calls, std::vector<std::string>{"copy|e|T|T"});
    EXPECT_EQ(datafiles::readlastcptf(), "e");

    // Browse Path: the title follows the choice; a folder chosen lands in
    // the entry and the file; a folder that is not there keeps the start.
    root.makefolder("C/USBCOPY");
    std::vector<std::vector<std::string>> asked;
    std::string answer;
    // Records what each browse asks for and returns whatever answer holds at that moment, so the
    // test can change the reply between clicks.
    app::setfilesearchhook([&](const std::string& caption, const std::string& drive, const std::string& folder,
                               const std::string& pattern) {
        asked.push_back({caption, drive, folder, pattern});
        return answer;
    });
    open(5, [&](CADfrmCustomdialog1& d) {
        // The path remembered by the dialog before is offered now in place of F.
        EXPECT_EQ(d.Text1.text(), "e");
        answer = "C:\\USBCOPY";
        d.Command1.userclick();
        EXPECT_EQ(d.Text1.text(), "C:\\USBCOPY");
        d.Option2.userclick();
        answer = "C:\\GONE";
        d.Command1.userclick();
        EXPECT_EQ(d.Text1.text(), "C:\\USBCOPY");
        // Back to copying TO after the title for FROM was seen, so the call below has T for the
        // direction and F for the unticked box.
        d.Option1.userclick();
        d.Check1.userclick();
        d.cmdOkay.userclick();
    });
    ASSERT_EQ(asked.size(), 2u);
    // The entry e is asked for as drive E with no folder, while C:\USBCOPY is split into the drive
    // C: and the folder \USBCOPY.
    EXPECT_EQ(asked[0], (std::vector<std::string>{"Copy File TO USB Flash Drive or Path: Browse for FOLDER", "E",
                                                  "", "*.D?T"}));
    EXPECT_EQ(asked[1], (std::vector<std::string>{"Copy File FROM USB Flash Drive or Path: Browse for FOLDER", "C:",
                                                  "\\USBCOPY", "*.D?T"}));
    EXPECT_EQ(calls, std::vector<std::string>{"copy|C:\\USBCOPY|T|F"});
    EXPECT_EQ(datafiles::readlastcptf(), "C:\\USBCOPY");

    // An empty file: Browse Path starts from A.
    platform::writewholefile(datafiles::stationfolder() + "lastcptf.TXT", "");
    // An empty reply stands for a browse that chose nothing.
    answer = "";
    asked.clear();
    open(5, [&](CADfrmCustomdialog1& d) {
        EXPECT_EQ(d.Text1.text(), "F");
        d.Command1.userclick();
        // The entry changes from F to A although nothing was chosen, because the browse took its
        // start from the empty file and not from the entry.
        EXPECT_EQ(d.Text1.text(), "A");
        d.cmdCancel.userclick();
    });
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0][1], "A");
}

TEST_F(GroupDialog, SelectiveTakeoffEntries) {
    app::state().core.currentjob.Jobnumber = "1234";
    open(10, [&](CADfrmCustomdialog1& d) {
        EXPECT_TRUE(d.Option1.value());
        // Entering the empty name offers the job; leaving it upper-cases it
        // and empties the detailing file.
        EXPECT_EQ(d.Text1.text(), "1234-");
        // Typed in lower case behind the offered job, to be raised to 1234-AB when the field is
        // left.
        d.Text1.usertype("ab");
        d.Text2.setText("DET");
        // Moving the focus here is what leaves the first field, and that empties the DET set just
        // before.
        d.Text2.userfocus();
        EXPECT_EQ(d.Text1.text(), "1234-AB");
        EXPECT_EQ(d.Text2.text(), "");
        // Entering the name while the detailing file holds one changes nothing.
        d.Text1.setText("");
        d.Text2.setText("DET");
        // With DET still in the second field, the empty name isn't filled with the job number.
        d.Text1.userfocus();
        EXPECT_EQ(d.Text1.text(), "");
        d.Text1.setText("1234-02");
        d.Text3.userfocus();
        d.Text2.setText("");
        // A selection with a slash: told, the focus back, the text kept.
        d.Text3.usertype("1/2");
        ui.expectmsgbox("1/2 is not a valid entry! Please try again.", "Invalid Entry", platform::vbOK);
        // The check runs when the field is left, so moving to Okay is enough to raise the box and
        // Okay itself isn't pressed.
        d.cmdOkay.userfocus();
        EXPECT_EQ(d.activeControl(), &d.Text3);
        ui.verify();
        d.Text3.setText("1a");
        d.Check1.userclick();
        d.cmdOkay.userclick();
    });
    // The detailing file is empty and shows as two bars in a row. The selection keeps its lower
    // case, unlike the file name.
    EXPECT_EQ(calls, std::vector<std::string>{"takeoff|1234-02||1a|T|T"});
    for (const auto& shown : ui.shown())
        if (shown.type == ScriptedUI::Shown::Type::MsgBox) {
            EXPECT_EQ(shown.style, platform::vbExclamation);
        }

    // Settings line 573 "y" preselects APPEND.
    testsupport::setting(573, "y");
    open(10, [&](CADfrmCustomdialog1& d) {
        EXPECT_TRUE(d.Option2.value());
        EXPECT_FALSE(d.Option1.value());
        // Nothing was entered, so the call carries the offered job prefix, two empty texts and F
        // for both replace and all.
        d.cmdOkay.userclick();
    });
    EXPECT_EQ(calls, std::vector<std::string>{"takeoff|1234-|||F|F"});
}

TEST_F(GroupDialog, EveryOpeningStartsFromTheDefaults) {
    // Leaves entries and choices behind on purpose and cancels. The same dialog object is opened
    // again below, so anything kept would show.
    open(4, [&](CADfrmCustomdialog1& d) {
        d.Text1.setText("9");
        d.Text3.setText("Q");
        d.Option2.userclick();
        d.Check1.userclick();
        d.cmdCancel.userclick();
    });
    open(4, [&](CADfrmCustomdialog1& d) {
        EXPECT_EQ(d.Text1.text() + d.Text2.text() + d.Text3.text(), "");
        EXPECT_TRUE(d.Option1.value());
        EXPECT_EQ(d.Check1.value(), platform::vbUnchecked);
        d.cmdCancel.userclick();
    });
    // And the operation before shows nothing of its own.
    open(2, [&](CADfrmCustomdialog1& d) {
        EXPECT_FALSE(d.Option1.visible());
        // The choice preselected for operation 4 must be cleared as well as hidden, since
        // operation 2 has no choices.
        EXPECT_FALSE(d.Option1.value());
        d.cmdCancel.userclick();
    });
    EXPECT_TRUE(calls.empty());
}

TEST_F(GroupDialog, DeletesLinesOfTheDetailingScreen) {
    // Element 0 is an unused slot, as barlist lines count from 1. Each quantity equals its line
    // number, so a shifted line can be recognised.
    std::vector<datafiles::Barline> v(11);
    for (int32_t i = 1; i <= 10; ++i) v[static_cast<std::size_t>(i)] = testsupport::BarlineBuilder().qty(i).size("#5");
    load(v);
    ui.clearshown();
    ui.onmodal("CADfrmCustomdialog1", [](platform::Form& f) {
        auto& d = dynamic_cast<CADfrmCustomdialog1&>(f);
        d.Text1.usertype("5\r");
        d.Text2.usertype("7\r");
        EXPECT_EQ(d.activeControl(), &d.cmdOkay);
        d.cmdOkay.userclick();
    });
    ui.expectmsgbox("Are you SURE", "Delete Lines  5 thru 7", platform::vbYes);
    // Uses none of the fixture's recorders, so Okay leads to the real question and the real
    // delete.
    tools::groupoperation(tools::groupdeletelines);
    ui.verify();
    // Ten lines less three, plus the unused slot 0, make eight.
    ASSERT_EQ(s().barlist().size(), 8u);
    EXPECT_EQ(line(4).qty, 4);
    EXPECT_EQ(line(5).qty, 8);
}

}  // namespace
