// Dot pictures read from their 1600-byte files and drawn on the print
// surface: each set bit of a column byte is one filled black square of side
// 2 x picturedotsize centred on its dot (bit 7 on top), the pitches follow
// the scale while the squares keep their size, a short file draws what it
// holds, trailing blanks of a band draw nothing, and the position steps
// 160 twips a band to the picture's foot whatever the bands hold.
#include <gtest/gtest.h>

#include <vector>

#include "app/state/state.h"
#include "platform/printing/printer.h"
#include "printing/pictures/dotpictures.h"
#include "printing/core/fvsp.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using platform::PrintCommand;

struct Square {
    double x, y, side;
};

class DotPictures : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().settings.opt027 = 10;
        surface().StartDoc();
    }
    platform::Printer& surface() { return printing::printsurface(); }
    // The squares drawn, by centre and side.
    std::vector<Square> squares() {
        std::vector<Square> out;
        for (const PrintCommand& c : surface().pages().back().commands)
            if (c.type == PrintCommand::Type::Box)
                out.push_back({(c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2, c.x2 - c.x1});
        return out;
    }
    // A picture file of the given bytes at "C:\PIX\TEST.PCS".
    std::string picturefile(const std::string& bytes) {
        root.writefile("C/PIX/TEST.PCS", bytes);
        return "C:\\PIX\\TEST.PCS";
    }
    testsupport::TempRoot root{"C"};
};

TEST_F(DotPictures, EachSetBitIsOneSquareOnItsDotRow) {
    struct Case {
        unsigned char byte;
        std::vector<double> ys;  // centres below top, top dot first
    };
    const Case cases[] = {
        {128, {180}},
        {1, {320}},
        {255, {180, 200, 220, 240, 260, 280, 300, 320}},
        {65, {200, 320}},
    };
    for (const Case& c : cases) {
        surface().StartDoc();
        printing::printpictureband(std::string(1, static_cast<char>(c.byte)), 1, 1000, 2000, 1.0);
        const std::vector<Square> drawn = squares();
        ASSERT_EQ(drawn.size(), c.ys.size()) << int(c.byte);
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            EXPECT_DOUBLE_EQ(drawn[k].x, 1024) << int(c.byte);
            EXPECT_DOUBLE_EQ(drawn[k].y, 2000 + c.ys[k]) << int(c.byte);
            EXPECT_DOUBLE_EQ(drawn[k].side, 20);
        }
    }
    // Band 3, column 2: two column pitches right, 16 dot rows further down.
    surface().StartDoc();
    printing::printpictureband(std::string("\0\x80", 2), 3, 0, 0, 1.0);
    ASSERT_EQ(squares().size(), 1u);
    EXPECT_DOUBLE_EQ(squares()[0].x, 48);
    EXPECT_DOUBLE_EQ(squares()[0].y, 180 + 2 * 160);
    // Filled black squares without a border.
    const PrintCommand& box = surface().pages().back().commands.back();
    EXPECT_EQ(box.fillcolor, 0u);
    EXPECT_EQ(box.brushstyle, platform::brushSolid);
    EXPECT_EQ(box.penwidth, 0);
}

TEST_F(DotPictures, DotSizeOfNothingBecomesTenForTheRun) {
    app::state().settings.opt027 = 0;
    printing::printpictureband("\x80", 1, 0, 0, 1.0);
    ASSERT_EQ(squares().size(), 1u);
    EXPECT_DOUBLE_EQ(squares()[0].side, 20);
    EXPECT_EQ(app::state().settings.opt027, 10.0f);

    app::state().settings.opt027 = -3;
    printing::printpictureband(std::string(4, '\0'), 1, 0, 0, 1.0);
    EXPECT_EQ(app::state().settings.opt027, 10.0f);
}

TEST_F(DotPictures, PitchesFollowTheScaleWhileSquaresKeepTheirSize) {
    printing::printpictureband("\xC0\x80", 1, 100, 100, 0.25);
    const std::vector<Square> drawn = squares();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_DOUBLE_EQ(drawn[0].x, 106);
    EXPECT_DOUBLE_EQ(drawn[0].y, 145);
    EXPECT_DOUBLE_EQ(drawn[1].y, 150);
    EXPECT_DOUBLE_EQ(drawn[2].x, 112);
    for (const Square& s : drawn) EXPECT_DOUBLE_EQ(s.side, 20);
}

TEST_F(DotPictures, ShortFileDrawsWhatItHoldsAndThePositionStillReachesTheFoot) {
    printing::Dotpicture picture = printing::emptydotpicture();
    printing::readpicturefile(picturefile(std::string(800, '\x80')), picture);
    for (int band = 1; band <= 5; ++band) EXPECT_EQ(picture[band], std::string(160, '\x80')) << band;
    for (int band = 6; band <= 10; ++band) EXPECT_EQ(picture[band], std::string(160, '\0')) << band;

    printing::printdotpicture(picture, 1440, 2880, 1.0);
    const std::vector<Square> drawn = squares();
    EXPECT_EQ(drawn.size(), 800u);
    EXPECT_DOUBLE_EQ(drawn.back().y, 2880 + 5 * 160 + 20);
    EXPECT_EQ(surface().CurrentX(), 1440);
    EXPECT_EQ(surface().CurrentY(), 2880 + 1600);
    EXPECT_EQ(surface().FontName(), "courier");
    EXPECT_EQ(surface().FontSize(), 12);
}

TEST_F(DotPictures, ReaderTakesExactly1600BytesAndLeavesThePictureWithoutAFile) {
    std::string bytes(1600, '\0');
    bytes[0] = '\x01';
    bytes[1599] = '\x02';
    printing::Dotpicture picture = printing::emptydotpicture();
    printing::readpicturefile(picturefile(bytes + std::string(40, '\xFF')), picture);
    EXPECT_EQ(picture[1][0], '\x01');
    EXPECT_EQ(picture[10][159], '\x02');
    EXPECT_EQ(picture[10].size(), 160u);

    printing::readpicturefile("C:\\PIX\\NONE.PCS", picture);
    EXPECT_EQ(picture[1][0], '\x01');
    root.makefolder("C/PIX/FOLDER.PCS");
    printing::readpicturefile("C:\\PIX\\FOLDER.PCS", picture);
    EXPECT_EQ(picture[10][159], '\x02');
}

TEST_F(DotPictures, TrailingBlanksOfABandDrawNothing) {
    printing::Dotpicture picture = printing::emptydotpicture();
    picture[1] = std::string("A \0\0", 4) + std::string(156, '\0');
    printing::printdotpicture(picture, 0, 0, 1.0);
    EXPECT_EQ(squares().size(), 2u);

    // A blank inside the band is a dot like any other.
    surface().StartDoc();
    picture[1][2] = 'A';
    printing::printdotpicture(picture, 0, 0, 1.0);
    EXPECT_EQ(squares().size(), 5u);
}

TEST_F(DotPictures, DefaultPicturesAreTheirOwnSizeAndDrawSomething) {
    for (const std::string& bytes : {printing::defaultboxpicture(), printing::defaultstraightpicture()}) {
        ASSERT_EQ(bytes.size(), 1600u);
        printing::Dotpicture picture = printing::emptydotpicture();
        printing::readpicturefile(picturefile(bytes), picture);
        surface().StartDoc();
        printing::printdotpicture(picture, 0, 0, 1.0);
        EXPECT_GT(squares().size(), 100u);
    }
}

}  // namespace
