#pragma once
// The keys a calculator window sees before its controls (its KeyPreview is
// on), the same for every calculator:
//   Enter moves the focus to the control with the next tab index and is
//   always consumed; Up and Down move it to the previous or next tab index
//   while the active control's index lies in the window's arrow range, and
//   are consumed there whether or not the focus moved, otherwise left to
//   the control.
// A focus move only goes to a visible control that is neither a label (a
// name beginning "Label") nor an option button (a name beginning "opt"),
// and stays put when that control cannot take the focus (a disabled box).
#include <span>
#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/forms.h"

namespace tools {

// Gives the focus to the control of that tab index by the rules above;
// true when it took it.
bool focustabindex(platform::Form& form, int tabindex);

// The window's Form_KeyPress: Enter (keyascii 13) moves on and is made 0.
void calculatorkeypress(platform::Form& form, int& keyascii);

// The window's Form_KeyDown: Up from tab indexes 1 to lastarrow, Down from
// 0 to lastarrow - 1; a key acted on is made 0.
void calculatorkeydown(platform::Form& form, int& keycode, int lastarrow);

// A calculator window: it sees its keys first and handles them by the
// rules above, Up and Down among tab indexes 0 to 8 (a window may take
// Enter its own way).
class Calculatorform : public platform::Form {
public:
    explicit Calculatorform(std::string name);
    void Form_KeyDown(int& keycode, int shift) override;
    void Form_KeyPress(int& keyascii) override;
};

// An entry box of a calculator window with the label to its right.
struct Calculatorrow {
    platform::TextBox* box;
    platform::Label* label;
    const char* caption;
};

// The calculator windows' one layout: the entry rows from the top, the
// bold total box with its caption to its left, Close under it and the
// instructions at the bottom; tab indexes the boxes first, then the total,
// Close, the instructions, the rows' labels and the total's.
void layoutcalculator(std::span<const Calculatorrow> rows, int boxleft, platform::TextBox& total,
                      platform::Label& totallabel, const char* totalcaption, platform::CommandButton& close,
                      platform::TextBox& instructions, int instructionsheight);

}  // namespace tools
