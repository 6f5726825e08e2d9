// The report text printers on the page model: every line at its row (a
// sixth of an inch, the first line of a page half an inch down), each
// character on its cell of the column grid, form feeds and full pages
// ending the page before the next line with text (never adding an empty
// last page), the page limit, the marker lines, the rule boxes, the
// continue question and the printer dialog before anything is begun, the
// preview shown at the end, and a report file that cannot be read named
// and not printed.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/state/state.h"
#include "platform/files/filesystem.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/core/printerdialog.h"
#include "printing/core/reportprinter.h"
#include "support/apptest.h"
#include "support/scriptedprintsystem.h"
#include "support/temproot.h"

namespace {

const std::string crlf = "\r\n";
const std::string file = "C:\\REPORT.TXT";
const std::string question = "Do you want to continue ?" + crlf + crlf + crlf + "Click YES below to proceed with:" +
                             crlf + crlf;

using Rows = std::vector<std::pair<double, std::string>>;  // top of the row, its characters

// Why the file layer cannot read a file.
std::string reason(const std::string& name) {
    try {
        platform::readwholefile(name);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + crlf;
    return out;
}

class ReportPrinter : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::state().settings.printpreview = true;
        app::state().settings.barlistfontname = "Courier";
        app::state().settings.barlistfontsize = 9.75;
        // The preview screen is where the finished document is read.
        ui.onmodal<printing::FVSP>([this](printing::FVSP& screen) {
            document = screen.VSPrinter.document();
            copiesshown = screen.txtCopies.text();
            screen.Unload();
        });
        ui.onmodal<printing::frmPrinterdialogbox>([this](printing::frmPrinterdialogbox& f) { dialog(f); });
    }
    void write(const std::vector<std::string>& lines) { root.writefile("C/REPORT.TXT", joined(lines)); }
    void print(const std::vector<std::string>& lines, int16_t maxpages = 9999) {
        write(lines);
        printing::printtextfile(false, 0, 0, false, file, "T", maxpages, false);
    }
    // Each page's rows with text, top to bottom.
    std::vector<Rows> pages() const {
        std::vector<Rows> out;
        for (int page = 1; page <= document.PageCount(); ++page) {
            std::set<double> tops;
            for (const auto& c : document.texts(page)) tops.insert(c.y1);
            Rows rows;
            for (double y : tops) rows.emplace_back(y, document.rowtext(page, y));
            out.push_back(rows);
        }
        return out;
    }
    std::vector<platform::PrintCommand> boxes(int page) const {
        std::vector<platform::PrintCommand> out;
        for (const auto& c : document.pages()[static_cast<std::size_t>(page - 1)].commands)
            if (c.type == platform::PrintCommand::Type::Box) out.push_back(c);
        return out;
    }

    testsupport::TempRoot root{"C"};
    testsupport::ScriptedPrintSystem printers{{{"Office", {1, 3, 5}, true}}};
    platform::Printer document;
    std::string copiesshown;
    // What the user does in the printer dialog.
    std::function<void(printing::frmPrinterdialogbox&)> dialog;
};

TEST_F(ReportPrinter, LinesTakeTheirRowsAndPagesBreakBeforeTheNextText) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        int16_t maxpages;
        std::vector<Rows> expected;
    };
    const std::vector<Case> cases = {
        {"one line", {"AB"}, 9999, {{{720, "AB"}}}},
        {"form feed line", {"A", "\f", "", "", "B"}, 9999, {{{720, "A"}}, {{720, "B"}}}},
        {"form feed in a text line", {"A\f", "", "B", "C"}, 9999, {{{720, "A"}}, {{720, "B"}, {960, "C"}}}},
        {"final form feed", {"A", "\f"}, 9999, {{{720, "A"}}}},
        {"page limit", {"A", "\f", "B", "\f", "C"}, 1, {{{720, "A"}}}},
        {"marker line", {"A", "~~LLLC x", "B", "", "C"}, 9999, {{{720, "A"}, {960, "B"}, {1440, "C"}}}},
        {"blanks and NULs", {std::string("  A B  \0\0", 9), " \f ", "C"}, 9999, {{{720, "  A B"}}, {{720, "C"}}}},
        {"empty file", {}, 9999, {{}}},
    };
    for (const Case& c : cases) {
        print(c.lines, c.maxpages);
        EXPECT_EQ(pages(), c.expected) << c.what;
        EXPECT_FALSE(document.documentopen()) << c.what;
    }
}

TEST_F(ReportPrinter, CharactersSitOnTheirCellsAndFullPagesEnd) {
    print({"AB"});
    const auto texts = document.texts(1);
    ASSERT_EQ(texts.size(), 2u);
    // 80 cells over 8 inches from the quarter-inch margin: the first
    // centred 8 x 1440 / 81 twips in, a monospaced font shifting nothing.
    const double half = document.TextWidth("A") / 2;
    EXPECT_NEAR(texts[0].x1 + half, 360 + 8 * 1440.0 / 81, 0.01);
    EXPECT_NEAR(texts[1].x1 + half, 360 + 2 * 8 * 1440.0 / 81, 0.01);
    EXPECT_EQ(texts[0].font.name, "Courier");
    EXPECT_EQ(texts[0].font.size, 9.75);

    // The line that finds the last one below 9.45 inches still prints on the
    // page: 56 lines a page, the last at 13920 twips.
    std::vector<std::string> lines;
    for (int n = 1; n <= 60; ++n) lines.push_back("L" + std::to_string(n));
    print(lines);
    const auto all = pages();
    ASSERT_EQ(all.size(), 2u);
    ASSERT_EQ(all[0].size(), 56u);
    EXPECT_EQ(all[0].back(), (std::pair<double, std::string>{13920, "L56"}));
    EXPECT_EQ(all[1].front(), (std::pair<double, std::string>{720, "L57"}));
}

TEST_F(ReportPrinter, RuleBoxesBandEvenRowsOrFrameEachLine) {
    const std::vector<std::string> lines = {"A", "", "B", "", "", "C"};  // rows 3 to 8
    write(lines);
    printing::printtextfile(false, -1, 4, false, file, "T", 9999, false);
    // Bands of two rows on rows 4, 6 and 8, blank ones too, 36 twips above the row.
    std::vector<double> tops;
    for (const auto& box : boxes(1)) {
        tops.push_back(box.y1);
        EXPECT_EQ(box.x1, 360);
        EXPECT_EQ(box.x2, 360 + 78 * 144);
        EXPECT_EQ(box.y2 - box.y1, 480);
        EXPECT_EQ(box.penwidth, 1);
        EXPECT_EQ(box.brushstyle, platform::brushTransparent);
    }
    EXPECT_EQ(tops, (std::vector<double>{4 * 240 - 36, 6 * 240 - 36, 8 * 240 - 36}));

    // Every line with text from row 4 on, 120 twips above its row.
    printing::printtextfile(true, -1, 4, false, file, "T", 9999, false);
    tops.clear();
    for (const auto& box : boxes(1)) tops.push_back(box.y1);
    EXPECT_EQ(tops, (std::vector<double>{5 * 240 - 120, 8 * 240 - 120}));
}

TEST_F(ReportPrinter, AsksAndShowsTheDialogBeforeBeginningTheDocument) {
    write({"A"});
    auto& p = app::state().printing;

    ui.expectmsgbox(question + "Report", platform::vbNo);
    printing::printreportfile(false, 0, 0, file, "Report", 9999);
    EXPECT_TRUE(p.printcancelled);
    EXPECT_EQ(printing::printsurface().PageCount(), 0);
    EXPECT_TRUE(ui.modalforms().empty());

    // Cancel in the dialog: nothing begun.
    p.printcopies = 0;
    ui.expectmsgbox(question + "Report", platform::vbYes);
    dialog = [&](printing::frmPrinterdialogbox& f) {
        EXPECT_EQ(f.caption(), "Printer Dialog Box - Portrait Printout");
        EXPECT_EQ(f.txtFontnameandsize.text(), "Courier   9.75 Point");
        EXPECT_EQ(f.txtPrinter.text(), "Office");
        EXPECT_TRUE(f.txtCopies.visible());
        EXPECT_FALSE(f.optPortrait.visible());
        EXPECT_EQ(p.printcopies, 1);
        f.cmdCancel.userclick();
    };
    printing::printreportfile(false, 0, 0, file, "Report", 9999);
    EXPECT_TRUE(p.printcancelled);
    EXPECT_EQ(printing::printsurface().PageCount(), 0);
    EXPECT_EQ(ui.modalforms(), (std::vector<std::string>{"frmPrinterdialogbox"}));

    // Okay with three copies: printed, shown with them, the copies put back.
    ui.expectmsgbox(question + "Report", platform::vbYes);
    dialog = [&](printing::frmPrinterdialogbox& f) {
        f.txtCopies.userfocus();
        f.txtCopies.setText("3");
        f.cmdOkay.userclick();
    };
    printing::printreportfile(false, 0, 0, file, "Report", 9999);
    EXPECT_FALSE(p.printcancelled);
    EXPECT_EQ(pages(), (std::vector<Rows>{{{720, "A"}}}));
    EXPECT_EQ(copiesshown, " 3");
    EXPECT_EQ(printing::printsurface().Copies(), 1);
    EXPECT_EQ(ui.modalforms().back(), "FVSP");
}

TEST_F(ReportPrinter, AnUnreadableReportIsNamedAndNothingIsBegun) {
    root.makefolder("C/FOLDER.TXT");
    for (const std::string& name : {std::string("C:\\NONE.TXT"), std::string("C:\\FOLDER.TXT")}) {
        ui.expectmsgbox("The report file " + name + " cannot be printed." + crlf + reason(name), "Report",
                        platform::vbOK);
        printing::printtextfile(false, 0, 0, false, name, "Report", 9999, false);
        EXPECT_EQ(printing::printsurface().PageCount(), 0);
        EXPECT_FALSE(printing::printsurface().documentopen());
        EXPECT_TRUE(ui.modalforms().empty());
    }
}

TEST_F(ReportPrinter, WideReportsTakeTheCallersLayout) {
    std::vector<std::string> lines;
    for (int n = 1; n <= 50; ++n) lines.push_back("W" + std::to_string(n));
    write(lines);
    auto& p = app::state().printing;
    std::string fontline, caption;
    dialog = [&](printing::frmPrinterdialogbox& f) {
        fontline = f.txtFontnameandsize.text();
        caption = f.caption();
        f.cmdOkay.userclick();
    };

    // No leaves printcancelled as it was.
    for (bool before : {false, true}) {
        p.printcancelled = before;
        ui.expectmsgbox(question + "Shipper", platform::vbNo);
        printing::printjobreport(file, "Shipper", 200, 130, 0, false, 10.3f, true, 3, false);
        EXPECT_EQ(p.printcancelled, before);
    }

    printing::printsurface().setFontName("Arial");
    ui.expectmsgbox(question + "Shipper", platform::vbYes);
    printing::printjobreport(file, "Shipper", 200, 130, 0, false, 10.3f, true, 3, false);
    EXPECT_EQ(caption, "Printer Dialog Box - Landscape Printout");
    EXPECT_EQ(fontline, "Arial   9.75 Point");
    const auto all = pages();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(document.pages()[0].orientation, platform::orientLandscape);
    const auto first = document.texts(1).front();
    EXPECT_EQ(first.font.size, 9.75);
    EXPECT_EQ(first.font.name, "Arial");
    // 130 columns over 10.3 inches; the line starts at the 0.2-inch margin,
    // counted from that margin. "W" is shifted by a quarter of the widths of
    // its neighbours, the "E" before a line and the "1".
    const double centre = first.x1 + document.TextWidth("W") / 2;
    const double shift = (document.TextWidth("E") - document.TextWidth("1")) / 4;
    EXPECT_NEAR(centre - shift, 288 + 288 + 10.3 * 1440 / 131, 0.01);
    // Each landscape page ends 1.5 inches above its bottom, as a portrait page does.
    ASSERT_EQ(all[0].size(), 42u);
    EXPECT_EQ(all[0].back().first, 44 * 240);
    EXPECT_LT(all[0].back().first + 240, document.pages()[0].height);
    const auto bands = boxes(1);
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands.front().y1, 4 * 240 - 36);
    EXPECT_EQ(bands.front().x2, 288 + 103 * 144);

    // Portrait: no margin, the caller's size.
    ui.expectmsgbox(question + "Totals", platform::vbYes);
    printing::printjobreport(file, "Totals", 200, 95, 8.25f, true, 10.3f, false, 0, false);
    EXPECT_EQ(caption, "Printer Dialog Box - Portrait Printout");
    EXPECT_EQ(fontline, "Arial   8.25 Point");
    EXPECT_EQ(document.pages()[0].orientation, platform::orientPortrait);
    EXPECT_EQ(pages()[0].size(), 50u);
}

}  // namespace
