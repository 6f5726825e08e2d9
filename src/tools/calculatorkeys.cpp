/*
 * Moves the focus between a form's controls on Enter, Up and Down. Both key handlers start from
 * the active control's tab index, ask focustabindex for the neighbouring one and zero the key code
 * to mark the key as used.
 */
#include "tools/calculatorkeys.h"

#include "platform/files/error.h"

namespace tools {

bool focustabindex(platform::Form& form, int tabindex) {
    for (platform::Control* c : form.controls()) {
        if (c->tabIndex() != tabindex) continue;
        const std::string& name = c->name();
        // The first control with the index decides: a hidden one, a label or an option button ends
        // the search with false.
        if (!c->effectivelyvisible() || name.starts_with("Label") || name.starts_with("opt") ||
            name.starts_with("Opt"))
            return false;
        return platform::skipfailure([&] { c->SetFocus(); });
    }
    return false;
}

void calculatorkeypress(platform::Form& form, int& keyascii) {
    if (keyascii != platform::vbKeyReturn) return;
    const platform::Control* active = form.activeControl();
    if (active) focustabindex(form, active->tabIndex() + 1);
    // Enter is used up even when no control is active.
    keyascii = 0;
}

void calculatorkeydown(platform::Form& form, int& keycode, int lastarrow) {
    if (keycode != platform::vbKeyUp && keycode != platform::vbKeyDown) return;
    const platform::Control* active = form.activeControl();
    if (!active) return;
    const int t = active->tabIndex();
    if (keycode == platform::vbKeyUp && t >= 1 && t <= lastarrow) {
        focustabindex(form, t - 1);
        keycode = 0;
    } else if (keycode == platform::vbKeyDown && t >= 0 && t <= lastarrow - 1) {
        focustabindex(form, t + 1);
        keycode = 0;
    }
}

}  // namespace tools
