// Drawings made to hold the window: a great many circles about one centre,
// one spline of a great many points, a hatch of a great many round loops.
// Shown at extents, each stays within the memory a drawing of its file's
// size is given, and the work grows with what a pixel can show, not with
// the drawing's finest detail.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <span>
#include <string>

#include "platform/drawing/drawing.h"
#include "platform/drawing/view/drawingview.h"
#include "support/commandoutput.h"
#include "support/manyentitiesdxf.h"
#include "support/peakmemory.h"
#include "support/temproot.h"

using namespace platform;

namespace {

class PlainView : public DrawingView {
protected:
    ViewInput nextinput() override { return {ViewInput::Kind::Esc, {}, {}, ""}; }
    void viewchanged() override {}
};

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

// A spline through a zigzag of fit points, its control points left to the
// reader.
std::string fitspline(int points) {
    std::string s = "0\nSECTION\n2\nENTITIES\n0\nSPLINE\n100\nAcDbEntity\n8\n0\n100\nAcDbSpline\n70\n8\n71\n3\n";
    s += "72\n0\n73\n0\n74\n" + std::to_string(points) + "\n";
    for (int i = 0; i < points; ++i)
        s += "11\n" + std::to_string(i) + "\n21\n" + std::to_string((i * 7919) % 1000) + "\n31\n0\n";
    return s + "0\nENDSEC\n0\nEOF\n";
}

// A hatch of round loops, each of two half circles (a polyline path of
// two bulged vertices), in rows of a thousand.
std::string roundhatch(int loops) {
    std::string s = "0\nSECTION\n2\nENTITIES\n0\nHATCH\n100\nAcDbEntity\n8\n0\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n"
                    "2\nSOLID\n70\n1\n71\n0\n91\n" +
                    std::to_string(loops) + "\n";
    for (int i = 0; i < loops; ++i) {
        const std::string x = std::to_string(i % 1000), y = std::to_string(i / 1000);
        s += "92\n3\n72\n1\n73\n1\n93\n2\n10\n" + x + "\n20\n" + y + "\n42\n1\n10\n" + x + ".5\n20\n" + y +
             "\n42\n1\n97\n0\n";
    }
    return s + "75\n0\n76\n1\n98\n0\n0\nENDSEC\n0\nEOF\n";
}

// A hatch of circles of one size about one centre, each a loop of one
// edge, tersely written.
std::string ringhatch(int loops) {
    std::string s = "0\nSECTION\n2\nENTITIES\n0\nHATCH\n100\nAcDbEntity\n8\n0\n100\nAcDbHatch\n2\nSOLID\n70\n1\n"
                    "71\n0\n91\n" +
                    std::to_string(loops) + "\n";
    for (int i = 0; i < loops; ++i) s += "92\n1\n93\n1\n72\n2\n10\n0\n20\n0\n40\n1\n50\n0\n51\n360\n73\n1\n97\n0\n";
    return s + "75\n0\n76\n1\n98\n0\n0\nENDSEC\n0\nEOF\n";
}

// A multi-line text of so many words (w0, w1, ... w999, w0, ...) in a box
// far narrower than a word, a line for each, 2.5 high, hung by the
// attachment point; in pieces of 250 characters as CAD programs write long
// texts.
std::string wordstext(int count, int attachment) {
    std::string words;
    for (int i = 0; i < count; ++i) words += (i ? " w" : "w") + std::to_string(i % 1000);
    std::string s = "0\nSECTION\n2\nENTITIES\n0\nMTEXT\n8\n0\n10\n0\n20\n0\n40\n2.5\n41\n1e-9\n71\n" +
                    std::to_string(attachment) + "\n";
    std::size_t at = 0;
    for (; at + 250 < words.size(); at += 250) s += "3\n" + words.substr(at, 250) + "\n";
    return s + "1\n" + words.substr(at) + "\n0\nENDSEC\n0\nEOF\n";
}

// What reading, showing (at extents, then zoomed in and out by the
// wheel's steps) and saving a drawing took at most, each from the memory
// held before it.
struct Taken {
    std::int64_t reading = 0, showing = 0, saving = 0;
    std::size_t points = 0;
    std::string refused, note;
    // Of the zoom steps: those taken, those that started shown coarser and
    // the items they made.
    int steps = 0, coarsesteps = 0;
    std::uint64_t stepitems = 0;
    double stepms = 0;  // the slowest step, printed only
};

// The wheel's zoom steps: four in and four out about a point off the
// centre, five times.
constexpr int zoomsteps = 40;

struct Shown {
    std::int64_t grown = 0;  // memory taken by showing, at its most
    bool measured = false;  // false where the peak could not be marked
    std::size_t points = 0, items = 0;
    std::string note;
};

Shown show(const std::string& file) {
    std::unique_ptr<Document> doc = Document::open(file);
    Shown s;
    testsupport::PeakMemory peak;
    s.measured = peak.mark();
    {
        PlainView view;
        view.setviewport(1000, 700);
        view.setdocument(doc.get(), "HOSTILE.DXF");
        view.ZoomExtents();
        const Shownitems& items = view.shownrefs();
        s.items = items.size();
        for (std::size_t i = 0; i < items.size(); ++i) s.points += items.item(i)->count;
        s.note = view.shownnote();
        s.grown = peak.rise();
    }
    return s;
}

Taken takeup(const std::string& file, const std::string& saved) {
    Taken t;
    testsupport::PeakMemory peak;
    if (!peak.mark()) t.refused = "the peak of memory cannot be marked here";
    std::unique_ptr<Document> doc;
    try {
        doc = Document::open(file);
    } catch (const Error& e) {
        t.refused = e.what();
        return t;
    }
    t.reading = peak.rise();
    peak.mark();
    {
        PlainView view;
        view.setviewport(1000, 700);
        view.setdocument(doc.get(), "HOSTILE.DXF");
        view.ZoomExtents();
        const Shownitems& items = view.shownrefs();
        for (std::size_t i = 0; i < items.size(); ++i) t.points += items.item(i)->count;
        t.note = view.shownnote();
        const Box3 all = view.viewbox();
        const Point3 about{all.min.x + (all.max.x - all.min.x) * 0.4, all.min.y + (all.max.y - all.min.y) * 0.6, 0};
        for (int step = 0; step < zoomsteps; ++step) {
            const bool coarse = !view.shownnote().empty();
            const std::uint64_t made = view.shownwork().items;
            const auto start = std::chrono::steady_clock::now();
            view.zoomabout(about, step % 8 < 4 ? 1.25 : 1 / 1.25);
            view.shownrefs();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            t.stepms = std::max(t.stepms, ms);
            ++t.steps;
            if (coarse) {
                ++t.coarsesteps;
                t.stepitems += view.shownwork().items - made;
            }
        }
        t.showing = peak.rise();
    }
    peak.mark();
    doc->save(saved);
    t.saving = peak.rise();
    return t;
}

}  // namespace

// Circles about one centre: more than the window's memory for the file's
// size drawn finely, shown coarser, and said. What the window makes on the
// way counts, not only what it keeps. Counting neither the old memory of
// an array while it moved nor the heap the threads kept once freed,
// 200,000 took 215 MB against 126 MB, most of it made and let go on first
// taking the drawing; its arrays freed to the heap, which kept them
// resident for the next, still some 140 MB.
TEST(HostileDrawings, ManyCirclesAreShownCoarserWithinTheBound) {
    for (const int count : {100000, 200000}) {
        SCOPED_TRACE(count);
        testsupport::TempRoot root;
        const std::string file = root.host("C/RINGS.DXF");
        const std::string text = circles(count);
        std::ofstream(file, std::ios::binary) << text;
        const double bound = static_cast<double>(shownperbyte) * static_cast<double>(text.size()) +
                             static_cast<double>(drawinglimits().base);
        const Shown s = show(file);
        if (!s.measured) GTEST_SKIP() << "the peak of memory cannot be marked here";
        std::printf("%d circles, %.1f MB of file: %.0f MB taken showing them (bound %.0f MB), %zu points\n", count,
                    static_cast<double>(text.size()) / 1048576, static_cast<double>(s.grown) / 1048576,
                    bound / 1048576, s.points);
        EXPECT_LE(static_cast<double>(s.grown), bound);
        EXPECT_NE(s.note.find("The drawing is shown coarser at this zoom"), std::string::npos) << s.note;
    }
}

// A multi-line text of a great many words in a box far narrower than a
// word: a line for each word, hung by its top left, middle centre or
// bottom right. At extents a pixel row holds hundreds of lines, shown as a
// bar for each row, and said; zoomed in, its own words stand where they
// are, and a click on them or on a bar picks the text. Every line an item
// of its own, held all at once while the window made them, it took some
// 230 MB against a bound of 74.
TEST(HostileDrawings, ATextOfManyWrappedLinesIsShownWithinTheBound) {
    // A megabyte of words; line k, word k, stands 5/3 of the height below
    // the one before.
    const int count = 214446;
    const double height = 2.5, pitch = height * 5 / 3, last = (count - 1) * pitch;
    const struct {
        int attachment;
        double first;  // the first line's baseline
        double along;  // where a word's middle stands, for its width w
    } cases[] = {{1, -height, 0.5}, {5, (last - height) / 2, 0}, {9, last, -0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attachment);
        testsupport::TempRoot root;
        const std::string file = root.host("C/WORDS.DXF");
        const std::string text = wordstext(count, c.attachment);
        std::ofstream(file, std::ios::binary) << text;
        const double bound = static_cast<double>(shownperbyte) * static_cast<double>(text.size()) +
                             static_cast<double>(drawinglimits().base);
        std::unique_ptr<Document> doc = Document::open(file);
        const Entity* mtext = doc->drawingorder().front();
        testsupport::PeakMemory peak;
        if (!peak.mark()) GTEST_SKIP() << "the peak of memory cannot be marked here";
        PlainView view;
        view.setviewport(1000, 700);
        view.setdocument(doc.get(), "WORDS.DXF");
        const std::size_t bars = view.shownrefs().size();
        EXPECT_NE(view.shownnote().find("The drawing is shown coarser at this zoom"), std::string::npos);
        // About a bar for each of the 700 rows the text stands in.
        EXPECT_GT(bars, 500u);
        EXPECT_LT(bars, 1000u);
        const Box3 all = view.viewbox();
        EXPECT_EQ(view.hittest({0, (all.min.y + all.max.y) / 2, 0}), mtext);

        // Zoomed to a word in the middle, 17 pixels high: the lines in
        // view are its words, each where it stands.
        const int middle = count / 2;
        const double y = c.first - middle * pitch;
        view.ZoomWindow({-25, y - 50, 0}, {25, y + 50, 0});
        const Shownitems& items = view.shownrefs();
        ASSERT_LT(items.size(), 100u) << "more than the lines in view";
        std::size_t texts = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Shownref r = items[i];
            ASSERT_NE(r.text, nullptr);
            const long k = std::lround((c.first - r.text->at.y) / pitch);
            EXPECT_NEAR(r.text->at.y, c.first - static_cast<double>(k) * pitch, 1e-6);
            const double w = r.item->x1 - r.item->x0;
            EXPECT_NEAR((r.item->x0 + r.item->x1) / 2, c.along * w, 1e-9);
            EXPECT_EQ(r.text->text, "w" + std::to_string(k % 1000));
            EXPECT_LE(std::abs(k - middle), 20);
            ++texts;
        }
        EXPECT_GE(texts, 24u);
        EXPECT_EQ(view.shownnote(), "");
        EXPECT_EQ(view.hittest({c.along * 4, y + 1, 0}), mtext);
        const double grown = static_cast<double>(peak.rise());
        std::printf("a text of %.1f MB, %d lines: %.0f MB taken showing it (bound %.0f MB), %zu bars at extents, "
                    "%zu lines zoomed in\n",
                    static_cast<double>(text.size()) / 1048576, count, grown / 1048576, bound / 1048576, bars, texts);
        EXPECT_LE(grown, bound);
    }
}

// A text of as many lines as the window shows one by one, at extents where
// a pixel row holds several: each line its own item, its words; one more,
// and each pixel row's lines stand as a bar, said on the prompt line.
TEST(HostileDrawings, ATextOfAFewThousandLinesIsShownByItsLinesOrBars) {
    const struct {
        int lines;
        bool bars;
    } cases[] = {{4096, false}, {4097, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        testsupport::TempRoot root;
        const std::string file = root.host("C/WORDS.DXF");
        std::ofstream(file, std::ios::binary) << wordstext(c.lines, 1);
        std::unique_ptr<Document> doc = Document::open(file);
        PlainView view;
        view.setviewport(1000, 700);
        view.setdocument(doc.get(), "WORDS.DXF");
        ASSERT_GT(view.unitsperpixel(), 2.5 * 5 / 3);  // a pixel row holds several lines
        const Shownitems& items = view.shownrefs();
        std::size_t texts = 0;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (const Shownref r = items[i]; r.text && r.text->text == "w" + std::to_string(i % 1000)) ++texts;
        if (c.bars) {
            EXPECT_EQ(texts, 0u);
            EXPECT_GT(items.size(), 500u);
            EXPECT_LT(items.size(), 1000u);
            EXPECT_NE(view.shownnote().find("The drawing is shown coarser at this zoom"), std::string::npos);
        } else {
            EXPECT_EQ(texts, std::size_t(c.lines));
            EXPECT_EQ(items.size(), std::size_t(c.lines));
            EXPECT_EQ(view.shownnote(), "");
        }
    }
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

namespace {

// Each drawing read, shown at its extents, zoomed in and out by the wheel
// (zoomsteps) and saved within the memory the README gives a drawing of its
// size; the save is read back whole by ezdxf.
struct Case {
    const char* name;
    std::string text;
    const char* read;
    bool coarser = false;  // shown coarser, and said
    bool remade = false;  // made again at each step (a long text's lines in view)
};

void withinthebounds(std::span<const Case> cases) {
    testsupport::TempRoot root;
    const std::string script = root.host("C/read.py");
    std::ofstream(script) << "import sys, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "auditor = doc.audit()\n"
                             "e = doc.modelspace()[0]\n"
                             "n = len(e.paths) if e.dxftype() == 'HATCH' else\\\n"
                             "    len(e.control_points) or len(e.fit_points) if e.dxftype() == 'SPLINE' else\\\n"
                             "    len(doc.modelspace())\n"
                             "print(len(auditor.errors), len(doc.modelspace()), e.dxftype(), n)\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = root.host("C/HOSTILE.DXF"), saved = root.host("C/SAVED.DXF");
        std::ofstream(file, std::ios::binary) << c.text;
        const double size = static_cast<double>(c.text.size()), base = static_cast<double>(drawinglimits().base);
        const double bound = static_cast<double>(shownperbyte) * size + base;
        const Taken t = takeup(file, saved);
        ASSERT_EQ(t.refused, "");
        std::printf("%s, %.1f MB of file: %.0f MB reading, %.0f MB showing at extents and %d zoom steps (%zu "
                    "points at extents, the slowest step %.0f ms), %.0f MB saving (bound %.0f MB)\n",
                    c.name, size / 1048576, static_cast<double>(t.reading) / 1048576,
                    static_cast<double>(t.showing) / 1048576, t.steps, t.points, t.stepms,
                    static_cast<double>(t.saving) / 1048576, bound / 1048576);
        EXPECT_LE(static_cast<double>(t.reading), static_cast<double>(memoryperbyte) * size + base);
        EXPECT_LE(static_cast<double>(t.showing), bound);
        EXPECT_LE(static_cast<double>(t.saving), bound);
        EXPECT_EQ(t.steps, zoomsteps);
        if (c.coarser) {
            EXPECT_NE(t.note.find("The drawing is shown coarser at this zoom"), std::string::npos) << t.note;
            // A step shown coarser takes the curves the last one made:
            // made again finely first, each took up to half a second.
            EXPECT_EQ(t.coarsesteps, zoomsteps);
            if (!c.remade) {
                EXPECT_EQ(t.stepitems, 0u);
            }
        } else {
            EXPECT_EQ(t.note, "");
        }
        EXPECT_EQ(testsupport::commandoutput("/usr/bin/python3 '" + script + "' '" + saved + "'"), c.read);
    }
}

}  // namespace

// A spline of many control points, one of many fit points and hatches of
// many round loops, each read, shown at extents, zoomed and saved within the
// memory the README gives a drawing of its size: boxed, a spline took 24
// points a span and a hatch 64 an arc; the first picture, at a unit a
// pixel, cut each of a spline's spans as finely as if it were in view (one
// of fit points at every zoom), and at extents a hatch of circles about
// one centre, a pixel far smaller than each, took a gigabyte for 100,000.
TEST(HostileDrawings, ManyPointsAndLoopsAreReadShownAndSavedWithinTheBounds) {
    const Case cases[] = {
        {"spline of 200,000 points", spline(200000), "0 1 SPLINE 200000\n"},
        {"spline through 200,000 fit points", fitspline(200000), "0 1 SPLINE 200000\n"},
        {"hatch of 20,000 round loops", roundhatch(20000), "0 1 HATCH 20000\n"},
        {"hatch of 30,000 circles about one centre", ringhatch(30000), "0 1 HATCH 30000\n"},
    };
    withinthebounds(cases);
}

// Circles about one centre, short lines and a text of a line for each of
// its words, each the most of its kind for a file's size: read, shown and
// zoomed within the bound, the circles coarser, and said, each zoom step
// taking the curves the last one made (made again finely first, a step
// took up to half a second and 200,000 circles some 150 MB, at the bound).
TEST(HostileDrawings, ManyCirclesLinesAndLinesOfTextAreReadShownZoomedAndSavedWithinTheBounds) {
    const Case cases[] = {
        {"100,000 circles about one centre", testsupport::handledcircles(100000), "0 100000 CIRCLE 100000\n", true},
        {"200,000 circles about one centre", testsupport::handledcircles(200000), "0 200000 CIRCLE 200000\n", true},
        {"200,000 short lines", testsupport::shortlines(200000), "0 200000 LINE 200000\n"},
        {"a text of 214,446 lines", wordstext(214446, 1), "0 1 MTEXT 1\n", true, true},
    };
    withinthebounds(cases);
}
