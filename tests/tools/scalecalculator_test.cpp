// The plot-to-paper scale calculator: the drawing size that fits a sheet at
// a scale after margins and title block (the ARCH D worked example), the
// factor and nominal scale rewriting each other, the sheet list, bad input
// giving the alert and no result, the settings file restored and saved
// around each opening with the job's length mode given back, and the keys
// the window sees first.
#include "tools/calculators/scalecalculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using tools::frmZZScalecalculator;

const char* const settingsfile = "C/ZORVA97/SYSTEM/parmscalecalc.TXT";

class ScaleCalculator : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root.makefolder("C/ZORVA97/SYSTEM");
        root.writefile("C/SOUNDS/DONE.WAV", "RIFF");
        root.writefile("C/SOUNDS/ALERT.WAV", "RIFF");
        auto& settings = app::state().settings;
        settings.systemfolder = "C:\\ZORVA97\\SYSTEM\\";
        settings.finishsound = "C:\\SOUNDS\\DONE.WAV";
        settings.alertsound = "C:\\SOUNDS\\ALERT.WAV";
        app::state().core.lengthimperial = true;
    }
    int count(const char* sound) {
        int n = 0;
        for (const std::string& s : ui.sounds()) n += s == root.host(sound);
        return n;
    }
    int alerts() { return count("C/SOUNDS/ALERT.WAV"); }
    int finished() { return count("C/SOUNDS/DONE.WAV"); }
    static void type(platform::TextBox& box, const std::string& text) {
        box.userfocus();
        box.setText("");
        box.usertype(text);
    }
    // The ARCH D sheet with half-inch margins and a 2.5 inch title block.
    static void archd(frmZZScalecalculator& f, const std::string& factor) {
        f.lstPapersizes.userselect(4);
        type(f.txtMarginleftandright, ".5");
        type(f.txtMargintopandbottom, ".5");
        type(f.txtTitleblockwidthinches, "2.5");
        type(f.txtScalefactor, factor);
        f.txtPaperwidth.userfocus();
    }

    testsupport::TempRoot root{"C"};
};

TEST_F(ScaleCalculator, ArchDAtEighthInchScale) {
    frmZZScalecalculator f;
    f.Show();
    EXPECT_TRUE(f.optLandscape.value());
    EXPECT_TRUE(f.optTitleblockrightleft.value());
    archd(f, "96");
    EXPECT_EQ(f.txtPaperwidth.text(), "24");
    EXPECT_EQ(f.txtPaperlength.text(), "36");
    EXPECT_EQ(f.txtScalenominal.text(), "1/8\"");
    f.cmdRecalculate.userclick();
    EXPECT_EQ(f.txtFullscaledrawingdimensions.text(),
              "260'-0\" Horizontal x 184'-0\" Vertical  (87782 x 58522 mm)");
    EXPECT_EQ(finished(), 2);  // the sheet picked, the result

    // Any change of a choice empties the result.
    f.chkViewportignoremargins.userclick();
    EXPECT_EQ(f.txtFullscaledrawingdimensions.text(), "");
    f.cmdRecalculate.userclick();
    EXPECT_EQ(f.txtFullscaledrawingdimensions.text(),
              "288'-0\" Horizontal x 192'-0\" Vertical  (87782 x 58522 mm)   Margins Ignored");
    f.chkViewportignoremargins.userclick();

    // Portrait with the title block at the top: the block comes off the
    // vertical figure, the millimetres are the upright sheet's.
    f.optPortrait.userclick();
    f.optTitleblocktopbottom.userclick();
    f.cmdRecalculate.userclick();
    EXPECT_EQ(f.txtFullscaledrawingdimensions.text(),
              "184'-0\" Horizontal x 260'-0\" Vertical  (58522 x 87782 mm)");
    // A change of an input empties it too.
    type(f.txtMarginleftandright, "1");
    EXPECT_EQ(f.txtFullscaledrawingdimensions.text(), "");
    EXPECT_EQ(alerts(), 0);
}

TEST_F(ScaleCalculator, FactorAndNominalScaleRewriteEachOther) {
    frmZZScalecalculator f;
    f.Show();
    struct Case {
        const char* factor;
        const char* nominal;  // nullptr: the nominal box keeps "kept"
    };
    const Case cases[] = {{"96", "1/8\""}, {"16", "3/4\""}, {"12", "1\""}, {"384", "1/32\""},
                          {"48", "1/4\""}, {"40", nullptr},  {"768", nullptr}, {"6", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        f.txtScalenominal.setText("kept");
        f.txtScalefactor.setText(c.factor);
        EXPECT_EQ(f.txtScalenominal.text(), c.nominal ? c.nominal : "kept");
    }
    // A factor below 12 still computes.
    type(f.txtPaperwidth, "10");
    type(f.txtPaperlength, "10");
    type(f.txtScalefactor, "6");
    f.chkViewportignoremargins.userclick();
    f.cmdRecalculate.userclick();
    EXPECT_EQ(f.txtFullscaledrawingdimensions.text(),
              "5'-0\" Horizontal x 5'-0\" Vertical  (1524 x 1524 mm)   Margins Ignored");

    // The nominal scale gives the factor when its box is left.
    type(f.txtScalenominal, "3/8\"");
    f.txtPaperwidth.userfocus();
    EXPECT_EQ(f.txtScalefactor.text(), "32");
    EXPECT_EQ(f.txtScalenominal.text(), "3/8\"");
    // No "/", a leading one, or a part of 0 leave the factor alone.
    for (const char* nominal : {"1\"", "/8\"", "0/8\"", "3/0"}) {
        SCOPED_TRACE(nominal);
        type(f.txtScalenominal, nominal);
        f.txtPaperwidth.userfocus();
        EXPECT_EQ(f.txtScalefactor.text(), "32");
    }
}

TEST_F(ScaleCalculator, SheetList) {
    const auto& list = tools::papersizelist();
    ASSERT_EQ(list.size(), 20u);
    for (std::size_t i = 1; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        const bool empty = i == 1 || i == 10 || i == 14;
        EXPECT_EQ(list[i].size(), empty ? 0u : 34u);
    }
    frmZZScalecalculator f;
    f.Show();
    ASSERT_EQ(f.lstPapersizes.listCount(), 19);
    EXPECT_EQ(f.lstPapersizes.fontName(), "Courier");
    // The empty entries change nothing, not even the result.
    f.txtFullscaledrawingdimensions.setText("shown");
    for (int index : {0, 9, 13}) {
        f.lstPapersizes.userselect(index);
        EXPECT_EQ(f.txtPaperwidth.text(), "Paper Width Inches");
        EXPECT_EQ(f.txtFullscaledrawingdimensions.text(), "shown");
    }
    f.lstPapersizes.userselect(14);  // ISO A0
    EXPECT_EQ(f.txtPaperwidth.text(), "33.1");
    EXPECT_EQ(f.txtPaperlength.text(), "46.8");
    EXPECT_EQ(f.txtFullscaledrawingdimensions.text(), "");
}

TEST_F(ScaleCalculator, BadInputGivesTheAlertAndNoResult) {
    frmZZScalecalculator f;
    f.Show();
    // The initial texts read as 0.
    f.cmdRecalculate.userclick();
    EXPECT_EQ(alerts(), 1);
    EXPECT_EQ(f.txtFullscaledrawingdimensions.text(), "");
    struct Case {
        const char* width;
        const char* length;
        const char* factor;
        const char* margin;
    };
    const Case cases[] = {
        {"0", "36", "96", "0"},      {"24", "-1", "96", "0"},     {"24", "36", "0", "0"},
        {"24", "36", "-96", "0"},    {"1E300", "36", "96", "0"},  {"24", "36", "1E12", "0"},
        {"24", "36", "96", "19"},  // margins wider than the sheet
    };
    int expected = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " " + c.length + " " + c.factor + " " + c.margin);
        type(f.txtPaperwidth, c.width);
        type(f.txtPaperlength, c.length);
        type(f.txtScalefactor, c.factor);
        type(f.txtMarginleftandright, c.margin);
        f.cmdRecalculate.userclick();
        EXPECT_EQ(alerts(), ++expected);
        EXPECT_EQ(f.txtFullscaledrawingdimensions.text(), "");
    }
    EXPECT_EQ(finished(), 0);
}

TEST_F(ScaleCalculator, SettingsKeptAcrossOpeningsAndTheLengthModeGivenBack) {
    auto& core = app::state().core;
    core.lengthimperial = false;
    core.lengthmetric = true;
    {
        frmZZScalecalculator f;
        f.Show();
        EXPECT_TRUE(core.lengthimperial);
        EXPECT_FALSE(core.lengthmetric);
        EXPECT_EQ(f.left(), 0);
        EXPECT_EQ(f.top(), 0);
        EXPECT_EQ(f.width(), ui.screenwidthtwips * 7 / 8);
        archd(f, "96");
        f.optPortrait.userclick();
        f.userclose();
        EXPECT_FALSE(f.loaded());
    }
    EXPECT_FALSE(core.lengthimperial);
    EXPECT_TRUE(core.lengthmetric);
    EXPECT_EQ(root.readfile(settingsfile),
              "24\r\n36\r\n.5\r\n.5\r\n2.5\r\n1/8\"\r\n96\r\nT\r\nF\r\nF\r\nT\r\nF\r\n");

    // The next opening restores them; the result is computed afresh.
    {
        frmZZScalecalculator f;
        f.Show();
        EXPECT_EQ(f.txtPaperwidth.text(), "24");
        EXPECT_EQ(f.txtScalefactor.text(), "96");
        EXPECT_TRUE(f.optPortrait.value());
        EXPECT_FALSE(f.optLandscape.value());
        EXPECT_EQ(f.activeControl(), &f.txtPaperwidth);
        f.cmdRecalculate.userclick();
        EXPECT_EQ(f.txtFullscaledrawingdimensions.text(),
                  "164'-0\" Horizontal x 280'-0\" Vertical  (58522 x 87782 mm)");
        // A width box holding "paper" is not saved.
        f.txtPaperwidth.setText("no paper");
        f.userclose();
    }
    EXPECT_EQ(root.readfile(settingsfile).substr(0, 4), "24\r\n");

    // A file of LF lines with neither orientation nor side chosen: the sheet
    // is upright and the title block comes off the vertical figure.
    root.writefile(settingsfile, "24\n36\n.5\n.5\n2.5\n\n96\nF\nF\nF\nF\nF\n");
    {
        frmZZScalecalculator f;
        f.Show();
        EXPECT_FALSE(f.optPortrait.value());
        EXPECT_FALSE(f.optLandscape.value());
        EXPECT_FALSE(f.optTitleblockrightleft.value());
        EXPECT_EQ(f.txtScalenominal.text(), "1/8\"");  // the factor rewrote it
        f.cmdRecalculate.userclick();
        EXPECT_EQ(f.txtFullscaledrawingdimensions.text(),
                  "184'-0\" Horizontal x 260'-0\" Vertical  (58522 x 87782 mm)");
        f.userclose();
    }
    // A damaged file reads as far as it goes: the rest is empty and unset.
    root.writefile(settingsfile, "30\n42");
    {
        frmZZScalecalculator f;
        f.Show();
        EXPECT_EQ(f.txtPaperwidth.text(), "30");
        EXPECT_EQ(f.txtPaperlength.text(), "42");
        EXPECT_EQ(f.txtScalefactor.text(), "");
        EXPECT_FALSE(f.optLandscape.value());
        f.userclose();
    }
}

TEST_F(ScaleCalculator, EnterAndArrowKeysMoveByTabIndex) {
    frmZZScalecalculator f;
    f.Show();
    ASSERT_EQ(f.activeControl(), &f.txtPaperwidth);
    struct Case {
        platform::Control* from;
        int key;  // 13 Enter (typed), else a key code
        platform::Control* to;
    };
    const Case cases[] = {
        {&f.txtPaperwidth, platform::vbKeyReturn, &f.txtPaperlength},
        {&f.txtScalenominal, platform::vbKeyReturn, &f.txtScalefactor},
        {&f.txtScalefactor, platform::vbKeyReturn, &f.txtPaperwidth},
        {&f.cmdRecalculate, platform::vbKeyReturn, &f.cmdRecalculate},  // a label follows
        {&f.txtPaperlength, platform::vbKeyUp, &f.txtPaperwidth},
        {&f.txtPaperwidth, platform::vbKeyUp, &f.txtPaperwidth},  // left to the box
        {&f.txtScalefactor, platform::vbKeyDown, &f.cmdPrintthisscreen},
        {&f.cmdPrintthisscreen, platform::vbKeyDown, &f.lstPapersizes},
        {&f.lstPapersizes, platform::vbKeyUp, &f.cmdPrintthisscreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from->name() + " " + std::to_string(c.key));
        c.from->SetFocus();
        const int left = c.key == platform::vbKeyReturn ? c.from->userkeypress(c.key) : c.from->userkeydown(c.key, 0);
        EXPECT_EQ(f.activeControl(), c.to);
        EXPECT_EQ(left, c.from == &f.txtPaperwidth && c.key == platform::vbKeyUp ? c.key : 0);
    }
    // Down from the list is left to the list.
    f.lstPapersizes.SetFocus();
    EXPECT_EQ(f.lstPapersizes.userkeydown(platform::vbKeyDown, 0), platform::vbKeyDown);

    // Print Screen takes the window's image (none here, so the user is told).
    ui.expectmsgbox("There is no image of the window to print.", "Print Screen", platform::vbOK);
    f.cmdPrintthisscreen.userclick();
    EXPECT_EQ(ui.screenimages, std::vector<bool>{true});
    f.userclose();
}

}  // namespace
