// The bar list choices dialog: it opens from the bar list variables, the
// style text chooses the portrait or landscape list as it is typed, and on
// every way out the choices go back into the variables (page length below
// 30 as 75, style 2 to 5 else 1, the landscape list as style 4). Okay also
// writes the settings file; the close box counts as Okay without writing
// it; a typed bar list number holds for the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/settings/defaultsettings.h"
#include "datafiles/settings/settings.h"
#include "printing/barlist/barlistchoices.h"
#include "printing/core/printchoices.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using printing::frmzBLinputs;

// The fixture drives the bar list choices dialog without a user. SetUp installs one modal handler,
// and show swaps in the work that handler does before it opens the dialog through the printout's
// own entry. Every test then follows the same path: set the printing variables, let the work click
// and type in the open form, and read the variables back once the dialog has closed. The variables
// are shared application state, so each dialog opens on what the one before it stored.
class BarlistChoices : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        datafiles::writedefaultsettingsfile();
        datafiles::readparms();
        // Registered once for the whole test. It reads act when the dialog opens, not now, so each
        // show can supply other work.
        ui.onmodal<frmzBLinputs>([this](frmzBLinputs& f) {
            act(f);
            // Work that has already left by Cancel or the close box must not be followed by Okay,
            // which would write the settings file and blur which way out was tested.
            if (f.loaded()) f.cmdOkay.userclick();
        });
        p().blpagelength = 75;
        p().blstyle = 1;
    }
    // Shows the dialog as the printout does; act works on it, and Okay
    // closes it unless act did.
    void show(std::function<void(frmzBLinputs&)> handler) {
        // Has to be set before the dialog opens: the modal handler calls act at once, and calling
        // an empty std::function throws.
        act = std::move(handler);
        printing::showbarlistchoices();
    }
    bool settingsfileexists() { return root.exists("C/ZORVA97/SYSTEM/PARMS.TXT"); }
    // Removing a file that is not there is no error, so this may follow a case that wrote none.
    void removesettingsfile() { std::filesystem::remove(root.host("C/ZORVA97/SYSTEM/PARMS.TXT")); }
    std::function<void(frmzBLinputs&)> act;
    app::PrintingState& p() { return app::state().printing; }

    testsupport::TempRoot root{"C"};
};

TEST_F(BarlistChoices, OpensFromTheVariables) {
    // The variables are 16-bit flags, -1 for on and 0 for off. One variable can decide a pair of
    // option buttons: blprintopt1 at -1 selects imperial lengths, blprintopt2 at 0 selects metric
    // weights.
    p().blprintopt1 = -1;
    p().blprintopt2 = 0;
    p().blcutlengths = -1;
    p().blprintbendtypes = -1;
    p().bltotalspageonly = -1;
    p().blhideweights = 0;
    p().blunionrecutlist = 0;
    p().blpagelength = 40;
    p().blstyle = 4;
    show([](frmzBLinputs& f) {
        EXPECT_EQ(f.caption(), "Barlist Printout Choices");
        EXPECT_EQ(f.borderStyle(), platform::vbFixedDialog);
        // Left is 1920 and width 11520 out of 15360, so an equal 1920 remains on the right and the
        // dialog is centred.
        EXPECT_EQ(f.left(), 1024 * 15 / 8);
        EXPECT_EQ(f.width(), 1024 * 15 * 3 / 4);
        EXPECT_TRUE(f.optLenimperial.value());
        EXPECT_FALSE(f.optLenboth.value());
        EXPECT_TRUE(f.optWtmetric.value());
        EXPECT_TRUE(f.optCutlen.value());
        EXPECT_FALSE(f.optTaglen.value());
        EXPECT_EQ(f.chkPrintbendtypes.value(), platform::vbChecked);
        EXPECT_EQ(f.chkTotalspageonly.value(), platform::vbChecked);
        EXPECT_EQ(f.chkHidewts.value(), platform::vbUnchecked);
        EXPECT_FALSE(f.optUnionrecutlist.visible());
        EXPECT_TRUE(f.optLandscapebarlist.value());
        EXPECT_EQ(f.txtPagelength.text(), "40");
        EXPECT_EQ(f.txtBarliststyle.text(), "4");
        EXPECT_EQ(f.optWtmetric.caption(), "Print METRIC  KG");
        EXPECT_EQ(f.chkChecklist.caption(), "Checklist ");
    });
    // The recut list is offered only when its default is on, never chosen.
    p().blunionrecutlist = -1;
    p().blstyle = 2;
    p().blcutlengths = 0;
    show([](frmzBLinputs& f) {
        EXPECT_TRUE(f.optUnionrecutlist.visible());
        EXPECT_FALSE(f.optUnionrecutlist.value());
        EXPECT_TRUE(f.optStandardbarlist.value());
        EXPECT_TRUE(f.optTaglen.value());
    });
    // The variable means "offer it" before the dialog and "it was chosen" after. Okay with the
    // button unselected turns -1 into 0, so the offer has to be set again before another showing.
    EXPECT_EQ(p().blunionrecutlist, 0);
}

TEST_F(BarlistChoices, PageLengthAndStyleAsStored) {
    struct Case {
        std::string pagelength, style;
        std::function<void(frmzBLinputs&)> click;  // after typing
        // Read after the typing but before click, so it shows what the style text alone did to the
        // two list buttons.
        bool landscapewhiletyped;
        int16_t storedlength, storedstyle;
        std::string styletext;  // after Okay
    };
    auto portrait = [](frmzBLinputs& f) { f.optStandardbarlist.userclick(); };
    auto landscape = [](frmzBLinputs& f) { f.optLandscapebarlist.userclick(); };
    auto dot = [](frmzBLinputs& f) { f.optDotschedule.userclick(); };
    // Halves round to the even number: 2.5 is stored as 2, but 3.5 becomes 4, which the portrait
    // list does not allow, so 1 is stored. The text is rewritten only in some cases: "6" turns to
    // "4" and "3.5" to "1", while "0", "x" and "2.5" stay as typed although 1, 1 and 2 are stored.
    const std::vector<Case> cases = {
        {"29", "1", nullptr, false, 75, 1, "1"},
        {"0", "1", nullptr, false, 75, 1, "1"},
        {"30", "1", nullptr, false, 30, 1, "1"},
        {"6", "6", nullptr, true, 75, 4, "4"},
        {"75", "5", nullptr, false, 75, 5, "5"},
        {"75", "0", nullptr, false, 75, 1, "0"},
        {"75", "4", portrait, true, 75, 1, "1"},
        {"75", "4", dot, true, 75, 4, "4"},
        {"75", "3", landscape, false, 75, 4, "4"},
        {"75", "2.5", nullptr, false, 75, 2, "2.5"},
        {"75", "3.5", nullptr, false, 75, 1, "1"},  // rounds to 4 with the portrait list
        {"75", "4.5", nullptr, true, 75, 4, "4"},
        // No number, or beyond 16 bits: as out of range.
        {"abc", "x", nullptr, false, 75, 1, "x"},
        {"99999", "99999", nullptr, true, 75, 4, "4"},
        {"", "", nullptr, false, 75, 1, ""},
    };
    for (const Case& c : cases) {
        std::string styletext;
        show([&](frmzBLinputs& f) {
            f.txtPagelength.setText(c.pagelength);
            f.txtBarliststyle.setText(c.style);
            EXPECT_EQ(f.optLandscapebarlist.value(), c.landscapewhiletyped) << c.style;
            EXPECT_EQ(f.optStandardbarlist.value(), !c.landscapewhiletyped) << c.style;
            // Typing may move the list buttons but must leave the text alone, or a user could not
            // finish a number.
            EXPECT_EQ(f.txtBarliststyle.text(), c.style);
            if (c.click) c.click(f);
            // Clicked here instead of being left to the fixture, because the style text has to be
            // read after Okay has worked on it and while the form is still at hand.
            f.cmdOkay.userclick();
            styletext = f.txtBarliststyle.text();
        });
        EXPECT_EQ(p().blpagelength, c.storedlength) << c.pagelength;
        EXPECT_EQ(p().blstyle, c.storedstyle) << c.style;
        EXPECT_EQ(styletext, c.styletext) << c.style;
        EXPECT_EQ(p().blcancelled, 0);
    }
}

TEST_F(BarlistChoices, EveryWayOutStoresTheChoices) {
    struct Case {
        std::string name;
        std::function<void(frmzBLinputs&)> leave;
        int16_t cancelled;
        bool writessettings;
    };
    // Cancel stores the choices like the others; only blcancelled at -1 tells the caller to stop.
    const std::vector<Case> cases = {
        {"Okay", [](frmzBLinputs& f) { f.cmdOkay.userclick(); }, 0, true},
        {"Cancel", [](frmzBLinputs& f) { f.cmdCancel.userclick(); }, -1, false},
        {"close box", [](frmzBLinputs& f) { f.userclose(); }, 0, false},
    };
    for (const Case& c : cases) {
        p().blcancelled = 0;
        p().blprintopt1 = 0;
        p().blprintopt2 = -1;
        // The hide-weights box opens from this variable and a click toggles it. Left at -1 by the
        // case before, the click would store 0. The checklist and unit pricing variables are not
        // put back, so their expected -1 also relies on those boxes opening unchecked.
        p().blhideweights = 0;
        removesettingsfile();
        show([&](frmzBLinputs& f) {
            f.optLenboth.userclick();
            f.optWtmetric.userclick();
            f.optBendschedule.userclick();
            f.chkChecklist.userclick();
            f.chkUnitpric.userclick();
            f.chkHidewts.userclick();
            f.optCutlen.userclick();
            c.leave(f);
        });
        EXPECT_EQ(p().blcancelled, c.cancelled) << c.name;
        // The file was removed just before the dialog opened, so its presence means this way out
        // wrote it.
        EXPECT_EQ(settingsfileexists(), c.writessettings) << c.name;
        EXPECT_EQ(p().bllengthsboth, -1) << c.name;
        // Choosing both lengths is kept in bllengthsboth alone; the imperial flag stays off.
        EXPECT_EQ(p().blprintopt1, 0) << c.name;
        EXPECT_EQ(p().blprintopt2, 0) << c.name;
        EXPECT_EQ(p().blbendschedule, -1) << c.name;
        EXPECT_EQ(p().bldotschedule, 0) << c.name;
        EXPECT_EQ(p().blchecklist, -1) << c.name;
        EXPECT_EQ(p().blunitpricing, -1) << c.name;
        EXPECT_EQ(p().blhideweights, -1) << c.name;
        EXPECT_EQ(p().blcutlengths, -1) << c.name;
        // The pointer to the dialog is cleared on each way out, so later code cannot reach the
        // closed form through it.
        EXPECT_EQ(p().blinputs, nullptr) << c.name;
    }
}

TEST_F(BarlistChoices, TheBarListNumberHoldsForTheRun) {
    app::SettingsState& s = app::state().settings;
    // A stored number of 0 hides the field and its label, and Okay then leaves the 0 as it is.
    s.opt037 = 0;
    show([](frmzBLinputs& f) {
        EXPECT_FALSE(f.txtBarlistsequencenumber.visible());
        EXPECT_FALSE(f.Label3.visible());
        EXPECT_EQ(f.Label3.caption(), "Bar List Number");
    });
    EXPECT_EQ(s.opt037, 0);

    struct Case {
        std::string typed;
        std::function<void(frmzBLinputs&)> leave;
        int16_t stored;
    };
    // Leading digits count, so "41abc" gives 41. Zero, text without a number and 70000, which does
    // not fit 16 bits, keep the 12 the field opened with. Cancel stores a good number too.
    const std::vector<Case> cases = {
        {"40", [](frmzBLinputs& f) { f.cmdOkay.userclick(); }, 40},
        {"40", [](frmzBLinputs& f) { f.cmdCancel.userclick(); }, 40},
        {"40", [](frmzBLinputs& f) { f.userclose(); }, 40},
        {"41abc", [](frmzBLinputs& f) { f.cmdOkay.userclick(); }, 41},
        {"0", [](frmzBLinputs& f) { f.cmdOkay.userclick(); }, 12},
        {"abc", [](frmzBLinputs& f) { f.cmdOkay.userclick(); }, 12},
        {"70000", [](frmzBLinputs& f) { f.cmdOkay.userclick(); }, 12},
    };
    for (const Case& c : cases) {
        s.opt037 = 12;
        show([&](frmzBLinputs& f) {
            EXPECT_TRUE(f.txtBarlistsequencenumber.visible());
            EXPECT_TRUE(f.Label3.visible());
            EXPECT_EQ(f.txtBarlistsequencenumber.text(), "12");
            f.txtBarlistsequencenumber.setText(c.typed);
            c.leave(f);
        });
        EXPECT_EQ(s.opt037, c.stored) << c.typed;
    }
}

TEST_F(BarlistChoices, DefaultsOfThePrintout) {
    app::State& s = app::state();
    root.makefolder("C/ZORVA97/DATA/BARLISTS");
    // Element 0 stays blank and the bars start at 1. List 1-1 is written before the code R is set,
    // so only 1-2 holds a line with it.
    std::vector<datafiles::Barline> lines(3);
    lines[1].mark = "A1";
    lines[1].qty = 1;
    lines[2] = lines[1];
    datafiles::writebarlist(datafiles::barlistpath("1-1"), lines);
    lines[2].rccode = "R";
    datafiles::writebarlist(datafiles::barlistpath("1-2"), lines);

    // Everything the defaults cover, left set by an earlier dialog.
    auto earlier = [&] {
        p().bldotschedule = p().blbendschedule = p().bltotalspageonly = p().blhideweights = -1;
        p().blchecklist = p().blunitpricing = p().blcancelled = p().blunionrecutlist = -1;
        p().bllengthsboth = -1;
        p().blpagelength = 40;
    };
    // These three inputs are all reversed before the second call, and the four results that depend
    // on them reverse with them. A style of 0 comes out as 1, while 4 is kept.
    s.core.lengthimperial = true;
    s.settings.opt558 = true;
    s.settings.opt152 = false;
    earlier();
    printing::barlistchoicedefaults(0, "1-1", false);
    for (int16_t v : {p().bldotschedule, p().blbendschedule, p().bltotalspageonly, p().blhideweights,
                      p().blchecklist, p().blunitpricing, p().blcancelled, p().blunionrecutlist, p().blprintbendtypes})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(p().bllengthsboth, -1);  // never reset
    EXPECT_EQ(p().blpagelength, 75);
    EXPECT_EQ(p().blstyle, 1);
    EXPECT_EQ(p().blprintopt1, -1);
    EXPECT_EQ(p().blprintopt2, -1);
    EXPECT_EQ(p().blcutlengths, -1);
    s.core.lengthimperial = false;
    s.settings.opt558 = false;
    s.settings.opt152 = true;
    printing::barlistchoicedefaults(4, "1-1", false);
    EXPECT_EQ(p().blstyle, 4);
    EXPECT_EQ(p().blprintopt1, 0);
    EXPECT_EQ(p().blprintopt2, 0);
    EXPECT_EQ(p().blcutlengths, 0);
    EXPECT_EQ(p().blprintbendtypes, -1);

    // The recut list is offered only under the union rules.
    struct Case {
        bool unionrule;
        std::string barlist, fabrule;
        bool everyrelease;
        int16_t offered;
    };
    // With the union rules on, a line coded R is enough by itself, as in 1-2. List 1-1 has none,
    // so it needs both a fabrication rule other than blank or "none" and the every-release flag.
    // List 9-9 was never written and counts as having no such line.
    const std::vector<Case> cases = {
        {false, "1-2", "RULE1", true, 0}, {true, "1-1", "", true, 0},      {true, "1-2", "", false, -1},
        {true, "1-1", "RULE1", false, 0}, {true, "1-1", "RULE1", true, -1}, {true, "1-1", "none", true, 0},
        {true, "9-9", "", false, 0},
    };
    for (const Case& c : cases) {
        s.settings.unionrule = c.unionrule;
        s.core.currentjob.fabrule = c.fabrule;
        // Sets the recut flag to -1 first, so an expected 0 shows that the call cleared it.
        earlier();
        printing::barlistchoicedefaults(1, c.barlist, c.everyrelease);
        EXPECT_EQ(p().blunionrecutlist, c.offered) << c.barlist << " " << c.fabrule << " " << c.everyrelease;
    }
}

}  // namespace
