// The finished lines of whole range takeoffs, drawn runs and all, held to
// the lines kept in fixtures/ranglines.txt: slabs with openings that cut
// and hook the runs (so the same bent bar comes entered from both ends),
// long runs lapped over stock bars, and hundreds of repeated runs. Any
// change in which lines come out, their order, REQ, bend or legs shows.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "cad/families/familytest.h"
#include "cad/picks/picksource.h"
#include "cad/preferences/cadsettings.h"
#include "cad/takeoff/areatakeoffs.h"
#include "cad/takeoff/structuredrawing.h"
#include "cad/takeoff/takeoffstate.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;

class RangLines : public testsupport::FamilyTest {
protected:
    void SetUp() override {
        FamilyTest::SetUp();
        auto& c = cad::cadsettings();
        c.cadopt015 = 1;
        c.cadopt016 = 0;
        c.cadopt121 = false;
        c.cadopt086 = true;
    }

    static Barline rang(std::vector<std::pair<int, int32_t>> more) {
        Barline l = testsupport::BarlineBuilder().code("RANG").size("5");
        l.callno = 7;
        l.functiongroup = 4;
        for (auto [k, v] : std::vector<std::pair<int, int32_t>>{{1, 48}, {2, 2880}, {3, 120}, {12, 8}})
            l.dfinputs[static_cast<std::size_t>(k)] = v;
        for (auto [k, v] : more) l.dfinputs[static_cast<std::size_t>(k)] = v;
        return l;
    }

    // A closed rectangle.
    void box(double x1, double y1, double x2, double y2) {
        doc->AddLightWeightPolyline({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, true);
    }

    // The takeoff of the line over an outline of width by height with the
    // square openings (side 24) centred at the points; its lines as text.
    // Each slab stands apart from the ones before.
    std::string takeoff(const std::string& name, const Barline& line, double width, double height,
                        const std::vector<std::pair<double, double>>& openings) {
        const double x0 = left;
        left += width + 1000;
        auto outline = cad::pickentityfrom(
            *doc->AddLightWeightPolyline({{x0, 0}, {x0 + width, 0}, {x0 + width, height}, {x0, height}}, true),
            {x0, 0, 0});
        for (auto [x, y] : openings) box(x0 + x - 12, y - 12, x0 + x + 12, y + 12);
        std::vector<Barline> barlist(2), dwork(2);
        barlist[1] = line;
        cad::fcntakeoff(*outline, 1, barlist, dwork, 0);
        std::ostringstream out;
        out << "== " << name << " (" << dwork.size() - 1 << " lines)\n";
        for (std::size_t i = 1; i < dwork.size(); ++i) {
            const Barline& l = dwork[i];
            out << l.code.text() << '|' << l.qty << '|' << l.req << '|' << l.times << '|' << l.szgr.text() << '|'
                << l.typ.text() << '|';
            for (std::size_t d = 1; d <= 12; ++d) out << l.dim[d] << (d < 12 ? ',' : '|');
            out << l.taglen << '|' << l.cutlen << '|' << l.structure.text() << '|' << l.comment.text() << '|'
                << l.commentexpanded.text() << '|' << l.callno << '|' << l.functiongroup << '\n';
        }
        std::string notice = app::state().cad.rangruncounttext;
        for (char& c : notice)
            if (c == '\r' || c == '\n') c = '/';
        out << "notice " << notice << '\n';
        return out.str();
    }

    double left = 0;
};

TEST_F(RangLines, TakeoffsKeepTheirLines) {
    // Hooks of 6 inches at the run ends and 12 at openings: a bar between
    // an opening and an end comes hooked 6 and 12 below the opening, 12 and
    // 6 above it. Beside it, 6 at the starts and 12 at the ends.
    const std::vector<std::pair<int, int32_t>> hooks{{4, 24}, {5, 24}, {6, 24}, {7, 24}, {20, 1}, {21, 48}};
    const std::vector<std::pair<int, int32_t>> uneven{{4, 24}, {5, 48}, {6, 24}, {7, 48}, {20, 1}, {21, 48}};
    std::vector<std::pair<double, double>> grid;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 4; ++j) grid.push_back({100.0 + i * 200, 90.0 + j * 180});

    std::string got;
    got += takeoff("openings, hooked", rang(hooks), 1200, 720, grid);
    got += takeoff("openings, plain", rang({}), 1200, 720, grid);
    // 100 by 50 feet: every run lapped over stock bars, hundreds of repeats.
    got += takeoff("openings, uneven hooks", rang(uneven), 1200, 720, grid);
    got += takeoff("long runs, hooked", rang(uneven), 1200, 600, {});
    got += takeoff("long runs, vertical stock of its own", rang({{10, 1440}, {4, 24}, {5, 24}}), 1200, 600, {});
    got += takeoff("one opening off centre, hooked", rang(hooks), 600, 480, {{150, 300}});

    std::ifstream in(FIXTURES_DIR "/ranglines.txt", std::ios::binary);
    std::stringstream kept;
    kept << in.rdbuf();
    if (kept.str() != got) {
        std::ofstream(testing::TempDir() + "ranglines.txt", std::ios::binary) << got;
        ADD_FAILURE() << "the lines differ from fixtures/ranglines.txt; these were written to "
                      << testing::TempDir() + "ranglines.txt";
    }
}

// Two ranges over one slab (top and bottom mats): each label stands clear
// of the other.
TEST_F(RangLines, TwoRangesOnOneSlabLabelClearOfEachOther) {
    cad::cadsettings().cadopt121 = true;
    auto slab = cad::pickentityfrom(*doc->AddLightWeightPolyline({{0, 0}, {240, 0}, {240, 120}, {0, 120}}, true),
                                    {0, 0, 0});
    for (int mat = 0; mat < 2; ++mat) {
        std::vector<Barline> barlist(2), dwork(2);
        barlist[1] = rang({});
        cad::fcntakeoff(*slab, 1, barlist, dwork, 0);
    }
    std::vector<double> heights;
    for (platform::Entity* e : of(platform::EntityKind::Text))
        if (e->text.starts_with("Structure below:")) heights.push_back(e->p1.y);
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_GE(std::abs(heights[1] - heights[0]), 3.0) << heights[0] << " and " << heights[1];
}

// A title sheet's frame taken off as a slab: the title block's cells and a
// logo inside cut the runs. Rows follow the bar count of the span, (span -
// 1) \ spacing + 2, less a last position within two inches of the one
// before; bars too short for a shop to cut are told.
TEST_F(RangLines, ATitleSheetFrameWithItsCells) {
    for (auto [height, rows] : {std::pair{277.0, 24}, std::pair{280.0, 25}}) {
        SCOPED_TRACE(height);
        const double x0 = left;
        left += 2000;
        auto frame = cad::pickentityfrom(
            *doc->AddLightWeightPolyline({{x0, 0}, {x0 + 400, 0}, {x0 + 400, height}, {x0, height}}, true), {x0, 0, 0});
        // Title block cells along the foot, the first an inch from the frame's
        // left side; the logo a circle among them.
        box(x0 + 1, 0.5, x0 + 100, 30.5);
        box(x0 + 100, 0.5, x0 + 250, 30.5);
        doc->AddCircle({x0 + 320, 15.5, 0}, 10);
        std::vector<Barline> barlist(2), dwork(2);
        barlist[1] = rang({{12, 0}});
        cad::fcntakeoff(*frame, 1, barlist, dwork, 0);
        // 48 quarter inches apart over the span in quarter inches.
        const int32_t span = static_cast<int32_t>(height * 4);
        EXPECT_EQ((span - 1) / 48 + 2, rows + (height == 277.0 ? 1 : 0));
        EXPECT_EQ(cad::takeoffstate().ranghorzruncount, rows);
        const std::string notice = app::state().cad.rangruncounttext;
        EXPECT_NE(notice.find("Bars shorter than 24\" were taken off: 1\""), std::string::npos) << notice;
    }
}

}  // namespace
