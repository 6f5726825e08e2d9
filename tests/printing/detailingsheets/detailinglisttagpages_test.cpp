// Two steps of the detailing list around its lines: the piece-mark tags
// printed instead of a portrait list (one page per "PM," note, four tags a
// page, the texts of the note and release at their places, the upward
// shift, no number carried from one tag to the next), and the sort and
// accumulate of typed line ranges (the answer's checks and repeated
// question, ranges taken from the last so the lower ones keep their
// numbers, the screen's lines untouched).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/units/defaultmaterials.h"
#include "app/units/materials.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/printing/printer.h"
#include "platform/forms/ui.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/core/fvsp.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"
#include "support/temproot.h"

namespace {

using datafiles::Barline;
using platform::PrintCommand;
using testsupport::BarlineBuilder;

class DetailingListTagPages : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& core = app::state().core;
        core.materialtable = app::defaultmaterialtable();
        app::countmaterials();
        core.lengthimperial = core.sizeimperial = true;
        root.writefile("C/windows/media/chord.wav", "RIFF");
        surface().StartDoc();
    }
    platform::Printer& surface() { return printing::printsurface(); }

    printing::Detailinglistprintout& printout(std::vector<Barline> lines) {
        out = std::make_unique<printing::Detailinglistprintout>(screen, text, release, text, text, text, text, text,
                                                                 text, 0);
        out->printlines = std::move(lines);
        out->printlines.insert(out->printlines.begin(), Barline{});
        return *out;
    }
    static Barline tag(const std::string& note, const std::string& accessory = "") {
        Barline line = BarlineBuilder().qty(1).size("#5").taglen(48).note(note);
        line.accdesc = accessory;
        return line;
    }
    // The page's texts as (text, x, y) with trailing blanks dropped.
    struct Placed {
        std::string text;
        double x, y;
        bool operator==(const Placed&) const = default;
    };
    std::vector<Placed> placed(int page) {
        std::vector<Placed> found;
        for (const PrintCommand& c : surface().texts(page))
            if (!app::rtrimnulls(c.text).empty()) found.push_back({app::rtrimnulls(c.text), c.x1, c.y1});
        return found;
    }

    testsupport::TempRoot root{"C"};
    std::vector<Barline> screen;
    std::string text;
    std::string release = "123456-001";
    std::unique_ptr<printing::Detailinglistprintout> out;
};

TEST_F(DetailingListTagPages, OnePageOfFourTagsForEachPieceMarkNote) {
    auto& list = printout({tag("PM,12-B5,3", "ANCHOR PLATE"), tag("NO TAG HERE"), tag("pm,7-C2"), tag("PM,4-D1,")});
    list.printtagpages();
    // No page after the last tag.
    ASSERT_EQ(surface().PageCount(), 3);

    std::vector<Placed> expected;
    for (int k = 0; k < 4; ++k) {
        const double upper = (k * 10 + 1) * 180.0, lower = (k * 10 + 4) * 180.0;
        for (const Placed& p : std::vector<Placed>{{"12", 432, upper},
                                                   {"123", 2304, upper},
                                                   {"3", 4032, upper},
                                                   {"B5", 432, lower},
                                                   {"456-001", 2304, lower},
                                                   {"ANCHOR PLATE", 4032, lower}})
            expected.push_back(p);
    }
    EXPECT_EQ(placed(1), expected);
    for (const PrintCommand& c : surface().texts(1)) {
        EXPECT_EQ(c.font.name, "Arial");
        EXPECT_TRUE(c.font.bold);
        EXPECT_EQ(c.font.size, 13);
    }

    // No comma after the mark, or nothing after it: no number of its own,
    // and never the 3 of the tag before.
    for (int page : {2, 3}) {
        const std::vector<Placed> texts = placed(page);
        ASSERT_EQ(texts.size(), 16u) << page;
        for (const Placed& p : texts) EXPECT_NE(p.x, 4032) << page << " " << p.text;
    }
    EXPECT_EQ(placed(2)[0].text, "7");
    EXPECT_EQ(placed(2)[2].text, "C2");
    EXPECT_EQ(placed(3)[2].text, "D1");
}

TEST_F(DetailingListTagPages, ShiftAndListsWithoutTags) {
    app::state().settings.opt318 = 0.5;
    auto& list = printout({tag("PM,12-B5,3")});
    list.printtagpages();
    // Half an inch (four rows) higher.
    EXPECT_EQ(placed(1).front().y, (1 - 4) * 180.0);

    surface().StartDoc();
    auto& none = printout({tag("NOTE"), tag("XP,12-B5,3")});
    none.printtagpages();
    EXPECT_EQ(surface().PageCount(), 1);
    EXPECT_TRUE(surface().texts(1).empty());
}

class DetailingListRanges : public DetailingListTagPages {
protected:
    static constexpr const char* title = "Sort and accumulate ranges of Lines for printout";
    // Lines 1 to n, all different, except those made alike later.
    static std::vector<Barline> numbered(int n) {
        std::vector<Barline> lines(1);
        for (int i = 1; i <= n; ++i)
            lines.push_back(BarlineBuilder().qty(1).size("#5").taglen(48 + i).mark("M" + std::to_string(i)));
        return lines;
    }
    printing::Detailinglistprintout& ranges(std::vector<Barline> lines) {
        screen = lines;
        out = std::make_unique<printing::Detailinglistprintout>(screen, text, release, text, text, text, text, text,
                                                                 text, 0);
        out->detlines = std::move(lines);
        return *out;
    }
    void expectinvalid(const std::string& answer, const std::string& shown) {
        ui.expectinputboxtitled(title, answer);
        ui.expectmsgbox("Invalid input: " + shown + "\r\n\r\nPlease try again", title,
                        platform::vbOK);
    }
};

TEST_F(DetailingListRanges, AlikeLinesOfEachRangeBecomeOne) {
    std::vector<Barline> lines = numbered(30);
    for (int i = 5; i <= 8; ++i) lines[static_cast<std::size_t>(i)] = lines[5];
    for (int i = 20; i <= 22; ++i) {
        lines[static_cast<std::size_t>(i)] = lines[20];
        lines[static_cast<std::size_t>(i)].qty = 2;
    }
    for (const char* answer : {"5,8,20,22", " 5,8,20,22, "}) {
        auto& list = ranges(lines);
        ui.expectinputboxtitled(title, answer);
        list.sortaccumulateranges();
        ASSERT_EQ(list.detlines.size(), 26u) << answer;
        EXPECT_EQ(list.detlines[4].mark.text(), "M4");
        EXPECT_EQ(list.detlines[5].qty, 4);
        EXPECT_EQ(list.detlines[6].mark.text(), "M9");
        // Line 20 less the three lines merged away above it.
        EXPECT_EQ(list.detlines[17].mark.text(), "M20");
        EXPECT_EQ(list.detlines[17].qty, 6);
        EXPECT_EQ(list.detlines[18].mark.text(), "M23");
        EXPECT_EQ(list.detlines[25].mark.text(), "M30");
        EXPECT_EQ(screen.size(), 31u);
        EXPECT_EQ(screen[5].qty, 1);
    }

    // A blank answer (or Cancel) leaves the list as it was.
    auto& list = ranges(lines);
    ui.expectinputboxtitled(title, "");
    list.sortaccumulateranges();
    EXPECT_EQ(list.detlines.size(), 31u);
}

TEST_F(DetailingListRanges, InvalidAnswersAreAskedAgain) {
    auto& list = ranges(numbered(600));
    std::string twenty;
    for (int i = 1; i <= 40; ++i) twenty += std::to_string(i) + ",";
    expectinvalid("10,22,124", "10,22,124,");  // odd count
    expectinvalid("22,10", "22,10,");          // falling
    expectinvalid("10,22,15,30", "10,22,15,30,");
    expectinvalid(twenty, twenty);             // twenty pairs
    expectinvalid("10,700", "10,700,");        // past the last line
    expectinvalid("0,5", "0,5,");              // before the first
    expectinvalid("a,5", "A,5,");              // no number reads 0
    expectinvalid("5,b", "5,B,");
    ui.expectinputboxtitled(title, "500,545");
    list.sortaccumulateranges();
    // The eighth answer holds; lines after the range follow without a gap.
    EXPECT_EQ(list.detlines.size(), 601u);
    EXPECT_EQ(list.detlines[546].mark.text(), "M546");
    EXPECT_EQ(list.detlines[600].mark.text(), "M600");
}

}  // namespace
