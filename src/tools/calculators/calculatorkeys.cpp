/*
 * Gives the calculator windows their shared key handling and layout. Calculatorform passes its key
 * events to the free functions, which step the focus by tab index through focustabindex.
 * layoutcalculator hands out those tab indexes, so its numbering and the arrow limit in
 * Form_KeyDown have to agree.
 */
#include "tools/calculators/calculatorkeys.h"

#include <utility>

#include "platform/files/error.h"

namespace tools {

bool focustabindex(platform::Form& form, int tabindex) {
    for (platform::Control* c : form.controls()) {
        if (c->tabIndex() != tabindex) continue;
        const std::string& name = c->name();
        // Refuses instead of looking further, so the focus does not jump over a label or a hidden
        // box.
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
    keyascii = 0;
}

void calculatorkeydown(platform::Form& form, int& keycode, int lastarrow) {
    if (keycode != platform::vbKeyUp && keycode != platform::vbKeyDown) return;
    const platform::Control* active = form.activeControl();
    if (!active) return;
    const int t = active->tabIndex();
    // With lastarrow 8, Up works from 1 to 8 and Down from 0 to 7; Down on 8 is left to the
    // control.
    if (keycode == platform::vbKeyUp && t >= 1 && t <= lastarrow) {
        focustabindex(form, t - 1);
        keycode = 0;
    } else if (keycode == platform::vbKeyDown && t >= 0 && t <= lastarrow - 1) {
        focustabindex(form, t + 1);
        keycode = 0;
    }
}

Calculatorform::Calculatorform(std::string name) : Form(std::move(name)) { setKeyPreview(true); }

void Calculatorform::Form_KeyDown(int& keycode, int /*shift*/) { calculatorkeydown(*this, keycode, 8); }

void Calculatorform::Form_KeyPress(int& keyascii) { calculatorkeypress(*this, keyascii); }

void layoutcalculator(std::span<const Calculatorrow> rows, int boxleft, platform::TextBox& total,
                      platform::Label& totallabel, const char* totalcaption, platform::CommandButton& close,
                      platform::TextBox& instructions, int instructionsheight) {
    const int boxwidth = 1455, labelleft = boxleft + 1560, rowheight = 480;
    int top = 240;
    for (const Calculatorrow& row : rows) {
        row.box->Move(boxleft, top, boxwidth, 315);
        row.label->setCaption(row.caption);
        row.label->Move(labelleft, top + 30, 10560 - labelleft, 285);
        top += rowheight;
    }
    // With six rows and boxleft 1920, the total box stands at 3240, Close at 3840 and the
    // instructions at 4440.
    top += 120;
    total.Move(boxleft, top, boxwidth, 315);
    total.setFontBold(true);
    totallabel.setCaption(totalcaption);
    totallabel.setAlignment(platform::vbRightJustify);
    totallabel.Move(120, top + 30, boxleft - 240, 285);
    top += rowheight + 120;
    close.setCaption("Close");
    close.Move(boxleft, top, boxwidth, 435);
    top += 600;
    instructions.setMultiLine(true);
    instructions.setText("Instructions");
    instructions.Move(120, top, 10440, instructionsheight);

    // The labels are numbered last, so a step to the next index meets the boxes and Close first.
    // Six rows give the boxes 0 to 5, the total 6, Close 7 and the instructions 8, which is the
    // limit Form_KeyDown passes on.
    int tab = 0;
    for (const Calculatorrow& row : rows) row.box->setTabIndex(tab++);
    for (platform::Control* c : std::initializer_list<platform::Control*>{&total, &close, &instructions})
        c->setTabIndex(tab++);
    for (const Calculatorrow& row : rows) row.label->setTabIndex(tab++);
    totallabel.setTabIndex(tab);
}

}  // namespace tools
