// The missing bend dimension check: the test list chosen for each bend type
// (custom letters without hooks, the first matching built-in row, number
// tests taking types a later row names), the gap test over that list (one
// run of given dimensions, the last one alone counting as missing), the
// settings switch, and that the line checked is never changed.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "app/state/state.h"
#include "bending/dimensions/missingdims.h"
#include "support/apptest.h"

namespace {

class MissingDims : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& s = app::state();
        s.core.lengthimperial = true;
        s.core.sizeimperial = true;
        s.settings.opt079 = true;  // settings line 79 not "N"
        s.datafiles.shapemaster.resize(2);  // one blank record
    }
    void addcustom(const std::string& code, const std::string& letters) {
        datafiles::Shapemasterrecord record;
        record.bendcode = code;
        record.dimletters = letters;
        app::state().datafiles.shapemaster.push_back(record);
    }
};

datafiles::Barline barline(const std::string& type, std::initializer_list<std::pair<char, int32_t>> dims) {
    datafiles::Barline line;
    line.typ = type;
    line.szgr = "#5";
    const std::string letters = "ABCDEFGJOHKR";
    for (const auto& [letter, value] : dims) line.dim[letters.find(letter) + 1] = value;
    return line;
}

struct Case {
    const char* type;
    std::initializer_list<std::pair<char, int32_t>> dims;
    bool missing;
};

TEST_F(MissingDims, GapsOfTheBuiltInLists) {
    const Case cases[] = {
        {"T29", {{'D', 48}}, true},                 // the last listed one alone
        {"T29", {{'A', 48}}, false},                // a run, nothing after it
        {"T29", {{'A', 48}, {'D', 48}}, true},      // C empty between A and D
        {"T29", {{'A', 48}, {'C', 48}}, false},     // D empty after the run
        {"T29", {{'A', 48}, {'C', -4}, {'D', 48}}, false},  // negative is not missing
        {"T29", {}, false},                         // nothing given at all
        {"3E", {{'A', 9}, {'G', 9}}, true},         // leading number 3: A to G
        {"3E", {{'A', 9}, {'B', 9}, {'C', 9}, {'D', 9}, {'E', 9}, {'F', 9}, {'G', 9}}, false},
        {"2D", {{'A', 9}, {'G', 9}}, true},         // leading number 2: A B G
        {"2D", {{'A', 9}, {'B', 9}, {'C', 0}, {'G', 9}}, false},
        {"S9H", {{'A', 9}, {'B', 9}, {'G', 9}}, true},    // S and 9: A B C D G
        {"S9H", {{'A', 9}, {'B', 9}, {'C', 9}, {'D', 9}, {'E', 0}, {'G', 9}}, false},
        {"T10", {{'A', 9}, {'B', 9}, {'C', 9}, {'D', 9}, {'G', 9}}, true},  // T and 10: E too
        {"20A", {{'A', 9}, {'B', 9}, {'C', 9}, {'D', 9}, {'G', 9}}, false},  // no E in its list
        {"B17", {{'A', 9}, {'B', 9}, {'C', 9}, {'D', 9}, {'E', 9}, {'J', 9}}, true},  // F empty
        {"B5A", {{'A', 9}, {'B', 9}}, true},        // K comes between A and B
        {"T3K", {{'A', 9}, {'G', 9}}, true},
        {"T3", {{'A', 9}, {'G', 9}}, false},        // never tested
        {"T3J", {{'A', 9}, {'G', 9}}, false},
        {"15", {{'A', 9}, {'G', 9}}, false},        // no row
        {"37", {{'A', 9}, {'G', 9}}, false},
        {"t29", {{'D', 48}}, false},                // codes compare exactly
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bending::bendshapedims(barline(c.type, c.dims)), c.missing ? -1 : 0) << c.type;
    }
}

TEST_F(MissingDims, CustomTypesTestTheirOwnLettersWithoutHooks) {
    addcustom("ZZ1", "ABJ");
    addcustom("ZZ2", " JOHKR");
    addcustom("ZZ3", "A");
    addcustom("ZZ4", "abc");
    EXPECT_EQ(bending::bendshapedims(barline("ZZ1", {{'B', 9}})), -1);            // B is last once J goes
    EXPECT_EQ(bending::bendshapedims(barline("ZZ1", {{'A', 9}, {'B', 9}})), 0);
    EXPECT_EQ(bending::bendshapedims(barline("ZZ2", {{'J', 9}})), 0);             // nothing left to test
    EXPECT_EQ(bending::bendshapedims(barline("ZZ3", {{'A', 9}})), 0);             // a single letter
    EXPECT_EQ(bending::bendshapedims(barline("ZZ4", {{'A', 9}, {'C', 9}})), -1);  // letters upper-cased
    // A custom code shadows the built-in row of the same code.
    addcustom("T29", "AD");
    EXPECT_EQ(bending::bendshapedims(barline("T29", {{'A', 9}, {'D', 9}})), 0);
}

TEST_F(MissingDims, OffBySettingAndForStraightLines) {
    EXPECT_EQ(bending::bendshapedims(barline("   ", {{'D', 48}})), 0);
    app::state().settings.opt079 = false;
    EXPECT_EQ(bending::bendshapedims(barline("T29", {{'D', 48}})), 0);
}

TEST_F(MissingDims, TheLineCheckedIsUnchanged) {
    auto line = barline("9", {{'B', 400}, {'R', 300}, {'D', 4}});  // derivation fills O and H
    line.taglen = 77;
    line.cutlen = 66;
    const auto before = line;
    bending::bendshapedims(line);
    EXPECT_EQ(line, before);
}

}  // namespace
