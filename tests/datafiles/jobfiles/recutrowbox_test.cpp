// The recut test and the row box: a bar list has recut data when any line
// has a recut code, a recut shop length or a k9 value (the last line
// counts; NUL padding of the code is no code; an empty or missing list has
// none); the row box is two print rows high, placed half a row above the
// row or 36 twips above it, from column x 144 to column x 144, drawn as an
// outline on the current preview page.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/recutrowbox.h"
#include "support/apptest.h"
#include "support/temproot.h"
#include "printing/core/fvsp.h"

using namespace datafiles;

namespace {

class RecutRowBoxTest : public testsupport::AppTest {
protected:
    testsupport::TempRoot root{"F"};

    void SetUp() override {
        AppTest::SetUp();
        app::state().settings.datadrive = "F:";
        app::state().core.cadedition = true;
        root.makefolder("F/ZORVA97/DATA/BARLISTS");
    }
};

TEST_F(RecutRowBoxTest, RecutDataOnAnyLine) {
    struct Case {
        const char* what;
        void (*mark)(Barline&);
        bool expected;
    } cases[] = {
        {"none", [](Barline&) {}, false},
        {"k9 of 1", [](Barline& b) { b.k9 = 1; }, true},
        {"recut code", [](Barline& b) { b.rccode = "R"; }, true},
        {"recut shop length", [](Barline& b) { b.rcshoplen = -4; }, true},
        {"blank code", [](Barline& b) { b.rccode = " "; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Barline> lines(4);
        for (int i = 1; i <= 3; ++i) {
            lines[i].mark = "M" + std::to_string(i);
            lines[i].qty = i;
        }
        c.mark(lines[3]);
        writebarlist(barlistpath("1-1"), lines);
        EXPECT_EQ(barlisthasrecutlines("1-1"), c.expected);
    }
    EXPECT_FALSE(barlisthasrecutlines("MISSING-1"));
}

TEST_F(RecutRowBoxTest, RowBoxIsTwoRowsHigh) {
    struct Case {
        bool placement;
        double top, bottom;
    } cases[] = {{true, 2280, 2760}, {false, 2364, 2844}};
    platform::Printer& preview = printing::printsurface();
    preview.StartDoc();
    preview.NewPage();
    for (const Case& c : cases) {
        int16_t row = 10;
        double left = 0, right = 78;
        printrowline(c.placement, row, left, right, true);
        const platform::PrintCommand& box = preview.pages().back().commands.back();
        EXPECT_EQ(box.type, platform::PrintCommand::Type::Box);
        EXPECT_EQ(box.brushstyle, platform::brushTransparent);
        EXPECT_EQ(box.x1, 0);
        EXPECT_EQ(box.x2, 78 * 144);
        EXPECT_EQ(box.y1, c.top);
        EXPECT_EQ(box.y2, c.bottom);
    }
    EXPECT_EQ(preview.PageCount(), 2);
    EXPECT_TRUE(preview.pages()[0].commands.empty());
}

}  // namespace
