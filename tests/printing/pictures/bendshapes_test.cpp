// A bend type without a dot picture of its own prints its shape as the
// program draws it (lines and, above a quarter scale, its leg letters,
// not covering each other, fitted and centred in the generic box's place)
// instead of the empty box, at every scale the printouts use; a picture file the user puts in place still wins, and a
// type the program draws no bar for keeps the box. With values, the
// letters of a long flat bar or a crowded spiral each stand by their legs
// with their values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/language/text.h"
#include "app/state/state.h"
#include "platform/printing/fontmetrics.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/pictures/bendpictureprint.h"
#include "printing/pictures/bendshapes.h"
#include "printing/pictures/dotpictures.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using platform::PrintCommand;
using platform::PrintFont;

class BendShapes : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().settings.programdrive = "C:";
        app::state().settings.opt027 = 10;
        // As a new installation lays them down: the box and the straight bar.
        root.writefile("C/ZORVA97/SYSTEM/pix/TBOX.PCS", printing::defaultboxpicture());
        root.writefile("C/ZORVA97/SYSTEM/pix/TSTR.PCS", printing::defaultstraightpicture());
    }
    platform::Printer& surface() { return printing::printsurface(); }
    std::vector<PrintCommand> commands(PrintCommand::Type type) {
        std::vector<PrintCommand> out;
        for (const PrintCommand& c : surface().pages().back().commands)
            if (c.type == type) out.push_back(c);
        return out;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const PrintCommand& c : commands(PrintCommand::Type::Text)) out.push_back(app::rtrimnulls(c.text));
        return out;
    }
    // With every dimension given, so that no leg of a picture is erased.
    void print(const std::string& type, int32_t left, int32_t top, double scale, bool dimensions = false) {
        surface().StartDoc();
        geometry::Picturelabels labels{};
        labels[12] = type;
        if (dimensions)
            for (int n = 0; n < 12; ++n) labels[static_cast<std::size_t>(n)] = "   12 ";
        printing::printbendpicture(labels, left, top, scale, -1);
    }
    testsupport::TempRoot root{"C"};
};

TEST_F(BendShapes, TypesWithoutAPictureFilePrintTheirShapeAndLetters) {
    struct Case {
        const char* type;
        std::vector<std::string> letters;
    };
    // The sample release's types, an arc whose letters no straight leg
    // carries, and a closed tie whose two hooks end in one place.
    const Case cases[] = {
        {"17", {"B", "C", "D"}},
        {"2", {"A", "B", "G"}},
        {"9", {"B", "H", "O", "R"}},
        {"T1", {"A,G", "B", "C", "D", "E", "H"}},
    };
    const int32_t left = 1000, top = 2000;
    for (const Case& c : cases) {
        for (double scale : {0.22, 0.25, 0.5, 0.8, 1.0}) {
            SCOPED_TRACE(std::string(c.type) + " at " + std::to_string(scale));
            print(c.type, left, top, scale);
            // No box: not one dot.
            EXPECT_TRUE(commands(PrintCommand::Type::Box).empty());
            const auto lines = commands(PrintCommand::Type::Line);
            ASSERT_GE(lines.size(), 2u);
            // Lines and letters inside the box's place (columns 40 to 150,
            // dot rows 13 to 80), together filling it across or down.
            const double areax0 = left + 960 * scale, areax1 = left + 3600 * scale;
            const double areay0 = top + 260 * scale, areay1 = top + 1600 * scale;
            double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
            for (const PrintCommand& l : lines) {
                EXPECT_EQ(l.penwidth, 20);
                x0 = std::min({x0, l.x1, l.x2}), x1 = std::max({x1, l.x1, l.x2});
                y0 = std::min({y0, l.y1, l.y2}), y1 = std::max({y1, l.y1, l.y2});
            }
            // Each letter's capitals: its box from the font's own metrics.
            struct Box {
                double x0, y0, x1, y1;
            };
            std::vector<Box> letters;
            std::vector<std::string> shown{std::string("TYPE ") + c.type};
            for (const PrintCommand& t : commands(PrintCommand::Type::Text)) {
                if (t.text.starts_with("TYPE")) continue;
                shown.push_back(t.text);
                const PrintFont& f = t.font;
                const double ascent = platform::printfontascent(f.name, f.size, f.bold, f.italic);
                const double width = platform::printtextwidth(t.text, f.name, f.size, f.bold, f.italic);
                letters.push_back({t.x1, t.y1 + ascent - f.size * 20 * 0.72, t.x1 + width, t.y1 + ascent});
                x0 = std::min(x0, letters.back().x0), x1 = std::max(x1, letters.back().x1);
                y0 = std::min(y0, letters.back().y0), y1 = std::max(y1, letters.back().y1);
            }
            EXPECT_GE(x0, areax0 - 1);
            EXPECT_LE(x1, areax1 + 1);
            EXPECT_GE(y0, areay0 - 1);
            EXPECT_LE(y1, areay1 + 1);
            EXPECT_GT(std::max((x1 - x0) / (areax1 - areax0), (y1 - y0) / (areay1 - areay0)), 0.97);
            EXPECT_NEAR((x0 + x1) / 2, (areax0 + areax1) / 2, 1);
            EXPECT_NEAR((y0 + y1) / 2, (areay0 + areay1) / 2, 1);
            for (std::size_t i = 0; i < letters.size(); ++i)
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(letters[i].x0 < letters[j].x1 && letters[j].x0 < letters[i].x1 &&
                                 letters[i].y0 < letters[j].y1 && letters[j].y0 < letters[i].y1)
                        << shown[i + 1] << " over " << shown[j + 1];

            // The caption, and the letters where the picture has room for them.
            std::vector<std::string> expected{std::string("TYPE ") + c.type};
            if (scale > 0.25) expected.insert(expected.end(), c.letters.begin(), c.letters.end());
            EXPECT_EQ(texts(), expected);
        }
    }
}

TEST_F(BendShapes, APictureFileInPlaceWinsAndUnknownTypesKeepTheBox) {
    // The user's own picture of type 17, one dot.
    std::string dot(1600, '\0');
    dot[0] = '\x80';
    root.writefile("C/ZORVA97/SYSTEM/pix/T17.PCS", dot);
    root.writefile("C/ZORVA97/SYSTEM/pix/new/T2.PCS", dot);
    struct Case {
        const char* type;
        std::size_t dots;
    };
    const Case cases[] = {
        {"17", 1},   // its own picture file
        {"2", 1},    // one in pix\new\ counts as well
        {"STR", 0},  // the straight bar's picture, laid down with the box
        {"NOSUCH", 0},  // a type the program has no drawing of
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        print(c.type, 0, 0, 0.8, true);
        EXPECT_TRUE(commands(PrintCommand::Type::Line).empty());
        if (c.dots) EXPECT_EQ(commands(PrintCommand::Type::Box).size(), c.dots);
        else EXPECT_GT(commands(PrintCommand::Type::Box).size(), 100u);
    }
    // A type the bend geometry has no rule for has its sketch.
    EXPECT_NE(printing::bendshape("80"), nullptr);
    EXPECT_EQ(printing::bendshape("NOSUCH"), nullptr);
    EXPECT_NE(printing::bendshape(" t1 "), nullptr);
}

TEST_F(BendShapes, WithValuesEveryLetterStandsByItsLegFollowedByItsValue) {
    // Long flat bars with many values, and a spiral whose stacked turns
    // crowd their letters: each letter the drawing has is printed once
    // near its leg, its value after it on its line (not a bare letter on
    // the bar and its value in a column aside).
    for (const char* type : {"15", "3A", "3F", "SPR"}) {
        SCOPED_TRACE(type);
        const printing::Bendshape* shape = printing::bendshape(type);
        ASSERT_NE(shape, nullptr);
        constexpr double scale = 0.8, column = 144 * scale;
        print(type, 0, 0, scale, true);
        // Where each leg landed: the bar's box on the page against the drawing's.
        double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
        for (const PrintCommand& l : commands(PrintCommand::Type::Line)) {
            x0 = std::min({x0, l.x1, l.x2}), x1 = std::max({x1, l.x1, l.x2});
            y0 = std::min({y0, l.y1, l.y2}), y1 = std::max({y1, l.y1, l.y2});
        }
        const double width = shape->upper.x - shape->lower.x, height = shape->upper.y - shape->lower.y;
        const double k = width > height ? (x1 - x0) / width : (y1 - y0) / height;
        const auto printed = commands(PrintCommand::Type::Text);
        for (const printing::Bendshape::Letter& letter : shape->letters) {
            const double lx = x0 + (letter.leg.x - shape->lower.x) * k, ly = y1 - (letter.leg.y - shape->lower.y) * k;
            int count = 0;
            for (const PrintCommand& t : printed) {
                if (app::rtrimnulls(t.text) != letter.text) continue;
                ++count;
                const PrintFont& f = t.font;
                const double w = platform::printtextwidth(t.text, f.name, f.size, f.bold, f.italic), h = f.size * 20;
                const double distance = std::hypot(std::max({t.x1 - lx, 0.0, lx - t.x1 - w}),
                                                   std::max({t.y1 - ly, 0.0, ly - t.y1 - h}));
                // Within four tenths of the picture's width (dot columns 8 to 158).
                EXPECT_LT(distance, 0.4 * 150 * 24 * scale) << letter.text << " stands off its leg";
                const bool valued = std::any_of(printed.begin(), printed.end(), [&](const PrintCommand& v) {
                    return std::abs(v.y1 - t.y1) < 40 && v.x1 > t.x1 + w && v.x1 < t.x1 + w + 2 * column;
                });
                EXPECT_TRUE(valued) << letter.text << " has no value after it";
            }
            EXPECT_EQ(count, 1) << letter.text;
        }
    }
}

}  // namespace
