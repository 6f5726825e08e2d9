// A PDF's texts drawn as glyph runs come out exactly as Qt's text layout
// draws them: the same page contents byte for byte (the same glyphs at the
// same places) and the same fonts, for every character of every family and
// style the printouts use, at odd positions, turned, with a check box, in
// colour; underlined texts and characters the layout treats otherwise (the
// soft hyphen, a tab) still go through the layout, and nothing else does.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <string>
#include <vector>

#include "gui/printpainterqt.h"
#include "platform/printing/printer.h"

namespace {

// Every printable Windows-1252 character, then pairs a layout might join
// or move closer.
std::vector<std::string> sampletexts() {
    std::string all;
    for (int b = 0x20; b <= 0xFF; ++b)
        if (b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D && b != 0xAD)
            all += static_cast<char>(b);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < all.size(); i += 40) texts.push_back(all.substr(i, 40));
    texts.push_back("fi fl ffi ffl AV To LT Wa yo 1/2\" #5 12'-6 3/4\" \xBD \xE9t\xE9 \x80" "100");
    texts.push_back("  two  blanks  ");
    return texts;
}

platform::Printer sampledocument(int& needlayout) {
    platform::Printer p;
    p.StartDoc();
    const char* names[] = {"Arial", "Courier New", "Times New Roman", "MS Sans Serif"};
    const double sizes[] = {7.2, 8, 10, 12.5};
    double y = 311.37;
    int n = 0;
    for (const char* name : names)
        for (int style = 0; style < 4; ++style) {
            p.setFontName(name);
            p.setFontSize(sizes[(n++) % 4]);
            p.setFontBold(style & 1);
            p.setFontItalic(style & 2);
            p.setTextColor(style == 3 ? 0x0000C0 : 0);
            for (const std::string& t : sampletexts()) {
                p.setCurrentX(137.19 + (n % 7) * 13.7);
                p.setCurrentY(y);
                p.Text(t);
                y += 97.3;
                if (y > 8000) {
                    p.NewPage();
                    y = 311.37;
                }
            }
        }
    p.setFontName("Arial");
    p.setFontSize(9);
    p.setFontBold(false);
    p.setFontItalic(false);
    p.TextBox("C B \x19 \x19 done", 2000.5, 3000.25, 3000, 400);
    p.setTextAngle(900);
    p.TextBox("TURNED 1'-0\"", 9000.3, 9000.7, 3000, 400);
    p.setTextAngle(0);
    // Through the layout: underlined, a soft hyphen, a tab.
    p.setFontUnderline(true);
    p.TextBox("UNDERLINED", 1000, 12000, 3000, 400);
    p.setFontUnderline(false);
    p.TextBox("soft\xADhyphen", 1000, 12500, 3000, 400);
    p.TextBox("a\ttab", 1000, 13000, 3000, 400);
    needlayout = 3;
    p.EndDoc();
    return p;
}

QByteArray pdf(const platform::Printer& document, bool glyphruns) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1440);
    writer.setCreator(QStringLiteral("test"));
    QPainter painter;
    for (const platform::PrintPage& page : document.pages()) {
        if (!painter.isActive()) painter.begin(&writer);
        else writer.newPage();
        gui::playpage(painter, page, glyphruns);
    }
    painter.end();
    return bytes;
}

// The PDF's streams, uncompressed, in the order written.
std::vector<QByteArray> streams(const QByteArray& file) {
    std::vector<QByteArray> out;
    qsizetype at = 0;
    while ((at = file.indexOf(">>\nstream\n", at)) >= 0) {
        const qsizetype start = at + 10;
        const qsizetype end = file.indexOf("\nendstream", start);
        if (end < 0) break;
        QByteArray data = file.mid(start, end - start);
        QByteArray sized(4, '\0');
        sized[0] = 0x01;  // a first guess at the size; qUncompress grows it
        QByteArray plain = qUncompress(sized + data);
        out.push_back(plain.isEmpty() ? data : plain);
        at = end;
    }
    return out;
}

TEST(PdfGlyphRuns, TextsComeOutAsTheLayoutDrawsThem) {
    int needlayout = 0;
    const platform::Printer document = sampledocument(needlayout);
    ASSERT_GE(document.PageCount(), 2);
    const int before = gui::textslaidout();
    const QByteArray laidout = pdf(document, false);
    const int all = gui::textslaidout() - before;
    const QByteArray runs = pdf(document, true);
    EXPECT_EQ(gui::textslaidout() - before - all, needlayout);
    EXPECT_GT(all, 100);

    const std::vector<QByteArray> a = streams(laidout), b = streams(runs);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 4u);
    // Page contents first, in order; the font subsets may be written in
    // another order.
    int contents = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].contains(" Tj\n")) {
            ++contents;
            EXPECT_EQ(a[i], b[i]) << "page contents " << contents << " differ";
        }
    EXPECT_EQ(contents, document.PageCount());
    std::vector<QByteArray> sa = a, sb = b;
    std::sort(sa.begin(), sa.end());
    std::sort(sb.begin(), sb.end());
    EXPECT_TRUE(sa == sb) << "the fonts written differ";
}

}  // namespace
