// The detailing screen's layouts: the main layout's arithmetic on the
// designed sizes (a design about as wide as the display fills it; rows
// beyond 25 grow the grid and the screen and move the controls below the
// grid, never the comment boxes; the popup strip's height follows its
// rows), the main layout computed once and restored after the popup, F12
// keeping the bar-list line under the cursor, the caption's hint, the
// designed places of the controls and the top-row hide and show.
#include <gtest/gtest.h>

#include <memory>

#include "app/startup/freshinstall.h"
#include "app/state/state.h"
#include "detailing/screen/barlstlayout.h"
#include "detailing/screen/cadfrmbarlst.h"
#include "detailing/screen/cadfrmzgetrelno.h"
#include "platform/forms/instance.h"
#include "support/noticesseen.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using detailing::CADfrmBarlst;

// The designed screen: the client area with a sizable frame and a title bar.
detailing::MainLayoutInput designed(double displaywidth, double displayheight, int rows) {
    detailing::MainLayoutInput in;
    in.screenwidth = 11595 + 120;
    in.screenheight = 8610 + 120 + 345;
    in.gridtop = 210;
    in.gridwidth = 13500;
    in.gridheight = 7455;
    in.scrollbarleft = 13650;
    in.displaywidth = displaywidth;
    in.displayheight = displayheight;
    in.mainpagesize = rows;
    return in;
}

TEST(MainLayoutArithmetic, DesignAlmostAsWideAsTheDisplayFillsIt) {
    const auto out = detailing::computemainlayout(designed(13000, 9000, 40));
    EXPECT_GE(out.screenwidthratio, 0.9);
    EXPECT_FALSE(out.screenenlarged);
    EXPECT_EQ(out.screenwidth, 13000);
    EXPECT_EQ(out.screenheight, 9000);
    EXPECT_EQ(out.screenleft, 0);
    EXPECT_EQ(out.screentop, 0);
    EXPECT_EQ(out.gridheight, 7455);
    EXPECT_FALSE(out.movecontrols);
}

TEST(MainLayoutArithmetic, NarrowDesignIsEnlargedAndPlacedBottomRight) {
    const auto out = detailing::computemainlayout(designed(15360, 11520, 25));
    EXPECT_TRUE(out.screenenlarged);
    EXPECT_NEAR(out.screenwidth, 11715 * 1.21, 1e-9);
    EXPECT_NEAR(out.screenheight, 9075 * 1.01, 1e-9);
    EXPECT_NEAR(out.screenleft, 15360 - out.screenwidth * 1.005, 1e-9);
    EXPECT_NEAR(out.screentop, 11520 - out.screenheight * 1.005, 1e-9);
    // 25 rows: nothing added, nothing moved.
    EXPECT_EQ(out.extrarowsheight, 0);
    EXPECT_EQ(out.gridheight, 7455);
    EXPECT_FALSE(out.movecontrols);
}

TEST(MainLayoutArithmetic, ExtraRowsGrowTheGridAndMoveTheControlsBelowIt) {
    const auto out = detailing::computemainlayout(designed(15360, 11520, 26));
    EXPECT_NEAR(out.extrarowsheight, 277.010, 0.001);
    EXPECT_NEAR(out.gridheight, 7455 + 277.010, 0.001);
    EXPECT_NEAR(out.screenheight, (9075 + out.extrarowsheight) * 1.01, 1e-9);
    EXPECT_TRUE(out.movecontrols);

    const double before = out.gridheight - out.extrarowsheight;
    auto moved = [&](const char* name, double top) {
        return detailing::movedtop(name, top, out.gridtop, before, out.extrarowsheight);
    };
    EXPECT_NEAR(moved("imgBendpic", 7690), 7967.010, 0.001);
    EXPECT_NEAR(moved("FieldPrompt", 7755), 7755 + out.extrarowsheight, 1e-9);
    EXPECT_EQ(moved("lstFunctioncodes", 720), 720);
    EXPECT_EQ(moved("txtComment", 1560), 1560);
    // Comment boxes never move, even below the grid.
    EXPECT_EQ(moved("txtComment(7)", 7800), 7800);
    EXPECT_EQ(moved(" TXTCOMMENT ", 7800), 7800);
}

TEST(MainLayoutArithmetic, WidenFillsTheDisplayLessTheMargin) {
    auto in = designed(15360, 11520, 25);
    in.screenwiden = true;
    in.screenwidenmargin = -0.25;
    const auto out = detailing::computemainlayout(in);
    const double gap = (15360 - 11715 * 1.21) - (0.125 + 0.25) * 1440;
    EXPECT_NEAR(out.screenwidth, 11715 * 1.21 + gap, 1e-9);
    EXPECT_NEAR(out.gridwidth, 13500 + gap, 1e-9);
    EXPECT_NEAR(out.scrollbarleft, 13650 + gap, 1e-9);
}

TEST(MainLayoutArithmetic, PopupHeightFollowsItsRows) {
    EXPECT_NEAR(detailing::popuprowheight, 284.544, 1e-9);
    EXPECT_NEAR(detailing::popupscreenheight(0, 5), 2160.264, 1e-9);
    EXPECT_NEAR(detailing::popupgridheight(0, 5), 21 + 6 * 284.544, 1e-9);
}

TEST(DesignedLayout, TopRowButtonsAreEvenlySpaced) {
    int n = 0;
    for (const auto& c : detailing::designedlayout()) {
        if (c.top != 0) continue;
        EXPECT_EQ(c.left, 85 + 1150 * n) << c.name;
        EXPECT_EQ(c.width, 1100);
        EXPECT_EQ(c.height, 195);
        ++n;
    }
    EXPECT_EQ(n, 10);
    EXPECT_EQ(detailing::topbuttons().size(), 10u);
    for (const char* name : detailing::topbuttons()) EXPECT_EQ(detailing::designedcontrol(name)->top, 0) << name;
}

class Layouts : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::ensuredefaultinstallation();
        testsupport::noticesseen();
        app::resetstate();
        ui.onmodal("CADfrmzgetrelno", [](platform::Form& f) {
            auto& entry = dynamic_cast<detailing::CADfrmzgetrelno&>(f);
            entry.txtRelno.setText(app::samplereleasenumber);
            entry.cmdOkay.userclick();
        });
        screen = std::make_unique<CADfrmBarlst>();
        screen->endrun = [] {};
        screen->Show();
        ASSERT_FALSE(screen->detfilename.empty());
    }
    void TearDown() override {
        screen.reset();
        platform::releaseinstancelock();
        AppTest::TearDown();
    }

    testsupport::TempRoot root{"C"};
    std::unique_ptr<CADfrmBarlst> screen;
};

TEST_F(Layouts, ControlsSitWhereTheDesignPutsThem) {
    CADfrmBarlst& s = *screen;
    int placed = 0;
    // A fresh installation widens the main layout to the display (CAD
    // preference line 102): the grid wider, the scroll bar further right, by
    // the same gap.
    ASSERT_TRUE(app::state().cad.screenwiden);
    const int gap = s.zgrid.width() - detailing::designedcontrol("zgrid")->width;
    EXPECT_GT(gap, 0);
    // Box 2: the sample's first line is a comment line, whose box sits over its row.
    for (const auto& d : detailing::designedlayout()) {
        const std::string name = d.name == std::string("txtComment") ? "txtComment(2)" : d.name;
        platform::Control* c = s.control(name);
        ASSERT_NE(c, nullptr) << d.name;
        EXPECT_EQ(c->left(), d.left + (name == "vsbCurrenttopindex" ? gap : 0)) << d.name;
        EXPECT_EQ(c->top(), d.top) << d.name;
        EXPECT_EQ(c->width(), d.width + (name == "zgrid" ? gap : 0)) << d.name;
        // The grid's height is the main layout's.
        if (std::string(d.name) != "zgrid") {
            EXPECT_EQ(c->height(), d.height) << d.name;
        }
        ++placed;
    }
    EXPECT_EQ(placed, 40);
    EXPECT_EQ(s.cmdTotalweight.caption(), "Total Wt");
    // The prompt line shows the prompt of the column the cursor starts in.
    EXPECT_EQ(s.FieldPrompt.text(), s.columnprompts[static_cast<std::size_t>(s.Leftmostcolpermode())]);
    // Main layout: buttons shown, the lists that come on request hidden.
    EXPECT_TRUE(s.cmdMiscmenu.visible());
    EXPECT_TRUE(s.cmdNewrelease.visible());
    for (platform::Control* c : {static_cast<platform::Control*>(&s.lstMats), static_cast<platform::Control*>(&s.zgridfcn),
                                 static_cast<platform::Control*>(&s.lstFunctioncodes),
                                 static_cast<platform::Control*>(&s.cmdRecutalllines),
                                 static_cast<platform::Control*>(&s.ComboTextht)})
        EXPECT_FALSE(c->visible()) << c->name();
    // The comment boxes lie behind the grid, but for the boxes over the
    // sample's comment lines (its first line is one).
    ASSERT_GT(s.txtComment.size(), 2u);
    EXPECT_TRUE(s.txtComment[1]->zorderfront());
    EXPECT_TRUE(s.txtComment[1]->visible());
    EXPECT_FALSE(s.txtComment[2]->zorderfront());
    EXPECT_TRUE(app::state().detailing.screenenlarged);
}

TEST_F(Layouts, F12AndBackKeepsTheLineAndTheFirstMainGeometry) {
    CADfrmBarlst& s = *screen;
    const int w = s.width(), h = s.height(), l = s.left(), t = s.top();
    const int gt = s.zgrid.top(), gw = s.zgrid.width(), gh = s.zgrid.height();
    s.zactivaterowcol(3, s.Leftmostcolpermode());
    const int32_t line = s.lineforgridrow(3);

    // The key goes to the screen first; Shift+F12 does nothing.
    s.zgrid.SetFocus();
    s.zgrid.userkeydown(platform::vbKeyF12, platform::vbShiftMask);
    EXPECT_FALSE(s.popuplayout);
    s.zgrid.userkeydown(platform::vbKeyF12, 0);
    ASSERT_TRUE(s.popuplayout);
    EXPECT_EQ(s.pagesize, 5);
    EXPECT_EQ(s.left(), 0);
    EXPECT_EQ(s.top(), 0);
    EXPECT_EQ(s.width(), ui.screenwidthtwips);
    EXPECT_EQ(s.zgrid.top(), 0);
    EXPECT_EQ(s.zgrid.width(), ui.screenwidthtwips);
    EXPECT_EQ(s.height(), 2160);
    EXPECT_FALSE(s.cmdMiscmenu.visible());
    EXPECT_FALSE(s.txtJobRelInfo.visible());
    EXPECT_TRUE(s.zgrid.visible());
    EXPECT_NE(s.caption().find("Press F12 for Main Screen"), std::string::npos);
    EXPECT_EQ(s.lineforgridrow(s.zgrid.activeRow()), line);

    // The user moves the window meanwhile; the main layout comes back as it was.
    s.usermoved(300, 300);
    s.zgrid.userkeydown(platform::vbKeyF12, 0);
    EXPECT_FALSE(s.popuplayout);
    EXPECT_EQ(s.pagesize, 25);
    EXPECT_EQ(std::make_tuple(s.width(), s.height(), s.left(), s.top()), std::make_tuple(w, h, l, t));
    EXPECT_EQ(std::make_tuple(s.zgrid.top(), s.zgrid.width(), s.zgrid.height()), std::make_tuple(gt, gw, gh));
    EXPECT_EQ(s.lineforgridrow(s.zgrid.activeRow()), line);
    EXPECT_EQ(s.zgrid.activeCol(), s.Leftmostcolpermode());
    const std::string hint = "Press F12 for Popup Screen";
    EXPECT_EQ(s.caption().substr(s.caption().size() - hint.size()), hint);
    EXPECT_TRUE(s.cmdMiscmenu.visible());
}

TEST_F(Layouts, TopButtonsHideAndShowTogether) {
    CADfrmBarlst& s = *screen;
    s.Topbuttonshide();
    for (const char* name : detailing::topbuttons()) EXPECT_FALSE(s.control(name)->visible()) << name;
    EXPECT_TRUE(s.cmdMiscmenu.visible());
    s.Topbuttonsshow();
    for (const char* name : detailing::topbuttons()) EXPECT_TRUE(s.control(name)->visible()) << name;
}

TEST(MainLayoutOnScreen, ExtraRowsMoveTheControlsBelowTheGridOnce) {
    // The screen's own routine over the designed places, 26 rows.
    testsupport::TempRoot root{"C"};
    app::resetstate();
    CADfrmBarlst s;
    app::state().cad.mainpagesize = 26;
    s.cadfrmbarlstmakesmall(false);
    EXPECT_NEAR(s.extrarowsheight, 277.010, 0.001);
    EXPECT_EQ(s.imgBendpic.top(), 7967);
    EXPECT_EQ(s.FieldPrompt.top(), 7755 + 277);
    EXPECT_EQ(s.lstFunctioncodes.top(), 720);
    EXPECT_EQ(s.vsbCurrenttopindex.height(), 7150 + 277);
    EXPECT_EQ(s.zgrid.height(), 7455 + 277);
    // Computed once: a later call restores, it moves nothing again.
    s.cadfrmbarlstmakesmall(false);
    EXPECT_EQ(s.imgBendpic.top(), 7967);
    app::resetstate();
}

}  // namespace
