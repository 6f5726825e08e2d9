// The detailing choices dialog: it opens from the detailing variables and
// the layout of settings line 32, lets the weight units be chosen only in
// the 8.5 x 14 layout, refuses every close while the line range is wrong
// (each wrong end with its message and its text put right), and writes all
// choices back on every way out. The chosen layout is kept in settings line
// 32 for the next run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/settings/defaultsettings.h"
#include "datafiles/settings/settings.h"
#include "printing/detailinglist/detailingchoices.h"
#include "printing/core/printchoices.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using printing::frmzDLinputs;

// These tests run the choices dialog modally through a handler registered once, then read the
// shared application state to see what the dialog stored. A test prepares state or a settings
// line, passes its own steps to show(), and checks the variables after show() returns, when the
// dialog has already closed. The settings lines live both in memory and in a file under a
// temporary root, so the helpers cover each side: setline() edits the memory copy and savedline()
// reads the file.
class DetailingChoices : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root.writefile("C/windows/media/chord.wav", "RIFF");
        datafiles::writedefaultsettingsfile();
        datafiles::readparms();
        // The handler looks up act when a dialog opens, so one registration serves all later calls
        // of show(). The loaded() check keeps Okay from being clicked on a dialog that act has
        // already closed.
        ui.onmodal<frmzDLinputs>([this](frmzDLinputs& f) {
            act(f);
            if (f.loaded()) f.cmdOkay.userclick();
        });
        // This makes 20 the last line, which is where the "20" in the range tests comes from.
        printing::detailingchoicedefaults(20);
    }
    // Shows the dialog as the printout does; act works on it, and Okay
    // closes it unless act did.
    void show(std::function<void(frmzDLinputs&)> handler) {
        act = std::move(handler);
        printing::showdetailingchoices();
    }
    // The first 40 characters of the line are kept and the value starts at column 41, so an empty
    // value leaves a 40-character line. initsettings() must follow, because the dialog works from
    // the settings derived from the lines. Nothing is saved to the file here.
    void setline(int n, const std::string& value) {
        std::string& line = app::state().settings.parmslines[n];
        line = line.substr(0, 40) + value;
        datafiles::initsettings();
    }
    std::string savedline(int n) {
        const std::string file = root.readfile("C/ZORVA97/SYSTEM/PARMS.TXT");
        return file.substr(static_cast<std::size_t>(n - 1) * 102, 100);
    }
    // Tests compare these addresses with the expected button to prove that one layout is chosen
    // and the other seven are not. A layout missing from this list would escape those checks.
    static std::vector<platform::OptionButton*> layouts(frmzDLinputs& f) {
        return {&f.optPortrait,       &f.optLandscape,      &f.optLandscape85x14, &f.OptLandscape11x17,
                &f.optCutsheet,       &f.optBendingdetails, &f.optLabellist,      &f.optVarystrbarslist};
    }
    std::function<void(frmzDLinputs&)> act;
    app::PrintingState& p() { return app::state().printing; }
    app::SettingsState& settings() { return app::state().settings; }

    testsupport::TempRoot root{"C"};
};

TEST_F(DetailingChoices, OpensFromTheVariablesAndLineThirtyTwo) {
    p().detlengthsimperial = -1;
    p().detsizesimperial = 0;
    p().detweightslbs = -1;
    p().dettotalspage = -1;
    p().detprintbendtypes = -1;
    p().detnopagenumbers = -1;
    p().detbendingdetails = -1;  // chosen last time: never chosen again
    // setline() reruns initsettings() after this flag is set, yet the box is still expected to be
    // ticked, so initsettings() must leave the flag alone.
    settings().dethideweights = true;
    setline(32, "C");
    show([](frmzDLinputs& f) {
        EXPECT_EQ(f.caption(), "Detailing Printout Choices");
        EXPECT_EQ(f.borderStyle(), platform::vbFixedDialog);
        // 768 * 15 is 11520, so the top is at 1440 and the height is 8640. That leaves another
        // 1440 below, which centres the window vertically.
        EXPECT_EQ(f.top(), 768 * 15 / 8);
        EXPECT_EQ(f.height(), 768 * 15 * 3 / 4);
        EXPECT_TRUE(f.optCutsheet.value());
        EXPECT_FALSE(f.optBendingdetails.value());
        // A single ampersand in a caption marks an access key, so the text needs two to display
        // one.
        EXPECT_EQ(f.optCutsheet.caption(), "Cut Sheet && Shipping List");
        EXPECT_EQ(f.optPortrait.caption(), "Portrait");
        EXPECT_TRUE(f.optLenimperial.value());
        EXPECT_TRUE(f.optSzMetric.value());
        EXPECT_TRUE(f.optWtlbs.value());
        EXPECT_EQ(f.chkTotalspageyes.value(), platform::vbChecked);
        EXPECT_EQ(f.chkTotalspageonly.value(), platform::vbUnchecked);
        EXPECT_EQ(f.chkPrintbendtypes.value(), platform::vbChecked);
        EXPECT_EQ(f.chkPagenumberssupress.value(), platform::vbChecked);
        EXPECT_EQ(f.chkWeightssuppress.value(), platform::vbChecked);
        EXPECT_EQ(f.txtLinenumberstart.text(), "1");
        EXPECT_EQ(f.txtLinenumberend.text(), "20");
        EXPECT_TRUE(f.optSzImperial.enabled());
    });
    // The Okay click from the fixture has stored the choice by now, and the cut sheet has replaced
    // the bending details left from before.
    EXPECT_EQ(p().detbendingdetails, 0);
    EXPECT_TRUE(settings().detcutsheet);

    struct Layout {
        std::string line32;
        platform::OptionButton frmzDLinputs::*chosen;
    };
    // The mark for 85x14 is accepted with either case of the letter x, and both "N" and an empty
    // value fall back to portrait.
    const std::vector<Layout> cases = {{"Y", &frmzDLinputs::optLandscape},
                                       {"11x17", &frmzDLinputs::OptLandscape11x17},
                                       {"85x14", &frmzDLinputs::optLandscape85x14},
                                       {"85X14", &frmzDLinputs::optLandscape85x14},
                                       {"N", &frmzDLinputs::optPortrait},
                                       {"", &frmzDLinputs::optPortrait}};
    for (const Layout& c : cases) {
        setline(32, c.line32);
        show([&](frmzDLinputs& f) {
            for (platform::OptionButton* o : layouts(f)) EXPECT_EQ(o->value(), o == &(f.*c.chosen)) << c.line32;
        });
    }
}

TEST_F(DetailingChoices, Settings302And18AndHardMetricJobs) {
    setline(302, "Y");
    show([](frmzDLinputs& f) {
        EXPECT_EQ(f.optLandscape.caption(), "Iron List");
        EXPECT_EQ(f.optPortrait.caption(), "Piecemark Tags");
        EXPECT_TRUE(f.optSzImperial.enabled());
        EXPECT_TRUE(f.optSzMetric.enabled());
    });
    setline(18, "Y");
    show([](frmzDLinputs& f) {
        EXPECT_FALSE(f.optSzImperial.enabled());
        EXPECT_FALSE(f.optSzMetric.enabled());
    });
    setline(18, "N");
    app::state().core.sizehardmetric = true;
    show([](frmzDLinputs& f) {
        EXPECT_FALSE(f.optSzImperial.enabled());
        EXPECT_FALSE(f.optSzMetric.enabled());
    });
}

TEST_F(DetailingChoices, WeightUnitsOnlyInTheEightAndAHalfByFourteenLayout) {
    show([this](frmzDLinputs& f) {
        EXPECT_TRUE(f.optPortrait.value());
        EXPECT_FALSE(f.optWtlbs.enabled());
        EXPECT_FALSE(f.optWtkg.enabled());
        for (platform::OptionButton* o : layouts(f)) {
            o->userclick();
            const bool on = o == &f.optLandscape85x14;
            EXPECT_EQ(f.optWtlbs.enabled(), on) << o->name();
            EXPECT_EQ(f.optWtkg.enabled(), on) << o->name();
            // The setting follows the click while the dialog is still open; it does not wait for
            // Okay.
            EXPECT_EQ(settings().det85x14, on) << o->name();
            // Going back to 85x14 enables the weight units before the next layout is tried, so
            // each other layout has to switch them off itself.
            f.optLandscape85x14.userclick();
            EXPECT_TRUE(f.optWtkg.enabled());
        }
    });
    // Here no layout is clicked, so the units must already be enabled when the dialog opens.
    setline(32, "85x14");
    show([](frmzDLinputs& f) {
        EXPECT_TRUE(f.optWtlbs.enabled());
        EXPECT_TRUE(f.optWtkg.enabled());
    });
}

TEST_F(DetailingChoices, AWrongLineRangeKeepsTheWindowOpen) {
    const std::string starting = "Invalid Starting Line Number ";
    const std::string ending = "Invalid Ending Line Number ";
    struct Case {
        std::string first, last;
        std::vector<std::string> messages;
        std::string firstafter, lastafter;
    };
    // The start is checked first, against 1 and the end as typed; the end is then checked against
    // the last line, 20. With 3 and "y" the end counts as 0, so 3 is too high and becomes 1, then
    // the end becomes 20. With 70000 twice the start is not above the end and stays, and only the
    // end is put right. The large values also show that numbers beyond 16 bits are handled as
    // ordinary wrong input.
    const std::vector<Case> cases = {
        {"0", "20", {starting}, "1", "20"},
        {"5", "3", {starting}, "1", "3"},
        {"1", "0", {starting, ending}, "1", "20"},
        {"1", "21", {ending}, "1", "20"},
        {"-2", "5", {starting}, "1", "5"},
        {"x", "5", {starting}, "1", "5"},
        {"3", "y", {starting, ending}, "1", "20"},
        {"70000", "20", {starting}, "1", "20"},
        {"70000", "70000", {ending}, "70000", "20"},
        {"1", "-70000", {starting, ending}, "1", "20"},
    };
    for (const Case& c : cases) {
        for (int way = 0; way < 3; ++way) {
            for (const std::string& m : c.messages) ui.expectmsgbox(m, "", platform::vbOK);
            // Sounds add up over the whole test, so the count before the dialog is subtracted
            // later to find one alert for each message.
            const std::size_t alerts = ui.sounds().size();
            show([&](frmzDLinputs& f) {
                f.txtLinenumberstart.setText(c.first);
                f.txtLinenumberend.setText(c.last);
                if (way == 0) f.cmdOkay.userclick();
                if (way == 1) f.cmdCancel.userclick();
                if (way == 2) f.userclose();
                EXPECT_TRUE(f.loaded()) << c.first << " " << c.last << " " << way;
                EXPECT_EQ(f.txtLinenumberstart.text(), c.firstafter) << c.first << " " << c.last;
                EXPECT_EQ(f.txtLinenumberend.text(), c.lastafter) << c.first << " " << c.last;
                EXPECT_EQ(ui.sounds().size() - alerts, c.messages.size());
                // Then Okay goes through when the range is right.
                f.txtLinenumberstart.setText("2");
                f.txtLinenumberend.setText("19");
                f.cmdOkay.userclick();
                EXPECT_FALSE(f.loaded());
            });
            ui.verify();
            // On the Cancel pass this also shows that a later Okay clears the cancelled flag set
            // by the refused attempt.
            EXPECT_EQ(p().detcancelled, 0);
            EXPECT_EQ(p().detfirstline, 2);
            EXPECT_EQ(p().detlastline, 19);
            // The dialog opens from the stored range, so 2 to 19 must not carry over: the expected
            // texts count on a last line of 20.
            p().detfirstline = 1;
            p().detlastline = 20;
        }
    }
    // Each() also passes on an empty list, so the list is first required to hold something.
    EXPECT_THAT(ui.msgboxstyles(), testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(platform::vbOKOnly)));
}

TEST_F(DetailingChoices, EveryWayOutStoresTheChoices) {
    struct Case {
        std::string name;
        std::function<void(frmzDLinputs&)> leave;
        // Cancel alone sets the flag to -1. The choices are stored all the same, so a caller has
        // to look at this flag to tell an abandoned dialog.
        int16_t cancelled;
    };
    const std::vector<Case> cases = {
        {"Okay", [](frmzDLinputs& f) { f.cmdOkay.userclick(); }, 0},
        {"Cancel", [](frmzDLinputs& f) { f.cmdCancel.userclick(); }, -1},
        {"close box", [](frmzDLinputs& f) { f.userclose(); }, 0},
    };
    for (const Case& c : cases) {
        // A click toggles a check box, so every case has to start from the same defaults or the
        // second one would undo the first.
        printing::detailingchoicedefaults(20);
        show([&](frmzDLinputs& f) {
            f.optLabellist.userclick();
            f.optLenmetric.userclick();
            f.optSzImperial.userclick();
            f.chkTotalspageyes.userclick();
            f.chkTotalspageonly.userclick();
            f.chkPagenumberssupress.userclick();
            f.chkWeightssuppress.userclick();
            f.chkPrintbendtypes.userclick();
            // The texts are read as leading numbers and rounded to whole lines: "3.5" gives 4, and
            // "12abc" gives 12.
            f.txtLinenumberstart.setText("3.5");
            f.txtLinenumberend.setText("12abc");
            c.leave(f);
        });
        EXPECT_EQ(p().detcancelled, c.cancelled) << c.name;
        EXPECT_EQ(p().detlabellist, -1) << c.name;
        EXPECT_EQ(p().detbendingdetails, 0) << c.name;
        EXPECT_EQ(p().detvarystraight, 0) << c.name;
        EXPECT_FALSE(settings().detlandscape || settings().detcutsheet || settings().det11x17 || settings().det85x14)
            << c.name;
        EXPECT_EQ(p().detlengthsimperial, 0) << c.name;
        EXPECT_EQ(p().detsizesimperial, -1) << c.name;
        EXPECT_EQ(p().dettotalspage, 0) << c.name;
        EXPECT_EQ(p().dettotalspageonly, -1) << c.name;
        EXPECT_EQ(p().detnopagenumbers, -1) << c.name;
        EXPECT_TRUE(settings().dethideweights) << c.name;
        EXPECT_EQ(p().detprintbendtypes, -1) << c.name;
        EXPECT_EQ(p().detfirstline, 4) << c.name;
        EXPECT_EQ(p().detlastline, 12) << c.name;
        // The pointer to the open dialog must be cleared on close, or it would outlive the form.
        EXPECT_EQ(p().dlinputs, nullptr) << c.name;
        // detailingchoicedefaults() does not reset this setting, so it is cleared by hand;
        // otherwise the next click would untick the box.
        settings().dethideweights = false;
    }
    // A refused Cancel, then the close box: not cancelled.
    ui.expectmsgbox("Invalid Starting Line Number ", "", platform::vbOK);
    show([](frmzDLinputs& f) {
        f.txtLinenumberstart.setText("0");
        f.cmdCancel.userclick();
        // Cancel sets the flag before the range is checked, so it stays at -1 while the refused
        // window is open. The refusal has also corrected the start to 1, so the close box passes
        // without a second message and sets the flag back to 0.
        EXPECT_EQ(app::state().printing.detcancelled, -1);
        f.userclose();
    });
    EXPECT_EQ(p().detcancelled, 0);
}

TEST_F(DetailingChoices, TheLayoutIsKeptInLineThirtyTwo) {
    struct Case {
        platform::OptionButton frmzDLinputs::*chosen;
        std::string kept;
        platform::OptionButton frmzDLinputs::*next;
    };
    // The mark fills six columns, padded with blanks so that a shorter one wipes out a longer one
    // before it. The label list, bending details and varying straight bars have no mark of their
    // own: they are kept as "N" and come back as portrait.
    const std::vector<Case> cases = {
        {&frmzDLinputs::optLabellist, "N     ", &frmzDLinputs::optPortrait},
        {&frmzDLinputs::optLandscape85x14, "85x14 ", &frmzDLinputs::optLandscape85x14},
        {&frmzDLinputs::OptLandscape11x17, "11X17 ", &frmzDLinputs::OptLandscape11x17},
        {&frmzDLinputs::optLandscape, "Y     ", &frmzDLinputs::optLandscape},
        {&frmzDLinputs::optCutsheet, "C     ", &frmzDLinputs::optCutsheet},
        {&frmzDLinputs::optBendingdetails, "N     ", &frmzDLinputs::optPortrait},
        {&frmzDLinputs::optVarystrbarslist, "N     ", &frmzDLinputs::optPortrait},
    };
    const std::string prompt = settings().parmslines[32].substr(0, 40);
    for (const Case& c : cases) {
        show([&](frmzDLinputs& f) { (f.*c.chosen).userclick(); });
        // Closing the dialog only sets the layout variables; this call turns them into the mark
        // and writes it to both the line in memory and the file.
        printing::keepdetailinglayout();
        EXPECT_EQ(settings().parmslines[32].substr(40, 6), c.kept);
        EXPECT_EQ(settings().parmslines[32].size(), 100u);
        EXPECT_EQ(savedline(32).substr(0, 40), prompt);
        EXPECT_EQ(savedline(32).substr(40, 6), c.kept);
        // No settings line is edited in between, so this second dialog opens from what was just
        // kept.
        show([&](frmzDLinputs& f) {
            for (platform::OptionButton* o : layouts(f)) EXPECT_EQ(o->value(), o == &(f.*c.next)) << c.kept;
        });
    }
}

TEST_F(DetailingChoices, DefaultsOfThePrintout) {
    struct Case {
        bool lengthimperial, sizeimperial, sizehardmetric;
        std::string line608, line237, line152;
        int16_t lengths, sizes, weights, totalspage, bendtypes;
    };
    const std::vector<Case> cases = {
        {true, true, false, "", "", "", -1, -1, -1, -1, 0},
        {false, false, false, "", "N", "Y", 0, 0, 0, 0, -1},
        // A hard-metric job prints kilograms unless line 608 lets the
        // length unit decide.
        {true, false, true, "", "", "", -1, 0, 0, -1, 0},
        {true, false, true, "Y", "", "", -1, 0, -1, -1, 0},
    };
    for (const Case& c : cases) {
        app::state().core.lengthimperial = c.lengthimperial;
        app::state().core.sizeimperial = c.sizeimperial;
        app::state().core.sizehardmetric = c.sizehardmetric;
        setline(608, c.line608);
        setline(237, c.line237);
        setline(152, c.line152);
        // These start at -1 so that the reset to 0 by the defaults can be seen.
        p().dettotalspageonly = -1;
        p().detcancelled = -1;
        p().detnopagenumbers = -1;
        p().detlabellist = -1;
        // 40000 is above 32767, the 16-bit limit, so the last line has to be kept in a wider type
        // than the -1 and 0 flags.
        printing::detailingchoicedefaults(40000);
        EXPECT_EQ(p().detlengthsimperial, c.lengths);
        EXPECT_EQ(p().detsizesimperial, c.sizes);
        EXPECT_EQ(p().detweightslbs, c.weights);
        EXPECT_EQ(p().dettotalspage, c.totalspage);
        EXPECT_EQ(p().detprintbendtypes, c.bendtypes);
        EXPECT_EQ(p().dettotalspageonly, 0);
        EXPECT_EQ(p().detcancelled, 0);
        EXPECT_EQ(p().detnopagenumbers, 0);
        EXPECT_EQ(p().detfirstline, 1);
        EXPECT_EQ(p().detlastline, 40000);
        EXPECT_EQ(p().detlabellist, -1);  // the last choice stays
    }
}

}  // namespace
