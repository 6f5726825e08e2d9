// The sequence rules of the built-in bend types. One structural check over
// the whole chain (no code in two rows, templates of dimension letters,
// one flag and one angle per bend, terms reading only earlier angles), then
// the worked cases of each group: angle texts as the rule leaves them
// (signs kept), and what the builder makes of them (000 for a signed angle,
// no sequence where a rule ends empty, dimension fields put back).
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/units/printedlengths.h"
#include "bending/catalogue/bendangles.h"
#include "bending/sequences/bendsequence.h"
#include "bending/dimensions/dimletters.h"
#include "bending/sequences/sequencerules.h"
#include "support/apptest.h"

namespace {

using bending::SequenceRule;
using geometry::Dimtextform;
using geometry::Shapefields;

// An angle held as its number: its text is zeropad3's, and a plain one's
// digits are what the text reads as.
TEST(SequenceRules, AngleTextsHeldAsNumbers) {
    // A default Angletext holds no number: its text is empty rather than "000", and it is not
    // plain, so code that takes the digits of plain angles has to leave it alone.
    EXPECT_EQ(bending::Angletext().text(), "");
    EXPECT_FALSE(bending::Angletext().plain());
    // The lowest int32_t is written as a subtraction because 2147483648 by itself does not fit a
    // 32-bit int. The larger numbers check texts that outgrow three digits.
    std::vector<int32_t> numbers = {2147483647, -2147483647 - 1, 32767, -32768, 100000, -100000};
    // The sweep crosses the widths where padding changes: -5 becomes "0-5", -10 is already three
    // characters, and 1000 is longer than the padding.
    for (int32_t n = -2100; n <= 2100; ++n) numbers.push_back(n);
    for (int32_t n : numbers) {
        const bending::Angletext angle(n);
        EXPECT_EQ(angle.text(), bending::zeropad3(n)) << n;
        EXPECT_EQ(angle.plain(), n >= 0) << n;
        if (angle.plain()) {
            // Code may use the held number instead of reading the text back, so the two must agree
            // for every plain angle. A negative one is skipped here because digits() is asked for
            // only after plain() says yes.
            EXPECT_EQ(angle.digits(), bending::angletextvalue(bending::zeropad3(n))) << n;
        }
    }
}

TEST(SequenceRules, WholeChainIsWellFormed) {
    // The set is shared by all groups, so a code listed in two different groups is caught as well
    // as one listed twice in a row.
    std::set<std::string> seen;
    int rows = 0;
    for (std::span<const SequenceRule> group : bending::sequencerulegroups()) {
        for (const SequenceRule& rule : group) {
            ++rows;
            std::string codes(rule.codes);
            std::size_t at = 0;
            int count = 0;
            // Codes share one string, separated by blanks. For "T47 T58" the first pass takes
            // positions 0 to 3; the second finds no blank after position 4, and std::min turns
            // npos into the size, 7. The next search then starts at the end, returns npos and
            // stops the loop.
            while ((at = codes.find_first_not_of(' ', at)) != std::string::npos) {
                const std::size_t end = std::min(codes.find(' ', at), codes.size());
                const std::string code = codes.substr(at, end - at);
                EXPECT_TRUE(seen.insert(code).second) << "code twice: " << code;
                // The addresses are compared, not the contents: the lookup has to return this very
                // row of the table, so neither a copy nor another row with equal values will do.
                EXPECT_EQ(bending::findsequencerule(code), &rule) << code;
                at = end;
                ++count;
            }
            EXPECT_GT(count, 0);
            // A row without a leg template has nothing to assemble unless its step supplies it, so
            // the step is required. The checks below measure flags and angles against the template
            // and are skipped for such a row.
            if (rule.legs.empty()) {
                EXPECT_NE(rule.step, nullptr) << codes;
                continue;
            }
            for (char letter : rule.legs)
                EXPECT_NE(bending::dimletterfield(std::string(1, letter)), 0) << codes;
            // Bends lie between legs, so a template of four legs needs three flags and three
            // angles. A count that is off by one would pair a bend with the wrong leg.
            const auto flags = rule.flagtexts();
            EXPECT_EQ(flags.size() + 1, rule.legs.size()) << codes;
            for (const std::string& flag : flags) EXPECT_TRUE(flag == "1" || flag == "2") << codes;
            EXPECT_EQ(static_cast<std::size_t>(rule.anglecount), flags.size()) << codes;
            // Bends count from 1 while the angle array starts at 0, hence the k - 1. Bend 3 may
            // build on bends 1 and 2, but not on itself or bend 4.
            for (int k = 1; k <= rule.anglecount; ++k)
                EXPECT_LT(rule.angles[static_cast<std::size_t>(k - 1)].lastbendread(), k) << codes << " bend " << k;
        }
    }
    // The checks above pass without doing anything if the groups are empty; this floor makes a
    // lost group or a shortened table show up.
    EXPECT_GE(rows, 80);
}

// A bar for a rule: every leg of the code's template 1 ft unless given,
// ratio pairs made from a first value of 4000 quarter inches and a second
// whose sine gives the angle (0 leaves the second blank).
struct Ratio {
    char first, second;
    int degrees;
};
// Values are set in three passes, and a later pass replaces an earlier one: 48 for the template's
// legs, then the ratio pairs, then dims. An explicit 0 in dims therefore blanks a leg that would
// otherwise be 1 ft. A code without a rule gets just the dimensions passed in.
Shapefields bar(const std::string& code, std::initializer_list<Ratio> ratios,
                std::initializer_list<std::pair<char, int32_t>> dims = {}) {
    std::map<char, int32_t> values;
    if (const SequenceRule* rule = bending::findsequencerule(code))
        for (char letter : rule->legs) values[letter] = 48;
    for (const Ratio& ratio : ratios) {
        values[ratio.first] = 4000;
        // For 30 degrees the second value is 2000; for 20 it is 1368.08, stored as 1368, whose
        // arcsine over 4000 is 19.999 degrees. The large first value keeps the rounding to whole
        // quarter inches from moving a whole-degree angle.
        values[ratio.second] = static_cast<int32_t>(std::lround(4000 * std::sin(ratio.degrees * 3.14159265358979 / 180)));
    }
    for (const auto& [letter, value] : dims) values[letter] = value;
    Shapefields fields;
    fields.field(Shapefields::typefield) = code;
    for (const auto& [letter, value] : values)
        fields.field(bending::dimletterfield(std::string(1, letter))) = app::lengthtoshapetext(value);
    return fields;
}

// What the rule leaves: "empty", or its angle texts and flags.
struct Outcome {
    std::string angles, flags;
};
// Runs the rule alone, without the builder's trimming of end legs or its replacement of signed
// angles, so "0-5" and "-10" stay visible. The fields are taken by value because a rule may write
// a dimension while it works.
Outcome apply(const std::string& code, Shapefields fields) {
    const SequenceRule* rule = bending::findsequencerule(code);
    // A missing rule gets its own word, so a mistyped code in a case table cannot pass for a rule
    // that ended empty.
    if (!rule) return {"no rule", ""};
    bending::Sequencestate state(code, fields, Dimtextform::feetinches);
    if (bending::applysequencerule(*rule, state) == bending::Sequenceend::empty) return {"empty", ""};
    Outcome out;
    // The state's bends are numbered from 1, as in the rules. Angles are joined with blanks since
    // a text can exceed three characters; flags are one character each and run together.
    for (int k = 1; k <= state.bendcount; ++k) {
        out.angles += (k > 1 ? " " : "") + state.angles[static_cast<std::size_t>(k)];
        out.flags += state.flags[static_cast<std::size_t>(k)];
    }
    return out;
}

// Goes through the whole builder at size 4 and drops the length value. Cases pass 1 as the
// geometry flag to show that a rule which ends empty gives no sequence even with the fallback
// switched on.
std::string build(Shapefields fields, int16_t geometryflag = 0) {
    double value = 0;
    return bending::buildbendsequence(fields, value, 4, geometryflag, Dimtextform::feetinches);
}

// The two lists are views of arrays that last as long as the braces in the check call, so a Case
// must be used during that call and not stored.
struct Case {
    const char* code;
    std::initializer_list<Ratio> ratios;
    std::initializer_list<std::pair<char, int32_t>> dims;
    const char* angles;
    const char* flags;  // "" when not checked
};

void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const Outcome out = apply(c.code, bar(c.code, c.ratios, c.dims));
        EXPECT_EQ(out.angles, c.angles) << c.code;
        // Rows that expect "empty" have no flags to compare; other rows can leave them open with
        // "".
        if (*c.flags) {
            EXPECT_EQ(out.flags, c.flags) << c.code;
        }
    }
}

class SequenceRuleCases : public testsupport::AppTest {};

// In the T62 rows the first two bends are 90 - 20 = 70 and 90 - 40 = 50, and the third is 40 less
// the D and R angle. 25 gives 015 and 45 gives 0-5, still a result, but 55 gives -15 and the rule
// ends empty.
TEST_F(SequenceRuleCases, FirstGroup) {
    check({
        {"T61", {}, {}, "090 180 090", "111"},
        {"T61", {}, {{'C', 100}, {'H', 50}}, "120 120 120", "111"},
        {"T62", {{'B', 'O', 20}, {'C', 'H', 40}, {'D', 'R', 25}}, {}, "070 050 015", "121"},
        {"T62", {{'B', 'O', 20}, {'C', 'H', 40}, {'D', 'R', 45}}, {}, "070 050 0-5", "121"},
        {"T62", {{'B', 'O', 20}, {'C', 'H', 40}, {'D', 'R', 55}}, {}, "empty", ""},
        {"T93", {{'B', 'C', 30}, {'E', 'D', 20}}, {}, "165 020 -10 090 090 090 135", "1211111"},
        {"26C", {}, {}, "180 090 090 180", "1111"},
        {"T1B", {}, {}, "090 090 090 090 090 090", "111111"},
        {"B17", {}, {}, "180 090 090 090 090 090 090 180", "21111112"},
        {"B14", {}, {}, "180 090 090 090 090 090 090 180", "11111111"},
        {"S5C", {{'F', 'K', 30}}, {}, "090 090 090 030 090", "11121"},
        {"S5B", {{'D', 'K', 30}}, {}, "090 030 060 090", "1112"},
        {"S9N", {{'C', 'K', 25}}, {}, "090 025 065 090 090", "11112"},
        {"T1A", {}, {}, "135 090 090 090 090 135", "111111"},
    });
    // The builder writes 000 for a signed angle and nothing for an empty end.
    // (4000 quarter inches are 83 ft 4 in.)
    EXPECT_EQ(build(bar("T62", {{'B', 'O', 20}, {'C', 'H', 40}, {'D', 'R', 45}})),
              "A010000701@B830400502@C830400001@D830400000@<XXXX");
    EXPECT_EQ(build(bar("T62", {{'B', 'O', 20}, {'C', 'H', 40}, {'D', 'R', 55}}), 1), "");
    // The blank after T61 is trimmed before the lookup. 22 characters are two records: leg letter,
    // five length digits, three angle digits, flag and "@". C is 100 quarter inches, or 2 ft 1 in,
    // hence 02010.
    EXPECT_EQ(build(bar("T61 ", {}, {{'B', 48}, {'C', 100}, {'D', 48}, {'E', 48}, {'H', 50}})).substr(0, 22),
              "B010001201@C020101201@");
    // Trimming does not change case, so the lower-case code finds no rule.
    EXPECT_EQ(build(bar("t61", {}, {{'C', 100}, {'H', 50}})), "");
}

// Rows without ratios show fixed angles, which hold with every leg at 1 ft. In the others the
// given angle is combined: T3P turns 20 into 070, which is 90 - 20. At 30 degrees 060 could be 90
// - 30 or twice 30, so such a row alone does not tell them apart.
TEST_F(SequenceRuleCases, SecondGroupTemplatesAndFixedAngles) {
    check({
        {"1", {}, {}, "180 180", "11"},    {"1A", {}, {}, "090 090", "11"},  {"2B", {}, {}, "090 090", "11"},
        {"9L", {}, {}, "090 090", "11"},   {"8", {}, {}, "090 090", "12"},   {"24", {}, {}, "180 180", "12"},
        {"T5", {}, {}, "180 090", "11"},   {"T9", {}, {}, "135 090", "11"},  {"T9A", {}, {}, "135 180", "11"},
        {"T17", {}, {}, "135 135", "11"}, {"17", {}, {}, "090 090", "11"},  {"S10", {}, {}, "090 090", "11"},
        {"20", {}, {}, "090 090", "12"},   {"18", {}, {}, "180 090", "12"},  {"T42", {}, {}, "180 180", "11"},
        {"T3C", {}, {}, "072 072 072 072 072 072", "111111"},
        {"T3D", {}, {}, "060 060 060 060 060 060 060", "1111111"},
        {"T3E", {}, {}, "052 052 052 052 052 052 052 052", "11111111"},
        {"T3F", {}, {}, "045 045 045 045 045 045 045 045 045", "111111111"},
        {"T3J", {}, {}, "135 045 045 045 045 045 045 045 135", "111111111"},
        {"T3M", {{'C', 'H', 30}}, {}, "030 120 030 030 120 030 030", "1111111"},
        {"T3N", {{'C', 'H', 30}}, {}, "030 120 030 030 120 030", "222222"},
        {"T3K", {{'C', 'H', 30}}, {}, "030 060 060 030 030 060 060 030 030", "111111111"},
        {"T3L", {}, {}, "090 090 000 000 090 090 000 000 090", "111111111"},
        {"T3P", {{'C', 'K', 20}}, {}, "135 070 020 020 070 070 020 020 135", "111111111"},
        {"T50", {{'B', 'H', 30}, {'F', 'R', 20}}, {}, "045 135 060 020 180", "21111"},
        {"S32", {{'C', 'H', 30}}, {}, "180 030 030 090 090 030 030 180", "21222212"},
        {"S23", {{'B', 'H', 30}}, {}, "030 030 090 090 030 030", "122221"},
        {"T51", {{'D', 'H', 30}}, {}, "090 030 180 030", "1221"},
        {"T63", {{'D', 'H', 30}}, {}, "090 030 180 030 090", "12212"},
    });
    // 120 quarter inches are 2 ft 6 in, hence B02060. The last leg has no bend after it, so its
    // angle and flag are zeros.
    EXPECT_EQ(build(bar("18", {}, {{'A', 48}, {'B', 120}, {'C', 48}})), "A010001801@B020600902@C010000000@<XXXX");
    EXPECT_EQ(build(bar("20", {}, {{'B', 48}, {'C', 120}, {'D', 48}})), "B010000901@C020600902@D010000000@<XXXX");
}

// T47 takes the difference of its two angles, 40 - 30 = 010, and ends empty when they are equal;
// S26 and S24 do the same with 30 - 20. T45 behaves differently: 30 - 45 = -15 is kept as a signed
// text, where T62 ends empty at -15.
TEST_F(SequenceRuleCases, SecondGroupConditionsAndChains) {
    check({
        {"T46", {}, {{'F', 48}, {'R', 48}}, "090 045 180", "121"},
        {"T46", {}, {{'F', 0}, {'R', 48}}, "empty", ""},
        {"T46", {}, {{'F', 48}, {'R', 0}}, "empty", ""},
        {"T47", {{'B', 'K', 40}, {'C', 'R', 30}}, {}, "180 010 060 090 090 090", "212222"},
        {"T58", {{'B', 'K', 40}, {'C', 'R', 30}}, {}, "180 010 060 090 090 090", "212122"},
        {"T47", {{'B', 'K', 30}, {'C', 'R', 30}}, {}, "empty", ""},
        {"S26", {{'C', 'K', 20}, {'D', 'J', 30}}, {}, "120 010 070", "212"},
        {"S26", {{'C', 'K', 30}, {'D', 'J', 30}}, {}, "empty", ""},
        {"S24", {{'C', 'K', 20}, {'D', 'J', 30}}, {}, "010 070 070 010", "1221"},
        {"S24", {{'C', 'K', 30}, {'D', 'J', 30}}, {}, "empty", ""},
        {"S25", {{'C', 'K', 20}, {'D', 'J', 30}}, {}, "050 110 110 050", "1221"},
        {"T44", {{'B', 'R', 40}, {'C', 'H', 30}}, {}, "140 -10 060 -10 140", "12121"},
        {"T45", {{'C', 'H', 40}, {'D', 'R', 45}}, {}, "090 140 045 0-5 0-5 040 140", "1111111"},
        {"T45", {{'C', 'H', 30}, {'D', 'R', 45}}, {}, "090 150 045 -15 -15 045 150", "1111111"},
        {"T53", {{'C', 'H', 40}, {'D', 'R', 25}}, {}, "090 065 015 040 040 015 065 090", "11211211"},
    });
    // No sequence and no fallback when the rule ends empty.
    EXPECT_EQ(build(bar("T46", {}, {{'F', 0}, {'R', 48}}), 1), "");
    EXPECT_EQ(build(bar("T47", {{'B', 'K', 30}, {'C', 'R', 30}}), 1), "");
    // The signed angles of T44 and T45 are written 000.
    EXPECT_EQ(build(bar("T45", {{'C', 'H', 30}, {'D', 'R', 45}})),
              "A010000901@B010001501@C830400451@D830400001@E010000001@D830400451@C830401501@A010000000@<XXXX");
}

TEST_F(SequenceRuleCases, T52WritesTheHypotenuseOnlyForTheCall) {
    // The hypotenuse of 10 and 20 is 22.36, held as 22 quarter inches, so leg E reads 00052 (5 in
    // and 2 quarters) for the call. The 065 fits that rounded value: the arcsine of 20/22 is 65.38
    // degrees.
    Shapefields fields = bar("T52", {}, {{'F', 10}, {'J', 20}});
    // The copy is taken before the call, and the builder is called directly: the build helper
    // works on its own copy of the fields and would hide a dimension left changed.
    const Shapefields before = fields;
    double value = 0;
    EXPECT_EQ(bending::buildbendsequence(fields, value, 4, 0, Dimtextform::feetinches),
              "D010000901@C010000001@B010000652@E000521801@A010000000@<XXXX");
    EXPECT_EQ(fields, before);
}

// In T43 the third bend is 30 less the D and R angle, and the fourth is 180 less that angle: 35
// gives 0-5 and 145, 45 gives -15 and 135. The last bend stays 135 in the first row but becomes
// 150 in the second. 33A and 33B differ in their last bend, 020 against 90 - 20 = 070.
TEST_F(SequenceRuleCases, ThirdGroup) {
    check({
        {"T43", {{'C', 'H', 30}, {'D', 'R', 35}}, {}, "135 030 0-5 145 145 0-5 135", "1121121"},
        {"T43", {{'C', 'H', 30}, {'D', 'R', 45}}, {}, "135 030 -15 135 135 -15 150", "1121121"},
        {"T41", {{'D', 'H', 30}}, {}, "090 090 030 090 090", "11111"},
        {"T64", {{'D', 'H', 30}}, {}, "090 090 030 090 090 030", "111112"},
        {"2C", {}, {}, "090 090 090", "111"},
        {"2D", {}, {}, "090 090 090", "111"},
        {"T32", {}, {}, "180 090 180", "111"},
        {"GU", {}, {}, "090 090 090", "111"},
        {"HJ", {}, {}, "090 090 090", "111"},
        {"CU", {}, {}, "090 090", "11"},
        {"36A", {{'C', 'H', 30}}, {}, "150 150", "12"},
        {"36B", {{'C', 'H', 30}}, {}, "150 150 090 090 090", "12211"},
        {"T92", {{'E', 'H', 30}}, {}, "135 090 030 060 090 135", "222222"},
        {"T89", {{'F', 'K', 30}}, {}, "135 090 090 030 060 135", "222222"},
        {"T91", {{'D', 'H', 30}, {'F', 'J', 20}}, {}, "090 090 030 060 070 020 090", "2222222"},
        {"T88", {{'D', 'H', 30}}, {}, "135 090 030 060 060 030 135", "1111111"},
        {"T87", {{'D', 'H', 30}}, {}, "090 090 030 060 060 030 090", "1111111"},
        {"T27", {}, {}, "135 090 135", "111"},
        {"3E", {{'C', 'H', 30}}, {}, "090 030 030 030 030 030 030 030 030 090", "2122112212"},
        {"3", {{'C', 'H', 30}}, {}, "180 030 030 030 030 180", "221122"},
        {"4", {{'E', 'H', 30}}, {{'C', 0}}, "090 000 000 030 030 090", "221122"},
        {"4B", {}, {{'C', 0}, {'E', 0}}, "090 000 000 000 000 090", "121121"},
        {"22", {{'C', 'H', 30}, {'E', 'K', 20}}, {}, "180 030 030 020 020 180", "221122"},
        {"22A", {{'C', 'H', 30}, {'E', 'K', 20}}, {}, "180 030 030 020 020 180", "121121"},
        {"23A", {{'C', 'H', 30}, {'E', 'K', 20}}, {}, "090 030 030 020 020 090", "221122"},
        {"4C", {{'A', 'R', 30}, {'G', 'J', 20}}, {}, "060 000 000 000 000 070", "121121"},
        {"33A", {{'C', 'H', 30}, {'E', 'J', 20}}, {}, "030 030 020 020", "2121"},
        {"33B", {{'C', 'H', 30}, {'E', 'J', 20}}, {}, "030 030 020 070", "2122"},
        {"5B", {{'B', 'H', 30}}, {}, "180 030 180", "111"},
        {"5", {}, {}, "180 000 000 180", "2211"},
        {"5A", {}, {}, "180 000 000 180", "2212"},
        {"6", {}, {}, "090 000 000 090", "2211"},
        {"33", {}, {}, "090 000 000 090", "2211"},
        {"6A", {}, {}, "090 000 000 090", "2212"},
        {"27", {}, {}, "090 000 000 090", "2212"},
        {"6F", {}, {}, "090 000 000 090", "2121"},
        {"6D", {}, {}, "090 000 000 090 090", "22112"},
        {"6E", {}, {}, "090 000 000 090 090", "22121"},
        {"47", {}, {}, "180 090 090 090", "2221"},
    });
    // One dimension can fill two legs: A is written twice with the same length, so leg letters in
    // a sequence need not be unique.
    EXPECT_EQ(build(bar("UX", {}, {{'A', 48}, {'B', 120}})), "A010000901@A010000901@B020600000@<XXXX");
}

// With both end legs present each takes half of O - R, which is 20; with one missing, the other
// takes the whole 40. Legs of 10 are shorter than their half, so no arccosine exists and the angle
// is 000 without ending the rule. It ends empty when O equals R or R is 0.
TEST_F(SequenceRuleCases, Rule4AEndLegsLeanIn) {
    // O - R = 40: acos(20/48) = 65.38, acos(40/48) = 33.56 degrees.
    check({
        {"4A", {{'C', 'H', 30}}, {{'O', 100}, {'R', 60}, {'A', 48}, {'G', 48}}, "065 030 030 030 030 065", "221122"},
        {"4A", {}, {{'O', 100}, {'R', 60}, {'A', 48}, {'G', 0}}, "034 000 000 000 000 000", ""},
        {"4A", {}, {{'O', 100}, {'R', 60}, {'A', 0}, {'G', 48}}, "000 000 000 000 000 034", ""},
        {"4A", {}, {{'O', 100}, {'R', 60}, {'A', 0}, {'G', 0}}, "000 000 000 000 000 000", ""},
        {"4A", {}, {{'O', 100}, {'R', 60}, {'A', 10}, {'G', 10}}, "000 000 000 000 000 000", ""},
        {"4A", {}, {{'O', 60}, {'R', 60}}, "empty", ""},
        {"4A", {}, {{'O', 60}, {'R', 0}}, "empty", ""},
    });
    EXPECT_EQ(build(bar("4A", {}, {{'O', 60}, {'R', 60}}), 1), "");
}

// E has to be longer than the remaining x. At E 20 nothing is left for y, and the last two bends
// become 000. With K 50 above D 30 there is no triangle at all: the second bend is 090 and the
// last two are again 000.
TEST_F(SequenceRuleCases, Rule48ELegReach) {
    // D 50 rising K 30 covers 40 of H 60, leaving x = 20; E 25 gives
    // y = 15, so the third bend is 90 - atan(20/15) = 36.87.
    check({
        {"48", {}, {{'D', 50}, {'K', 30}, {'H', 60}, {'E', 25}}, "090 053 037 090", "1111"},
        {"48", {}, {{'D', 50}, {'K', 30}, {'H', 60}, {'E', 20}}, "090 053 000 000", "1111"},
        {"48", {}, {{'D', 30}, {'K', 50}, {'H', 60}, {'E', 25}}, "090 090 000 000", "1111"},
    });
}

}  // namespace
