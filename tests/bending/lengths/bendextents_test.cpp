// The plan view of a bent bar: the plan length from a named dimension or
// the type's formula, the hook flags of each end (1 "U", 2 "D", only when
// the hook dimension is set and the length is at least 1), the conversion
// of imperial lengths to millimetres, and the types with no plan view.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "app/state/state.h"
#include "bending/lengths/bendextents.h"
#include "support/apptest.h"

namespace {

struct Result {
    int32_t length, first, second;
    bool operator==(const Result&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Result& r) {
    return out << r.length << " (" << r.first << ", " << r.second << ")";
}

class BendExtents : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        metric();
    }
    void metric() {
        app::state().core.lengthimperial = false;
        app::state().core.lengthmetric = true;
    }
    void imperial() {
        app::state().core.lengthimperial = true;
        app::state().core.lengthmetric = false;
    }
    static Result extents(const std::string& type, std::initializer_list<std::pair<char, int32_t>> dims) {
        datafiles::Barline line;
        line.typ = type;
        const std::string letters = "ABCDEFGJOHKR";
        for (const auto& [letter, value] : dims) line.dim[letters.find(letter) + 1] = value;
        Result r{0, -1, -1};
        r.length = bending::bendextents(line, r.first, r.second);
        return r;
    }
};

TEST_F(BendExtents, MetricCases) {
    struct Case {
        const char* type;
        std::initializer_list<std::pair<char, int32_t>> dims;
        Result expected;
    };
    const Case cases[] = {
        {"2A", {{'A', 300}, {'B', 1200}}, {1200, 1, 0}},
        {"2A", {{'B', 1200}}, {1200, 0, 0}},
        {"2a", {{'A', 300}, {'B', 1200}}, {1200, 1, 0}},
        {"2A ", {{'A', 300}, {'B', 1200}}, {1200, 1, 0}},
        {"1", {{'A', 300}, {'G', 300}}, {0, 0, 0}},                            // B = 0: no plan view
        {"1", {{'A', 300}, {'B', 900}, {'G', 200}}, {900, 1, 1}},
        {"36A", {{'B', 100}, {'D', 50}, {'K', 400}}, {-250, 0, 0}},
        {"45", {{'B', 100}, {'D', 30}, {'F', 40}}, {100, 0, 0}},
        {"45", {{'B', 100}, {'D', 60}, {'F', 40}}, {100, 0, 0}},
        {"45", {{'B', 100}, {'D', 60}, {'F', 50}}, {110, 0, 0}},
        {"S1", {{'A', 100}, {'C', 200}, {'G', 100}}, {341, 2, 2}},              // 341.44
        {"T48", {{'C', 100}, {'D', 500}, {'K', 200}, {'A', 10}}, {715, 2, 0}},   // Int(15.9)
        {"39", {{'A', 10}, {'D', 20}, {'G', 30}, {'B', 50}, {'H', 60}}, {0, 0, 0}},
        {"39", {{'A', 10}, {'D', 20}, {'G', 30}, {'B', 50}, {'H', 30}}, {140, 0, 0}},  // 2 x 40
        {"S9S", {{'D', 100}, {'H', 50}, {'A', 10}, {'G', 10}}, {150, 0, 0}},
        {"S7B", {{'A', 100}, {'C', 200}, {'G', 100}}, {300, 2, 0}},
        {"18", {{'A', 10}, {'B', 500}, {'C', 20}}, {500, 1, 2}},
        {"911DD", {{'O', 500}, {'A', 10}}, {0, 0, 0}},                          // a plan-view code is no type
        {"3E", {{'O', 500}, {'A', 10}}, {500, 2, 2}},                           // A at both ends
        {"36", {{'B', 500}, {'C', 10}}, {500, 0, 1}},
        {"T44", {{'O', 100}, {'J', 10}, {'K', 20}}, {160, 0, 0}},
        {"S3B", {{'K', 100}, {'C', 50}}, {150, 0, 0}},
        {"10", {{'O', 700}, {'A', 10}, {'C', 20}}, {700, 2, 2}},
        {"10C", {{'B', 700}, {'K', 10}, {'C', 20}}, {0, 0, 0}},                  // no plan view
        {"STR", {{'B', 700}}, {0, 0, 0}},
        {"", {{'B', 700}}, {0, 0, 0}},
        {"SPR", {{'B', 700}, {'O', 700}}, {0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(extents(c.type, c.dims), c.expected) << c.type;
}

TEST_F(BendExtents, ImperialLengthsBecomeMillimetres) {
    imperial();
    EXPECT_EQ(extents("2A", {{'A', 24}, {'B', 120}}), (Result{762, 1, 0}));
    EXPECT_EQ(extents("3", {{'O', 1}, {'A', 4}, {'G', 4}}), (Result{6, 2, 2}));  // 6.35
    EXPECT_EQ(extents("3", {{'O', 3}}), (Result{19, 0, 0}));                      // 19.05
    // A length below 1 is returned as it is, unconverted.
    EXPECT_EQ(extents("36A", {{'B', 100}, {'D', 50}, {'K', 400}}), (Result{-250, 0, 0}));
    EXPECT_EQ(extents("1", {{'A', 4}}), (Result{0, 0, 0}));
}

}  // namespace
