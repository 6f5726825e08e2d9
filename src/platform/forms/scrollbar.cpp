/*
 * Keeps a scroll bar's value between its two bounds. Program changes are checked by setValue,
 * while user moves and changed bounds are clamped first and then take the same path, so Change
 * fires alike for them.
 */
#include "platform/forms/scrollbar.h"

#include <algorithm>

namespace platform {

VScrollBar::VScrollBar(Form& form, std::string name, Control* container)
    : Control(form, Kind::VScrollBar, std::move(name), container) {
    width_ = 255;
    height_ = 1215;
}

// Min may be larger than Max, so the bounds are ordered first: with Min 10 and Max 0, 12 becomes
// 10.
int VScrollBar::clamp(int value) const {
    return std::clamp(value, std::min(min_, max_), std::max(min_, max_));
}

void VScrollBar::setValue(int value) {
    if (value != clamp(value)) invalidproperty(name_ + ".Value");
    if (value == value_) return;
    // Stored before onChange runs, so that a handler reads the new value.
    value_ = value;
    notify(Aspect::Selection);
    if (onChange) onChange();
}

void VScrollBar::setMin(int min) {
    min_ = min;
    notify(Aspect::State);
    if (value_ != clamp(value_)) setValue(clamp(value_));
}

void VScrollBar::setMax(int max) {
    max_ = max;
    notify(Aspect::State);
    if (value_ != clamp(value_)) setValue(clamp(value_));
}

void VScrollBar::setSmallChange(int change) {
    if (change < 1) invalidproperty(name_ + ".SmallChange");
    smallchange_ = change;
    notify(Aspect::State);
}

void VScrollBar::setLargeChange(int change) {
    if (change < 1) invalidproperty(name_ + ".LargeChange");
    largechange_ = change;
    notify(Aspect::State);
}

void VScrollBar::userscroll(int value) {
    if (!effectivelyenabled()) return;
    setValue(clamp(value));
}

}  // namespace platform
