// The TIMES, REQ or quantity of a block multiplied or divided: the factor
// refused, the field question and its remembered answer, the products,
// and divisions that change the whole block or, when one line does not
// divide, nothing at all.
#include <gtest/gtest.h>

#include "support/barlinebuilder.h"
#include "support/shownbarlist.h"

namespace {

using testsupport::BarlineBuilder;

std::string fieldprompt(const std::string& w) {
    return "\r\nX = " + w + " TIMES (X field) rather than Quantity\r\n\r\nR = " + w +
           " REQUIRED rather than Quantity\r\n\r\nQ = " + w + " QUANTITY\r\n\r\nC = CANCEL\r\n\r\n\r\n"
           "Please enter your choice below (X or R or Q or C)\r\n\r\n";
}

struct Fields {
    int32_t times, req, qty;
    bool operator==(const Fields&) const = default;
};

class MultiplyDivideLines : public testsupport::ShownBarlist {
protected:
    // Lines 6 to 8 are the block: line 7 the one a case is about, line 8 blank.
    void setlines(Fields seven) {
        std::vector<datafiles::Barline> v(11);
        for (std::size_t i = 1; i <= 10; ++i) v[i] = BarlineBuilder().times(2).req(2).qty(4).size("#5");
        v[7] = BarlineBuilder().times(seven.times).req(seven.req).qty(seven.qty).size("#5");
        v[8] = datafiles::Barline{};
        load(v);
        ui.clearshown();
    }
    Fields fields(int32_t i) { return {line(i).times, line(i).req, line(i).qty}; }
    void run(int16_t factor, bool mult, const std::string& choice) {
        const std::string w = mult ? "Multiply" : "Divide";
        ui.expectmsgbox("Are you SURE", " Lines  6 thru 8, " + w + " by " + std::to_string(factor),
                        platform::vbYes);
        ui.expectinputbox(fieldprompt(w), w + " TIMES (X field) or REQUIRED or Quantity", choice);
    }
};

TEST_F(MultiplyDivideLines, FactorBelowOneRefused) {
    setlines({1, 1, 1});
    for (int16_t factor : {0, -3}) {
        ui.expectmsgbox("Invalid Factor. Must Cancel.", platform::vbOK);
        s().multiplydividelinesask(6, 8, factor, true);
        ui.verify();
    }
    EXPECT_EQ(fields(7), (Fields{1, 1, 1}));
}

TEST_F(MultiplyDivideLines, FieldQuestionAndRememberedChoice) {
    setlines({1, 1, 1});
    // No at the first question: nothing asked further.
    ui.expectmsgbox("Are you SURE", " Lines  1 thru 10, Multiply by 2", platform::vbNo);
    s().multiplydividelinesask(0, 99, 2, true);
    ui.verify();

    // An empty answer asks again after the alert; " x " is X; factor 1
    // changes nothing.
    run(1, true, "");
    ui.expectinputboxtitled("Multiply TIMES (X field) or REQUIRED or Quantity", " x ");
    s().multiplydividelinesask(6, 8, 1, true);
    ui.verify();
    EXPECT_EQ(ui.sounds().size(), 1u);
    EXPECT_EQ(fields(7), (Fields{1, 1, 1}));
    EXPECT_EQ(s().multiplydividechoice, "X");

    // The choice is offered next time; C ends and forgets it.
    ui.inputboxdefaults.clear();
    run(3, true, "c");
    s().multiplydividelinesask(6, 8, 3, true);
    ui.verify();
    EXPECT_EQ(fields(7), (Fields{1, 1, 1}));
    run(3, true, "Q");
    s().multiplydividelinesask(6, 8, 3, true);
    EXPECT_EQ(ui.inputboxdefaults, (std::vector<std::string>{"X", ""}));
    EXPECT_EQ(fields(7), (Fields{1, 1, 3}));
    EXPECT_EQ(s().zgrid.activeCol(), 9);
    EXPECT_EQ(s().lineforgridrow(s().zgrid.activeRow()), 6);
}

TEST_F(MultiplyDivideLines, Multiply) {
    struct Case {
        const char* choice;
        Fields before, after;
    };
    const Case cases[] = {
        {"X", {0, 1, 5}, {3, 1, 5}}, {"X", {1, 1, 5}, {3, 1, 5}},  {"X", {2, 0, 5}, {6, 0, 5}},
        {"R", {1, 0, 5}, {1, 3, 5}}, {"R", {1, 2, 5}, {1, 6, 5}},  {"Q", {1, 1, 0}, {1, 1, 0}},
        {"Q", {1, 1, 5}, {1, 1, 15}},
        // Too large a product leaves the field; the other lines change.
        {"Q", {1, 1, 2000000000}, {1, 1, 2000000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.choice) + " " + std::to_string(c.before.times) + "," +
                     std::to_string(c.before.req) + "," + std::to_string(c.before.qty));
        setlines(c.before);
        run(3, true, c.choice);
        s().multiplydividelinesask(6, 8, 3, true);
        ui.verify();
        EXPECT_EQ(fields(7), c.after);
        const Fields six = c.choice[0] == 'X' ? Fields{6, 2, 4} : c.choice[0] == 'R' ? Fields{2, 6, 4} : Fields{2, 2, 12};
        EXPECT_EQ(fields(6), six);
        // A blank line's TIMES or REQ of 0 becomes the factor as any line's.
        const Fields eight = c.choice[0] == 'X' ? Fields{3, 0, 0} : c.choice[0] == 'R' ? Fields{0, 3, 0} : Fields{};
        EXPECT_EQ(fields(8), eight);
    }
}

TEST_F(MultiplyDivideLines, DivideChangesTheWholeBlockOrNothing) {
    const std::string timesrefused = "Line 7 Times value (X Field) is not divisible by 2. Must cancel.";
    const std::string qtyrefused = "Line 7 qty is not divisible by 2. Must cancel.";
    struct Case {
        const char* choice;
        Fields before, after;
        std::string refusal;
    };
    const Case cases[] = {
        {"X", {4, 1, 5}, {2, 1, 5}, ""},
        {"X", {3, 1, 5}, {3, 1, 5}, timesrefused},
        // TIMES 0 counts as 1 on a line with pieces.
        {"X", {0, 1, 5}, {0, 1, 5}, timesrefused},
        {"X", {0, 1, 0}, {0, 1, 0}, ""},
        {"R", {1, 4, 7}, {1, 2, 7}, ""},
        {"R", {1, 3, 8}, {1, 3, 4}, ""},
        {"R", {1, 3, 5}, {1, 3, 5}, qtyrefused},
        {"R", {1, 0, 5}, {1, 0, 5}, qtyrefused},
        {"R", {1, 0, 6}, {1, 0, 3}, ""},
        {"Q", {1, 3, 6}, {1, 3, 3}, ""},
        {"Q", {1, 4, 0}, {1, 2, 0}, ""},
        {"Q", {1, 4, 5}, {1, 2, 5}, ""},
        {"Q", {1, 0, 5}, {1, 0, 5}, qtyrefused},
        // A line without pieces goes as the fields say: 3 / 2 to the even 2.
        {"Q", {1, 3, 0}, {1, 2, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.choice) + " " + std::to_string(c.before.times) + "," +
                     std::to_string(c.before.req) + "," + std::to_string(c.before.qty));
        setlines(c.before);
        run(2, false, c.choice);
        if (!c.refusal.empty()) ui.expectmsgbox(c.refusal, platform::vbOK);
        s().multiplydividelinesask(6, 8, 2, false);
        ui.verify();
        EXPECT_EQ(fields(7), c.after);
        const Fields six = !c.refusal.empty()      ? Fields{2, 2, 4}
                           : c.choice[0] == 'X'   ? Fields{1, 2, 4}
                           : c.choice[0] == 'R'   ? Fields{2, 1, 4}
                                                   : Fields{2, 2, 2};
        EXPECT_EQ(fields(6), six);
        EXPECT_EQ(fields(8), (Fields{0, 0, 0}));
        EXPECT_EQ(ui.sounds().size(), c.refusal.empty() ? 0u : 1u);
    }
}

}  // namespace
