/*
 * Translates Qt input into the key codes, masks and twips a Control takes, and ties each widget to
 * its control in both directions. Property changes come in through changed, and apply turns them
 * into Qt calls; focus, keys and mouse go out through the event handlers to the control's user
 * methods. Both directions depend on control_, which becomes null once the link is cut. A user
 * method can run program code that destroys the control, so the handlers test control_ again
 * before they use it after such a call.
 */
#pragma once
// What a control's Qt widget shares with its window: the key and mouse
// codes of the original toolkit, and the binding every control widget has.

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <type_traits>

#include "gui/formwindowqt.h"
#include "gui/qtconvert.h"
#include "platform/forms/controls.h"

namespace gui {

using platform::Aspect;
using platform::Control;
using platform::Element;
using platform::Kind;

// The order of the tests matters. Letters and top-row digits have the same value in both code sets
// and pass through, while a keypad 5 becomes vbKeyNumpad0 + 5. Keypad signs are tested before the
// general character rule, which would otherwise treat them like the same signs on the main keys. A
// result of 0 means no code, and callers then send no key-down or key-up.
inline int vbkeycode(const QKeyEvent* e) {
    int k = e->key();
    bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? platform::vbKeyNumpad0 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return platform::vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return platform::vbKeyReturn;
        case Qt::Key_Backspace: return platform::vbKeyBack;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return platform::vbKeyTab;
        case Qt::Key_Escape: return platform::vbKeyEscape;
        case Qt::Key_Space: return platform::vbKeySpace;
        case Qt::Key_PageUp: return platform::vbKeyPageUp;
        case Qt::Key_PageDown: return platform::vbKeyPageDown;
        case Qt::Key_End: return platform::vbKeyEnd;
        case Qt::Key_Home: return platform::vbKeyHome;
        case Qt::Key_Left: return platform::vbKeyLeft;
        case Qt::Key_Up: return platform::vbKeyUp;
        case Qt::Key_Right: return platform::vbKeyRight;
        case Qt::Key_Down: return platform::vbKeyDown;
        case Qt::Key_Insert: return platform::vbKeyInsert;
        case Qt::Key_Delete: return platform::vbKeyDelete;
        case Qt::Key_Shift: return platform::vbKeyShift;
        case Qt::Key_Control: return platform::vbKeyControl;
        case Qt::Key_Alt: return platform::vbKeyMenu;
        default: break;
    }
    if (keypad) {
        switch (k) {
            case Qt::Key_Asterisk: return platform::vbKeyMultiply;
            case Qt::Key_Plus: return platform::vbKeyAdd;
            case Qt::Key_Minus: return platform::vbKeySubtract;
            case Qt::Key_Period: return platform::vbKeyDecimal;
            case Qt::Key_Slash: return platform::vbKeyDivide;
            default: break;
        }
    }
    if (k > 32 && k < 127) return platform::keycodeforchar(static_cast<char>(k));
    return 0;
}

// Modifiers other than these three, such as the keypad mark, are dropped.
inline int shiftmask(Qt::KeyboardModifiers m) {
    return ((m & Qt::ShiftModifier) ? platform::vbShiftMask : 0) |
           ((m & Qt::ControlModifier) ? platform::vbCtrlMask : 0) | ((m & Qt::AltModifier) ? platform::vbAltMask : 0);
}

// The character a key types, as KeyPress gives it (0 for none).
inline int keyascii(const QKeyEvent* e) {
    // Control characters pass as they are: Ctrl+C gives 3 and Enter 13. Tab and Delete count as
    // typing nothing.
    QString t = e->text();
    if (t.size() != 1) return 0;
    char16_t ch = t[0].unicode();
    if (ch == '\t' || ch == 127) return 0;
    if (ch < 32) return ch;
    std::string b = fromqt(t);
    // A "?" that comes back for some other character means the conversion had no match, so it
    // counts as no character; a typed "?" passes.
    if (b.size() != 1 || (b == "?" && ch != '?')) return 0;
    // The cast keeps codes from 128 up positive.
    return static_cast<unsigned char>(b[0]);
}

inline int mousebutton(Qt::MouseButtons b) {
    return ((b & Qt::LeftButton) ? platform::vbLeftButton : 0) | ((b & Qt::RightButton) ? platform::vbRightButton : 0) |
           ((b & Qt::MiddleButton) ? platform::vbMiddleButton : 0);
}

// What the window needs of every control widget.
class ControlBinding : public platform::Observer {
public:
    virtual QWidget* qwidget() = 0;
    // Cuts the link from the widget's side: afterwards the handlers still run Qt's part but call
    // no control.
    virtual void detach() = 0;
    virtual void applyall() = 0;
};

// Pixels between a container's edge and its inner area.
inline int borderpixels(const Control* container) {
    // A null container, or one without this border, adds nothing.
    if (container && container->kind() == Kind::PictureBox &&
        static_cast<const platform::PictureBox*>(container)->borderStyle() == 1)
        return 2;
    return 0;
}

// A Qt widget bound to one control: follows its properties and hands it
// the user's focus, keys and mouse.
template <class W>
class Bound : public W, public ControlBinding {
public:
    Bound(FormWindowQt* window, Control& control, QWidget* parent)
        : W(parent), window_(window), control_(&control) {
        // Only registers. Properties wait for applyall, because a derived widget's overrides
        // cannot be reached while this constructor runs.
        control.setobserver(this);
    }
    ~Bound() override {
        // Keeps the control from calling a widget that is gone. After detach or destroyed the
        // pointer is already null.
        if (control_) control_->setobserver(nullptr);
    }

    QWidget* qwidget() override { return this; }
    void detach() override {
        if (control_) control_->setobserver(nullptr);
        control_ = nullptr;
    }
    void changed(Element&, Aspect aspect) override {
        if (control_) apply(aspect);
    }
    void destroyed(Element&) override {
        // The pointer is cleared before the window is told, so nothing that runs from there can
        // reach the dying control. Deletion is put off because this may be running inside one of
        // the widget's own event handlers; hiding takes it off the screen until then.
        Control* c = control_;
        control_ = nullptr;
        if (c) window_->forget(*c);
        this->hide();
        this->deleteLater();
    }
    void applyall() override {
        // Focus and ZOrder are left out, being acts and not lasting properties. apply does not
        // test control_, so this may be called only while the link stands.
        for (Aspect a : {Aspect::Geometry, Aspect::Colors, Aspect::Font, Aspect::Text, Aspect::Selection,
                         Aspect::State, Aspect::Enabled, Aspect::Visible})
            apply(a);
    }

protected:
    // Receives the aspects apply has no case for, such as Text, Selection and State; a widget that
    // shows them overrides it.
    virtual void applyown(Aspect aspect) {}
    virtual void applycolors() {
        QPalette p = this->palette();
        p.setColor(QPalette::Window, qcolor(control_->backColor()));
        p.setColor(QPalette::Button, qcolor(control_->backColor()));
        // The disabled group keeps the style's grey text: a greyed-out
        // button must look it.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(group, QPalette::WindowText, qcolor(control_->foreColor()));
            p.setColor(group, QPalette::ButtonText, qcolor(control_->foreColor()));
        }
        this->setPalette(p);
    }
    // Colours of a control that holds editable or listed text.
    void applyfieldcolors() {
        QPalette p = this->palette();
        p.setColor(QPalette::Base, qcolor(control_->backColor()));
        p.setColor(QPalette::Text, qcolor(control_->foreColor()));
        this->setPalette(p);
    }
    // Clicks on release inside, as the original's Click did.
    virtual bool clicksonrelease() const { return true; }

    void apply(Aspect aspect) {
        switch (aspect) {
            case Aspect::Geometry: {
                // The border shifts the position but not the size: a child at left 0 in a bordered
                // picture box starts at pixel 2.
                int off = borderpixels(control_->container());
                this->setGeometry(topixels(control_->left()) + off, topixels(control_->top()) + off,
                                  topixels(control_->width()), topixels(control_->height()));
                break;
            }
            case Aspect::Visible:
                this->setVisible(control_->visible());
                break;
            case Aspect::Enabled:
                this->setEnabled(control_->enabled());
                break;
            case Aspect::Colors:
                applycolors();
                break;
            case Aspect::Font:
                this->setFont(qfont(control_->font()));
                break;
            case Aspect::Focus:
                this->setFocus(Qt::OtherFocusReason);
                break;
            case Aspect::ZOrder:
                if (control_->zorderfront())
                    this->raise();
                else
                    this->lower();
                break;
            default:
                applyown(aspect);
                break;
        }
    }

    // Delivers a key as the original did; true when nothing more is to be
    // done with it (the widget's own handling is skipped).
    bool deliverkey(QKeyEvent* e) {
        // The form gets Enter and Escape first, then the control gets KeyDown, then KeyPress, and
        // what is left goes to the widget.
        int vk = vbkeycode(e);
        int shift = shiftmask(e->modifiers());
        if (vk == platform::vbKeyTab) return false;  // moves the focus
        platform::Form& form = control_->form();
        if (vk == platform::vbKeyReturn && form.userenter()) return true;
        if (vk == platform::vbKeyEscape && form.userescape()) return true;
        // The form's Enter or Escape handling may have destroyed the control; the key then counts
        // as done.
        if (!control_) return true;
        // A result of 0 means KeyDown used the key up. A key without a code also gives 0, which is
        // why the later test looks at vk as well.
        const int down = vk ? control_->userkeydown(vk, shift) : 0;
        if (!control_) return true;
        int ascii = keyascii(e);
        // A key that types nothing and that KeyDown consumed stops here, as
        // in the original: the widget never acts on it, and it cannot reach
        // the form a second time.
        if (ascii == 0) return vk != 0 && down == 0;
        // The result replaces the typed character, and 0 swallows it.
        ascii = control_->userkeypress(ascii);
        if (!control_ || ascii == 0) return true;
        // Printable characters go into the text box through the control, so a character changed by
        // KeyPress is the one inserted. Backspace and other codes below 32 are left to the
        // widget's own editing.
        if (control_->kind() == Kind::TextBox && ascii >= 32) {
            static_cast<platform::TextBox*>(control_)->userinsert(static_cast<char>(ascii));
            return true;
        }
        return false;
    }

    void focusInEvent(QFocusEvent* e) override {
        W::focusInEvent(e);
        if (control_) control_->userfocus();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!control_ || deliverkey(e)) return;
        W::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        if (control_) {
            int vk = vbkeycode(e);
            // Tab is left out here just as it is for key-down.
            if (vk && vk != platform::vbKeyTab) control_->userkeyup(vk, shiftmask(e->modifiers()));
        }
        W::keyReleaseEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        W::mousePressEvent(e);
        // The first argument tells the three mouse events apart: 0 press, 1 move, 2 release.
        if (control_)
            control_->usermouse(0, mousebutton(e->button()), shiftmask(e->modifiers()), totwips(e->position().x()),
                                totwips(e->position().y()));
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        W::mouseMoveEvent(e);
        if (control_)
            control_->usermouse(1, mousebutton(e->buttons()), shiftmask(e->modifiers()), totwips(e->position().x()),
                                totwips(e->position().y()));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        W::mouseReleaseEvent(e);
        if (!control_) return;
        control_->usermouse(2, mousebutton(e->button()), shiftmask(e->modifiers()), totwips(e->position().x()),
                            totwips(e->position().y()));
        // The release handler may have destroyed the control, hence the second test. A press that
        // is dragged off the widget and let go outside gives no click.
        if (control_ && clicksonrelease() && e->button() == Qt::LeftButton && this->rect().contains(e->position().toPoint()))
            control_->userclick();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        W::mouseDoubleClickEvent(e);
        // Qt sends this in place of the second press; the release that follows still goes through
        // mouseReleaseEvent.
        if (control_) control_->userdblclick();
    }

    FormWindowQt* window_;
    // Not owned; null after detach or destroyed.
    Control* control_;
};

// The widget that shows a control, made under its parent.
QWidget* makecontrolwidget(FormWindowQt* window, Control* c, QWidget* parent);

}  // namespace gui
