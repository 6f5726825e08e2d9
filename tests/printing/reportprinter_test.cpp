// The portrait report printer: each line of the report file at its row (a
// sixth of an inch, the first line half an inch down) a quarter inch from
// the left; a form feed ends the page after its line, blank lines take
// their rows, "~~LLLC" lines vanish, the page limit stops the printout, and
// declining the question or a missing file prints nothing.
#include <gtest/gtest.h>

#include <string>

#include "app/state.h"
#include "printing/reportprinter.h"
#include "support/apptest.h"
#include "support/temproot.h"
#include "printing/fvsp.h"

namespace {

const std::string crlf = "\r\n";
const std::string file = "C:\\REPORT.TXT";

class ReportPrinter : public testsupport::AppTest {
protected:
    void write(const std::string& text) { root.writefile("C/REPORT.TXT", text); }
    const platform::Printer& preview() { return printing::printsurface(); }
    testsupport::TempRoot root{"C"};
};

TEST_F(ReportPrinter, LinesTakeTheirRowsAndFormFeedsEndPages) {
    write("TITLE" + crlf + crlf + "  ONE  " + crlf + "~~LLLC hidden" + crlf + "\f" + crlf + "TWO" + crlf + "THREE\f" +
          crlf + crlf + "FOUR" + crlf);
    printing::printtextfile(false, 0, 0, false, file, "T", 9999, false);
    ASSERT_EQ(preview().PageCount(), 3);
    const auto page1 = preview().texts(1);
    ASSERT_EQ(page1.size(), 2u);
    EXPECT_EQ(page1[0].text, "TITLE");
    EXPECT_EQ(page1[0].x1, 360);
    EXPECT_EQ(page1[0].y1, 720);
    EXPECT_EQ(page1[1].text, "  ONE");
    EXPECT_EQ(page1[1].y1, 960 + 240);
    const auto page2 = preview().texts(2);
    ASSERT_EQ(page2.size(), 2u);
    EXPECT_EQ(page2[0].text, "TWO");
    EXPECT_EQ(page2[0].y1, 720);
    EXPECT_EQ(page2[1].text, "THREE");
    const auto page3 = preview().texts(3);
    ASSERT_EQ(page3.size(), 1u);
    EXPECT_EQ(page3[0].text, "FOUR");
    EXPECT_EQ(page3[0].y1, 720);
    EXPECT_FALSE(preview().documentopen());
}

TEST_F(ReportPrinter, PageLimitDeclinedQuestionAndMissingFile) {
    write("A" + crlf + "\f" + crlf + "B" + crlf + "\f" + crlf + "C" + crlf);
    printing::printtextfile(false, 0, 0, false, file, "T", 2, false);
    EXPECT_EQ(preview().PageCount(), 2);

    printing::printsurface().StartDoc();
    ui.expectmsgbox("Do you want to continue ?" + crlf + crlf + crlf + "Click YES below to proceed with:" + crlf +
                        crlf + "Report",
                    platform::vbNo);
    printing::printreportfile(false, 0, 0, file, "Report", 9999);
    EXPECT_TRUE(preview().texts(1).empty());

    ui.expectmsgbox("Do you want to continue ?" + crlf + crlf + crlf + "Click YES below to proceed with:" + crlf +
                        crlf + "Report",
                    platform::vbYes);
    ui.expectmsgbox("The report file C:\\NONE.TXT cannot be read.", "Report", platform::vbOK);
    printing::printreportfile(false, 0, 0, "C:\\NONE.TXT", "Report", 9999);
}

}  // namespace
