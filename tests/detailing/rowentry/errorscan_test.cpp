// The whole-list checks of the misc menu. The scan warns about a wide bar
// of the four wide shapes past 7-04, stops after the line whose mark
// question was cancelled (that line's other checks still run), sums the F
// field marking only when a material line is marked, and names the first
// generated line that lost its function line's TIMES. The recompute counts
// and recomputes bent lines of built-in types only, keeping typed lengths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/units/lengths.h"
#include "app/state/state.h"
#include "bending/lengths/linelengths.h"
#include "support/barlinebuilder.h"
#include "support/detailingsetup.h"
#include "support/shownbarlist.h"
#include "tools/screens/miscmenu.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

class ErrorScan : public testsupport::ShownBarlist {
protected:
    static Barline straight(const char* f = "") { return BarlineBuilder().qty(2).size("#4").taglen(120).fab(f); }
    // The scan run from the misc menu, with its closing message.
    void scanfrommenu(bool cancelled) {
        ui.onmodal("CADfrmMiscmenu",
                   [](platform::Form& f) { dynamic_cast<tools::CADfrmMiscmenu&>(f).cmdErrorandadjustmentscan.userclick(); });
        ui.expectmsgbox(cancelled ? "Error Scan Canceled" : "All Lines Have been Scanned", "Error and Adjustment Scan",
                        platform::vbOK);
        s().cmdMiscmenu.userclick();
        ui.verify();
    }
    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (const auto& shown : ui.shown())
            if (shown.type == testsupport::ScriptedUI::Shown::Type::MsgBox) out.push_back(shown.title);
        return out;
    }
};

TEST_F(ErrorScan, WideShapesPastSevenFourAreReported) {
    for (int32_t o : {356, 357, 352}) {
        Barline bar10 = BarlineBuilder().qty(2).size("#4").type("10").mark("4A").dim('O', o);
        int16_t fail = 0;
        bending::computetagandcutlengths(bar10, fail, 0, 0);
        load({Barline{}, bar10});
        ui.clearshown();
        if (o > 352) ui.expectmsgboxtitled("Line  1 WARNING!");
        bool cancel = false;
        s().errorandadjustmentcheck(1, cancel);
        const auto shown = ui.shown();
        bool wide = false;
        for (const auto& m : shown)
            if (m.text == "Type 10, Mark 4A May be too wide, width = " + app::lengthtotext(o)) wide = true;
        EXPECT_EQ(wide, o > 352) << o;
    }
}

TEST_F(ErrorScan, CancelAtTheFirstMarkQuestionEndsTheScanAfterThatLine) {
    testsupport::setting(14, "Y");
    // The second line repeats the first's mark with other data, and F
    // fields are marked: nothing of that is reported after the Cancel.
    load({Barline{}, BarlineBuilder(straight("1")).mark("9X").cutlen(100),
          BarlineBuilder(straight("2")).mark("9X").taglen(96), straight("1")});
    // The line's own checks go on: the validation's, then the scan's.
    const std::string straightcut = "Straight bar line with Cutlength not equal to the Taglength!!";
    ui.expectmsgbox("WARNING: Mark does Not Match the Size on Line 1!!", "", platform::vbCancel)
        .expectmsgbox(straightcut, "Line  1 WARNING!", platform::vbOK)
        .expectmsgbox(straightcut, "Line  1 WARNING!", platform::vbOK);
    scanfrommenu(true);
}

TEST_F(ErrorScan, FFieldSummaryOnlyWhenAMaterialLineIsMarked) {
    load({Barline{}, straight(), straight()});
    scanfrommenu(false);
    load({Barline{}, straight("1"), straight(), straight("T"), BarlineBuilder().note("A NOTE").fab("1")});
    ui.expectmsgbox("File Scan has found F fields marked with characters\r\n\r\n\r\n"
                    "Valid (production) barlines with F field MARKED with characters         = 2\r\n\r\n"
                    "Valid (production) barlines with F field NOT MARKED with characters = 1\r\n\r\n",
                    "File Scan F field results", platform::vbOK);
    scanfrommenu(false);
}

TEST_F(ErrorScan, GeneratedLineThatLostTheFunctionLinesTimesIsNamed) {
    const Barline fcn = BarlineBuilder().code("RANG").times(3).functiongroup(1);
    const Barline kept = BarlineBuilder(straight()).times(3).functiongroup(1);
    const Barline lost = BarlineBuilder(straight()).times(1).functiongroup(1);
    load({Barline{}, fcn, kept, kept, straight()});
    scanfrommenu(false);
    const Barline secondfcn = BarlineBuilder(fcn).functiongroup(2);
    load({Barline{}, fcn, kept, lost, kept, secondfcn, BarlineBuilder(lost).functiongroup(2)});
    const std::string text = "File Scan has found a Function Code on line 1 with \r\n\r\n"
                             "a Required or Times value greater than 1, but\r\n\r\n"
                             "line(s) derived from this function (e.g. line 3)\r\n\r\n"
                             "have a Required or Times value equal to 1\r\n\r\n";
    ui.expectmsgbox(text, "File Scan warning - please check lines 1 thru 4", platform::vbOK);
    // The next group's function line is examined after the first group.
    ui.expectmsgboxtitled("File Scan warning - please check lines 5 thru 6");
    scanfrommenu(false);
}

TEST_F(ErrorScan, RecomputeCountsBuiltInBentLinesAndKeepsTypedLengths) {
    const Barline typed = BarlineBuilder().qty(1).size("#5").type("17").dims({12, 48, 12}).taglen(200).taglenentered()
                              .cutlen(5);
    const Barline computed = BarlineBuilder().qty(1).size("#5").type("17").dims({12, 48, 12}).taglen(1).cutlen(1);
    const Barline custom = BarlineBuilder().qty(1).size("#5").type("ZZ9").dims({12, 48, 12}).taglen(7).cutlen(7);
    load({Barline{}, typed, computed, custom, straight()});
    const Barline loadedcustom = s().barlist()[3];
    ui.onmodal("CADfrmMiscmenu", [](platform::Form& f) {
        dynamic_cast<tools::CADfrmMiscmenu&>(f).cmdMassageallbentlines.userclick();
    });
    ui.expectmsgbox("Total Bent Lines = 2\r\n\r\nBent Lines with Entered Tag or Cut Length(s) = 1\r\n\r\n"
                    "Bent Lines Recomputed = 1\r\n",
                    "Recomputed Tag and Cut Lengths", platform::vbOK);
    s().cmdMiscmenu.userclick();
    ui.verify();
    const auto& lines = s().barlist();
    EXPECT_EQ(lines[1].taglen, 200);
    EXPECT_NE(lines[1].cutlen, 5);
    EXPECT_GT(lines[2].taglen, 1);
    EXPECT_EQ(lines[2].cutlen, lines[1].cutlen - 200 + lines[2].taglen);
    EXPECT_EQ(lines[3], loadedcustom);
}

}  // namespace
