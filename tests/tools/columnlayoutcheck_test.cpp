// The check of a custom grid column layout: silent for the grid screens,
// each fault explained when messages are asked for, Cancel ending it.
#include "tools/screens/columnlayoutcheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/apptest.h"
#include "support/temproot.h"

namespace {

// Each test starts from the valid table and spoils chosen fields, so a failure can come only from
// those changes.
class ColumnLayoutCheck : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The alert sound must exist as a file for the sounds to be counted.
        root.writefile("C/windows/media/chord.wav", "RIFF");
    }
    // 39 valid entries: entry i at position i, width 10 of 20, shown.
    static std::vector<datafiles::Columnlayout> valid() {
        // 40 elements so that entry i sits at index i; element 0 is unused.
        std::vector<datafiles::Columnlayout> table(40);
        for (int i = 1; i <= 39; ++i) {
            // Fields 5, 6 and 7 are the new position, width and ON or OFF that the tests alter;
            // field 3 is the limit for field 6.
            auto& e = table[static_cast<std::size_t>(i)];
            e[1] = "Col" + std::to_string(i);
            e[2] = std::to_string(i);
            e[3] = "20";
            e[4] = "ON";
            e[5] = std::to_string(i);
            e[6] = "10";
            e[7] = "ON";
        }
        return table;
    }
    testsupport::TempRoot root{"C"};
};

TEST_F(ColumnLayoutCheck, ValidLayoutPassesSilently) {
    auto table = valid();
    // Letter case and surrounding spaces don't matter in the ON or OFF field.
    table[4][7] = "on";
    table[5][7] = " Off ";
    table[20][6] = "35";  // entry 20 may go to 35 whatever its limit says
    EXPECT_TRUE(tools::validatecolumnlayout(table, 1));
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(ColumnLayoutCheck, EachFieldFault) {
    struct Case {
        int entry, field;
        const char* text;
    };
    // The numbers sit just outside the limits: 40 with 39 positions, 21 against entry 19's limit
    // of 20, and 36 against entry 20's special 35.
    const Case cases[] = {
        {7, 5, "0"},  {7, 5, "40"}, {7, 5, ""},    {7, 5, "abc"}, {19, 6, "21"}, {20, 6, "36"},
        {7, 6, "0"},  {7, 6, ""},   {7, 6, "x9"},  {7, 7, "YES"}, {7, 7, ""},
    };
    for (const Case& c : cases) {
        auto table = valid();
        table[static_cast<std::size_t>(c.entry)][static_cast<std::size_t>(c.field)] = c.text;
        EXPECT_FALSE(tools::validatecolumnlayout(table, 0)) << c.entry << "/" << c.field << " " << c.text;
    }
    EXPECT_TRUE(ui.shown().empty());  // mode 0: no sound, no box
}

TEST_F(ColumnLayoutCheck, MessagesNameEveryFaultInTurn) {
    auto table = valid();
    table[5][5] = "3";  // position 3 twice, 5 never
    table[9][6] = "25";
    table[9][7] = "maybe";
    // Field faults come first, in entry order, then the position counts. Entries 3 and 5 both
    // claim position 3, which leaves 5 unclaimed.
    ui.expectmsgbox("'New Max Char' must be between 1 and 20", "Col Name:Col9", platform::vbOK);
    ui.expectmsgbox("'New ON or OFF' must be either: ON or OFF", "Col Name:Col9", platform::vbOK);
    ui.expectmsgbox("New column position 3 appears 2 times!", "Invalid New Column Position Entries",
                    platform::vbOK);
    ui.expectmsgbox("New column position 5 appears 0 times!", "Invalid New Column Position Entries",
                    platform::vbOK);
    EXPECT_FALSE(tools::validatecolumnlayout(table, 1));
    // One sound for each of the four boxes.
    EXPECT_EQ(ui.sounds().size(), 4u);

    table = valid();
    // One bad value gives two boxes: 41 is out of range, and position 2 loses its only holder.
    table[2][5] = "41";
    ui.expectmsgbox("'New Col Position' must be between 2 and 39", "Col Name:Col2", platform::vbOK);
    ui.expectmsgbox("New column position 2 appears 0 times!", "Invalid New Column Position Entries",
                    platform::vbOK);
    EXPECT_FALSE(tools::validatecolumnlayout(table, 1));
}

TEST_F(ColumnLayoutCheck, CancelEndsAtOnce) {
    auto table = valid();
    table[3][7] = "";
    table[6][5] = "6.5";  // fails no field, but no entry then holds position 6
    ui.expectmsgbox("'New ON or OFF' must be either: ON or OFF", "Col Name:Col3", platform::vbCancel);
    EXPECT_FALSE(tools::validatecolumnlayout(table, 1));
    // The position fault would have come second, so a single message shows that Cancel also skips
    // the counting stage.
    EXPECT_EQ(ui.messages().size(), 1u);
}

}  // namespace
