// Blinking the drawn callouts of grid lines and colouring the drawn
// objects of chosen call numbers, on the drawing.
#include <gtest/gtest.h>

#include <fstream>

#include "cad/callouts/drawing/calloutblink.h"
#include "cad/entities/cadlines.h"
#include "cad/entities/cadtexts.h"
#include "cad/families/familytest.h"
#include "cad/sidefiles/drawnitems.h"
#include "cad/takeoff/structuredrawing.h"
#include "platform/forms/forms.h"

namespace {

using datafiles::Barline;

class CalloutBlink : public testsupport::FamilyTest {
protected:
    void SetUp() override {
        FamilyTest::SetUp();
        screen.Show();
        // Lines 2 and 3 call number 4, line 4 none, line 5 call number 5.
        list.resize(7);
        list[2].callno = list[3].callno = 4;
        list[5].callno = 5;
        bool status = false;
        cad::cadaddline(0, 0, 5, 0, status, 4, 0, cad::kindoutline);
        shape = doc->modelspace().back();
        t1 = text(4, 10, "2-#5");
        t2 = text(4, 20, "3-#6");
        u = text(5, 30, "1-#4");
        // What the drawing shows at each look at the events, when it changed:
        // shape, t1, t2, u ('v' or 'h'), the screen ('S' or 'H'), beeps so far.
        ui.ondoevents = [this] {
            std::string now;
            for (platform::Entity* e : {shape, t1, t2, u}) now += e->Visible ? 'v' : 'h';
            now += screen.visible() ? " S" : " H";
            now += std::to_string(ui.beeps());
            if (seen.empty() || seen.back() != now) seen.push_back(now);
            if (jump > 0) clock.advance(jump), jump = 0;
        };
    }
    void TearDown() override {
        ui.ondoevents = nullptr;
        screen.Unload();
        FamilyTest::TearDown();
    }
    platform::Entity* text(int32_t callno, double x, const std::string& s) {
        std::string handle;
        cad::cadaddtextat(0, 0, x, 10, s, 1, callno, handle);
        return doc->modelspace().back();
    }
    platform::Form screen{"CADfrmBarlst"};
    std::vector<Barline> list;
    platform::Entity *shape = nullptr, *t1 = nullptr, *t2 = nullptr, *u = nullptr;
    std::vector<std::string> seen;
    double jump = 0;
};

TEST_F(CalloutBlink, ThreeBlinksOnceForAStructureAndTextOnly) {
    struct Case {
        const char* code;
        bool textonly;
        int32_t first, last;
        std::vector<std::string> seen;
    };
    const std::vector<Case> cases = {
        // An ordinary line: three blinks, a beep with each showing.
        {"", false, 2, 5, {"hhhh H0", "vvvv H1", "hhhh H1", "vvvv H2", "hhhh H2", "vvvv H3"}},
        {"", true, 2, 3, {"vhhv H0", "vvvv H1", "vhhv H1", "vvvv H2", "vhhv H2", "vvvv H3"}},
        // A range line: one blink, up to its first callout text.
        {"rang", false, 2, 2, {"hhvv H0", "vvvv H1"}},
        {"CIRC", false, 2, 2, {"hhhv H0", "vvvv H1"}},
        // A line without a call number: the screen steps aside, nothing blinks.
        {"", false, 4, 4, {"vvvv H0", "vvvv H1", "vvvv H2", "vvvv H3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.first));
        list[2].code = c.code;
        seen.clear();
        const double start = clock.secondsSinceMidnight();
        cad::blinkcalloutsfromdrawingforlines(screen, list, c.first, c.last, c.textonly);
        EXPECT_EQ(seen, c.seen);
        const double took = clock.secondsSinceMidnight() - start;
        EXPECT_GE(took, 0.35 * static_cast<double>(c.seen.size() == 2 ? 2 : 6));
        EXPECT_LT(took, 5);
        EXPECT_TRUE(screen.visible());
        for (platform::Entity* e : {shape, t1, t2, u}) EXPECT_TRUE(e->Visible);
        ui.clearshown();
    }
}

TEST_F(CalloutBlink, PastFiveSecondsEveryCalloutIsShownOnce) {
    // An object gone from the drawing is passed over.
    text(4, 40, "GONE")->Delete();
    jump = 6;  // the first pause takes six seconds
    cad::blinkcalloutsfromdrawingforlines(screen, list, 2, 5, false);
    EXPECT_EQ(seen, (std::vector<std::string>{"hhhh H0", "vvvv H2"}));
    EXPECT_TRUE(screen.visible());
    const auto saved = readback("blink.dxf");
    EXPECT_EQ(saved["errors"], 0);
    EXPECT_EQ(saved["entities"].size(), 4u);
}

TEST_F(CalloutBlink, ColourOrOnlyRefresh) {
    // Call number 4 has a drawn outline; call number 9 lies beyond the
    // drawn-items table, so only its extras objects are found.
    cad::growdrawnitems(5);
    bool status = false;
    cad::cadaddline(0, 50, 5, 50, status, 0, 0, cad::kindoutline);
    platform::Entity* outline = doc->modelspace().back();
    cad::Drawnitemrecord r = cad::drawnitem(4);
    r.handle1 = outline->handle();
    cad::setdrawnitem(4, r);
    platform::Entity* beyond = text(9, 50, "4-#8");
    const std::vector<platform::Entity*> all = {shape, t1, t2, u, outline, beyond};

    for (platform::Entity* e : all) e->clearupdated();
    cad::zcolororjustupdatecallouts({0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 0);
    for (platform::Entity* e : all) {
        EXPECT_EQ(e->updated(), e != u);
        EXPECT_EQ(e->color, 256);
    }
    // Colour 3 for call number 4 and 9 (the flag list reaches past 9).
    cad::zcolororjustupdatecallouts({0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0}, 3);
    for (platform::Entity* e : all) EXPECT_EQ(e->color, e == u ? 256 : 3);

    readback("colours.dxf");
    const std::string script = root.host("C/colours.py");
    std::ofstream(script) << "import sys, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "print(len(doc.audit().errors), ''.join(str(e.dxf.color) for e in doc.modelspace() "
                             "if e.dxf.color != 256), end='')\n";
    EXPECT_EQ(testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + root.host("C/colours.dxf") + "'"),
              "0 33333");
}

}  // namespace
