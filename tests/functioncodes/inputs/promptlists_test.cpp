// The prompt lists of the function codes: counts, captions and types of
// the fixed lists and RANG, the dash preset of the structure codes, the
// closing position left empty, codes without a list leaving the list as it
// was, and the lookups of the span, spacing, quantity, stock and lap
// positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "functioncodes/inputs/promptlists.h"

namespace {

using functioncodes::zgridfcnsetupprompts;

// Checks the prompt lists of many function codes against a table of expected counts, captions and
// types, then the helpers that search such a list or map a prompt to its text columns. Lists are
// built by one setup call that fills a count and two vectors, and the helpers take the labels and
// count from it. No application state is set here, so plain tests without a fixture are enough.
// Several helpers leave their outputs alone when nothing matches, so the starting values are part
// of what is tested.
struct List {
    int16_t count = 0;
    std::vector<int16_t> types;
    std::vector<std::string> labels;
};

List build(int16_t zcode) {
    List l;
    zgridfcnsetupprompts(zcode, l.count, l.types, l.labels);
    return l;
}

// Covers short lists with brief captions and long ones of 50 or 75 prompts. Unused positions
// differ by code and are compared exactly: code 19 has a bare dash at 50, code 31 a padded dash
// there, and code 28 an empty text at 49.
TEST(PromptLists, CountsCaptionsAndTypes) {
    struct Case {
        int16_t zcode;
        int16_t count;
        int16_t position;
        const char* caption;
        int16_t type;
    } cases[] = {
        {2, 13, 1, "Length", 0},   {2, 13, 6, "Qty", 1},        {2, 13, 12, "HkStk=1", 1}, {2, 13, 13, "", 0},
        {3, 13, 12, "Layers ", 1}, {4, 12, 7, "Qty", 1},        {5, 10, 9, "BndALL1", 1},  {6, 11, 8, "E.W.= 2", 1},
        {7, 10, 9, "Deg<360", 1},  {8, 8, 7, "+-Turns", 3},     {9, 5, 3, "Scrap", 1},     {10, 11, 10, "Bot Clr", 0},
        {11, 11, 7, "LS Clr", 0},  {12, 8, 1, "Diametr", 0},    {13, 8, 6, "Qty", 1},      {14, 7, 6, "Clrance", 0},
        {17, 7, 5, "Qty", 1},      {18, 8, 7, "Clrance", 0},    {21, 17, 10, "WidSize", 2}, {21, 17, 16, "Layers ", 1},
        {22, 13, 4, "Len 1", 0},   {22, 13, 9, "Len 6", 0},     {22, 13, 12, "L=2,H=3", 2}, {23, 14, 13, "CtrBar1", 1},
        {27, 12, 11, "Out-Out", 0}, {27, 12, 12, "", 0},        {24, 11, 8, "1or2bar", 1}, {25, 13, 4, "Mac ID", 3},
        {25, 13, 12, "L8 Len", 0}, {29, 8, 7, "Clrance", 0},
        {28, 50, 1, "Horz bars SPACING  : ", 0},                {28, 50, 8, "Vrt Size, if differ: ", 2},
        {28, 50, 26, "1=R-L  2=T-B  3=BOTH: ", 2},              {28, 50, 27, "1= Ship Stock only  : ", 1},
        {28, 50, 28, "", 0},       {28, 50, 35, "1=Qtr inch precision: ", 1}, {28, 50, 36, "", 0},
        {28, 50, 49, "", 0},       {28, 50, 50, "", 0},
        {19, 75, 1, "GB#Style# (Ex. 52) : ", 1}, {19, 75, 50, "-", 0},        {19, 75, 75, "", 0},       {20, 75, 60, "-", 0},
        {30, 75, 66, "-                  : ", 0},      {31, 75, 50, "-                  : ", 0}, {32, 75, 59, "-                  : ", 0},      {33, 50, 48, "See Manl. 6.75", 0},
        {34, 50, 50, "                   : ", 0},
    };
    for (const Case& c : cases) {
        const List l = build(c.zcode);
        ASSERT_EQ(l.count, c.count) << c.zcode;
        // Both vectors hold one entry more than the count, since prompts are numbered from 1.
        // Stopping on a wrong size keeps the indexing below within bounds.
        ASSERT_EQ(l.types.size(), static_cast<std::size_t>(c.count) + 1) << c.zcode;
        ASSERT_EQ(l.labels.size(), static_cast<std::size_t>(c.count) + 1) << c.zcode;
        EXPECT_EQ(l.labels[static_cast<std::size_t>(c.position)], c.caption) << c.zcode << " " << c.position;
        EXPECT_EQ(l.types[static_cast<std::size_t>(c.position)], c.type) << c.zcode << " " << c.position;
    }
}

TEST(PromptLists, CodesWithoutAListLeaveItAsItWas) {
    List l = build(2);
    // Changes a caption by hand, so a call that quietly rebuilt list 2 would be noticed: position
    // 13 would be empty again.
    l.labels[13] = "Act Y/N";
    // Takes codes below, between and above those with a list, including a negative one. The count,
    // captions and types must all stay as they were.
    for (int16_t zcode : {0, 1, 26, 35, -3}) {
        List copy = l;
        zgridfcnsetupprompts(zcode, copy.count, copy.types, copy.labels);
        EXPECT_EQ(copy.count, 13) << zcode;
        EXPECT_EQ(copy.labels, l.labels) << zcode;
        EXPECT_EQ(copy.types, l.types) << zcode;
    }
    // A new list starts afresh: nothing of the previous one is left.
    zgridfcnsetupprompts(9, l.count, l.types, l.labels);
    // The longer list of 13 must shrink to 5, with the closing position empty.
    EXPECT_EQ(l.count, 5);
    EXPECT_EQ(l.labels[5], "");
}

// A position of 0 means no match, which is unambiguous because prompts start at 1. Code 9 has none
// of the five, while code 19 has a lap at 6 and no stock.
TEST(PromptLists, PositionLookups) {
    struct Case {
        int16_t zcode;
        int16_t stock, lap, span, spacing, qty;
    } cases[] = {
        // "HkStk=1" holds STK too: the first match wins.
        {2, 4, 5, 2, 3, 6},
        // "LenSpac" is no "Spacing": those pointers stay.
        {21, 4, 5, 0, 0, 0},
        {28, 2, 3, 0, 0, 0},
        {22, 0, 0, 1, 2, 3},
        {9, 0, 0, 0, 0, 0},
        {5, 4, 5, 0, 3, 0},
        {19, 0, 6, 73, 41, 0},
    };
    for (const Case& c : cases) {
        const List l = build(c.zcode);
        // The last argument picks the search: true looks for the stock prompt and false for the
        // lap prompt.
        EXPECT_EQ(functioncodes::stockorlapposition(l.labels, l.count, true), c.stock) << c.zcode;
        EXPECT_EQ(functioncodes::stockorlapposition(l.labels, l.count, false), c.lap) << c.zcode;
        // These must start at 0, because the search writes a position when it finds a match and
        // otherwise leaves the variable alone.
        int16_t span = 0, spacing = 0, qty = 0;
        functioncodes::spanspacingqtypositions(l.labels, l.count, span, spacing, qty);
        EXPECT_EQ(span, c.span) << c.zcode;
        EXPECT_EQ(spacing, c.spacing) << c.zcode;
        EXPECT_EQ(qty, c.qty) << c.zcode;
    }
    // The span search is case-sensitive and the last match wins.
    std::vector<std::string> labels = {"", "Span 1", "span", "Span 2", ""};
    int16_t span = 0, spacing = 7, qty = 0;
    // Matches at 1 and 3 leave span at 3, and the lower-case entry at 2 does not count. No caption
    // here is a spacing prompt, so that variable keeps its 7.
    functioncodes::spanspacingqtypositions(labels, 4, span, spacing, qty);
    EXPECT_EQ(span, 3);
    EXPECT_EQ(spacing, 7);
}

// Maps a prompt to its first column, counted from 1, and its width. The COLM fields follow one
// another without a gap: 7 columns from 1, 6 from 8, 1 at 14 and 6 from 15. DRPR prompt 64 takes
// columns 49 and 50.
TEST(PromptLists, PromptPages) {
    struct Case {
        bool colm;
        int16_t prompt, first, width;
    } cases[] = {
        {true, 51, 1, 7},   {true, 52, 8, 6},   {true, 53, 14, 1},  {true, 54, 15, 6},  {true, 50, -1, -1},
        {true, 55, -1, -1}, {false, 51, 1, 6},  {false, 53, 9, 3},  {false, 58, 19, 6}, {false, 64, 49, 2},
        {false, 50, -1, -1}, {false, 65, -1, -1},
    };
    for (const Case& c : cases) {
        // The value -1 is no valid column or width, so finding it afterwards shows that the prompt
        // has no field: outside 51 to 54 for COLM and outside 51 to 64 for DRPR.
        int16_t first = -1, width = -1;
        if (c.colm) functioncodes::colmpromptpage(c.prompt, first, width);
        else functioncodes::drprpromptpage(c.prompt, first, width);
        EXPECT_EQ(first, c.first) << c.prompt;
        EXPECT_EQ(width, c.width) << c.prompt;
    }
}

}  // namespace
