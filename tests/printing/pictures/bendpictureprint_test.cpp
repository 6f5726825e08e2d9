// A bar's printed bend picture: the bend type trimmed in the caller's
// labels; a standard type drawn from its own dot picture or, when the
// program draws no bar for it, from TBOX.PCS (and then only captioned); a
// custom type drawn from the first of bendswmx\, bendswmf\ and
// bendswmf\new\ that holds its picture, small and unlabelled up to a
// quarter scale, at full size with its labels above, labels alone without
// a picture; the surface's bold, italic, box colour and pen width kept
// across the call and the position left at the dot picture's foot.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/jobfiles/shapemaster.h"
#include "platform/printing/printer.h"
#include "printing/pictures/bendpictureprint.h"
#include "printing/pictures/dotpictures.h"
#include "printing/core/fvsp.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using platform::PrintCommand;

// Each test lays picture files under a temporary root standing in for drive C, calls
// printbendpicture, then reads back the commands recorded on the surface's last page. StartDoc
// comes before every further call in a test, because commands() looks at that last page alone and
// exact counts would otherwise take in the previous call's output.
class BendPicturePrint : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().settings.programdrive = "C:";
        app::state().settings.miscfolder = "C:\\ZORVA97\\SYSTEM\\misc\\";
        app::state().settings.opt027 = 10;
        // Entry 1 has to exist before custom() is used, since custom() indexes the table without a
        // check.
        app::state().datafiles.shapemaster.resize(2);
        custom().bendcode = "X1";
        custom().dimletters = "ABC";
        surface().StartDoc();
    }
    platform::Printer& surface() { return printing::printsurface(); }
    datafiles::Shapemasterrecord& custom() { return app::state().datafiles.shapemaster[1]; }
    // Returns copies in print order, so a result stays usable after a later StartDoc. A page must
    // already be open, because back() on an empty list is undefined.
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
    // A dot picture with `dots` single dots in band 1.
    void dotpicture(const std::string& relative, int dots) {
        // Every byte given 0x80 has one bit set and so prints as one box: three dots fill the
        // first three bytes and give three Box commands. The count must not exceed the 1600 bytes.
        // Tests give each file a different count, so the number of boxes tells which file was
        // drawn.
        std::string bytes(1600, '\0');
        for (int i = 0; i < dots; ++i) bytes[static_cast<std::size_t>(i)] = '\x80';
        root.writefile(relative, bytes);
    }
    // Slot 12 carries the bend type and slot 1 the value of letter A. The raw value 206 prints as
    // 2-6.
    geometry::Picturelabels labelsof(const std::string& type) {
        geometry::Picturelabels labels{};
        labels[12] = type;
        labels[1] = "   206 ";
        return labels;
    }
    testsupport::TempRoot root{"C"};
};

TEST_F(BendPicturePrint, TypeIsTrimmedInPlaceAndItsOwnPictureDrawn) {
    dotpicture("C/ZORVA97/SYSTEM/pix/T2.PCS", 1);
    dotpicture("C/ZORVA97/SYSTEM/pix/TBOX.PCS", 5);
    // The explicit length keeps the two trailing nulls in the string; without it the text would
    // end at the first null and their trimming would go untested.
    geometry::Picturelabels labels = labelsof(std::string(" 2 \0\0", 5));
    printing::printbendpicture(labels, 1440, 2880, 1, -1);
    EXPECT_EQ(labels[12], "2");
    // The values are rewritten in the caller's array as well, so "   206 " comes back in its
    // printed form.
    EXPECT_EQ(labels[1], "2-6");
    const auto boxes = commands(PrintCommand::Type::Box);
    ASSERT_EQ(boxes.size(), 1u);
    // The first dot lands at 1454, 3050: the offsets are added to the left and top passed in, here
    // at scale 1.
    EXPECT_DOUBLE_EQ(boxes[0].x1, 1440 + 24 - 10);
    EXPECT_DOUBLE_EQ(boxes[0].y1, 2880 + 180 - 10);
    EXPECT_EQ(texts(), std::vector<std::string>{"TYPE 2"});

    // One in pix\new\ alone is found there.
    surface().StartDoc();
    dotpicture("C/ZORVA97/SYSTEM/pix/new/T5.PCS", 3);
    labels = labelsof("5");
    printing::printbendpicture(labels, 0, 0, 1, -1);
    EXPECT_EQ(commands(PrintCommand::Type::Box).size(), 3u);
}

TEST_F(BendPicturePrint, TypesWithoutAPictureOfTheirOwnPrintTheBoxAndTheirCaption) {
    dotpicture("C/ZORVA97/SYSTEM/pix/TBOX.PCS", 5);
    struct Case {
        const char* type;
        bool straightpicture;
        std::size_t dots;
        std::vector<std::string> texts;
    };
    // Order matters: the last case writes TSTR.PCS, which then stays on disk, so the STR case that
    // expects the box has to run first. With its own picture STR prints no caption, unlike type 2
    // above.
    const Case cases[] = {
        {"QX", false, 5, {"TYPE QX"}},
        {"STR", false, 5, {"TYPE STR"}},
        {"STR", true, 2, {}},
    };
    for (const Case& c : cases) {
        if (c.straightpicture) dotpicture("C/ZORVA97/SYSTEM/pix/TSTR.PCS", 2);
        surface().StartDoc();
        geometry::Picturelabels labels = labelsof(c.type);
        printing::printbendpicture(labels, 0, 0, 1, -1);
        EXPECT_EQ(commands(PrintCommand::Type::Box).size(), c.dots) << c.type;
        EXPECT_EQ(texts(), c.texts) << c.type;
    }

    // Without even the box the caption still prints.
    root.writefile("C/ZORVA97/SYSTEM/pix/TBOX.PCS", "");
    surface().StartDoc();
    geometry::Picturelabels labels = labelsof("QX");
    printing::printbendpicture(labels, 0, 0, 1, -1);
    EXPECT_TRUE(commands(PrintCommand::Type::Box).empty());
    EXPECT_EQ(texts(), std::vector<std::string>{"TYPE QX"});
}

TEST_F(BendPicturePrint, SettingsAreKeptAndThePositionEndsAtThePicturesFoot) {
    surface().setFontName("Arial");
    surface().setFontBold(true);
    surface().setFontItalic(true);
    surface().setBrushColor(0x123456);
    surface().setPenWidth(7);
    dotpicture("C/ZORVA97/SYSTEM/pix/TBOX.PCS", 5);
    geometry::Picturelabels labels = labelsof("4");
    printing::printbendpicture(labels, 1440, 2880, 1, -1);
    EXPECT_TRUE(surface().FontBold());
    EXPECT_TRUE(surface().FontItalic());
    EXPECT_EQ(surface().BrushColor(), 0x123456u);
    EXPECT_EQ(surface().PenWidth(), 7);

    // Text printed without setting a position shows where the call left it: 1440 across and 2880 +
    // 1600 = 4480 down.
    surface().Text("NEXT");
    const PrintCommand next = commands(PrintCommand::Type::Text).back();
    EXPECT_DOUBLE_EQ(next.x1, 1440);
    EXPECT_DOUBLE_EQ(next.y1, 2880 + 1600);
    // Bold and italic survive the call but the font name does not: Arial was set before it and
    // courier 12 is in force after it. A caller that needs another font must set it again.
    EXPECT_EQ(next.font, (platform::PrintFont{"courier", 12, true, true}));
}

TEST_F(BendPicturePrint, SmallCustomPictureIsDrawnWithoutLabels) {
    // The contents need not be a real image, as the Picture command carries the file's bytes as
    // they are.
    root.writefile("C/ZORVA97/SYSTEM/misc/bendswmf/X1.wmf", "picture");
    // 0.25 itself still counts as small, so both sides of the limit need testing when it changes.
    for (double scale : {0.22, 0.25}) {
        surface().StartDoc();
        // The lower-case type must still find the entry X1 and its file.
        geometry::Picturelabels labels = labelsof("x1");
        printing::printbendpicture(labels, 1000, 2000, scale, -1);
        const auto pictures = commands(PrintCommand::Type::Picture);
        ASSERT_EQ(pictures.size(), 1u);
        // The 14.4 inset is the same at both scales; only the size shrinks, for example 2304 *
        // 0.22 = 506.88 wide.
        EXPECT_DOUBLE_EQ(pictures[0].x1, 1014.4);
        EXPECT_DOUBLE_EQ(pictures[0].y1, 2014.4);
        EXPECT_NEAR(pictures[0].x2 - pictures[0].x1, 2304 * scale, 1e-9);
        EXPECT_NEAR(pictures[0].y2 - pictures[0].y1, 1296 * scale, 1e-9);
        EXPECT_TRUE(texts().empty()) << scale;
    }
    EXPECT_NEAR(2304 * 0.22, 506.88, 1e-9);
    EXPECT_NEAR(1296 * 0.22, 285.12, 1e-9);
}

TEST_F(BendPicturePrint, CustomPictureAboveAQuarterKeepsItsFullSize) {
    struct Case {
        const char* letters;
        const char* shapecode;
        double left, width, height;
    };
    // The scale passed is 0.5, yet the widths and heights are expected unhalved. A shape code
    // selects the first layout; without one, the number of letters decides, with six still in the
    // wider layout and seven in the narrower.
    const Case cases[] = {
        {"ABC", "A0305S", 432, 3456, 1440},
        {"ABCDEF", "", 1008, 3168, 1296},
        {"ABCDEFG", "", 2016, 2304, 1296},
    };
    root.writefile("C/ZORVA97/SYSTEM/misc/bendswmx/X1.svg", "<svg/>");
    for (const Case& c : cases) {
        custom().dimletters = c.letters;
        // The entry is shared by all the cases, so an empty code is written too, to clear the one
        // before.
        custom().shapecodes6[1] = c.shapecode;
        surface().StartDoc();
        geometry::Picturelabels labels = labelsof("X1");
        printing::printbendpicture(labels, 1000, 2000, 0.5, -1);
        const auto pictures = commands(PrintCommand::Type::Picture);
        ASSERT_EQ(pictures.size(), 1u) << c.letters;
        EXPECT_NEAR(pictures[0].x1, 1000 + c.left, 1e-9) << c.letters;
        EXPECT_NEAR(pictures[0].y1, 2000 + 288, 1e-9);
        EXPECT_NEAR(pictures[0].x2 - pictures[0].x1, c.width, 1e-9) << c.letters;
        EXPECT_NEAR(pictures[0].y2 - pictures[0].y1, c.height, 1e-9) << c.letters;
        // Its labels follow: the shape code's A, or the legend's.
        const std::vector<std::string> printed = texts();
        // With a shape code the value stands alone; in a legend it follows its letter, and the
        // blank after the equals sign goes once there are more than six letters.
        const std::string a = *c.shapecode ? "2-6" : std::string(c.letters).size() > 6 ? "A=2-6" : "A= 2-6";
        EXPECT_NE(std::find(printed.begin(), printed.end(), a), printed.end()) << c.letters;
        EXPECT_NE(std::find(printed.begin(), printed.end(), "TYPE X1"), printed.end());
    }
}

TEST_F(BendPicturePrint, CustomPictureIsLookedForInThreeFoldersAndLettersComeBack) {
    struct Case {
        const char* file;
        const char* contents;
    };
    // Listed from the last folder searched to the first. The files pile up, so each new one must
    // win over those already there: by the third case all three exist and bendswmx is taken.
    const Case cases[] = {
        {"C/ZORVA97/SYSTEM/misc/bendswmf/new/X1.wmf", "new"},
        {"C/ZORVA97/SYSTEM/misc/bendswmf/X1.wmf", "bendswmf"},
        {"C/ZORVA97/SYSTEM/misc/bendswmx/X1.wmf", "bendswmx"},
    };
    for (const Case& c : cases) {
        root.writefile(c.file, c.contents);
        surface().StartDoc();
        geometry::Picturelabels labels = labelsof("X1");
        printing::printbendpicture(labels, 0, 0, 0.22, -1);
        const auto pictures = commands(PrintCommand::Type::Picture);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(*pictures[0].picture, c.contents);
    }

    // No picture: the labels (a legend of the letters) and the caption; the
    // letters come back to the entry as the placement left them.
    custom().dimletters = " ab";
    for (const char* file : {"bendswmx/X1.wmf", "bendswmf/X1.wmf", "bendswmf/new/X1.wmf"})
        std::filesystem::remove(root.host(std::string("C/ZORVA97/SYSTEM/misc/") + file));
    surface().StartDoc();
    geometry::Picturelabels labels = labelsof("X1");
    printing::printbendpicture(labels, 0, 0, 0.22, -1);
    EXPECT_TRUE(commands(PrintCommand::Type::Picture).empty());
    // Labels print even at 0.22, because only a small picture suppresses them. B has no value and
    // still gets its line.
    EXPECT_EQ(texts(), (std::vector<std::string>{"A= 2-6", "B=", "TYPE X1"}));
    EXPECT_EQ(custom().dimletters.raw(), "AB          ");
}

}  // namespace
