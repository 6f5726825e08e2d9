// Check boxes and option buttons fire Click as the original toolkit did: a
// check box on every change of its value, by the user or by code; an option
// button when it becomes selected, clearing the other buttons of its own
// container only. Disabled controls ignore the user; bad values are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/choicecontrols.h"
#include "platform/files/error.h"
#include "platform/forms/forms.h"

namespace {

using namespace platform;

class ChoiceForm : public Form {
public:
    ChoiceForm() : Form("frmChoice") {
        for (auto* o : {&optA, &optB, &optC, &optD})
            o->onClick = [this, o] { log.push_back(o->name()); };
        chkX.onClick = [this] { log.push_back("chkX " + std::to_string(chkX.value())); };
    }
    Frame fraGroup{*this, "fraGroup"};
    OptionButton optA{*this, "optA"};
    OptionButton optB{*this, "optB"};
    OptionButton optC{*this, "optC", &fraGroup};
    OptionButton optD{*this, "optD", &fraGroup};
    CheckBox chkX{*this, "chkX"};
    std::vector<std::string> log;
};

TEST(ChoiceControls, CheckBoxFiresClickOnEveryChange) {
    ChoiceForm f;
    f.Show();
    f.chkX.setValue(vbChecked);
    f.chkX.setValue(vbChecked);  // no change, no event
    f.chkX.userclick();
    f.chkX.setEnabled(false);
    f.chkX.userclick();
    EXPECT_EQ(f.log, (std::vector<std::string>{"chkX 1", "chkX 0"}));
    EXPECT_THROW(f.chkX.setValue(3), Error);
    EXPECT_EQ(f.chkX.value(), vbUnchecked);
    f.Unload();
}

TEST(ChoiceControls, OptionButtonsAreExclusiveWithinTheirContainer) {
    ChoiceForm f;
    f.Show();
    f.optA.setValue(true);
    f.optC.userclick();
    f.optB.userclick();
    f.optB.userclick();  // already chosen
    EXPECT_EQ(f.log, (std::vector<std::string>{"optA", "optC", "optB"}));
    EXPECT_FALSE(f.optA.value());
    EXPECT_TRUE(f.optB.value());
    EXPECT_TRUE(f.optC.value());  // the frame's group is apart
    f.optD.setValue(true);
    EXPECT_FALSE(f.optC.value());
    f.optD.setValue(false);  // clearing fires nothing
    EXPECT_FALSE(f.optD.value());
    f.fraGroup.setEnabled(false);
    f.optC.userclick();
    EXPECT_FALSE(f.optC.value());
    EXPECT_EQ(f.log.back(), "optD");
    f.Unload();
}

}  // namespace
