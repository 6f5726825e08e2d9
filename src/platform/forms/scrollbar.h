#pragma once
// A vertical scroll bar: a value between Min and Max that the user moves
// with the arrows (SmallChange) or the track (LargeChange). As with the
// original, setting Value to a different number fires Change, from code as
// from the user; a value outside Min..Max fails with error 380.
#include <string>

#include "platform/forms/forms.h"

namespace platform {

class VScrollBar : public Control {
public:
    VScrollBar(Form& form, std::string name, Control* container = nullptr);

    int value() const { return value_; }
    void setValue(int value);
    int min() const { return min_; }
    int max() const { return max_; }
    // A value outside the new range is moved into it (Change fires).
    void setMin(int min);
    void setMax(int max);
    int smallChange() const { return smallchange_; }
    int largeChange() const { return largechange_; }
    void setSmallChange(int change);
    void setLargeChange(int change);

    // The user moved the bar: the value is kept within Min..Max.
    void userscroll(int value);

private:
    int clamp(int value) const;

    int value_ = 0, min_ = 0, max_ = 32767;
    int smallchange_ = 1, largechange_ = 1;
};

}  // namespace platform
