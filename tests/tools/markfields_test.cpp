// Generated lines whose marks other bars hold are renumbered before they
// join the bar list: prefix and one above the highest trailing number met.
#include "tools/fields/markfields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/apptest.h"

namespace {

using datafiles::Barline;

class MarkFields : public testsupport::AppTest {};

// A straight bar of the size and tag length.
Barline bar(const std::string& mark, int32_t taglen, const std::string& size = "#5") {
    Barline line;
    line.mark = mark;
    line.szgr = size;
    line.taglen = taglen;
    line.qty = 4;
    return line;
}

std::vector<Barline> lines(std::initializer_list<Barline> given) {
    std::vector<Barline> v(1);
    v.insert(v.end(), given);
    return v;
}

std::vector<std::string> marks(const std::vector<Barline>& v) {
    std::vector<std::string> out;
    for (std::size_t i = 1; i < v.size(); ++i) out.push_back(v[i].mark.text());
    return out;
}

TEST_F(MarkFields, RenumbersMarksOfDifferentBars) {
    struct Case {
        const char* what;
        std::vector<Barline> barlist, generated;
        std::vector<std::string> want;
    };
    Barline copy = bar("B5", 480);
    copy.qty = 9;
    copy.comment = "other note";
    copy.req = 3;
    copy.fab = "X";
    copy.relcode = 7;
    copy.cutlen = 500;
    const Case cases[] = {
        {"a different B5", lines({bar("B5", 480)}), lines({bar("B5", 600)}), {"B6"}},
        {"B6 taken too", lines({bar("B5", 480), bar("B6", 700)}), lines({bar("B5", 600)}), {"B7"}},
        {"any case", lines({bar("B5", 480)}), lines({bar("b5", 600)}), {"B6"}},
        {"the same bar but for quantity, note, REQ, F, REL", lines({bar("B5", 480)}), lines({copy}), {"B5"}},
        {"another size", lines({bar("B5", 480, "#6")}), lines({bar("B5", 480)}), {"B6"}},
        {"two generated bars marked A", lines({}), lines({bar("A", 480), bar("A", 600)}), {"A1", "A"}},
        {"the highest number carries on",
         lines({bar("C12", 480), bar("D", 480)}),
         lines({bar("C12", 600), bar("D", 600)}),
         {"C13", "D13"}},
        {"digits only", lines({bar("12", 480), bar("A7", 480)}), lines({bar("A7", 600), bar("12", 600)}),
         {"A8", "8"}},
        {"blank", lines({bar("", 480)}), lines({bar("", 600)}), {""}},
        {"no conflict", lines({bar("B5", 480)}), lines({bar("B7", 600)}), {"B7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Barline> generated = c.generated;
        tools::copymarkfields(c.barlist, generated);
        EXPECT_EQ(marks(generated), c.want);
    }
}

TEST_F(MarkFields, RenumberingAlwaysEnds) {
    // Digit-only marks count as 0: each new number met again still rises.
    std::vector<Barline> barlist = lines({bar("12", 100), bar("1", 100), bar("2", 100)});
    std::vector<Barline> generated = lines({bar("12", 600)});
    tools::copymarkfields(barlist, generated);
    EXPECT_EQ(marks(generated), std::vector<std::string>{"3"});

    // A prefix too long for the number gives way, character by character
    // from the right; the number is never cut.
    barlist = lines({bar("ABCDEFG9", 100), bar("ABCDEF10", 100)});
    generated = lines({bar("ABCDEFG9", 600)});
    tools::copymarkfields(barlist, generated);
    EXPECT_EQ(marks(generated), std::vector<std::string>{"ABCDEF11"});
}

}  // namespace
