// The settings-line table and what the interpretation makes of it: rows in
// increasing line order within 1 to 618, every row's variable of its kind's
// type, each variable set by one row only, the interpretation's own lines
// marked Special; then representative lines of each kind read through the
// interpretation, and every fix-up rule (ranges, defaults written back into
// the line, choices that outlast a later reading in the same run).
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/state/settingsstate.h"
#include "app/state/state.h"
#include "datafiles/settings/settings.h"
#include "datafiles/settings/settingslines.h"
#include "support/apptest.h"
#include "support/temproot.h"

namespace {

using datafiles::SettingsLine;
using datafiles::settingslinetable;
using datafiles::ValueKind;
using S = app::SettingsState;

// The index of the variant alternative a kind stores into.
std::size_t expectedtarget(ValueKind kind) {
    // There is no default label, so a compiler can warn when a new kind is not handled here.
    switch (kind) {
    case ValueKind::SwitchY:
    case ValueKind::SwitchNotN:
    case ValueKind::SwitchNotY:
    case ValueKind::SwitchEquals:
    case ValueKind::SwitchFirst10:
        // All switch kinds store a bool, whatever text they compare with.
        return 1;
    case ValueKind::Number:
        return 2;
    case ValueKind::Single:
        return 3;
    case ValueKind::Whole16:
        return 4;
    case ValueKind::Whole32:
    case ValueKind::StrictWhole32:
        // The two 32-bit kinds differ in how they read the value, not in what they store.
        return 5;
    case ValueKind::Character:
    case ValueKind::Text:
    case ValueKind::TextUpper:
        // A character is stored as a text of length one, so it shares the alternative of the
        // texts.
        return 6;
    case ValueKind::Special:
        // The first alternative means no variable: a Special row has nothing for the table to
        // store into.
        return 0;
    }
    // Larger than the indexes above, so a kind without a case fails the comparison with its row.
    return 99;
}

TEST(SettingsLineTable, RowsAscendWithinTheSettingsFile) {
    const auto& table = settingslinetable();
    // With an empty table the loop would check nothing and the test would pass.
    ASSERT_FALSE(table.empty());
    int previous = 0;
    for (const SettingsLine& row : table) {
        // Equal numbers are allowed, because a line may set several variables through rows of its
        // own.
        EXPECT_GE(row.line, previous) << "line " << row.line << " out of order";
        EXPECT_GE(row.line, 1);
        EXPECT_LE(row.line, 618);
        previous = row.line;
    }
}

TEST(SettingsLineTable, EveryTargetHasItsKindsType) {
    for (const SettingsLine& row : settingslinetable()) {
        EXPECT_EQ(row.target.index(), expectedtarget(row.kind)) << "line " << row.line;
        const bool compares =
            row.kind == ValueKind::SwitchEquals || row.kind == ValueKind::SwitchFirst10;
        // Checked in both directions: a comparing kind needs its text, and another kind must not
        // have one, since it would be ignored.
        EXPECT_EQ(row.equals != nullptr, compares) << "line " << row.line;
        if (row.equals) {
            // Values are compared upper-cased, so a lower-case text could never match.
            for (const char* c = row.equals; *c; ++c) {
                EXPECT_FALSE(*c >= 'a' && *c <= 'z') << "line " << row.line;
            }
        }
    }
}

TEST(SettingsLineTable, EachVariableIsSetByOneRow) {
    const auto& table = settingslinetable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Special rows have an empty target and would all compare equal to one another.
        if (table[i].kind == ValueKind::Special) continue;
        // Starting after i looks at each pair once and never compares a row with itself.
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            // Two targets are equal when they point to the same member of the settings state.
            EXPECT_FALSE(table[i].target == table[j].target)
                << "lines " << table[i].line << " and " << table[j].line;
        }
    }
}

TEST(SettingsLineTable, DrivesKeywordsAndDataDriveOfferAreTheInterpretationsOwn) {
    std::set<int> special;
    for (const SettingsLine& row : settingslinetable()) {
        if (row.kind == ValueKind::Special) special.insert(row.line);
        // The kind in the table and the function must agree on every row; otherwise a line could
        // be handled twice or not at all.
        EXPECT_EQ(row.kind == ValueKind::Special, datafiles::interpretedapart(row.line))
            << "line " << row.line;
    }
    // The whole set is compared, so an extra Special row fails as well as a lost one.
    EXPECT_EQ(special, (std::set<int>{1, 2, 3, 518, 519}));
}

TEST(SettingsLineTable, SeveralVariablesOfOneLineAreSeparateRows) {
    // A multiset keeps repeats, so the count for a line is the number of its rows.
    std::multiset<int> lines;
    for (const SettingsLine& row : settingslinetable()) lines.insert(row.line);
    EXPECT_EQ(lines.count(32), 4u);   // landscape, cut sheet, 11x17, 8.5x14
    EXPECT_EQ(lines.count(597), 2u);  // white grid, grid colour choice
    EXPECT_EQ(lines.count(17), 0u);   // read by nothing: carried along unread
    EXPECT_EQ(lines.count(481), 0u);  // read with line 480, only while it is on
}

// Settings lines read through the interpretation, on a root with drives C
// and E (E for the zip-mode drive check).
class SettingsLinesRead : public testsupport::AppTest {
protected:
    // The loops over cases call this again after a reset, so it has to set up everything that the
    // reset discards.
    void SetUp() override {
        AppTest::SetUp();
        app::state().settings.parmslines.assign(801, std::string(100, ' '));
        setline(1, "C:");
        setline(2, "C:");
    }
    void setline(int line, const std::string& value) {
        std::string& text = app::state().settings.parmslines[line];
        // The prompt is kept and the old value dropped before the new one is added; the resize
        // then fills the line to 100 characters.
        text = text.substr(0, 40) + value;
        text.resize(100, ' ');
    }
    bool interpret() {
        bool defaultswritten = false;
        datafiles::interpretparms(defaultswritten);
        return defaultswritten;
    }
    // Read access for the checks; tests that change the state go through app::state() instead.
    static const S& v() { return app::state().settings; }

    // Only these two drives exist, so a path on Q: names a drive that is not there.
    testsupport::TempRoot root{"CE"};
};

struct LineCase {
    const char* what;
    std::vector<std::pair<int, std::string>> lines;
    std::function<void(app::State&)> before;  // earlier state, when it matters
    // Runs after the interpretation and sees the state as read-only.
    std::function<void(const app::State&)> check;
};

// Red is in the lowest byte, then green and blue: 255, 128, 0 gives 255 + 256 * 128 = 33023.
constexpr int32_t rgb(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }

TEST_F(SettingsLinesRead, EachKindReadsItsValue) {
    const std::vector<LineCase> cases = {
        {"switch Y takes y", {{30, "y"}}, nullptr, [](auto& s) { EXPECT_TRUE(s.settings.opt030); }},
        {"switch Y refuses YES", {{30, "YES"}}, nullptr, [](auto& s) { EXPECT_FALSE(s.settings.opt030); }},
        {"switch not N: blank is on", {{14, ""}}, nullptr,
         [](auto& s) { EXPECT_TRUE(s.settings.markstartswithsize); }},
        {"switch not N: n is off", {{14, "n"}}, nullptr,
         [](auto& s) { EXPECT_FALSE(s.settings.markstartswithsize); }},
        {"line 10 is on unless Y", {{10, ""}}, nullptr, [](auto& s) { EXPECT_TRUE(s.settings.opt010); }},
        {"line 10 Y is off", {{10, "y"}}, nullptr, [](auto& s) { EXPECT_FALSE(s.settings.opt010); }},
        {"line 32 C: cut sheet, not landscape", {{32, "c"}}, nullptr,
         [](auto& s) {
             EXPECT_TRUE(s.settings.detcutsheet);
             EXPECT_FALSE(s.settings.detlandscape);
             EXPECT_FALSE(s.settings.det11x17);
         }},
        {"line 32 11x17", {{32, "11x17"}}, nullptr, [](auto& s) { EXPECT_TRUE(s.settings.det11x17); }},
        // Compared upper-cased, so the 8.5x14 layout can be chosen at all.
        {"line 32 85x14", {{32, "85x14"}}, nullptr, [](auto& s) { EXPECT_TRUE(s.settings.det85x14); }},
        {"line 32 Y: landscape only", {{32, "Y"}}, nullptr,
         [](auto& s) {
             EXPECT_TRUE(s.settings.detlandscape);
             EXPECT_FALSE(s.settings.detcutsheet);
         }},
        {"first ten characters", {{480, "jtmusing  extra"}}, nullptr,
         [](auto& s) { EXPECT_TRUE(s.settings.jtmusing); }},
        {"first ten characters differ", {{480, "JTMUSINGXY"}}, nullptr,
         [](auto& s) { EXPECT_FALSE(s.settings.jtmusing); }},
        {"number with a unit", {{67, "12.5 ft"}}, nullptr,
         [](auto& s) { EXPECT_DOUBLE_EQ(s.settings.scrappercent, 12.5); }},
        {"number, blank", {{67, ""}}, nullptr, [](auto& s) { EXPECT_DOUBLE_EQ(s.settings.scrappercent, 0); }},
        {"single precision", {{27, "0.1"}}, nullptr, [](auto& s) { EXPECT_EQ(s.settings.opt027, 0.1f); }},
        {"whole number, half to even down", {{20, "2.5"}}, nullptr,
         [](auto& s) { EXPECT_EQ(s.settings.opt020, 2); }},
        {"whole number, half to even up", {{20, "3.5"}}, nullptr,
         [](auto& s) { EXPECT_EQ(s.settings.opt020, 4); }},
        {"whole number too large keeps the old", {{20, "40000"}}, [](auto& s) { s.settings.opt020 = 7; },
         [](auto& s) { EXPECT_EQ(s.settings.opt020, 7); }},
        {"long whole number", {{242, "70000.5"}}, nullptr, [](auto& s) { EXPECT_EQ(s.settings.opt242, 70000); }},
        {"strict whole number takes the whole part", {{566, "30.7"}}, nullptr,
         [](auto& s) { EXPECT_EQ(s.settings.jobscreenlines, 30); }},
        {"strict whole number, blank keeps the old", {{566, ""}}, [](auto& s) { s.settings.jobscreenlines = 40; },
         [](auto& s) { EXPECT_EQ(s.settings.jobscreenlines, 40); }},
        {"strict whole number, letters keep the old", {{566, "abc"}},
         [](auto& s) { s.settings.jobscreenlines = 40; }, [](auto& s) { EXPECT_EQ(s.settings.jobscreenlines, 40); }},
        {"strict whole number, blank first time", {{566, ""}}, nullptr,
         [](auto& s) { EXPECT_EQ(s.settings.jobscreenlines, 25); }},
        {"character", {{4, "189"}}, nullptr, [](auto& s) { EXPECT_EQ(s.settings.fractionhalf, "\xBD"); }},
        {"character, blank is code 0", {{4, ""}}, nullptr,
         [](auto& s) { EXPECT_EQ(s.settings.fractionhalf, std::string(1, '\0')); }},
        {"character above 255 keeps the old", {{4, "300"}}, [](auto& s) { s.settings.fractionhalf = "x"; },
         [](auto& s) { EXPECT_EQ(s.settings.fractionhalf, "x"); }},
        {"text is stripped", {{8, "  Hello there  "}}, nullptr,
         [](auto& s) { EXPECT_EQ(s.settings.opt008, "Hello there"); }},
        {"text upper case", {{272, " 20,40 ft "}}, nullptr, [](auto& s) { EXPECT_EQ(s.settings.opt272, "20,40 FT"); }},
        {"colour names upper case", {{354, "teal,0,128,128"}}, nullptr,
         [](auto& s) { EXPECT_EQ(s.settings.colournames10, "TEAL,0,128,128"); }},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Whatever an earlier case left in the state is dropped, and the blank lines and drives
        // are then set again.
        app::resetstate();
        SetUp();
        for (const auto& [line, value] : c.lines) setline(line, value);
        if (c.before) c.before(app::state());
        // The result is ignored: font lines left blank get their defaults written back in nearly
        // any of these cases.
        interpret();
        c.check(app::state());
    }
}

TEST_F(SettingsLinesRead, SpecialLinesFollowTheirRules) {
    const std::vector<LineCase> cases = {
        {"66 below 40 is 80", {{66, "30"}}, nullptr, [](auto& s) { EXPECT_EQ(s.settings.opt066, 80); }},
        {"66 inside stays", {{66, "60"}}, nullptr, [](auto& s) { EXPECT_EQ(s.settings.opt066, 60); }},
        {"66 above 80 is 80", {{66, "81"}}, nullptr, [](auto& s) { EXPECT_EQ(s.settings.opt066, 80); }},
        {"69 -1 stays: no automatic save", {{69, "-1"}}, nullptr,
         [](auto& s) { EXPECT_EQ(s.settings.autosaveminutes, -1); }},
        {"85 Y with text", {{85, "Y G= abc"}}, nullptr,
         [](auto& s) {
             // The Y before the text sets the switch; what follows G= is trimmed and stored in
             // upper case.
             EXPECT_TRUE(s.settings.opt085);
             EXPECT_EQ(s.settings.opt085text, "ABC");
         }},
        {"85 without G=", {{85, "n"}}, nullptr,
         [](auto& s) {
             // Without G= the text is empty, even though the line is not blank.
             EXPECT_FALSE(s.settings.opt085);
             EXPECT_EQ(s.settings.opt085text, "");
         }},
        {"133 y is a read-only run", {{133, "y"}}, nullptr,
         [](auto& s) { EXPECT_TRUE(s.core.readonlysession); }},
        {"133 N ends a read-only run of the settings", {{133, "N"}},
         [](auto& s) { s.core.readonlysession = true; }, [](auto& s) { EXPECT_FALSE(s.core.readonlysession); }},
        {"133 N keeps a read-only run accepted at start-up", {{133, "N"}},
         [](auto& s) {
             // A read-only run accepted at start-up outranks the settings, so the N cannot end it;
             // without this flag the same N does.
             s.core.readonlysession = true;
             s.settings.readonlyaccepted = true;
         },
         [](auto& s) { EXPECT_TRUE(s.core.readonlysession); }},
        {"289 the number 2", {{289, "2.0"}}, nullptr, [](auto& s) { EXPECT_TRUE(s.settings.opt289); }},
        {"289 another number", {{289, "3"}}, nullptr, [](auto& s) { EXPECT_FALSE(s.settings.opt289); }},
        {"305 ignores what follows a minus", {{305, "20-5"}}, nullptr,
         [](auto& s) {
             // The value is cut at the minus before it is read, giving 20 and not 15. With nothing
             // before the minus the result is 0.
             EXPECT_EQ(s.settings.opt305, 20);
             EXPECT_TRUE(s.settings.opt305is20);
         }},
        {"305 nothing before the minus", {{305, "-5"}}, nullptr, [](auto& s) { EXPECT_EQ(s.settings.opt305, 0); }},
        {"343 too short is 7-04", {{343, "3-0"}}, nullptr,
         [](auto& s) {
             // The length is counted in quarters of an inch: 7-04 is 7 * 12 + 4 = 88 inches, or
             // 352. The 3-0 given here would be 144 and is too short, so the default replaces both
             // number and text.
             EXPECT_EQ(s.settings.arcsplitlength, 352);
             EXPECT_EQ(s.settings.arcsplitlengthtext, "7-04");
         }},
        {"343 inside", {{343, "9-0"}}, nullptr,
         [](auto& s) {
             // 9-0 is 108 inches, or 432, and lies within the limits. The text is still written
             // anew, with two digits for the inches.
             EXPECT_EQ(s.settings.arcsplitlength, 432);
             EXPECT_EQ(s.settings.arcsplitlengthtext, "9-00");
         }},
        {"343 too long is 7-04", {{343, "11-1"}}, nullptr, [](auto& s) { EXPECT_EQ(s.settings.arcsplitlength, 352); }},
        {"343 blank is 7-04", {{343, ""}}, nullptr, [](auto& s) { EXPECT_EQ(s.settings.arcsplitlength, 352); }},
        {"378 on with data drive F:", {{2, "F:"}, {378, "Y"}}, nullptr,
         [](auto& s) { EXPECT_TRUE(s.settings.localcopymode); }},
        {"378 off with data drive C:", {{2, "c:"}, {378, "Y"}}, nullptr,
         [](auto& s) { EXPECT_FALSE(s.settings.localcopymode); }},
        {"378 N", {{2, "F:"}, {378, "N"}}, nullptr, [](auto& s) { EXPECT_FALSE(s.settings.localcopymode); }},
        {"442 above 1 is a half", {{442, "1.5"}}, nullptr,
         [](auto& s) { EXPECT_DOUBLE_EQ(s.settings.qtycalcspacingfraction, 0.5); }},
        {"442 below 0 is 0", {{442, "-2"}}, nullptr,
         [](auto& s) { EXPECT_DOUBLE_EQ(s.settings.qtycalcspacingfraction, 0); }},
        {"442 inside", {{442, "0.25"}}, nullptr,
         [](auto& s) { EXPECT_DOUBLE_EQ(s.settings.qtycalcspacingfraction, 0.25); }},
        {"442 blank is a half", {{442, ""}}, [](auto& s) { s.settings.qtycalcspacingfraction = 0.9; },
         [](auto& s) { EXPECT_DOUBLE_EQ(s.settings.qtycalcspacingfraction, 0.5); }},
        {"470 mirror without file copies needs the permission", {{468, "EDBUSING"}}, nullptr,
         [](auto& s) { EXPECT_TRUE(s.settings.multiuserradazudiv); }},
        {"470 with file copies", {{468, "EDBUSING"}, {470, "edbdualwritemode"}}, nullptr,
         [](auto& s) { EXPECT_FALSE(s.settings.multiuserradazudiv); }},
        {"470 mirror being created", {{468, "EDBUSING"}, {469, "XEDBONETIMECREATE"}}, nullptr,
         [](auto& s) { EXPECT_FALSE(s.settings.multiuserradazudiv); }},
        {"480 built-in address", {{480, "JTMUSING"}}, nullptr,
         [](auto& s) { EXPECT_EQ(s.settings.jtmbaseurl, "https://localhost:8443/"); }},
        {"480 address of 481", {{480, "JTMUSING"}, {481, " https://a.example/ "}}, nullptr,
         [](auto& s) { EXPECT_EQ(s.settings.jtmbaseurl, "https://a.example/"); }},
        {"480 address over 482 and 483", {{480, "JTMUSING"}, {482, "https://b"}, {483, ".example/"}}, nullptr,
         [](auto& s) { EXPECT_EQ(s.settings.jtmbaseurl, "https://b.example/"); }},
        {"480 off: the address lines are not read", {{481, "https://a.example/"}}, nullptr,
         [](auto& s) { EXPECT_EQ(s.settings.jtmbaseurl, ""); }},
        {"480 stays off after a failed login", {{480, "JTMUSING"}, {481, "https://a.example/"}},
         [](auto& s) { s.settings.jtmloginfailed = true; },
         [](auto& s) {
             EXPECT_FALSE(s.settings.jtmusing);
             EXPECT_EQ(s.settings.jtmbaseurl, "");
         }},
        {"567 without its Ls", {{567, "L12"}}, nullptr, [](auto& s) { EXPECT_EQ(s.settings.opt567, 12); }},
        {"567 letters keep the old", {{567, "X12"}}, [](auto& s) { s.settings.opt567 = 3; },
         [](auto& s) { EXPECT_EQ(s.settings.opt567, 3); }},
        {"597 B chooses the colour", {{597, "b"}}, nullptr,
         [](auto& s) {
             EXPECT_TRUE(s.settings.gridcolorchoice);
             EXPECT_FALSE(s.settings.whitegrid);
         }},
        {"597 Y white", {{597, "Y"}}, nullptr,
         [](auto& s) {
             EXPECT_TRUE(s.settings.whitegrid);
             EXPECT_FALSE(s.settings.gridcolorchoice);
         }},
        {"602 only the drive", {{602, "e:\\zipcopies"}}, nullptr,
         [](auto& s) { EXPECT_EQ(s.settings.ziplocalfolder, "E:"); }},
        {"602 a drive that is not there", {{602, "q:\\zipcopies"}}, nullptr,
         [](auto& s) { EXPECT_EQ(s.settings.ziplocalfolder, ""); }},
        {"613 job highlight off, shade 3, colour numbers", {{613, "J-1 JF3 255,128,0"}}, nullptr,
         [](auto& s) {
             // The parts are separated by blanks: J-1 switches the job highlight off, JF3 sets its
             // shade to 3, and the numbers left over are the colour. Nothing begins with R, so the
             // release values keep their defaults.
             EXPECT_TRUE(s.settings.jobhighlightoff);
             EXPECT_EQ(s.settings.jobhighlightshade, 3);
             EXPECT_FALSE(s.settings.relhighlightoff);
             EXPECT_EQ(s.settings.relhighlightshade, 0);
             // One number alone is taken as red with green and blue at 0, a blank line gives the
             // grey 80, 80, 80, and -1 is kept as it is.
             EXPECT_EQ(s.settings.activecellcolour, rgb(255, 128, 0));
         }},
        {"613 blank is grey", {{613, ""}}, nullptr,
         [](auto& s) { EXPECT_EQ(s.settings.activecellcolour, rgb(80, 80, 80)); }},
        {"613 -1", {{613, "-1"}}, nullptr, [](auto& s) { EXPECT_EQ(s.settings.activecellcolour, -1); }},
        {"613 one colour number", {{613, "255"}}, nullptr,
         [](auto& s) { EXPECT_EQ(s.settings.activecellcolour, rgb(255, 0, 0)); }},
        {"613 releases and a built-in name", {{613, "r-1 rf9 green"}}, nullptr,
         [](auto& s) {
             // The same parts with R act on the releases and leave the job values alone; lower
             // case is accepted.
             EXPECT_TRUE(s.settings.relhighlightoff);
             EXPECT_EQ(s.settings.relhighlightshade, 9);
             EXPECT_FALSE(s.settings.jobhighlightoff);
             EXPECT_EQ(s.settings.activecellcolour, rgb(50, 155, 100));
         }},
        {"613 a custom colour", {{346, "Teal,0,128,128"}, {613, "teal"}}, nullptr,
         [](auto& s) { EXPECT_EQ(s.settings.activecellcolour, rgb(0, 128, 128)); }},
        {"613 an unknown name is black", {{613, "mauve"}}, nullptr,
         [](auto& s) { EXPECT_EQ(s.settings.activecellcolour, 0); }},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed here above all because some cases set flags that outlast a reading, such as the
        // failed login or the accepted read-only run, and would alter the cases after them.
        app::resetstate();
        SetUp();
        for (const auto& [line, value] : c.lines) setline(line, value);
        // The earlier state is set last, directly before the interpretation, so that neither the
        // reset nor SetUp can undo it.
        if (c.before) c.before(app::state());
        interpret();
        c.check(app::state());
    }
}

TEST_F(SettingsLinesRead, MissingDefaultsAreWrittenBackIntoTheirLines) {
    setline(22, "");
    setline(23, "");
    // Zero counts as missing for the save interval, in whatever form it is written; -1 does not.
    setline(69, "0.0");
    setline(33, "Arial");
    setline(34, "10");
    EXPECT_TRUE(interpret());
    EXPECT_EQ(v().bendlabelfontname, "Courier");
    EXPECT_DOUBLE_EQ(v().bendlabelfontsize, 12);
    EXPECT_EQ(v().autosaveminutes, 5);
    // The returned value keeps its full 60 characters, 7 of text and 53 blanks here, so a
    // remainder of the old value would be seen.
    EXPECT_EQ(datafiles::settingsvalue(v(), 22), "Courier" + std::string(53, ' '));
    EXPECT_EQ(datafiles::settingsvalue(v(), 23), " 12" + std::string(57, ' '));
    EXPECT_EQ(datafiles::settingsvalue(v(), 69), " 5" + std::string(58, ' '));

    // Read again, the written lines give the same values and write nothing.
    EXPECT_FALSE(interpret());
    EXPECT_EQ(v().bendlabelfontname, "Courier");
    EXPECT_DOUBLE_EQ(v().bendlabelfontsize, 12);
    EXPECT_EQ(v().autosaveminutes, 5);
}

TEST_F(SettingsLinesRead, PresentValuesWriteNothingBack) {
    setline(22, "Arial");
    setline(23, "10");
    setline(69, "15");
    setline(33, "Arial");
    setline(34, "10");
    EXPECT_FALSE(interpret());
    EXPECT_EQ(v().bendlabelfontname, "Arial");
    EXPECT_DOUBLE_EQ(v().bendlabelfontsize, 10);
    EXPECT_EQ(v().autosaveminutes, 15);
}

TEST_F(SettingsLinesRead, HideWeightsIsTakenOnlyOnTheFirstReadingOfTheRun) {
    // The state is not reset within this test: its three interpretations belong to one run.
    setline(48, "Y");
    interpret();
    EXPECT_TRUE(v().dethideweights);
    EXPECT_EQ(v().opt066, 80);

    // The detailing list switched it off meanwhile; a new reading leaves it.
    app::state().settings.dethideweights = false;
    interpret();
    EXPECT_FALSE(v().dethideweights);
    setline(48, "N");
    app::state().settings.dethideweights = true;
    interpret();
    EXPECT_FALSE(v().opt048);
    EXPECT_TRUE(v().dethideweights);
}

TEST_F(SettingsLinesRead, MirrorOnceInUseStaysInUseForTheRun) {
    interpret();
    EXPECT_FALSE(v().edbinuse);
    setline(468, "edbusing");
    interpret();
    EXPECT_TRUE(v().edbinuse);
    setline(468, "");
    interpret();
    // Clearing the line does not take the mirror out of use, so the flag goes from off to on and
    // not back within a run.
    EXPECT_TRUE(v().edbinuse);
}

}  // namespace

