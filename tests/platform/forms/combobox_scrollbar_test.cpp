// The combo box and the scroll bar fire their events as the original
// toolkit did: a combo box's ListIndex set by code fires Click every time
// and shows the entry as its text; a different text fires Change and
// selects the entry spelled the same without a Click; a drop-down list
// takes only its entries; Clear empties list and text. A scroll bar's
// value set to another number fires Change, a value outside Min..Max fails
// with error 380, and narrowing the range moves the value into it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/files/error.h"
#include "platform/forms/listcontrols.h"
#include "platform/forms/scrollbar.h"

namespace {

using namespace platform;

int errornumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

class Choices : public Form {
public:
    Choices() : Form("frmChoices") {
        cboHeight.onClick = [this] { log.push_back("Click " + std::to_string(cboHeight.listIndex()) + " " + cboHeight.text()); };
        cboHeight.onChange = [this] { log.push_back("Change " + cboHeight.text()); };
        vsbTop.onChange = [this] { log.push_back("Scroll " + std::to_string(vsbTop.value())); };
    }
    ComboBox cboHeight{*this, "cboHeight"};
    VScrollBar vsbTop{*this, "vsbTop"};
    std::vector<std::string> log;
};

TEST(ComboBox, CodeSelectingAnEntryFiresClick) {
    Choices f;
    for (const char* item : {" 3 inch", " 4 inch", " 5 inch"}) f.cboHeight.AddItem(item);
    EXPECT_TRUE(f.log.empty());
    f.cboHeight.setListIndex(1);
    f.cboHeight.setListIndex(1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Click 1  4 inch", "Click 1  4 inch"}));
    EXPECT_EQ(f.cboHeight.text(), " 4 inch");

    f.log.clear();
    f.cboHeight.setText(" 5 inch");
    f.cboHeight.setText(" 5 inch");
    f.cboHeight.setText("7");
    EXPECT_EQ(f.log, (std::vector<std::string>{"Change  5 inch", "Change 7"}));
    EXPECT_EQ(f.cboHeight.listIndex(), -1);

    f.log.clear();
    f.cboHeight.userselect(0);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Click 0  3 inch"}));
    EXPECT_EQ(f.activeControl(), &f.cboHeight);

    EXPECT_EQ(errornumber([&] { f.cboHeight.setListIndex(3); }), errInvalidPropertyValue);
    f.cboHeight.setStyle(ComboBox::DropdownList);
    EXPECT_EQ(errornumber([&] { f.cboHeight.setText("9 inch"); }), 383);
    EXPECT_EQ(f.cboHeight.text(), " 3 inch");
    f.cboHeight.Clear();
    EXPECT_EQ(f.cboHeight.listCount(), 0);
    EXPECT_EQ(f.cboHeight.text(), "");
    EXPECT_EQ(f.cboHeight.listIndex(), -1);
}

TEST(VScrollBar, ValueChangesFireChangeWithinItsRange) {
    Choices f;
    f.vsbTop.setMin(1);
    f.vsbTop.setMax(100);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Scroll 1"}));  // 0 moved into the range
    f.vsbTop.setValue(40);
    f.vsbTop.setValue(40);
    EXPECT_EQ(errornumber([&] { f.vsbTop.setValue(101); }), errInvalidPropertyValue);
    EXPECT_EQ(f.vsbTop.value(), 40);
    f.vsbTop.setMax(30);
    EXPECT_EQ(f.vsbTop.value(), 30);
    f.vsbTop.userscroll(500);
    EXPECT_EQ(f.vsbTop.value(), 30);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Scroll 1", "Scroll 40", "Scroll 30"}));
}

}  // namespace
