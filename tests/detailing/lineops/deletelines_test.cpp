// A block of lines deleted: the clamped range in every question's title,
// one, two or three questions by the block's size with the alert sounds
// between them, No at any of them changing nothing, and the cursor put
// back where the block began.
#include <gtest/gtest.h>

#include "support/barlinebuilder.h"
#include "support/shownbarlist.h"

namespace {

using testsupport::BarlineBuilder;
using testsupport::ScriptedUI;

constexpr int32_t lines = 250;

class DeleteLines : public testsupport::ShownBarlist {
protected:
    void SetUp() override {
        ShownBarlist::SetUp();
        reload();
    }
    void reload() {
        std::vector<datafiles::Barline> v(lines + 1);
        for (int32_t i = 1; i <= lines; ++i) v[static_cast<std::size_t>(i)] = BarlineBuilder().qty(i).size("#5");
        load(v);
        ui.clearshown();
    }
    // The boxes and sounds shown, in order: "?" a question, "!" a sound.
    std::string sequence() const {
        std::string out;
        for (const auto& shown : ui.shown()) {
            if (shown.type == ScriptedUI::Shown::Type::MsgBox) out += '?';
            if (shown.type == ScriptedUI::Shown::Type::Sound) out += '!';
        }
        return out;
    }
    int32_t last() { return static_cast<int32_t>(s().barlist().size()) - 1; }
};

TEST_F(DeleteLines, QuestionsGrowWithTheBlock) {
    const std::string sure2 = "\r\n\r\nAre you SURE you are SURE";
    struct Case {
        int32_t start, end;
        const char* title;
        std::vector<std::string> prompts;
        const char* sequence;
    };
    const Case cases[] = {
        {5, 12, "Delete Lines  5 thru 12", {"Are you SURE"}, "?"},
        {0, 3, "Delete Lines  1 thru 3", {"Are you SURE"}, "?"},
        {240, 999, "Delete Lines  240 thru 250", {"Are you SURE"}, "?"},
        {1, 50, "Delete Lines  1 thru 50", {"Are you SURE"}, "?"},
        {10, 60, "Delete Lines  10 thru 60", {"Are you SURE", "You are about to Delete 51 lines!" + sure2}, "?!?"},
        {1, 200, "Delete Lines  1 thru 200", {"Are you SURE", "You are about to Delete 200 lines!" + sure2}, "?!?"},
        {20, 220,
         "Delete Lines  20 thru 220",
         {"Are you SURE", "You are about to Delete 201 lines!" + sure2,
          "You are about to Delete 201 lines!!!" + sure2 + " you are SURE"},
         "?!?!!?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const int32_t start = std::max(c.start, 1), end = std::min(c.end, lines);
        // No at each question in turn changes nothing; Yes at all deletes.
        for (std::size_t no = 0; no <= c.prompts.size(); ++no) {
            reload();
            for (std::size_t q = 0; q < c.prompts.size() && q <= no; ++q)
                ui.expectmsgbox(c.prompts[q], c.title, q == no ? platform::vbNo : platform::vbYes);
            s().deletearraylinesask(c.start, c.end);
            ui.verify();
            if (no < c.prompts.size()) {
                EXPECT_EQ(last(), lines);
                EXPECT_EQ(line(start).qty, start);
                continue;
            }
            EXPECT_EQ(sequence(), c.sequence);
            // Lines up to the last leave one blank line in their place.
            if (end == lines) {
                EXPECT_EQ(last(), start);
                EXPECT_TRUE(line(start).szgr.isblank());
            } else {
                EXPECT_EQ(last(), lines - (end - start + 1));
                EXPECT_EQ(line(start).qty, end + 1);
            }
            EXPECT_EQ(ui.shown().front().style, platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2);
        }
    }
}

TEST_F(DeleteLines, CursorGoesBackToTheBlocksFirstLine) {
    s().vsbCurrenttopindex.setValue(100);
    ui.expectmsgbox("Are you SURE", platform::vbYes);
    s().deletearraylinesask(104, 106);
    EXPECT_EQ(s().topline(), 100);
    EXPECT_EQ(s().zgrid.activeCol(), 9);
    EXPECT_EQ(s().lineforgridrow(s().zgrid.activeRow()), 104);
    EXPECT_EQ(line(104).qty, 107);

    // A block reaching past the end: the new last line's Lin cell.
    ui.expectmsgbox("Are you SURE", platform::vbYes);
    s().deletearraylinesask(240, 999);
    EXPECT_EQ(last(), 240);
    EXPECT_EQ(s().zgrid.activeCol(), 9);
    EXPECT_EQ(s().lineforgridrow(s().zgrid.activeRow()), 240);
}

}  // namespace
