// The detailing list of the sample release printed from the detailing
// screen with its dialogs answered: the portrait and the landscape placing
// list each start with the title, the release number, the job, the column
// headings in order and the rows, number their pages, and end with the
// shipping list totals page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/printing/printer.h"
#include "printing/detailinglist/detailingchoices.h"
#include "printing/core/fvsp.h"
#include "printing/core/printerdialog.h"
#include "support/detailingsetup.h"
#include "support/scriptedprintsystem.h"
#include "support/shownbarlist.h"

namespace {

using printing::frmPrinterdialogbox;
using printing::frmzDLinputs;

// Prints the detailing list twice, portrait then landscape, and reads the result back from the
// print surface. Handlers set in SetUp accept the printer dialog and hide the preview, counting
// it; the test adds one that picks the orientation and asks for the totals page. The helpers then
// turn the positioned texts of a page into strings that can be compared.
class DetailingListPrintout : public testsupport::ShownBarlist {
protected:
    void SetUp() override {
        ShownBarlist::SetUp();
        testsupport::setting(585, "N");
        testsupport::setting(168, "Y");
        ui.onmodal<frmPrinterdialogbox>([](frmPrinterdialogbox& f) { f.cmdOkay.userclick(); });
        ui.onmodal("FVSP", [this](platform::Form& f) {
            ++previews;
            f.Hide();
        });
    }
    // Joins the non-blank texts whose y1 is exactly row * 180 (row 13 is 2340), with one space
    // between them. They keep the order in which the surface returns them, so a heading out of
    // order fails the comparison.
    std::string rowtext(int page, double row) {
        std::string all;
        for (const auto& c : printing::printsurface().texts(page))
            if (c.y1 == row * 180 && !app::isblank(c.text)) all += (all.empty() ? "" : " ") + app::trimnulls(c.text);
        return all;
    }
    std::vector<std::string> texts(int page) {
        std::vector<std::string> all;
        for (const auto& c : printing::printsurface().texts(page)) all.push_back(app::trimnulls(c.text));
        return all;
    }
    // Compares whole texts and their case: "Page 1" is not satisfied by "Page 12", and "Total" and
    // "TOTAL" have to be found separately.
    static bool holds(const std::vector<std::string>& texts, const std::string& wanted) {
        for (const auto& t : texts)
            if (t == wanted) return true;
        return false;
    }
    testsupport::ScriptedPrintSystem printers{{{"Office", {platform::paperLetter}, true}}};
    int previews = 0;
};

TEST_F(DetailingListPrintout, PortraitAndLandscapePlacingListsPrintWhole) {
    for (const bool landscape : {false, true}) {
        // Registered anew in each pass, because the handler captures the orientation by value.
        ui.onmodal<frmzDLinputs>([landscape](frmzDLinputs& f) {
            (landscape ? f.optLandscape : f.optPortrait).userclick();
            f.chkTotalspageyes.setValue(platform::vbChecked);
            f.cmdOkay.userclick();
        });
        s().wrapdarlstsu(false);
        const platform::Printer& surface = printing::printsurface();
        // Pages count from 1. With fewer than two, the first and last page would be the same and
        // the checks below would not tell list from totals.
        ASSERT_GE(surface.PageCount(), 2) << landscape;
        const auto first = texts(1);
        EXPECT_TRUE(holds(first, "** REBAR CUT SHEET & SHIPPING LIST **")) << landscape;
        EXPECT_TRUE(holds(first, "Release Number 1001-1"));
        EXPECT_TRUE(holds(first, "SAMPLE WAREHOUSE"));
        EXPECT_TRUE(rowtext(1, 13).starts_with("REQ QTY SIZE LNGTH MARK TYP A B C D E F/R G J O H K"))
            << rowtext(1, 13);
        // Shows that something is printed two rows below the headings, whatever the row holds.
        EXPECT_FALSE(rowtext(1, 15).empty());
        const auto last = texts(surface.PageCount());
        EXPECT_TRUE(holds(last, "** SHIPPING LIST TOTALS PAGE (LBS) **")) << landscape;
        for (const char* group : {"TOTAL", "STRAIGHT", "LIGHT BENT", "HEAVY BENT", "Total"})
            EXPECT_TRUE(holds(last, group)) << group;
        // The last page's number must equal the page count, so the totals page is numbered along
        // with the list.
        EXPECT_TRUE(holds(last, "Page " + std::to_string(surface.PageCount())));
        EXPECT_TRUE(holds(first, "Page 1"));
    }
    EXPECT_EQ(previews, 2);
}

}  // namespace
