// From callouts picked in the drawing to their bar lines: handles through
// the drawing extras and the drawn items to call numbers, call numbers to
// lines in call-number order; and the selection in the drawing window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/state.h"
#include "cad/callouts/file/calloutfile.h"
#include "cad/callouts/commands/calloutpicks.h"
#include "cad/entities/entityproperties.h"
#include "cad/sidefiles/drawnitems.h"
#include "../picks/picktest.h"
#include "platform/files/filesystem.h"
#include "support/apptest.h"

namespace {

using datafiles::Barline;

// Lines 1 to 8 under call numbers 7, 3, 0, 7, 3, 5, 0, 3.
std::vector<Barline> calledlines() {
    // Nine entries for eight lines: lines count from 1 and entry 0 is unused, here and in the
    // lists of line numbers, which also begin with a 0.
    std::vector<Barline> list(9);
    const int16_t callnos[] = {7, 3, 0, 7, 3, 5, 0, 3};
    for (std::size_t i = 1; i <= 8; ++i) list[i].callno = callnos[i - 1];
    return list;
}

void addextra(const std::string& handle, int32_t callno) {
    cad::Extrasrecord r;
    r.handle = handle;
    r.extraline = callno;
    auto& extras = app::state().cad.extras;
    // Records are read from entry 1 on, so an empty list first gets an unused entry 0; without it
    // the first handle would not be looked at.
    if (extras.empty()) extras.emplace_back();
    extras.push_back(cad::packextras(r));
}

// The record holds nothing but handle1, the other way from a handle to its call number. It
// replaces the record that stood under this number.
void addmainentity(int32_t callno, const std::string& handle) {
    cad::Drawnitemrecord r;
    r.handle1 = handle;
    cad::setdrawnitem(callno, r);
}

class CalloutPicks : public testsupport::AppTest {};

TEST_F(CalloutPicks, HandlesToLines) {
    addextra("1A", 7);
    addextra("1B", 7);
    addextra("2C", 3);
    addextra("3D", 0);
    addextra("4E", 99);  // a callout whose lines were deleted
    addmainentity(3, "2F");
    addmainentity(5, "2C");  // found in the extras and as a main entity
    const auto list = calledlines();
    struct Case {
        const char* name;
        std::vector<std::string> handles;
        std::vector<int32_t> lines;
    } const cases[] = {
        {"no callout", {"FF", " "}, {0, 0}},
        {"7 then 3", {"1A", "2C"}, {0, 2, 5, 8, 6, 1, 4}},
        {"two of one callout", {"1A", "1B", "1A"}, {0, 1, 4}},
        {"main entity too", {"2F"}, {0, 2, 5, 8}},
        {"case and blanks", {std::string(" 1b\0", 4)}, {0, 1, 4}},
        {"call number 0", {"3D"}, {0, 0}},
        {"lines deleted", {"4E", "1A"}, {0, 1, 4}},
    };
    // A call number reached through several handles gives its lines once. The string of length 4
    // keeps the null behind " 1b", which must be ignored along with the blank and the lower case.
    for (const auto& k : cases)
        EXPECT_EQ(cad::linesofcallnumbers(list, cad::callnumbersofhandles(k.handles)), k.lines) << k.name;
}

class CalloutPicksOnScreen : public testsupport::PickTest {
protected:
    // A callout text linked to the call number.
    void callout(const char* text, double x, double y, int32_t callno) {
        platform::Entity* e = doc->AddText(text, {x, y, 0}, 5);
        cad::linkentitytoline(facade().HandleToObject(e->handle()), " " + std::to_string(callno), -1);
    }
};

TEST_P(CalloutPicksOnScreen, AWindowOverTwoCallouts) {
    callout("2 #5 x 10-00", 10, 10, 7);
    callout("3 #4 x 8-00", 10, 40, 3);
    callout("1 #6 x 12-00", 300, 200, 5);
    const auto list = calledlines();
    // 42 is no line of the list, so it shows whether an empty pick overwrites the caller's lines.
    std::vector<int32_t> lines{0, 42};

    // Nothing picked: the lines stay as they were, nothing is said.
    view.enter();
    cad::zonscreenselectcalloutbarlines(screen, list, lines);
    EXPECT_EQ(lines, (std::vector<int32_t>{0, 42}));

    // The user's answers are lined up before the call that asks for them; the enter ends the
    // selection.
    view.box(0, 0, 120, 60).enter();
    cad::zonscreenselectcalloutbarlines(screen, list, lines);
    EXPECT_EQ(lines, (std::vector<int32_t>{0, 2, 5, 8, 1, 4}));
    EXPECT_TRUE(screen.visible());
}

TEST_P(CalloutPicksOnScreen, ABendScheduleOfThePickedCallouts) {
    std::vector<Barline> list(4);
    const char* marks[] = {"5A1", "5A2", "5A3"};
    for (std::size_t i = 1; i <= 3; ++i) {
        Barline& b = list[i];
        b.qty = 2;
        b.szgr = "5";
        b.typ = "17";
        b.mark = marks[i - 1];
        b.taglen = 480;
        b.dim[2] = 480;
        b.callno = i == 2 ? 3 : 7;
    }
    callout("2 MK5A1", 10, 10, 7);
    callout("2 MK5A2", 300, 200, 3);
    auto& c = app::state().cad;
    c.calloutformat = 2;
    // The range covers all three lines, so it is the pick that keeps 5A2 out of the file.
    c.calloutfirstline = 1;
    c.calloutlastline = 3;
    c.calloutbent = true;
    c.calloutselectondwg = true;
    c.calloutheading = "BEND SCHEDULE";
    c.cadlengthimperial = app::state().core.lengthimperial;

    view.box(0, 0, 120, 60).enter();
    cad::Calloutfileresult result;
    std::vector<int32_t> callnos, picked;
    cad::CADcreatecallouttxtfile(screen, list, false, result, callnos, picked);
    EXPECT_TRUE(result.tfsuccess);
    EXPECT_EQ(picked, (std::vector<int32_t>{0, 1, 3}));
    // The choice holds for one run: the call clears it after the selection has been used.
    EXPECT_FALSE(c.calloutselectondwg);
    const std::string file = platform::readwholefile(cad::callouttxtpath());
    EXPECT_NE(file.find(",5A1,"), std::string::npos) << file;
    EXPECT_EQ(file.find(",5A2,"), std::string::npos) << file;
    EXPECT_NE(file.find(",5A3,"), std::string::npos) << file;
}

PICKS_BOTH_PROGRAMS(CalloutPicksOnScreen);

}  // namespace
