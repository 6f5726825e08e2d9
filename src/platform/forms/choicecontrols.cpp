/*
 * Holds the state of check boxes, option buttons and frames and reports its changes. The setters
 * compare first, so setting the value already held causes neither a notify nor a Click. A real
 * change is stored, then notified, and Click comes last where it fires, so the handler reads the
 * new state. A user's click passes the enabled check, takes the focus and then uses the same
 * setValue as code does.
 */
#include "platform/forms/choicecontrols.h"

namespace platform {

CheckBox::CheckBox(Form& form, std::string name, Control* container)
    : Control(form, Kind::CheckBox, std::move(name), container) {
    caption_ = name_;
}

void CheckBox::setCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    notify(Aspect::Text);
}

void CheckBox::setValue(int value) {
    if (value != vbUnchecked && value != vbChecked) invalidproperty("Value");
    if (value == value_) return;
    value_ = value;
    notify(Aspect::State);
    if (onClick) onClick();
}

void CheckBox::userclick() {
    if (!effectivelyenabled()) return;
    userfocus();
    setValue(value_ == vbChecked ? vbUnchecked : vbChecked);
}

OptionButton::OptionButton(Form& form, std::string name, Control* container)
    : Control(form, Kind::OptionButton, std::move(name), container) {
    caption_ = name_;
}

void OptionButton::setCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    notify(Aspect::Text);
}

void OptionButton::setValue(bool value) {
    if (!value) {
        if (value_) {
            value_ = false;
            notify(Aspect::State);
        }
        return;
    }
    if (value_) return;
    // The group is the option buttons whose container equals this one's. The others are cleared
    // directly in value_, with a notify but no Click, and before this button's own value is set,
    // so onClick never starts with two of the group selected.
    for (Control* c : form_.controls())
        if (c != this && c->kind() == Kind::OptionButton && c->container() == container_) {
            auto* other = static_cast<OptionButton*>(c);
            if (other->value_) {
                other->value_ = false;
                other->notify(Aspect::State);
            }
        }
    value_ = true;
    notify(Aspect::State);
    if (onClick) onClick();
}

void OptionButton::userclick() {
    if (!effectivelyenabled()) return;
    userfocus();
    setValue(true);
}

Frame::Frame(Form& form, std::string name, Control* container)
    : Control(form, Kind::Frame, std::move(name), container) {
    caption_ = name_;
}

void Frame::setCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    notify(Aspect::Text);
}

}  // namespace platform
