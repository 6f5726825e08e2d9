// The estimating list's text primitive: the list's left margin, the font
// size of settings line 13 within its range, right alignment.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "exchange/estimatingprint.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "support/apptest.h"

namespace {

class EstimatingPrint : public testsupport::AppTest {};

TEST_F(EstimatingPrint, TextAtACellFromTheListsMargin) {
    platform::Printer& surface = printing::printsurface();
    surface.StartDoc();
    surface.setFontName("Courier New");
    app::state().settings.opt342 = 0.25;
    struct Case {
        double setting;
        double size;
    };
    double row = 10;
    // Sizes 4, 10 and 0 fall back to 8.5.
    for (const Case& c : {Case{8, 8}, Case{9.9, 9.9}, Case{4, 8.5}, Case{10, 8.5}, Case{0, 8.5}}) {
        app::state().settings.detfontsize = c.setting;
        exchange::printtextatcell("12.0 LnFt.", 10, row, false);
        const platform::PrintCommand left = surface.texts(1).back();
        EXPECT_EQ(left.x1, 12.5 * 144) << c.setting;
        EXPECT_EQ(left.y1, row * 180) << c.setting;
        EXPECT_EQ(left.font.size, c.size) << c.setting;
        EXPECT_EQ(left.font.name, "Courier New") << c.setting;
        row += 2;
    }
    exchange::printtextatcell("RIGHT", 30, row, true);
    // The surface still has the font of this text, so its width can be measured there; the text
    // must end at column 30 + 2.5.
    const platform::PrintCommand right = surface.texts(1).back();
    EXPECT_NEAR(right.x1 + surface.TextWidth("RIGHT"), 32.5 * 144, 1e-6);
}

}  // namespace
