// Drawings made to hold the window: a great many circles about one centre,
// and one spline of a great many points. Shown at extents, each stays
// within the memory a drawing of its file's size is given, and the work
// grows with what a pixel can show, not with the drawing's finest detail.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "platform/drawing/drawing.h"
#include "platform/drawing/view/drawingview.h"
#include "support/temproot.h"

using namespace platform;

namespace {

class PlainView : public DrawingView {
protected:
    ViewInput nextinput() override { return {ViewInput::Kind::Esc, {}, {}, ""}; }
    void viewchanged() override {}
};

std::size_t heapinuse() {
    const struct mallinfo2 m = ::mallinfo2();
    return m.uordblks + m.hblkhd;
}

std::string circles(int count) {
    std::string s = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 1; i <= count; ++i) s += "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n" + std::to_string(i) + "\n";
    return s + "0\nENDSEC\n0\nEOF\n";
}

// A cubic spline through a zigzag of control points, its knots clamped.
std::string spline(int points) {
    std::string s = "0\nSECTION\n2\nENTITIES\n0\nSPLINE\n100\nAcDbEntity\n8\n0\n100\nAcDbSpline\n70\n8\n71\n3\n";
    s += "72\n" + std::to_string(points + 4) + "\n73\n" + std::to_string(points) + "\n74\n0\n";
    for (int i = 0; i < points + 4; ++i) s += "40\n" + std::to_string(std::clamp(i - 3, 0, points - 3)) + "\n";
    for (int i = 0; i < points; ++i)
        s += "10\n" + std::to_string(i) + "\n20\n" + std::to_string((i * 7919) % 1000) + "\n30\n0\n";
    return s + "0\nENDSEC\n0\nEOF\n";
}

struct Shown {
    std::size_t grown = 0;  // heap taken by showing, at its most
    std::size_t points = 0;
    std::string note;
};

Shown show(const std::string& file) {
    std::unique_ptr<Document> doc = Document::open(file);
    const std::size_t before = heapinuse();
    Shown s;
    PlainView view;
    view.setviewport(1000, 700);
    view.setdocument(doc.get(), "HOSTILE.DXF");
    s.grown = heapinuse() - before;
    view.ZoomExtents();
    s.grown = std::max(s.grown, heapinuse() - before);
    const Shownitems& items = view.shownrefs();
    s.grown = std::max(s.grown, heapinuse() - before);
    for (std::size_t i = 0; i < items.size(); ++i) s.points += items.item(i)->count;
    s.note = view.shownnote();
    return s;
}

}  // namespace

// 100,000 circles about one centre: more than the window's memory for the
// file's size drawn finely, shown coarser within it, and said.
TEST(HostileDrawings, ManyCirclesAreShownCoarserWithinTheBound) {
    testsupport::TempRoot root;
    const std::string file = root.host("C/RINGS.DXF");
    const std::string text = circles(100000);
    std::ofstream(file, std::ios::binary) << text;
    const double bound = static_cast<double>(shownperbyte) * static_cast<double>(text.size()) +
                         static_cast<double>(drawinglimits().base);
    const Shown s = show(file);
    std::printf("100,000 circles, %.1f MB of file: %.0f MB taken showing them (bound %.0f MB), %zu points\n",
                static_cast<double>(text.size()) / 1048576, static_cast<double>(s.grown) / 1048576, bound / 1048576,
                s.points);
    EXPECT_LE(static_cast<double>(s.grown), bound);
    EXPECT_NE(s.note.find("The drawing is shown coarser at this zoom"), std::string::npos) << s.note;
}

// One spline of 100,000 control points at extents, where a pixel holds
// some hundred of them: a few points a span, not the 24 of a span drawn
// closely.
TEST(HostileDrawings, ASplineOfManyPointsIsDrawnInWhatAPixelShows) {
    testsupport::TempRoot root;
    const std::string file = root.host("C/SPLINE.DXF");
    constexpr int points = 100000;
    std::ofstream(file, std::ios::binary) << spline(points);
    const Shown s = show(file);
    std::printf("a spline of %d control points at extents: %zu points drawn\n", points, s.points);
    EXPECT_GT(s.points, std::size_t{points} / 2);
    EXPECT_LT(s.points, std::size_t{points} * 8);
    EXPECT_EQ(s.note, "");
}
