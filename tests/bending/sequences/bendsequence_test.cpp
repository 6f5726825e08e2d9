// The bending-sequence builder: records of 11 characters per leg, the end
// mark, the trimming of zero-length end legs, the all-blank and no-rule
// results, the fallback switch, the dimension marks, and the custom shapes
// of the shape master (formula joining, angles from radians, the length
// value from an expression or a bracketed length with a size limit).
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <span>
#include <sstream>
#include <string_view>
#include <vector>
#include <utility>

#include "app/language/numbers.h"
#include "app/units/printedlengths.h"
#include "app/state/state.h"
#include "bending/sequences/bendsequence.h"
#include "bending/dimensions/dimletters.h"
#include "bending/sequences/sequencerules.h"
#include "support/apptest.h"

namespace {

using geometry::Dimtextform;
using geometry::Shapefields;

// A bar as the cut length writes it: the type code, then each dimension in
// quarter inches as its seven-character feet-inch text.
Shapefields bar(const std::string& code, std::initializer_list<std::pair<char, int32_t>> dims) {
    Shapefields fields;
    fields.field(Shapefields::typefield) = code;
    for (const auto& [letter, quarters] : dims)
        fields.field(bending::dimletterfield(std::string(1, letter))) = app::lengthtoshapetext(quarters);
    return fields;
}

std::string build(Shapefields fields, double* lengthvalue = nullptr, int32_t size = 4, int16_t geometryflag = 0) {
    double value = -1;
    std::string sequence = bending::buildbendsequence(fields, value, size, geometryflag, Dimtextform::feetinches);
    if (lengthvalue) *lengthvalue = value;
    return sequence;
}

class BendSequence : public testsupport::AppTest {};

TEST_F(BendSequence, TwoBendTypeAndItsEndLegs) {
    double value = -1;
    EXPECT_EQ(build(bar("1", {{'A', 24}, {'B', 240}, {'G', 24}}), &value),
              "A000601801@B050001801@G000600000@<XXXX");
    EXPECT_EQ(value, 0);
    // A zero first leg goes; the bends after it stay.
    EXPECT_EQ(build(bar("1", {{'B', 240}, {'G', 24}})), "B050001801@G000600000@<XXXX");
    // A zero last leg goes, and the leg before it becomes the last.
    EXPECT_EQ(build(bar("1", {{'A', 24}, {'B', 240}})), "A000601801@B050000000@<XXXX");
    // Every leg of the template zero while another dimension is not.
    EXPECT_EQ(build(bar("1", {{'C', 24}})), "<XXXX");
}

TEST_F(BendSequence, AllBlankIsEmptyWhateverTheType) {
    for (const char* code : {"1", "T61", "ZZZ", ""}) {
        double value = -1;
        EXPECT_EQ(build(bar(code, {}), &value), "") << code;
        EXPECT_EQ(value, 0) << code;
    }
}

TEST_F(BendSequence, TypeCodeIsTrimmedButCaseSensitive) {
    const std::string expected = "A000601801@B050001801@G000600000@<XXXX";
    EXPECT_EQ(build(bar(std::string(" 1 \0", 4), {{'A', 24}, {'B', 240}, {'G', 24}})), expected);
    EXPECT_EQ(build(bar("t61", {{'C', 48}})), "");
}

TEST_F(BendSequence, NoRuleGivesEmptyWithOrWithoutFallback) {
    EXPECT_EQ(build(bar("ZZZ", {{'A', 48}}), nullptr, 4, 0), "");
    EXPECT_EQ(build(bar("ZZZ", {{'A', 48}}), nullptr, 4, 1), "");
}

TEST_F(BendSequence, MarksAreRemovedFromLengthDigits) {
    Shapefields fields = bar("1", {{'A', 24}, {'B', 240}, {'G', 24}});
    fields.field(16) = "FB" + fields.field(16);
    fields.field(15) += "CR";
    EXPECT_EQ(build(fields), "A000601801@B050001801@G000600000@<XXXX");
}

TEST_F(BendSequence, RecordsKeepElevenCharacters) {
    geometry::Shapefields fields = bar("", {{'A', 48}, {'B', 120}, {'C', 48}});
    bending::Sequencestate state("", fields, Dimtextform::feetinches);
    // A leg that is not a dimension letter, fewer bends than the template
    // and a negative angle: every record still has its 11 characters.
    state.legs = "AXBC";
    state.redim(1);
    state.angles[1] = "-10";
    state.flags[1] = "2";
    EXPECT_EQ(bending::assemblebendsequence(state), "A010000002@X000000000@B020600000@C010000000@<XXXX");
    state.angles[1] = "0-5";
    state.legs = "AB";
    EXPECT_EQ(bending::assemblebendsequence(state), "A010000002@B020600000@<XXXX");
}

TEST_F(BendSequence, TrimmingLeavesMisalignedSequencesAlone) {
    EXPECT_EQ(bending::trimzerolengthendlegs("A000000901@B010000901@C000000000@<XXXX"),
              "B010000000@<XXXX");
    const std::string misaligned = "A0100009@C000000000@<XXXX";
    EXPECT_EQ(bending::trimzerolengthendlegs(misaligned), misaligned);
    EXPECT_EQ(bending::trimzerolengthendlegs("0000@<XXXX"), "<XXXX");
}

// Length digits other than five plain digits are read as numbers: blanks,
// a point, a sign or a hexadecimal prefix decide whether the end leg goes.
TEST_F(BendSequence, TrimmingReadsLengthDigitsAsNumbers) {
    const std::pair<const char*, const char*> cases[] = {
        {"A 00000000@B010000000@<XXXX", "B010000000@<XXXX"},
        {"A00.400901@B010000000@<XXXX", "B010000000@<XXXX"},
        {"A00.600901@B010000000@<XXXX", "A00.600901@B010000000@<XXXX"},
        {"A&H1000901@B010000000@<XXXX", "A&H1000901@B010000000@<XXXX"},
        {"A-00010901@B010000000@<XXXX", "A-00010901@B010000000@<XXXX"},
        {"A010000901@B  0.40000@<XXXX", "A010000000@<XXXX"},
        {"A010000901@B0000x0000@<XXXX", "A010000000@<XXXX"},
        {"A010000901@B000100000@<XXXX", "A010000901@B000100000@<XXXX"},
        {"A000000901@B000000901@C000000000@<XXXX", "<XXXX"},
    };
    for (const auto& [sequence, trimmed] : cases)
        EXPECT_EQ(bending::trimzerolengthendlegs(sequence), trimmed) << sequence;
}

// An angle text reads as app::val reads it, plain digits or not.
TEST_F(BendSequence, AngleTextsReadAsNumbers) {
    for (const char* text : {"000", "090", "135", "999", " 90", "90 ", "-10", "+45", "9 0", "1E2", "&H1", "0.5", "",
                             "7", "45", "1234", "0900", "abc", "12a"})
        EXPECT_EQ(bending::angletextvalue(text), app::val(text)) << '"' << text << '"';
}

TEST_F(BendSequence, DropZeroAngleEntriesKeepsTheLast) {
    EXPECT_EQ(bending::dropzeroangleentries("A010000001@B010000901@C010000000@<XXXX"),
              "B010000901@C010000000@<XXXX");
    EXPECT_EQ(bending::dropzeroangleentries(""), "");
}

// Custom shapes: one shape-master record with the given formulas.
class CustomSequence : public BendSequence {
protected:
    void addshape(const std::string& code, std::initializer_list<std::pair<int, std::string>> formulas) {
        auto& table = app::state().datafiles.shapemaster;
        if (table.empty()) table.resize(1);
        datafiles::Shapemasterrecord record;
        record.bendcode = code;
        for (const auto& [k, text] : formulas) record.formulas[static_cast<std::size_t>(k)] = text;
        table.push_back(record);
    }
};

TEST_F(CustomSequence, AnglesFromRadiansAndLengthBySize) {
    addshape("X1", {{1, "AB 1.5708"}, {2, "BC 0.7854"}, {10, "[<5,2-06][3-00]"}});
    const Shapefields fields = bar("x1", {{'A', 48}, {'B', 48}, {'C', 48}});
    double value = 0;
    EXPECT_EQ(build(fields, &value, 4), "A010000901@B010000451@C010000000@<XXXX");
    EXPECT_DOUBLE_EQ(value, 30.0);
    build(fields, &value, 5);
    EXPECT_DOUBLE_EQ(value, 36.0);
}

TEST_F(CustomSequence, LengthFormulas) {
    struct Case {
        const char* formula;
        int32_t size;
        double inches;
    };
    const Case cases[] = {
        {"[<5,2-06][3-00]", 4, 30},  {"[ < 5 , 2-06 ] [ 3-00 ]", 5, 36}, {"[2-06]", 4, 30},
        {"[2-06]", 11, 30},          {"[2-06-]", 4, -30},                {"[760]", 4, 760 * 0.03937},
        {"A+B+C", 4, 36},            {"[2-06][3-00]", 4, 36},            {"[2-06][3-00]", 18, 36},
    };
    for (const Case& c : cases) {
        app::state().datafiles.shapemaster.clear();
        addshape("X2", {{1, "AB 1.5708"}, {10, c.formula}});
        double value = 0;
        build(bar("X2", {{'A', 48}, {'B', 48}, {'C', 48}}), &value, c.size);
        EXPECT_NEAR(value, c.inches, 1e-9) << c.formula << " size " << c.size;
    }
}

TEST_F(CustomSequence, AnglesRoundedDownAfterATenthAndBlankLegs) {
    addshape("X4", {{1, "AB 0.5"}, {2, "BC 1.5708"}, {3, "CD 1.5708"}});
    double value = -1;
    EXPECT_EQ(build(bar("X4", {{'A', 48}, {'B', 48}, {'C', 48}, {'D', 48}}), &value),
              "A010000281@B010000901@C010000901@D010000000@<XXXX");
    EXPECT_EQ(value, 0);
    // D blank: its bend angle stays 000 and the trimming drops the leg.
    EXPECT_EQ(build(bar("X4", {{'A', 48}, {'B', 48}, {'C', 48}})), "A010000281@B010000901@C010000000@<XXXX");
}

TEST_F(CustomSequence, JoinedFormulaTakesTheNextBendPosition) {
    addshape("X5", {{1, "AB ++"}, {2, "1.5708"}, {3, "BC 0.7854"}});
    EXPECT_EQ(build(bar("X5", {{'A', 48}, {'B', 48}, {'C', 48}})), "A010000901@B010000451@C010000000@<XXXX");
}

TEST_F(CustomSequence, OnlyALengthOrNothing) {
    addshape("X6", {{10, "A+B"}});
    addshape("X7", {});
    double value = 0;
    EXPECT_EQ(build(bar("X6", {{'A', 48}, {'B', 48}}), &value), "<XXXX");
    EXPECT_DOUBLE_EQ(value, 24.0);
    value = -1;
    EXPECT_EQ(build(bar("X7", {{'A', 48}}), &value), "");
    EXPECT_EQ(value, 0);
}

}  // namespace

// The bend angles without the text: for every rule's code, custom shapes
// and odd field texts, the same bends and angles as read back from the
// sequence the builder writes (bend k's angle at characters 7 to 9 of the
// k-th record, read as a number and rounded).
class BendAnglesWithoutText : public CustomSequence {
protected:
    static std::vector<int32_t> readback(const std::string& sequence) {
        std::vector<int32_t> angles;
        const int64_t bends = static_cast<int64_t>(sequence.size() / 11) - 1;
        for (int64_t k = 1; k <= bends; ++k) {
            const double value =
                bending::angletextvalue(std::string_view(sequence).substr(static_cast<std::size_t>(k - 1) * 11 + 6, 3));
            angles.push_back(std::isfinite(value) ? static_cast<int32_t>(app::roundhalfeven(value)) : 0);
        }
        return angles;
    }
    static void expectsame(const Shapefields& fields, int32_t size = 4) {
        Shapefields forsequence = fields, forangles = fields;
        double sequencevalue = -1, anglesvalue = -2;
        const std::string sequence =
            bending::buildbendsequence(forsequence, sequencevalue, size, 0, Dimtextform::feetinches);
        const std::vector<int32_t> angles =
            bending::buildbendangles(forangles, anglesvalue, size, Dimtextform::feetinches);
        EXPECT_EQ(angles, readback(sequence)) << '"' << fields.field(Shapefields::typefield) << "\" " << sequence;
        EXPECT_EQ(anglesvalue, sequencevalue);
        for (int f = 1; f <= Shapefields::lastfield; ++f) EXPECT_EQ(forangles.field(f), forsequence.field(f));
    }
};

TEST_F(BendAnglesWithoutText, SameAsTheSequenceForEveryRule) {
    using Dims = std::initializer_list<std::pair<char, int32_t>>;
    const Dims sets[] = {
        {{'A', 40}, {'B', 96}, {'C', 72}, {'D', 120}, {'E', 56}, {'F', 88}, {'G', 36}, {'J', 24}, {'O', 480},
         {'H', 30}, {'K', 42}, {'R', 60}},
        {{'B', 96}, {'C', 72}, {'D', 120}, {'E', 56}, {'F', 88}, {'H', 30}, {'K', 42}, {'R', 60}},
        {{'A', 40}, {'B', 96}, {'C', 72}, {'J', 24}, {'H', 200}, {'K', 10}, {'R', 2}},
        {{'C', 72}, {'H', 72}, {'K', 72}, {'O', 72}},
        {{'A', 1}, {'G', 1}, {'D', 300000}, {'H', 5}, {'R', 500}},
    };
    for (std::span<const bending::SequenceRule> group : bending::sequencerulegroups())
        for (const bending::SequenceRule& rule : group) {
            std::istringstream codes{std::string(rule.codes)};
            for (std::string code; codes >> code;)
                for (const Dims& dims : sets) expectsame(bar(code, dims));
        }
}

TEST_F(BendAnglesWithoutText, SameAsTheSequenceForCustomShapesAndOddTexts) {
    addshape("X1", {{1, "AB 1.5708"}, {2, "BC 0.7854"}, {10, "[<5,2-06][3-00]"}});
    addshape("X4", {{1, "AB 0.5"}, {2, "BC 1.5708"}, {3, "CD 1.5708"}});
    addshape("X6", {{10, "A+B"}});
    expectsame(bar("X1", {{'A', 48}, {'B', 48}, {'C', 48}}));
    expectsame(bar("X4", {{'A', 48}, {'B', 48}, {'C', 48}}), 6);
    expectsame(bar("X4", {{'B', 48}, {'C', 48}}));
    expectsame(bar("X6", {{'A', 48}, {'B', 48}}));
    expectsame(bar("1", {}));
    expectsame(bar("ZZZ", {{'A', 48}}));

    // Marks, points, signs and an "@" in the length texts.
    for (const char* odd : {"FB  1-00", " 0-00CR", "  0.4  ", "  0.6  ", "-0001  ", "  1@00 ", "  0@00 ", "xx"})
        for (char letter : {'A', 'B', 'G'}) {
            Shapefields fields = bar("1", {{'A', 24}, {'B', 240}, {'G', 24}});
            fields.field(bending::dimletterfield(std::string(1, letter))) = odd;
            expectsame(fields);
        }
}
