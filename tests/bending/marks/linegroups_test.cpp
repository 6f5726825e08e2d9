// Line groups: gathering a bar list by F value or by structure name and
// addition/deduction mark, and the weight totals of the structure groups
// sorted into main, addition and deduction totals.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/units/materiallookups.h"
#include "bending/marks/linegroups.h"
#include "bending/weights/weighttotals.h"
#include "platform/files/error.h"
#include "bending/weights/reporttesting.h"

namespace {

using bending::Grouptable;
using W = bending::Weighttotalsarray;
using namespace reporttesting;

std::vector<std::pair<int32_t, int32_t>> groupsof(const Grouptable& groups, int32_t count) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t g = 1; g <= count; ++g) out.emplace_back(groups[g][0], groups[g][1]);
    return out;
}

// Each line's field and, to follow lines as they move, its quantity.
template <class Field>
std::vector<std::string> column(const Lines& lines, Field field) {
    std::vector<std::string> out;
    for (std::size_t i = 1; i < lines.size(); ++i) out.push_back(field(lines[i]).text() + "/" + std::to_string(lines[i].qty));
    return out;
}

using LineGroups = ReportTest;

TEST_F(LineGroups, ByFFieldGathersEachValueAfterItsFirstBlock) {
    struct Case {
        std::vector<const char*> fields;
        std::vector<std::string> order;
        std::vector<std::pair<int32_t, int32_t>> groups;
    } cases[] = {
        {{"A", "A", "B", "a", ""}, {"A/1", "A/2", "a/4", "B/3", "ZZ/5"}, {{1, 3}, {4, 4}, {5, 5}}},
        {{"", "", ""}, {"ZZ/1", "ZZ/2", "ZZ/3"}, {{1, 3}}},
        {{"B", "A", "B", "A"}, {"B/1", "B/3", "A/2", "A/4"}, {{1, 2}, {3, 4}}},
    };
    for (const auto& c : cases) {
        Lines lines(1);
        int32_t n = 0;
        for (const char* f : c.fields) lines.push_back(ten5().fab(f).qty(++n));
        int32_t count = -1;
        Grouptable groups;
        bending::groupbyffield(lines, count, groups);
        EXPECT_EQ(column(lines, [](const auto& l) { return l.fab; }), c.order);
        EXPECT_EQ(groupsof(groups, count), c.groups);
    }
}

TEST_F(LineGroups, ByMarkFieldBlanksTheHeadOfEveryMovedBlock) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> lines;  // structure, adde
        std::vector<std::string> order;
        std::vector<std::pair<int32_t, int32_t>> groups;
    } cases[] = {
        {{{"WALL", ""}, {"", ""}, {"FOOTING", ""}, {"WALL", ""}},
         {"WALL/1", "/2", "/4", "FOOTING/3"},
         {{1, 3}, {4, 4}}},
        {{{"WALL", ""}, {"WALL", ""}, {"FOOTING", ""}, {"WALL", ""}, {"WALL", ""}},
         {"WALL/1", "WALL/2", "/4", "WALL/5", "FOOTING/3"},
         {{1, 3}, {4, 4}, {5, 5}}},
        // A marked section stays in its group; the next name starts a new
        // block, which joins the first once its name is blanked.
        {{{"WALL", ""}, {">NORTH", ""}, {"WALL", ""}}, {"WALL/1", ">NORTH/2", "/3"}, {{1, 3}}},
        {{{"WALL", ""}, {">NORTH", ""}, {"SLAB", ""}}, {"WALL/1", ">NORTH/2", "SLAB/3"}, {{1, 2}, {3, 3}}},
        // Another adde is another group.
        {{{"WALL", "ADD"}, {"WALL", ""}}, {"WALL/1", "WALL/2"}, {{1, 1}, {2, 2}}},
        {{{"", ""}, {"", ""}}, {"/1", "/2"}, {}},
    };
    for (const auto& c : cases) {
        Lines lines(1);
        int32_t n = 0;
        for (const auto& [structure, adde] : c.lines) lines.push_back(ten5().structure(structure).adde(adde).qty(++n));
        int32_t count = -1;
        Grouptable groups;
        bending::groupbymarkfield(lines, count, groups);
        EXPECT_EQ(column(lines, [](const auto& l) { return l.structure; }), c.order);
        EXPECT_EQ(groupsof(groups, count), c.groups);
    }
}

TEST_F(LineGroups, A2001stGroupRaisesAnError) {
    Lines lines(1);
    for (int i = 0; i < 2001; ++i) lines.push_back(ten5().fab(i % 2 ? "A" : "B"));
    int32_t count = 0;
    Grouptable groups;
    // Without structure names there are no groups at all.
    Lines plain = lines;
    bending::groupbymarkfield(plain, count, groups);
    EXPECT_EQ(count, 0);
    Lines marked(1);
    for (int i = 0; i < 2001; ++i) marked.push_back(ten5().structure(i % 2 ? "A" : "B"));
    try {
        bending::groupbymarkfield(marked, count, groups);
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::errSubscript);
        EXPECT_EQ(groups.size(), 2001u);  // nothing past the table
    }
    Lines fields = lines;
    EXPECT_THROW(bending::groupbyffield(fields, count, groups), platform::Error);
    // 2000 groups fit.
    fields.pop_back();
    EXPECT_NO_THROW(bending::groupbyffield(fields, count, groups));
}

TEST_F(LineGroups, GroupedTotalsSortAdditionsAndDeductions) {
    const Lines lines = list({ten5().structure("WALL"), ten5().structure("WALL").adde("D2").qty(20),
                              ten5().structure("SLAB").adde("ADD").qty(30), ten5().structure("WALL").qty(40)});
    const int32_t five = app::findsize("5"), grand = app::state().core.materialcount;
    W total, adds, deds;
    for (W* a : {&total, &adds, &deds}) a->redim(grand, W::fewcoatings);
    bending::Groupcounts counts{};
    bending::weighttotalsgrouped(lines, total, adds, deds, counts);
    EXPECT_EQ(counts, (bending::Groupcounts{0, 1, 1, 1}));
    EXPECT_EQ(total(five, W::allclasses, W::pieces, 1, 1), 70);  // WALL (10 + 40) and the deduction
    EXPECT_EQ(deds(five, W::allclasses, W::pieces, 1, 1), 20);
    EXPECT_EQ(adds(five, W::allclasses, W::pieces, 1, 1), 30);
    EXPECT_EQ(total(grand, W::allclasses, W::pieces, 1, 1), 70);
    EXPECT_EQ(total(five, W::allclasses, W::linecount, 1, 1), 0);  // line counts stay behind
    EXPECT_EQ(lines[2].structure.text(), "WALL");                  // the caller's list is untouched

    // Without structures the whole list goes into total; the rest stays.
    W whole, none, nodeds;
    bending::Groupcounts untouched{0, 7, 7, 7};
    bending::weighttotalsgrouped(list({ten5(), ten5().adde("A")}), whole, none, nodeds, untouched);
    EXPECT_EQ(whole(five, W::allclasses, W::pieces, 1, 1), 20);
    EXPECT_EQ(whole(five, W::allclasses, W::linecount, 1, 1), 2);
    EXPECT_EQ(none.items(), 0);
    EXPECT_EQ(untouched, (bending::Groupcounts{0, 7, 7, 7}));
}

}  // namespace
