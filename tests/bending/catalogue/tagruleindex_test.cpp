// The tag-length rule indexes answer the rule a walk down each table finds
// first, for every code the tables name (in the trimmed and the padded
// form, with stray blanks, lower case) and for codes they do not name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bending/arcs/arctaglengths.h"
#include "bending/lengths/cranktaglengths.h"
#include "bending/lengths/taglength.h"
#include "bending/catalogue/tagruleindex.h"

namespace {

using bending::Tagrulecodes;
using bending::Tagruleindex;

std::vector<std::string> entries(const std::vector<Tagrulecodes>& rules) {
    std::vector<std::string> all;
    for (const Tagrulecodes& rule : rules) {
        std::size_t start = 0;
        while (start <= rule.codes.size()) {
            std::size_t end = rule.codes.find(',', start);
            if (end == std::string_view::npos) end = rule.codes.size();
            all.emplace_back(rule.codes.substr(start, end - start));
            start = end + 1;
        }
    }
    return all;
}

// The walk the tables were read with: the first rule naming the code. The
// arc table pads its padded rules' entries to three characters, the sum
// table compares them as written.
std::size_t walk(const std::vector<Tagrulecodes>& rules, const std::string& trimmed, const std::string& padded,
                 bool padentries) {
    for (std::size_t at = 0; at < rules.size(); ++at) {
        for (std::string entry : entries({rules[at]})) {
            if (padentries && rules[at].padded && entry.size() < 3) entry.resize(3, ' ');
            if (!entry.empty() && entry == (rules[at].padded ? padded : trimmed)) return at;
        }
    }
    return Tagruleindex::none;
}

std::string padded3(std::string code) {
    if (code.size() < 3) code.resize(3, ' ');
    return code;
}

TEST(TagRuleIndex, AnswersAsTheWalkDownEachTable) {
    const struct {
        const char* name;
        std::vector<Tagrulecodes> rules;
        bool padentries;
    } tables[] = {
        {"sums", bending::sumrulecodes(), false},
        {"arcs", bending::arcrulecodes(), true},
        {"cranks", bending::crankrulecodes(), false},
    };

    std::vector<std::string> codes = {"", " ", "   ", ",", "T4", "T44 ", " T44", "9F", " 9F", "9FX ", "t48", "sp",
                                      "S24,S25", "T3A,", "17", "XYZ", "3A ", "SPRX", std::string("T3\0", 3)};
    for (const auto& table : tables)
        for (const std::string& entry : entries(table.rules)) {
            codes.push_back(entry);
            codes.push_back(entry + " ");
            codes.push_back(" " + entry);
        }

    for (const auto& table : tables) {
        const Tagruleindex index(table.rules);
        std::size_t found = 0;
        for (const std::string& code : codes) {
            std::string trimmed = code;
            while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
            for (const auto& [t, p] : {std::pair{code, padded3(code)}, std::pair{trimmed, code}, std::pair{code, code}}) {
                const std::size_t expected = walk(table.rules, t, p, table.padentries);
                EXPECT_EQ(index.find(t, p), expected) << table.name << " \"" << t << "\" \"" << p << '"';
                if (expected != Tagruleindex::none) ++found;
            }
            if (std::none_of(table.rules.begin(), table.rules.end(), [](const Tagrulecodes& r) { return r.padded; })) {
                EXPECT_EQ(index.find(code), walk(table.rules, code, code, table.padentries)) << table.name << code;
            }
        }
        EXPECT_GT(found, table.rules.size()) << table.name;
    }
}

// A code named by two rules, a padded and a plain rule naming the same text,
// an empty entry, codes past seven characters and one with a NUL.
TEST(TagRuleIndex, FirstRuleWins) {
    const std::vector<Tagrulecodes> rules = {{"A1,B2"}, {"B2,C3", true}, {"C3,,A1"}, {"D", true}, {"LONGCODE1,X"},
                                             {"LONGCODE1,LONGCODE2", true}};
    const Tagruleindex index(rules);
    EXPECT_EQ(index.find("B2", "B2 "), 0u);
    EXPECT_EQ(index.find("C3", "C3 "), 1u);  // the padded rule compares "C3 "
    EXPECT_EQ(index.find("C3", "C3"), 2u);
    EXPECT_EQ(index.find("A1", "A1 "), 0u);
    EXPECT_EQ(index.find("D", "D  "), 3u);
    EXPECT_EQ(index.find("D", "D"), Tagruleindex::none);
    EXPECT_EQ(index.find("", ""), Tagruleindex::none);
    EXPECT_EQ(index.find("", "   "), Tagruleindex::none);
    EXPECT_EQ(index.find("LONGCODE1", "LONGCODE1"), 4u);
    EXPECT_EQ(index.find("LONGCODE", "LONGCODE2"), 5u);
    EXPECT_EQ(index.find("LONGCODE"), Tagruleindex::none);
    EXPECT_EQ(index.find(std::string("\0X", 2)), Tagruleindex::none);
    EXPECT_EQ(index.find("X"), 4u);
}

}  // namespace
