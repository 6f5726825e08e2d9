// The wide-flange shape table: look-ups by designation in any case and
// with blanks around it, millimetres for metric jobs, zeros for what the
// table lacks, and the table's own order and coverage.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "cad/takeoff/wideflangetable.h"

namespace {

std::vector<double> lookup(const std::string& designation, bool inches = true) {
    std::vector<double> v(4, -1);
    cad::wideflangetable(designation, inches, v[0], v[1], v[2], v[3]);
    return v;
}

TEST(WideFlangeTable, LooksUpDesignations) {
    EXPECT_EQ(lookup(" w44x285"), (std::vector<double>{44.02, 11.811, 1.772, 1.024}));
    EXPECT_EQ(lookup(std::string("W36X300\0\0", 9)), (std::vector<double>{36.74, 16.655, 1.68, 0.945}));
    EXPECT_EQ(lookup("W14X730")[0], 22.42);
    EXPECT_EQ(lookup("W14X90"), (std::vector<double>{14.02, 14.52, 0.71, 0.44}));
    EXPECT_EQ(lookup("W10X49"), (std::vector<double>{9.98, 10, 0.56, 0.34}));
    const auto w6x15 = lookup("W6X15");
    EXPECT_EQ(w6x15[0], w6x15[1]);
    EXPECT_EQ(lookup("W6X16"), (std::vector<double>{6.28, 4.03, 0.405, 0.26}));
    const auto metric = lookup("W4X13", false);
    const std::vector<double> mm{105.664, 103.124, 8.763, 7.112};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(metric[i], mm[i], 1e-9);
    for (const char* missing : {"W44X286", "W44 X285", "", "W4X13X", "44X285"}) {
        EXPECT_EQ(lookup(missing), std::vector<double>(4, 0)) << missing;
        EXPECT_EQ(lookup(missing, false), std::vector<double>(4, 0)) << missing;
    }
}

TEST(WideFlangeTable, HoldsEveryShapeOnceInOrder) {
    const auto& shapes = cad::wideflangeshapes();
    ASSERT_EQ(shapes.size(), 194u);
    EXPECT_STREQ(shapes.front().designation, "W44X285");
    EXPECT_STREQ(shapes.back().designation, "W4X13");
    std::set<std::string> seen;
    std::map<int, int> perdepth;
    std::set<std::string> wideflange;
    int lastdepth = 99, lastweight = 9999;
    for (const auto& s : shapes) {
        const std::string d = s.designation;
        EXPECT_TRUE(seen.insert(d).second) << d;
        const int depth = std::stoi(d.substr(1)), weight = std::stoi(d.substr(d.find('X') + 1));
        ++perdepth[depth];
        // Deepest first, heaviest first within a depth; W6X15 stands
        // before W6X16.
        EXPECT_LE(depth, lastdepth) << d;
        if (depth == lastdepth && d != "W6X16") {
            EXPECT_LT(weight, lastweight) << d;
        }
        lastdepth = depth, lastweight = weight;
        // Published sections: the flanges thinner than the depth, the web
        // thinner than the flange is wide.
        EXPECT_GT(s.depth, 2 * s.flangethickness) << d;
        EXPECT_LT(s.webthickness, s.flangewidth) << d;
        if (s.flangewidth > s.depth) wideflange.insert(d);
    }
    EXPECT_EQ(perdepth, (std::map<int, int>{{44, 4},  {40, 3},  {36, 12}, {33, 7},  {30, 8},  {27, 7},
                                           {24, 11}, {21, 13}, {18, 13}, {16, 11}, {14, 36}, {12, 29},
                                           {10, 18}, {8, 13},  {6, 6},   {5, 2},   {4, 1}}));
    EXPECT_EQ(wideflange, (std::set<std::string>{"W14X211", "W14X193", "W14X176", "W14X159", "W14X145", "W14X132",
                                                 "W14X120", "W14X109", "W14X99", "W14X90", "W10X49"}));
}

}  // namespace
