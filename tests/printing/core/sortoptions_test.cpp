// The sort options screen: what it shows from the switches and the options
// file, greying the choices under a DOT sort, the switches its boxes set at
// once, and the file it writes on every close (Okay, Cancel, title bar);
// Cancel and "Do NOT Sort" keep the sort from running.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "printing/core/barlistsort.h"
#include "printing/core/sortoptions.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using printing::frmSortoptions;

// Each test scripts a user on the modal screen, then checks three records of the choices: the
// controls while it is open, the sortopt switches in the shared settings, and the eleven T or F
// lines of parmsort.TXT after it closes. The switches and the file can differ, so a change to the
// screen has to be checked against both.
class SortOptions : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The screen saves to this folder on closing, so it has to exist under the temporary root
        // before a test opens the screen.
        app::state().settings.systemfolder = "C:\\ZORVA97\\SYSTEM\\";
        root.makefolder("C/ZORVA97/SYSTEM");
    }
    std::string savedfile() { return root.readfile("C/ZORVA97/SYSTEM/parmsort.TXT"); }
    // Opens the screen as the sort does, lets act work on it, then closes
    // it by Okay unless act closed it.
    void open(const std::function<void(frmSortoptions&)>& act) {
        // The handler has to be registered before Show, because a modal Show returns only once the
        // screen is closed and the handler is what closes it. The cast relies on the form name
        // matching the type.
        ui.onmodal("frmSortoptions", [&](platform::Form& form) {
            auto& f = static_cast<frmSortoptions&>(form);
            act(f);
            // An act that already closed the screen, by Cancel for instance, must not be followed
            // by a second close.
            if (f.loaded()) f.cmdOkay.userclick();
        });
        frmSortoptions f;
        f.Show(platform::vbModal);
    }
    // The twelve controls a DOT sort disables. The DOT box and "Do NOT Sort" are left out because
    // they stay usable, which lets the user untick DOT again.
    static std::vector<platform::Control*> dotgreyed(frmSortoptions& f) {
        return {&f.optSortbylength, &f.optSortbymark, &f.optSortallbentfirst, &f.optSortallstrfirst, &f.optSortbysize,
                &f.optSortbysizestrfirst, &f.optSortbylengthwithinsizemixingbentandstr, &f.chkVarygroupsort,
                &f.chkSortallmarkedbeforeallnonmarked, &f.chkSortbycutlengthnottaglength,
                &f.chkSortallnonemptyepfieldlinesfirst, &f.chkSortallmeshandaccessoriesfirst};
    }
    testsupport::TempRoot root{"C"};
};

TEST_F(SortOptions, FreshScreenShowsLengthAndSizeAndNoTicks) {
    open([](frmSortoptions& f) {
        EXPECT_EQ(f.caption(), "Sort Options");
        EXPECT_TRUE(f.optSortbylength.value());
        EXPECT_TRUE(f.optSortbysize.value());
        for (platform::Control* c : f.controls()) {
            if (c->kind() == platform::Kind::CheckBox) {
                EXPECT_EQ(static_cast<platform::CheckBox*>(c)->value(), 0) << c->name();
            }
            if (c->kind() == platform::Kind::OptionButton && c != &f.optSortbylength && c != &f.optSortbysize) {
                EXPECT_FALSE(static_cast<platform::OptionButton*>(c)->value()) << c->name();
            }
            EXPECT_TRUE(c->enabled()) << c->name();
        }
        EXPECT_EQ(f.optSortbysize.caption(), "Sort by size; bent 8, str 8, bent 7, str 7, bent 6, str 6, etc.");
        // Option buttons exclude each other within one container, so a choice inside Frame2 and
        // one placed directly on the form can both be on.
        EXPECT_EQ(f.optSortallbentfirst.container(), &f.Frame2);
        EXPECT_EQ(f.optSortbymark.container(), nullptr);
    });
}

TEST_F(SortOptions, DotBoxGreysTheChoicesAtOnce) {
    open([](frmSortoptions& f) {
        f.chkDotsort.userclick();
        // Checked while the screen is still open: the click itself sets the switch, not the
        // closing.
        EXPECT_TRUE(app::state().settings.sortopt05);
        for (platform::Control* c : dotgreyed(f)) EXPECT_FALSE(c->enabled()) << c->name();
        for (platform::Control* c : std::initializer_list<platform::Control*>{&f.chkSortnot, &f.chkDotsort,
                                                                               &f.cmdOkay, &f.cmdCancel})
            EXPECT_TRUE(c->enabled()) << c->name();
        f.chkDotsort.userclick();
        for (platform::Control* c : dotgreyed(f)) EXPECT_TRUE(c->enabled()) << c->name();
    });
}

TEST_F(SortOptions, OkayWritesTheChosenOptions) {
    open([](frmSortoptions& f) {
        f.optSortbymark.userclick();
        f.optSortbysizestrfirst.userclick();
        f.chkSortbycutlengthnottaglength.userclick();
        // Each click cleared the default of its own group only: mark replaced length, and straight
        // first replaced size.
        EXPECT_FALSE(f.optSortbylength.value());
        EXPECT_FALSE(f.optSortbysize.value());
    });
    EXPECT_EQ(savedfile(), "F\r\nT\r\nF\r\nF\r\nT\r\nF\r\nF\r\nF\r\nF\r\nT\r\nF\r\n");
    const auto& s = app::state().settings;
    EXPECT_TRUE(s.sortopt03 && s.sortopt04 && s.sortopt12);
    EXPECT_FALSE(s.sortopt01 || s.sortopt02 || s.sortopt07 || s.sortopt09 || s.sortopt10);
}

TEST_F(SortOptions, ShowsThePresetInMemoryAndTheFileOnlyAddsTicks) {
    root.writefile("C/ZORVA97/SYSTEM/parmsort.TXT", "F\r\nF\r\nF\r\nT\r\n");  // short: vary groups only
    auto& s = app::state().settings;
    s.sortopt01 = s.sortopt04 = true;  // as mode 99 leaves them
    // Set beforehand to show that a use of the screen clears these two when the file does not tick
    // their boxes.
    s.sortopt09 = s.sortopt10 = true;
    open([](frmSortoptions& f) {
        EXPECT_TRUE(f.optSortallbentfirst.value());
        EXPECT_TRUE(f.optSortbymark.value());
        EXPECT_EQ(f.chkVarygroupsort.value(), 1);
        EXPECT_EQ(f.chkDotsort.value(), 0);
    });
    EXPECT_FALSE(s.sortopt09 || s.sortopt10);
    EXPECT_EQ(savedfile(), "T\r\nT\r\nF\r\nT\r\nF\r\nF\r\nF\r\nF\r\nF\r\nF\r\nF\r\n");
}

TEST_F(SortOptions, CancelAndTitleBarSaveTooAndCancelStopsTheSort) {
    using datafiles::Barline;
    // The marks run B then A, so a sort by mark would swap the two bars, and comparing the whole
    // list reveals any reordering.
    const std::vector<Barline> given = {Barline{},
                                        testsupport::BarlineBuilder().qty(1).size("#5").taglen(5).mark("B"),
                                        testsupport::BarlineBuilder().qty(1).size("#5").taglen(9).mark("A")};
    ui.onmodal("frmSortoptions", [](platform::Form& form) {
        auto& f = static_cast<frmSortoptions&>(form);
        f.chkSortallmeshandaccessoriesfirst.userclick();
        f.cmdCancel.userclick();
    });
    std::vector<Barline> lines = given;
    int16_t mode = 1;
    printing::sortbarlist(lines, mode);
    EXPECT_EQ(lines, given);
    // Cancel stops the sort but does not take back a switch that a box has already set.
    EXPECT_TRUE(app::state().settings.sortopt10);
    EXPECT_EQ(savedfile(), "F\r\nF\r\nF\r\nF\r\nF\r\nF\r\nF\r\nF\r\nF\r\nF\r\nT\r\n");
    mode = 99;  // still cancelled until the screen shows again
    printing::sortbarlist(lines, mode);
    EXPECT_EQ(lines, given);

    ui.onmodal("frmSortoptions", [](platform::Form& form) {
        auto& f = static_cast<frmSortoptions&>(form);
        f.chkSortnot.userclick();
        f.chkSortallnonemptyepfieldlinesfirst.userclick();
        f.userclose();
    });
    // The new handler replaces the first, and showing the screen again lifts the earlier Cancel,
    // so this time only "Do NOT Sort" keeps the lines in place.
    mode = 0;  // a mode no caller uses asks like mode 1
    printing::sortbarlist(lines, mode);
    EXPECT_EQ(lines, given);
    EXPECT_TRUE(app::state().settings.sortopt09);
    EXPECT_FALSE(app::state().settings.sortopt10);
    EXPECT_EQ(savedfile(), "F\r\nF\r\nF\r\nF\r\nF\r\nF\r\nF\r\nF\r\nT\r\nF\r\nT\r\n");
    // Three sorts but two screens: mode 99 ran without asking.
    EXPECT_EQ(ui.modalforms(), (std::vector<std::string>{"frmSortoptions", "frmSortoptions"}));
}

}  // namespace
