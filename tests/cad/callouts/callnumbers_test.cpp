// Call numbers and label numbers: the highest call number and label of a
// list, new numbers for unnumbered lines (never past 32767: then nothing
// changes and the user is told), the call numbers whose drawn structure is
// an entity, and the call number an entity carries in its extended data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad/callouts/text/labelnumbers.h"
#include "cad/entities/cadentitytest.h"
#include "cad/entities/entityproperties.h"
#include "cad/sidefiles/drawnitems.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using datafiles::Barline;
using testsupport::BarlineBuilder;

const char* const callnotitle = "Call numbers";
const char* const nomore = "No more call numbers: this release already uses call number 32767.";

std::vector<Barline> withcallnos(std::initializer_list<int16_t> numbers) {
    std::vector<Barline> lines(1);
    for (int16_t n : numbers) {
        Barline b = BarlineBuilder().qty(1).size("5");
        b.callno = n;
        lines.push_back(b);
    }
    return lines;
}

std::vector<int16_t> callnos(const std::vector<Barline>& lines) {
    std::vector<int16_t> out;
    for (std::size_t i = 1; i < lines.size(); ++i) out.push_back(lines[i].callno);
    return out;
}

class CallNumbers : public testsupport::AppTest {};

TEST_F(CallNumbers, HighestAndNewNumbersInLineOrder) {
    auto lines = withcallnos({0, 3, 0, 7, 3});
    int32_t high = -1;
    cad::Callnohigh(lines, high);
    EXPECT_EQ(high, 7);
    cad::zassigncallnumberinDarrayifzero(lines);
    EXPECT_EQ(callnos(lines), (std::vector<int16_t>{8, 3, 9, 7, 3}));

    // A negative number never wins and is numbered as none.
    lines = withcallnos({-4, 0, 2});
    cad::Callnohigh(lines, high);
    EXPECT_EQ(high, 2);
    cad::zassigncallnumberinDarrayifzero(lines);
    EXPECT_EQ(callnos(lines), (std::vector<int16_t>{3, 4, 2}));

    std::vector<Barline> empty(1);
    cad::Callnohigh(empty, high);
    EXPECT_EQ(high, 0);
    int32_t label = -1;
    cad::Labelnohigh(empty, label);
    EXPECT_EQ(label, 0);
}

TEST_F(CallNumbers, NoNumberPast32767) {
    auto lines = withcallnos({0, 32767, 0});
    ui.expectmsgbox(nomore, callnotitle, platform::vbOK);
    cad::zassigncallnumberinDarrayifzero(lines);
    EXPECT_EQ(callnos(lines), (std::vector<int16_t>{0, 32767, 0}));
    EXPECT_EQ(ui.shown().back().style, platform::vbOKOnly);

    // Room for one of two: neither line is numbered.
    lines = withcallnos({0, 32766, 0});
    ui.expectmsgbox("No more call numbers: these lines would need call numbers beyond 32767.", callnotitle,
                    platform::vbOK);
    cad::zassigncallnumberinDarrayifzero(lines);
    EXPECT_EQ(callnos(lines), (std::vector<int16_t>{0, 32766, 0}));

    // The next number for one line, up to the last one.
    int32_t next = 0;
    EXPECT_TRUE(cad::nextcallno(lines, next));
    EXPECT_EQ(next, 32767);
    lines[2].callno = 32767;
    ui.expectmsgbox(nomore, callnotitle, platform::vbOK);
    EXPECT_FALSE(cad::nextcallno(lines, next));
    EXPECT_EQ(next, 0);
}

TEST_F(CallNumbers, HighestLabelReadsTheDigitsOfPlainLines) {
    std::vector<Barline> lines(1);
    auto add = [&](const char* label, const char* code = "") {
        Barline b = BarlineBuilder().qty(1).size("5").code(code);
        b.detlabel = label;
        lines.push_back(b);
    };
    add("12");
    add("A7");
    add("1B2");
    add("99", "C");
    int32_t label = 0;
    cad::Labelnohigh(lines, label);
    EXPECT_EQ(label, 12);

    lines.resize(1);
    add("A13");
    cad::Labelnohigh(lines, label);
    EXPECT_EQ(label, 13);

    // Function lines are skipped; labels without digits count as 0.
    add("500", "LINE");
    add("9999");  // four characters hold 9999 at most
    add("XY");
    cad::Labelnohigh(lines, label);
    EXPECT_EQ(label, 9999);
}

class CallNumberLinks : public testsupport::CadEntityTest {};
CAD_BOTH_PROGRAMS(CallNumberLinks);

TEST_P(CallNumberLinks, StructureHandlesFindTheirCallNumbers) {
    auto outline = ms().AddLine({0, 0, 0}, {10, 0, 0});
    const std::string handle = outline.Handle();
    auto lower = handle;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (int32_t n = 1; n <= 10; ++n) cad::setdrawnitem(n, {});
    auto r = cad::drawnitem(4);
    r.handle1 = " " + lower + " ";
    cad::setdrawnitem(4, r);
    r = cad::drawnitem(9);
    r.handle1 = handle;
    cad::setdrawnitem(9, r);

    std::vector<int32_t> list{0, 0};
    cad::zcallnolistfromzobj(outline, list);
    EXPECT_EQ(list, (std::vector<int32_t>{0, 4, 9}));

    auto other = ms().AddLine({0, 0, 0}, {5, 5, 0});
    std::vector<int32_t> none{0, 0};
    cad::zcallnolistfromzobj(other, none);
    EXPECT_EQ(none, (std::vector<int32_t>{0, 0}));

    // A list already ending in a number grows.
    std::vector<int32_t> grown{0, 7};
    cad::zcallnolistfromzobj(outline, grown);
    EXPECT_EQ(grown, (std::vector<int32_t>{0, 7, 4, 9}));
}

TEST_P(CallNumberLinks, CallNumberFromExtendedData) {
    auto linked = ms().AddLine({0, 0, 0}, {10, 0, 0});
    cad::writexdata(linked, " 12", -1, true, false, "");
    std::string tag = "x";
    EXPECT_EQ(cad::Coval(linked, tag), 12);
    EXPECT_EQ(tag, "");

    cad::writexdata(linked, "", 0, false, false, "LIB7");
    EXPECT_EQ(cad::Coval(linked, tag), 12);
    EXPECT_EQ(tag, "HANDLE = " + linked.Handle() + " - LIB = LIB7");

    auto plain = ms().AddLine({0, 0, 0}, {5, 0, 0});
    tag = "x";
    EXPECT_EQ(cad::Coval(plain, tag), 0);
    EXPECT_EQ(tag, "");

    // Gone from the drawing, or never there.
    linked.Delete();
    tag = "x";
    EXPECT_EQ(cad::Coval(linked, tag), 0);
    EXPECT_EQ(tag, "");
    EXPECT_EQ(cad::Coval(platform::automation::Entity{}, tag), 0);

    // A number too large for a Long counts as none.
    auto huge = ms().AddLine({0, 0, 0}, {5, 0, 0});
    huge.SetXData({1001, 1000}, {"DorozAZU", "99999999999"});
    EXPECT_EQ(cad::Coval(huge, tag), 0);
}

}  // namespace
