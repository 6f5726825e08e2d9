// Keeping the print font: a text printed in a style of its own between a
// keep and a put back leaves the next text as it was; keeps do not nest;
// a put back before any keep changes nothing. And swapdoubles.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/core/printfont.h"
#include "support/apptest.h"
#include "support/scriptedprintsystem.h"

namespace {

using platform::PrintCommand;

class PrintFont : public testsupport::AppTest {
protected:
    platform::Printer& surface() { return printing::printsurface(); }
    const PrintCommand& lasttext() { return surface().pages().back().commands.back(); }
    void printstyled() {
        surface().setTextAngle(900);
        surface().setFontSize(14);
        surface().setFontName("Times New Roman");
        surface().setFontBold(true);
        surface().setFontItalic(true);
        surface().setFontUnderline(true);
        surface().setFontStrikethru(true);
        surface().setFontCharset(2);
        surface().Text("special");
    }
    testsupport::ScriptedPrintSystem printers{{{"Office", {platform::paperLetter}, true}}};
};

TEST_F(PrintFont, TheNextTextLooksAsBefore) {
    surface().StartDoc();
    surface().setFontName("Courier New");
    surface().setFontSize(9.75);
    surface().Text("before");
    const PrintCommand before = lasttext();

    printing::saverestoreprintfont(true);
    printstyled();
    EXPECT_EQ(lasttext().angle, 900);
    EXPECT_TRUE(lasttext().font.underline);
    printing::saverestoreprintfont(false);
    surface().Text("after");
    EXPECT_EQ(lasttext().font, before.font);
    EXPECT_EQ(lasttext().angle, before.angle);
    EXPECT_FLOAT_EQ(static_cast<float>(surface().FontSize()), 9.75f);

    // The other way round: a plain text between a styled keep and put back.
    printstyled();
    const PrintCommand styled = lasttext();
    printing::saverestoreprintfont(true);
    surface().setTextAngle(0);
    surface().setFontWeight(400);
    surface().setFontUnderline(false);
    surface().Text("plain");
    printing::saverestoreprintfont(false);
    surface().Text("styled again");
    EXPECT_EQ(lasttext().font, styled.font);
    EXPECT_EQ(lasttext().angle, 900);
}

TEST_F(PrintFont, KeepsDoNotNestAndNothingKeptChangesNothing) {
    surface().StartDoc();
    surface().setFontName("Courier New");
    surface().setFontSize(12);
    const platform::PrintFont original = surface().font();
    printing::saverestoreprintfont(false);
    EXPECT_EQ(surface().font(), original);

    printing::saverestoreprintfont(true);
    surface().setFontSize(20);
    surface().setFontBold(true);
    printing::saverestoreprintfont(true);
    surface().setFontSize(8);
    printing::saverestoreprintfont(false);
    EXPECT_EQ(surface().FontSize(), 20);
    EXPECT_TRUE(surface().FontBold());
}

TEST_F(PrintFont, SwapDoubles) {
    double a = 1.5, b = -2.25;
    printing::swapdoubles(a, b);
    EXPECT_EQ(a, -2.25);
    EXPECT_EQ(b, 1.5);
    printing::swapdoubles(a, a);
    EXPECT_EQ(a, -2.25);
}

}  // namespace
