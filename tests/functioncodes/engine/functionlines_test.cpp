// The function-code list and its lookups: exact codes of three or more
// characters first, then any prefix of an entry's whole text, with the
// fixed abbreviations (C comment, CO column, GR grix, B beam, R rang in the
// CAD edition only, E ellipse, FC) overriding the first match; the code is
// written back in its four-character form. A code naming no entry is no
// function line. The predicates tell the structure families apart by index,
// and clearing a line's links detaches it from the drawing and its group.
#include <gtest/gtest.h>

#include <string>

#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/engine/functionlines.h"
#include "support/apptest.h"
#include "support/barlinebuilder.h"

namespace {

using testsupport::BarlineBuilder;

class FunctionLines : public testsupport::AppTest {
protected:
    int16_t lookup(std::string& code) {
        int16_t index = -1;
        functioncodes::findfunctioncode(code, index);
        return index;
    }
};

TEST_F(FunctionLines, LookupsAndAbbreviations) {
    struct Case {
        const char* typed;
        int16_t index;
        const char* code;
    } cases[] = {
        {"rti", 10, "RTI "}, {"Rt", 10, "RTI "},  {"3", 14, "3RT "},  {"C", 26, "C   "},   {"CI", 6, "CIRC"},
        {"COL", 18, "COLV"}, {"COLM", 31, "COLM"}, {"CO", 31, "COLM"}, {"R", 7, "RADI"},   {"RANG", 28, "RANG"},
        {"G", 3, "GRID"},    {"GR", 21, "GRIX"},  {"GRI", 3, "GRID"},  {"GRIX", 21, "GRIX"}, {"", 1, ""},
        {"XYZ", 0, "XYZ"},   {" fpad ", 34, "FPAD"}, {"FC", 32, "FCON"}, {"B", 19, "BEAM"}, {"E", 29, "ELLI"},
        {"none", 1, "NONE"}, {"LINE: BARS", 2, "LINE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string code = c.typed;
        EXPECT_EQ(lookup(code), c.index);
        EXPECT_EQ(code, c.code);
    }
}

// Every entry of the list is found by its four-character code and by its
// whole text, in either case; RANG only in the CAD edition, where it is
// listed, though its own code always names it.
TEST_F(FunctionLines, EveryEntryByItsCodeAndText) {
    for (const bool cad : {false, true}) {
        app::state().core.cadedition = cad;
        for (int16_t i = 1; i <= functioncodes::functioncodecount; ++i) {
            const std::string text = functioncodes::functioncodetext(i);
            SCOPED_TRACE(testing::Message() << "entry " << i << " cad " << cad);
            if (i == functioncodes::fcnrang && !cad) {
                ASSERT_EQ(text, "");
                std::string code = "rang";
                EXPECT_EQ(lookup(code), i);
                code = "Rang: RECTANGULAR";
                EXPECT_EQ(lookup(code), 0);
                continue;
            }
            const std::string upper4 = app::uppercase(text.substr(0, 4));
            for (const std::string& typed : {text.substr(0, 4), app::lowercase(text.substr(0, 4)), text,
                                             app::lowercase(text)}) {
                std::string code = typed;
                EXPECT_EQ(lookup(code), i) << typed;
                EXPECT_EQ(code, upper4) << typed;
            }
            datafiles::Barline line;
            line.code = text.substr(0, 4);
            EXPECT_EQ(functioncodes::isfunctionline(line), i >= 2);
        }
        for (const char* typed : {"XYZ", "ZZZZ", "LINX", "NONE:X"}) {
            std::string code = typed;
            EXPECT_EQ(lookup(code), 0) << typed;
        }
    }
}

TEST_F(FunctionLines, SettingsAndCadEditionChangeTheAbbreviations) {
    std::string code = "3";
    app::state().settings.opt130 = true;
    EXPECT_EQ(lookup(code), 0);
    code = "3RT";
    EXPECT_EQ(lookup(code), 14);

    app::state().core.cadedition = true;
    code = "r";
    EXPECT_EQ(lookup(code), 28);
    EXPECT_EQ(code, "RANG");
    functioncodes::fcncodelist();
    const auto& list = app::state().functioncodes.functioncodes;
    ASSERT_EQ(list.size(), 35u);
    EXPECT_EQ(list[10], "RTi : RECTANGULAR TIE (NOT SEISMIC)");
    EXPECT_EQ(list[28], "Rang: RECTANGULAR GRID OVER ANY SHAPE (LWPLINE)");
    app::state().core.cadedition = false;
    functioncodes::fcncodelist();
    EXPECT_EQ(app::state().functioncodes.functioncodes[28], "");
}

TEST_F(FunctionLines, FunctionAndCommentLines) {
    EXPECT_TRUE(functioncodes::isfunctionline(BarlineBuilder().code("C")));
    EXPECT_TRUE(functioncodes::isfunctionline(BarlineBuilder().code("line")));
    EXPECT_FALSE(functioncodes::isfunctionline(BarlineBuilder().code("NONE")));
    EXPECT_FALSE(functioncodes::isfunctionline(BarlineBuilder()));
    EXPECT_FALSE(functioncodes::isfunctionline(BarlineBuilder().code("XYZ")));

    EXPECT_FALSE(functioncodes::iscommentline(BarlineBuilder().code("PANL").commentexpanded("TEXT")));
    EXPECT_TRUE(functioncodes::iscommentline(BarlineBuilder().code("NONE").commentexpanded("TEXT")));
    EXPECT_TRUE(functioncodes::iscommentline(BarlineBuilder().code("c")));
    EXPECT_FALSE(functioncodes::iscommentline(BarlineBuilder().code("LINE")));
}

}  // namespace

namespace {

using testsupport::BarlineBuilder;

class FunctionLinePredicates : public testsupport::AppTest {};

TEST_F(FunctionLinePredicates, InputsEmptyLooksAtInputsOneTo49) {
    EXPECT_TRUE(functioncodes::functioninputsempty(BarlineBuilder().dfinput(0, 7)));
    EXPECT_TRUE(functioncodes::functioninputsempty(BarlineBuilder()));
    for (int slot : {1, 25, 49}) EXPECT_FALSE(functioncodes::functioninputsempty(BarlineBuilder().dfinput(slot, -1))) << slot;
}

TEST_F(FunctionLinePredicates, StructureFamiliesByIndex) {
    using namespace functioncodes;
    for (int16_t i = -1; i <= 36; ++i) {
        SCOPED_TRACE(i);
        const bool structure = i == 19 || i == 20 || (i >= 30 && i <= 34);
        EXPECT_EQ(isstructurefunction(i), structure);
        EXPECT_EQ(isstructureorrang(i), structure || i == 28);
        EXPECT_EQ(isbeamorpanlfunction(i), i == 19 || i == 20);
        EXPECT_EQ(isbeamfunction(i), i == 19);
        EXPECT_EQ(ispanlfunction(i), i == 20);
        EXPECT_EQ(isdrprfunction(i), i == 30);
        EXPECT_EQ(iscolmfunction(i), i == 31);
        EXPECT_EQ(isfconfunction(i), i == 32);
        EXPECT_EQ(isstiffunction(i), i == 33);
        EXPECT_EQ(isfpadfunction(i), i == 34);
    }
    EXPECT_TRUE(iscolmline(" colm "));
    EXPECT_FALSE(iscolmline("COLV"));
    EXPECT_TRUE(isdrprline("DRPR"));
    EXPECT_FALSE(isdrprline("DRP"));
}

// A copied or detached line loses its call number, group, callout flag and
// drawing handle; a structure line also its draw option (input 49, PANL's
// input 47), and with the flag its F field and REL value.
TEST_F(FunctionLinePredicates, ClearLineLinks) {
    struct Case {
        const char* code;
        bool withfab;
        int32_t input47, input49;
        const char* fab;
        int32_t relcode;
    } cases[] = {
        {"BEAM", false, 2, 0, "T", 4142}, {"stif", false, 2, 0, "T", 4142}, {"FCON", true, 2, 0, "", 0},
        {"FPAD", false, 2, 0, "T", 4142}, {"DRPR", false, 2, 0, "T", 4142}, {"COLM", false, 2, 0, "T", 4142},
        {"PANL", false, 0, 2, "T", 4142}, {"PANL", true, 0, 2, "", 0},      {"LINE", false, 2, 2, "T", 4142},
        {"", true, 2, 2, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.withfab);
        datafiles::Barline line = BarlineBuilder()
                                      .code(c.code)
                                      .callno(12)
                                      .functiongroup(3)
                                      .calloutondrawing()
                                      .cadentityhandle("1A2B")
                                      .fab("T")
                                      .relcode(4142)
                                      .dfinput(47, 2)
                                      .dfinput(49, 2)
                                      .dfinput(48, 5);
        functioncodes::clearlinelinks(line, c.withfab);
        EXPECT_EQ(line.callno, 0);
        EXPECT_EQ(line.functiongroup, 0);
        EXPECT_EQ(line.calloutondrawing, 0);
        EXPECT_EQ(line.cadentityhandle.raw(), "        ");
        EXPECT_EQ(line.dfinputs[47], c.input47);
        EXPECT_EQ(line.dfinputs[49], c.input49);
        EXPECT_EQ(line.dfinputs[48], 5);
        EXPECT_EQ(line.fab.text(), c.fab);
        EXPECT_EQ(line.relcode, c.relcode);
    }
}

}  // namespace
