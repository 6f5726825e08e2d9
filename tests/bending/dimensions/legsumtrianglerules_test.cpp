// The first stretch of triangle rules: K from O for the exact types "3"
// and "4" (half of what B, D and F leave, halves to even, only when C, D,
// E and O are given and H and K missing); K from O of types 5 and 6 only
// when one dimension is recomputed (F taken off only for 6D and 6E); and
// the inclined-leg triangles, every matching row in order, so a dimension
// filled by a row's first triangle completes its second and a type number
// 34 type gets both of its rows. Slots a case does not name stay as given.
#include <gtest/gtest.h>

#include "app/state/state.h"
#include "bending/dimensions/dimrulecases.h"
#include "support/apptest.h"

namespace {

using dimrulecases::Casework;
using dimrulecases::Dimcase;

class LegsumTriangleRules : public testsupport::AppTest {
protected:
    void check(std::span<const Dimcase> cases) {
        for (const Dimcase& c : cases) {
            SCOPED_TRACE(dimrulecases::describe(c));
            Casework cw(c);
            EXPECT_EQ(dimrulecases::rungroups(cw.w, {bending::legsumtrianglerules()}), bending::Ruleend::next);
            dimrulecases::expectdims(cw.d, c);
            EXPECT_EQ(cw.failflag, 0);
        }
    }
};

TEST_F(LegsumTriangleRules, KFromOverallOfTypes3And4) {
    const Dimcase cases[] = {
        {"3", {{'O', 1000}, {'B', 200}, {'C', 50}, {'D', 300}, {'E', 50}, {'F', 100}}, {{'K', 200}}},
        {"4", {{'O', 1000}, {'B', 200}, {'C', 50}, {'D', 300}, {'E', 50}, {'F', 100}}, {{'K', 200}}},
        {"3", {{'O', 605}, {'B', 200}, {'C', 50}, {'D', 300}, {'E', 50}, {'F', 100}}, {{'K', 2}}},  // 2.5
        {"3", {{'O', 607}, {'B', 200}, {'C', 50}, {'D', 300}, {'E', 50}, {'F', 100}}, {{'K', 4}}},  // 3.5
        {"3", {{'O', 600}, {'B', 200}, {'C', 50}, {'D', 300}, {'E', 50}, {'F', 100}}, {}},
        {"3", {{'O', 500}, {'B', 200}, {'C', 50}, {'D', 300}, {'E', 50}, {'F', 100}}, {}},
        // B and F need not be given.
        {"3", {{'O', 700}, {'C', 50}, {'D', 300}, {'E', 50}}, {{'K', 200}}},
        // Not when H is given, nor without E, nor for another type of the number.
        {"3", {{'O', 1000}, {'B', 200}, {'C', 50}, {'D', 300}, {'E', 50}, {'H', 10}}, {}},
        {"3", {{'O', 1000}, {'B', 200}, {'C', 50}, {'D', 300}}, {}},
        {"3A", {{'O', 1000}, {'B', 200}, {'C', 50}, {'D', 300}, {'E', 50}}, {}},
    };
    check(cases);
}

TEST_F(LegsumTriangleRules, KFromOverallOfTypes5And6OnlyWhenRecomputing) {
    const Dimcase cases[] = {
        {"6D", {{'O', 1000}, {'B', 200}, {'C', 50}, {'D', 300}, {'F', 100}}, {{'K', 400}}, -1, 11},
        {"6E", {{'O', 1000}, {'B', 200}, {'C', 50}, {'D', 300}, {'F', 100}}, {{'K', 400}}, -1, 11},
        {"6", {{'O', 1000}, {'B', 200}, {'C', 50}, {'D', 300}, {'F', 100}}, {{'K', 500}}, -1, 11},
        // Any recomputed slot will do.
        {"5A", {{'O', 1000}, {'B', 200}, {'C', 50}, {'D', 300}}, {{'K', 500}}, -1, 3},
        {"6", {{'O', 1000}, {'B', 200}, {'C', 50}, {'D', 300}}, {}},  // not recomputing
        {"6", {{'O', 500}, {'B', 200}, {'C', 50}, {'D', 300}}, {}, -1, 11},
        {"6G", {{'O', 1000}, {'B', 200}, {'C', 50}, {'D', 300}}, {}, -1, 11},  // not a listed text
        {"6", {{'O', 1000}, {'B', 200}, {'D', 300}}, {}, -1, 11},              // C missing
    };
    check(cases);
}

TEST_F(LegsumTriangleRules, InclinedLegTrianglesInRowOrder) {
    const Dimcase cases[] = {
        {"T48", {{'E', 50}, {'H', 30}}, {{'K', 40}}},
        {"S2D", {{'H', 30}, {'K', 40}}, {{'E', 50}}},
        {"33A", {{'H', 30}, {'K', 40}, {'E', 50}, {'R', 30}}, {{'C', 50}, {'J', 40}}},
        {"33B", {{'C', 50}, {'K', 40}, {'J', 40}, {'R', 30}}, {{'H', 30}, {'E', 50}}},
        {"S2B", {{'A', 50}, {'K', 40}}, {{'H', 30}}},
        {"S31", {{'H', 30}, {'K', 40}}, {{'A', 50}}},
        {"10C", {{'A', 50}, {'H', 30}}, {{'K', 40}}},
        {"S2C", {{'A', 50}, {'H', 30}, {'J', 30}, {'R', 40}}, {{'K', 40}, {'G', 50}}},
        // The first triangle's K completes the second.
        {"S3B", {{'A', 50}, {'H', 30}}, {{'K', 40}, {'G', 50}}},
        {"46B", {{'A', 50}, {'H', 30}, {'E', 50}, {'J', 40}}, {{'K', 40}, {'R', 30}}},
        {"46C", {{'H', 30}, {'K', 40}, {'J', 30}, {'R', 40}}, {{'A', 50}, {'E', 50}}},
        {"48A", {{'H', 30}, {'K', 40}, {'J', 30}, {'R', 40}}, {{'B', 50}, {'C', 50}}},
        {"74E", {{'B', 50}, {'K', 40}, {'C', 50}, {'J', 30}}, {{'H', 30}, {'R', 40}}},
        {"48C", {{'H', 30}, {'K', 40}, {'J', 30}, {'R', 40}}, {{'B', 50}, {'E', 50}}},
        {"T12", {{'H', 30}, {'K', 40}}, {{'B', 50}}},
        {"T13", {{'B', 50}, {'K', 40}}, {{'H', 30}}},
        // 5B has type number 0 but its own row.
        {"5B", {{'H', 30}, {'K', 40}}, {{'B', 50}}},
        // Type number 34: both rows.
        {"34", {{'H', 30}, {'K', 40}, {'D', 50}, {'F', 30}}, {{'B', 50}, {'J', 40}}},
        {"34A", {{'B', 50}, {'H', 30}, {'F', 30}, {'J', 40}}, {{'K', 40}, {'D', 50}}},
        // Exact type texts only.
        {"s3b", {{'A', 50}, {'H', 30}}, {}},
        {"T48A", {{'E', 50}, {'H', 30}}, {}},
        {"3", {{'H', 30}, {'K', 40}}, {}},
    };
    check(cases);
}

// Through the whole chain the type 3 offset K comes out of O.
TEST_F(LegsumTriangleRules, ThroughTheChain) {
    bending::Dimvalues d = dimrulecases::dimsof({{'O', 1000}, {'B', 200}, {'C', 50}, {'D', 300}, {'E', 50}, {'F', 100}});
    std::string type = "3";
    int16_t fail = 0;
    bending::derivemissingdims(5, type, d, fail, 0, 0, -1);
    EXPECT_EQ(d[11], 200);
}

}  // namespace
