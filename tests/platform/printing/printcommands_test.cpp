// A page's commands kept compactly: every value of a text, line, box,
// ellipse and picture reads back as drawn, a command read stays good while
// more are drawn, a page copy and a command put in by hand keep everything;
// the page keeps each font once; and a long page takes a small part of the
// memory a command's full form would (bytes allocated per command counted).
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <memory>
#include <string>

#include "platform/printing/printer.h"

namespace {

using platform::PrintCommand;
using Type = platform::PrintCommand::Type;

TEST(PrintCommands, EveryValueReadsBackAsDrawn) {
    platform::Printer p;
    p.StartDoc();
    p.setMarginLeft(10);
    p.setMarginTop(20);
    p.setFontName("Times New Roman");
    p.setFontSize(11.5);
    p.setFontItalic(true);
    p.setFontUnderline(true);
    p.setFontCharset(2);
    p.setTextColor(0x123456);
    p.setTextAngle(450);
    p.setCurrentX(100.25);
    p.setCurrentY(200.5);
    p.Text("first text");
    p.setTextAngle(0);
    p.setFontName("Arial");
    p.setFontItalic(false);
    p.setFontUnderline(false);
    p.TextBox("boxed", 1, 2, 3, 4);
    p.setPenWidth(15.5);
    p.setTextColor(0xFF);
    p.DrawLine(1.5, 2.5, 3.5, 4.5);
    p.setBrushColor(0xABCDEF);
    p.setBrushStyle(platform::brushTransparent);
    p.DrawRectangle(5, 6, 7, 8);
    p.setBrushStyle(platform::brushSolid);
    p.DrawEllipse(9, 10, 11, 12);
    p.DrawPictureData("picture bytes", 13, 14, 15, 16);

    const platform::PrintCommands& c = p.pages()[0].commands;
    ASSERT_EQ(c.size(), 6u);
    const PrintCommand& first = c[0];
    EXPECT_EQ(first.type, Type::Text);
    EXPECT_EQ(first.text, "first text");
    EXPECT_EQ(first.font, (platform::PrintFont{"Times New Roman", 11.5, false, true, true, false, 2}));
    EXPECT_EQ(first.color, 0x123456u);
    EXPECT_EQ(first.angle, 450);
    EXPECT_EQ(first.x1, 110.25);
    EXPECT_EQ(first.y1, 220.5);
    EXPECT_EQ(first.x2, 110.25);
    EXPECT_EQ(first.y2, 220.5);
    EXPECT_EQ(c[1].text, "boxed");
    EXPECT_EQ(c[1].font, (platform::PrintFont{"Arial", 11.5, false, false, false, false, 2}));
    EXPECT_EQ(c[1].angle, 0);
    EXPECT_EQ(c[1].x2, 14);
    EXPECT_EQ(c[1].y2, 26);
    EXPECT_EQ(c[2].type, Type::Line);
    EXPECT_EQ(c[2].penwidth, 15.5);
    EXPECT_EQ(c[2].color, 0xFFu);
    EXPECT_EQ(c[2].x1, 11.5);
    EXPECT_EQ(c[2].y2, 24.5);
    EXPECT_TRUE(c[2].text.empty());
    EXPECT_EQ(c[2].font, platform::PrintFont{});
    EXPECT_EQ(c[3].type, Type::Box);
    EXPECT_EQ(c[3].brushstyle, platform::brushTransparent);
    EXPECT_EQ(c[3].fillcolor, 0xABCDEFu);
    EXPECT_EQ(c[4].type, Type::Ellipse);
    EXPECT_EQ(c[4].brushstyle, platform::brushSolid);
    EXPECT_EQ(c[4].x2, 21);
    ASSERT_EQ(c[5].type, Type::Picture);
    ASSERT_TRUE(c[5].picture);
    EXPECT_EQ(*c[5].picture, "picture bytes");
    EXPECT_EQ(c[5].y2, 36);
    // Three texts in two fonts: the page keeps two.
    p.setFontSize(11.5);
    p.Text("again");
    EXPECT_EQ(c.fonts().size(), 2u);

    // What was read stays good while the page goes on.
    for (int i = 0; i < 20000; ++i) p.TextBox("t" + std::to_string(i), i, i, 1, 1);
    EXPECT_EQ(first.text, "first text");
    EXPECT_EQ(&c[0], &first);
    EXPECT_EQ(c.back().text, "t19999");
    EXPECT_EQ(c[7].text, "t0");

    // A copy, and each command put into a page by hand, keep every value.
    const platform::PrintPage copy = p.pages()[0];
    platform::PrintPage byhand;
    for (const PrintCommand& each : c) byhand.commands.push_back(each);
    for (const platform::PrintPage* page : {&copy, static_cast<const platform::PrintPage*>(&byhand)}) {
        ASSERT_EQ(page->commands.size(), c.size());
        for (std::size_t i : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 20006u}) {
            const PrintCommand& a = page->commands[i];
            const PrintCommand& b = c[i];
            EXPECT_TRUE(a.type == b.type && a.text == b.text && a.font == b.font && a.color == b.color &&
                        a.fillcolor == b.fillcolor && a.angle == b.angle && a.brushstyle == b.brushstyle &&
                        a.penwidth == b.penwidth && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 &&
                        (a.picture ? b.picture && *a.picture == *b.picture : !b.picture))
                << i;
        }
    }
}

// The bytes allocated while a page of the bar list's kind is drawn (its
// texts short, in two fonts, and lines): 72 a command, with the room the
// list keeps ahead; kept in their full form (two strings and a font each,
// 152 bytes) the commands took 252.
TEST(PrintCommands, ALongPageTakesLittleMemoryPerCommand) {
    constexpr int count = 60000;
    const auto allocated = [] {
        const struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;
    };
    auto p = std::make_unique<platform::Printer>();
    p->StartDoc();
    const std::size_t before = allocated();
    for (int i = 0; i < count; ++i) {
        if (i % 2) {
            p->setFontBold(i % 3 == 0);
            p->TextBox(std::to_string(i % 1000), i, 7, 100, 100);
        } else {
            p->DrawLine(i, 0, i, 1000);
        }
    }
    const double perline = static_cast<double>(allocated() - before) / count;
    EXPECT_LT(perline, 120) << perline << " bytes a command";
    EXPECT_EQ(p->pages()[0].commands.fonts().size(), 2u);
}

}  // namespace
