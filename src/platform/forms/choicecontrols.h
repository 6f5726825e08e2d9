#pragma once
// The controls that offer choices, and the frame that groups them.
//
// A check box holds Value 0 (unticked) or 1 (ticked); every change of the
// value, by the user or by code, fires Click. Option buttons form one group
// per container (the form itself, or a frame or picture box): selecting one,
// by the user or by setting its Value to true, clears the others of its
// group and fires its Click. A frame is a captioned outline whose inner
// area holds the controls placed in it.
#include <string>

#include "platform/forms/forms.h"

namespace platform {

enum CheckBoxValue : int { vbUnchecked = 0, vbChecked = 1 };

class CheckBox : public Control {
public:
    CheckBox(Form& form, std::string name, Control* container = nullptr);

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    int value() const { return value_; }
    // 0 or 1 (anything else is an invalid property value); fires Click
    // when the value changes.
    void setValue(int value);

    // A click of the user toggles the box.
    void userclick() override;

private:
    std::string caption_;
    int value_ = vbUnchecked;
};

class OptionButton : public Control {
public:
    OptionButton(Form& form, std::string name, Control* container = nullptr);

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    bool value() const { return value_; }
    // True selects the button: the others of its group are cleared and its
    // Click fires (when it was not selected). False just clears it.
    void setValue(bool value);

    // A click of the user selects the button.
    void userclick() override;

private:
    std::string caption_;
    bool value_ = false;
};

class Frame : public Control {
public:
    Frame(Form& form, std::string name, Control* container = nullptr);

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);

private:
    std::string caption_;
};

}  // namespace platform
