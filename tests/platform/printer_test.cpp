// The print-preview page model: texts keep the position, font and colour
// in force when printed and move the current position past themselves;
// lines and boxes keep their corners and the brush style; pages are kept in
// order, a new page starts at the top left, drawing before a document
// starts one, and a new document drops the old pages.
#include <gtest/gtest.h>

#include "platform/printer.h"
#include "platform/ui.h"

namespace {

using platform::PrintCommand;

TEST(PrinterTest, TextsKeepPositionFontAndAdvance) {
    platform::Printer p;
    p.setCurrentX(1440);
    p.setCurrentY(720);
    p.setFontName("Courier New");
    p.setFontSize(12);
    p.setFontBold(true);
    p.setTextColor(0x0000FF);
    p.Text("AB");
    const double width = p.TextWidth("AB");
    EXPECT_GT(width, 0);
    EXPECT_EQ(p.CurrentX(), 1440 + width);
    EXPECT_EQ(p.CurrentY(), 720);
    p.setFontBold(false);
    p.Text("C");
    p.TextBox("boxed", 100, 200, 300, 400);

    ASSERT_EQ(p.PageCount(), 1);
    const auto texts = p.texts(1);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "AB");
    EXPECT_EQ(texts[0].x1, 1440);
    EXPECT_EQ(texts[0].y1, 720);
    EXPECT_EQ(texts[0].font, (platform::PrintFont{"Courier New", 12, true, false, false}));
    EXPECT_EQ(texts[0].color, 0x0000FFu);
    EXPECT_EQ(texts[1].x1, 1440 + width);
    EXPECT_FALSE(texts[1].font.bold);
    EXPECT_EQ(texts[2].x2, 400);
    EXPECT_EQ(texts[2].y2, 600);
    EXPECT_TRUE(p.texts(2).empty());
    EXPECT_TRUE(p.texts(0).empty());
}

TEST(PrinterTest, LinesBoxesAndPages) {
    platform::Printer p;
    p.StartDoc();
    p.DrawLine(0, 10, 100, 10);
    p.setBrushStyle(platform::brushTransparent);
    p.DrawRectangle(10, 20, 30, 40);
    p.setCurrentX(500);
    p.NewPage();
    EXPECT_EQ(p.CurrentX(), 0);
    p.Text("page 2");
    p.EndDoc();
    EXPECT_FALSE(p.documentopen());

    ASSERT_EQ(p.PageCount(), 2);
    const auto& first = p.pages()[0].commands;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].type, PrintCommand::Type::Line);
    EXPECT_EQ(first[1].type, PrintCommand::Type::Box);
    EXPECT_EQ(first[1].brushstyle, platform::brushTransparent);
    EXPECT_EQ(first[1].x2, 30);
    EXPECT_EQ(first[1].y2, 40);
    EXPECT_EQ(p.texts(2).at(0).text, "page 2");

    // A new document starts from one empty page.
    p.StartDoc();
    EXPECT_EQ(p.PageCount(), 1);
    EXPECT_TRUE(p.pages()[0].commands.empty());
}

TEST(PrinterTest, DrawingStartsADocument) {
    platform::Printer p;
    EXPECT_EQ(p.PageCount(), 0);
    p.DrawLine(1, 2, 3, 4);
    EXPECT_TRUE(p.documentopen());
    EXPECT_EQ(p.PageCount(), 1);
    platform::Printer q;
    q.NewPage();
    EXPECT_EQ(q.PageCount(), 1);
}

}  // namespace
