#include "bending/dimensions/missingdims.h"

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/dimensions/dimletters.h"
#include "bending/marks/linecompare.h"
#include "bending/lengths/linelengths.h"

namespace bending {

namespace {

// One row of the built-in rules. The test is blank-separated terms, any of
// which matches: a code (compared exactly), "#n" or "#a-b" a leading number,
// "T:a-b" / "S:a-b" a first letter with the number after it. An empty list
// means the types are never tested.
struct Testrule {
    std::string_view test;
    std::string_view letters;
};

constexpr Testrule testrules[] = {
    {"4A T3 T3A T3B T3C T3D T3E T3F T3G T3H T3J", ""},
    {"S5C 36B", "BCDEFG"},
    {"26C", "ACDEG"},
    {"T5B", "ABCDG"},
    {"S9J T3N", "ACDG"},
    {"T3L T3P T56 T66", "ABCDG"},
    {"T3K T3M 5B 74C 74D 74E T9B", "ABCG"},
    {"T22 T23 T24 T25", "ABCDG"},
    {"T35 T37", "ABCDEG"},
    {"24A", "ABCG"},
    {"T5A", "ABCE"},
    {"T29", "ACD"},
    {"35A 35B", "ABCDEJ"},
    {"S9E", "ABCDEFGJR"},
    {"B5A", "AKBCDEFG"},
    {"B15", "ABCDEFGJOHK"},
    {"B18", "ABCDEFGJOHKR"},
    {"B5 S9B S9G S9R S28 S29 S9P S9S T57 T67", "ABCDEG"},
    {"T93", "ABEGHOK"},
    {"B6", "ABCDEFGJ"},
    {"S4A 3A 3B 3C 3F 3D", "ABCDFG"},
    {"B12", "ABCDEFGHK"},
    {"B11 B19 B16", "ABCDEFGH"},
    {"T47 #3 #4 #22 #23 #25 #26 #35 #75 T11 T99 T18 4B T1A T1B 14X B4 T33 45A S9C", "ABCDEFG"},
    {"S4B S4C B7 B8 B9 T38 T39", "ABCDEFG"},
    {"T40", "ACDEFG"},
    {"#7", "ACDEG"},
    {"#42-46", "BCDEF"},
    {"T5 #1 #2 #8 #24 T9 T9A", "ABG"},
    {"T32", "ABCG"},
    {"T28 B14 T63", "ABCDEG"},
    {"B17", "ABCDEFGJ"},
    {"33A 33B", "BCDEF"},
    {"T:1-10", "ABCDEG"},
    {"#5 #6 #10-13 #16-21 #27 #33 #34 #36 T12 T13 S9A S5B S9N S9D S9K S9L S9F S:1-10", "ABCDG"},
    {"S24 S25", "BCD"},
    {"S26 TR1", "BCDE"},
    {"14 72B T43 T45 T51 TR2 S32 T58", "ABCDE"},
    {"T44", "ABCO"},
    {"T46 T52", "ABCD"},
    {"T50", "ABCDE"},
    {"74 74A 74B S22 S30", "BCDE"},
    {"82 82A 72A", "BCDEF"},
    {"83 S23", "ABCD"},
    {"B2A", "AKBCDEFGHJO"},
    {"B1 B2", "ABCDEFGHJK"},
    {"B3 B13", "ABCDEFGHKJ"},
    {"B10", "ABCDEFGHKJR"},
    {"S20 S21", "ABCDG"},
    {"T41 72C", "ABCDEF"},
    {"S34 T64", "ABCDEFG"},
    {"T53", "BCDEG"},
};

// The whole number written by the digits from position `from` on; 0 when
// none (a type beginning with a letter has leading number 0).
int numberat(std::string_view text, size_t from) {
    int number = 0;
    for (size_t i = from; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        if (number < 100000) number = number * 10 + (text[i] - '0');
    }
    return number;
}

// "a-b" or "a" as a range.
bool inrange(std::string_view range, int value) {
    const size_t dash = range.find('-');
    const int low = numberat(range, 0);
    const int high = dash == std::string_view::npos ? low : numberat(range, dash + 1);
    return value >= low && value <= high;
}

bool termmatches(std::string_view term, const std::string& type) {
    if (term.size() > 1 && term[0] == '#') return inrange(term.substr(1), numberat(type, 0));
    if (term.size() > 2 && term[1] == ':') {
        return !type.empty() && type[0] == term[0] && inrange(term.substr(2), numberat(type, 1));
    }
    return term == type;
}

bool rulematches(std::string_view test, const std::string& type) {
    size_t start = 0;
    while (start < test.size()) {
        size_t end = test.find(' ', start);
        if (end == std::string_view::npos) end = test.size();
        if (end > start && termmatches(test.substr(start, end - start), type)) return true;
        start = end + 1;
    }
    return false;
}

std::vector<int> slotsof(std::string_view letters) {
    std::vector<int> slots;
    for (char c : letters) slots.push_back(dimletterindex(std::string(1, c)));
    return slots;
}

// The dimensions to test for the bend type, in order; empty when the type
// is not tested.
std::vector<int> testlist(const std::string& type) {
    const int32_t record = findbendcode(type);
    const auto& shapes = app::state().datafiles.shapemaster;
    if (record > 0 && record < static_cast<int32_t>(shapes.size())) {
        std::string letters = app::uppercase(app::trimnulls(shapes[record].dimletters.raw()));
        std::string kept;
        for (char c : letters)
            if (std::string_view("JOHKR").find(c) == std::string_view::npos) kept += c;
        if (app::isblank(kept)) return {};
        return slotsof(kept);
    }
    for (const Testrule& rule : testrules)
        if (rulematches(rule.test, type)) return slotsof(rule.letters);
    return {};
}

// The given dimensions form one run with no empty one inside it, and not
// the last listed one alone.
bool hasgap(const std::vector<int>& list, const datafiles::Barline& line) {
    const size_t n = list.size();
    auto value = [&](size_t position) { return line.dim[list[position]]; };
    size_t first = n;
    for (size_t i = 0; i < n; ++i) {
        if (value(i) > 0) {
            first = i;
            break;
        }
    }
    if (first == n) return false;
    if (first == n - 1) return !(n == 1 && list[0] >= 1 && list[0] <= 12);
    size_t last = first;
    for (size_t i = n; i-- > first;) {
        if (value(i) > 0) {
            last = i;
            break;
        }
    }
    for (size_t i = first + 1; i < last; ++i)
        if (value(i) == 0) return true;
    return false;
}

}  // namespace

int16_t bendshapedims(const datafiles::Barline& line) {
    if (!app::state().settings.opt079) return 0;
    if (!linehasbend(line)) return 0;
    datafiles::Barline copy = line;
    int16_t failflag = 0;
    computetagandcutlengthsfor(copy, failflag, 0, 0, 0);
    const std::vector<int> list = testlist(app::trimnulls(copy.typ.raw()));
    if (list.empty()) return 0;
    return hasgap(list, copy) ? -1 : 0;
}

}  // namespace bending
