/*
 * Answers the program's user-interface calls with Qt widgets, and ties each form and running timer
 * to its Qt counterpart by address. A form's window is made at its first show and kept until
 * unload; a modal form also has a nested event loop, which hide, unload or endwaits makes return.
 * Events are handled inside these loops, in dialogs and in doevents, so forms and timers can
 * change or go while a call here is still on the stack. That is why entries leave the maps before
 * their objects are deleted.
 */
#include "gui/qtuserinterface.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDialog>
#include <QEventLoop>
#include <QImage>
#include <QFontMetricsF>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "gui/formwindowqt.h"
#include "gui/qtconvert.h"
#include "gui/windowstack.h"
#include "gui/x11lockkeys.h"
#include "platform/forms/controls.h"
#include "platform/forms/endsignals.h"
#include "platform/forms/eventsound.h"
#include "platform/forms/forms.h"
#include "platform/forms/idle.h"
#include "platform/forms/taskbar.h"

namespace gui {

using platform::Form;

// Registers the print system and the idler with the platform layer; the destructor withdraws both,
// so neither is called after this object has gone.
QtUserInterface::QtUserInterface() {
    platform::setprintsystem(&printsystem_);
    // The fonts the screens name, by their metric-compatible equivalents.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    // A wait sleeps in the event loop until an event comes or a timer due
    // at its time wakes it.
    platform::setidler([](double seconds) {
        QTimer due;
        due.setSingleShot(true);
        due.setTimerType(Qt::PreciseTimer);
        // Rounding up keeps a short wait from becoming zero: 0.0004 s gives 1 ms. The cap of an
        // hour keeps the product, at most 3,600,000 ms, well inside an int.
        due.start(static_cast<int>(std::ceil(std::min(seconds, 3600.0) * 1000.0)));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });
}

// The idler and the print system are withdrawn first, as printsystem_ is a member and dies with
// this object. Each window is detached from its form before it is deleted.
QtUserInterface::~QtUserInterface() {
    platform::setidler({});
    platform::setprintsystem(nullptr);
    for (auto& [form, window] : windows_) {
        window->detach();
        delete window;
    }
    // These timers are also children of this object; deleting one takes it off its parent's list,
    // so QObject's own destructor does not delete it again.
    for (auto& [timer, qtimer] : timers_) delete qtimer;
}

// The style holds several choices in one number: bits 0x70 pick the icon and the low three bits
// the buttons. Style 36, for instance, splits into 32 for the icon and 4 for the buttons.
int QtUserInterface::msgbox(const std::string& prompt, int style, const std::string& title) {
    QMessageBox box;
    box.setTextFormat(Qt::PlainText);
    box.setText(toqtlines(prompt));
    box.setWindowTitle(title.empty() ? QApplication::applicationName() : toqt(title));
    switch (style & 0x70) {
        case platform::vbCritical: box.setIcon(QMessageBox::Critical); break;
        case platform::vbQuestion: box.setIcon(QMessageBox::Question); break;
        case platform::vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case platform::vbInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
    // Pairs Qt's button with the answer the program expects, so the same list serves to add the
    // buttons, find the default and translate the click.
    struct Choice {
        QMessageBox::StandardButton qt;
        int answer;
    };
    std::vector<Choice> choices;
    switch (style & 7) {
        case platform::vbOKCancel: choices = {{QMessageBox::Ok, platform::vbOK}, {QMessageBox::Cancel, platform::vbCancel}}; break;
        case platform::vbAbortRetryIgnore:
            choices = {{QMessageBox::Abort, platform::vbAbort}, {QMessageBox::Retry, platform::vbRetry},
                       {QMessageBox::Ignore, platform::vbIgnore}};
            break;
        case platform::vbYesNoCancel:
            choices = {{QMessageBox::Yes, platform::vbYes}, {QMessageBox::No, platform::vbNo},
                       {QMessageBox::Cancel, platform::vbCancel}};
            break;
        case platform::vbYesNo: choices = {{QMessageBox::Yes, platform::vbYes}, {QMessageBox::No, platform::vbNo}}; break;
        case platform::vbRetryCancel:
            choices = {{QMessageBox::Retry, platform::vbRetry}, {QMessageBox::Cancel, platform::vbCancel}};
            break;
        default: choices = {{QMessageBox::Ok, platform::vbOK}}; break;
    }
    // The buttons must be in the box before the default and escape buttons are set, because Qt
    // looks those up among the buttons already added.
    for (const auto& c : choices) box.addButton(c.qt);
    int defaultanswer = platform::msgboxdefault(style);
    for (const auto& c : choices)
        if (c.answer == defaultanswer) box.setDefaultButton(c.qt);
    // Escape and the close box answer Cancel, or OK when that is the only
    // button; otherwise the box must be answered.
    bool hascancel = false;
    for (const auto& c : choices)
        if (c.answer == platform::vbCancel) hascancel = true;
    if (hascancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (choices.size() == 1)
        box.setEscapeButton(QMessageBox::Ok);
    execover(box);
    // Dismissed because the program is ending: the question's default.
    if (platform::answeringdefaults()) return defaultanswer;
    QAbstractButton* clicked = box.clickedButton();
    for (const auto& c : choices)
        if (clicked == box.button(c.qt)) return c.answer;
    // Reached when the box closed without a click on one of the offered buttons.
    return hascancel ? platform::vbCancel : choices.front().answer;
}

// A cancelled box returns an empty string, which the caller cannot tell from an accepted empty
// entry. When the program is ending, the default text comes back instead.
std::string QtUserInterface::inputbox(const std::string& prompt, const std::string& title,
                                      const std::string& defaulttext) {
    QInputDialog dialog;
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title.empty() ? QApplication::applicationName() : toqt(title));
    dialog.setLabelText(toqtlines(prompt));
    dialog.setTextValue(toqt(defaulttext));
    if (execover(dialog) != QDialog::Accepted) return platform::answeringdefaults() ? defaulttext : "";
    return fromqt(dialog.textValue());
}

FormWindowQt* QtUserInterface::window(const Form& form) const {
    auto it = windows_.find(&form);
    return it == windows_.end() ? nullptr : it->second;
}

void QtUserInterface::show(Form& form) {
    FormWindowQt* w = window(form);
    if (!w) {
        w = new FormWindowQt(form);
        windows_[&form] = w;
    }
    // A modal screen belongs over the drawing window while it is up, else
    // over the window it was raised from (gui/windowstack.h); a screen of its
    // own (the detailing screen) belongs to no other window.
    if (!w->isVisible()) {
        // Noted only while the window is still hidden: showing a visible form again would
        // otherwise record the form's own window as the one to hand back to.
        handbackto_[&form] = QApplication::activeWindow();
        if (form.ismodal())
            attachtoowner(w);
        else if (w->windowHandle())
            w->windowHandle()->setTransientParent(nullptr);
    }
    // Qt takes up a changed modality only when a window is next shown, so this comes before
    // show().
    w->setWindowModality(form.ismodal() ? Qt::ApplicationModal : Qt::NonModal);
    w->applygeometry();
    w->show();
    bringforward(w);
}

// Waits for a form that is already shown; it returns at once if the form is hidden or unloaded.
// The conditions are tested again after each return of the loop, so a quit alone does not end the
// wait while the form is still up.
void QtUserInterface::showmodal(Form& form) {
    QEventLoop loop;
    loops_.emplace_back(&form, &loop);
    while (form.loaded() && form.visible() && !platform::answeringdefaults()) loop.exec();
    // The loop lives on this call's stack, so its entry must go before returning. It is found by
    // the loop's address, since one form could have more than one entry.
    for (auto it = loops_.begin(); it != loops_.end(); ++it)
        if (it->second == &loop) {
            loops_.erase(it);
            break;
        }
}

// Needs platform::answeringdefaults() to be true already: otherwise showmodal finds its form still
// visible and enters its loop again.
void QtUserInterface::endwaits() {
    for (auto& [form, loop] : loops_) loop->quit();
    // Every dialog showing (a question, a file dialog) is dismissed; its
    // caller takes the default answer.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->reject();
}

// Does nothing for a form without a waiting loop, so hide and unload call it for modal and other
// forms alike.
void QtUserInterface::endmodal(Form& form) {
    for (auto& [f, loop] : loops_)
        if (f == &form) loop->quit();
}

void QtUserInterface::hide(Form& form) {
    if (FormWindowQt* w = window(form)) {
        w->hide();
        // Read before the next line resets the modality, since only a modal window hands back to
        // the one noted by show. That pointer is a QPointer and turns null if the window has been
        // destroyed meanwhile.
        const bool modal = w->isModal();
        w->setWindowModality(Qt::NonModal);
        if (modal) handback(w, handbackto_[&form]);
    }
    handbackto_.erase(&form);
    endmodal(form);
}

void QtUserInterface::unload(Form& form) {
    // Copied out because the entry is erased before it is used. Erasing matters as the maps go by
    // address: a later form at the same address must not inherit it.
    const QPointer<QWidget> before = handbackto_[&form];
    handbackto_.erase(&form);
    auto it = windows_.find(&form);
    if (it != windows_.end()) {
        FormWindowQt* w = it->second;
        // Taken out of the map before the window is hidden, so code that runs during the hiding
        // finds no window for this form.
        windows_.erase(it);
        w->detach();
        // Asked before hide(), which clears visibility. A window already hidden is left out, as
        // hide() above did its handing back.
        const bool modal = w->isVisible() && w->isModal();
        w->hide();
        if (modal) handback(w, before);
        // It may be delivering the event that unloaded it.
        w->deleteLater();
    }
    endmodal(form);
}

// Handles the pending events and returns without waiting for more. Handlers run inside this call,
// so a form may be hidden or unloaded by the time it returns.
void QtUserInterface::doevents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Brings the Qt timer in line with the program's: a stopped timer loses its Qt timer, a running
// one gets or keeps one and starts its interval afresh.
void QtUserInterface::timerchanged(platform::Timer& timer) {
    auto it = timers_.find(&timer);
    if (!timer.running()) {
        if (it != timers_.end()) {
            it->second->stop();
            // Deleted later because the change may come from within this timer's own tick, with
            // its timeout signal still on the stack.
            it->second->deleteLater();
            timers_.erase(it);
        }
        return;
    }
    QTimer* q = it != timers_.end() ? it->second : nullptr;
    if (!q) {
        q = new QTimer(this);
        // A coarse timer may fire early; the program's timers never do.
        q->setTimerType(Qt::PreciseTimer);
        timers_[&timer] = q;
        platform::Timer* t = &timer;
        // The captured pointer t serves only as a map key until the entry is found, so it is not
        // followed once the timer has been taken out of the map.
        connect(q, &QTimer::timeout, this, [this, t, q] {
            // Only while this Qt timer still stands for that timer.
            auto found = timers_.find(t);
            if (found != timers_.end() && found->second == q) t->tick();
        });
    }
    // The full interval runs from now: a 1000 ms timer changed to 500 ms after 800 ms ticks 500 ms
    // after the change, not at once.
    q->start(timer.interval());  // (re)starts the count
}

// Qt stacks override cursors, so the previous one is taken off before another is set. Otherwise
// two calls for the hourglass and one for the default would leave an hourglass showing.
void QtUserInterface::setcursor(platform::Cursor cursor) {
    if (overridden_) {
        QApplication::restoreOverrideCursor();
        overridden_ = false;
    }
    if (cursor == platform::Cursor::Default) return;
    QApplication::setOverrideCursor(cursor == platform::Cursor::Hourglass ? Qt::WaitCursor : Qt::ArrowCursor);
    overridden_ = true;
}

void QtUserInterface::beep() { QApplication::beep(); }

bool QtUserInterface::activatewindow(const std::string& title) {
    if (UserInterface::activatewindow(title)) return true;
    // All windows are tried without prefix matching before any is tried with it, so a prefix match
    // cannot win over a full one that is listed later.
    for (bool prefix : {false, true})
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || !platform::titlematches(title, fromqt(w->windowTitle()), prefix)) continue;
            // Qt counts a minimized window as visible, so it passes the test above and has to be
            // restored here.
            if (w->isMinimized()) w->showNormal();
            bringforward(w);
            return true;
        }
    return false;
}

bool QtUserInterface::opendocument(const std::string& hostpath, const std::string& program) {
    // Reports success although nothing is opened, so the caller carries on as if the document were
    // showing.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return true;
    return platform::UserInterface::opendocument(hostpath, program);
}

void QtUserInterface::playsoundfile(const std::string& hostpath) {
    platform::playeventsoundfile(hostpath);
}

int QtUserInterface::screenwidth() {
    QScreen* s = QGuiApplication::primaryScreen();
    // Twips are what the callers get: a screen 1920 pixels wide gives 28800 at 15 twips a pixel.
    // Without a screen, 1024 by 768 pixels is assumed.
    return s ? totwips(s->geometry().width()) : 1024 * platform::twipsperpixel;
}

int QtUserInterface::screenheight() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? totwips(s->geometry().height()) : 768 * platform::twipsperpixel;
}

// Passes on the whole screen and the part left free by the desktop's panels; the edge follows from
// the difference. Empty without a screen.
std::string QtUserInterface::taskbaredge() {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return "";
    auto rect = [](const QRect& r) { return platform::Screenrect{r.x(), r.y(), r.width(), r.height()}; };
    return platform::taskbaredgeof(rect(s->geometry()), rect(s->availableGeometry()));
}

int QtUserInterface::textwidth(const std::string& text, const std::string& fontname, double fontsize, bool bold) {
    QFontMetricsF fm(qfont(fontname, fontsize, bold));
    // Rounded only after scaling, so parts of a pixel count: 40.4 pixels give 606 twips, where
    // rounding first would give 600.
    return static_cast<int>(std::lround(fm.horizontalAdvance(toqt(text)) * platform::twipsperpixel));
}

// The height of one line in this font; the text itself plays no part, so line breaks in it add
// nothing.
int QtUserInterface::textheight(const std::string&, const std::string& fontname, double fontsize, bool bold) {
    QFontMetricsF fm(qfont(fontname, fontsize, bold));
    return static_cast<int>(std::lround(fm.height() * platform::twipsperpixel));
}

int QtUserInterface::lockkeystate(int keycode) { return x11lockkeystate(keycode); }

void QtUserInterface::togglelockkey(int keycode) { x11togglelockkey(keycode); }

namespace {

// The Qt key of a keystroke: its character's key when it types one.
int qtkeyfor(const platform::Keystroke& k) {
    // The cast matters where char is signed: an accented letter such as 0xE9 would be negative and
    // fail the test. Control characters, such as that of Return, go on to the key codes below.
    if (static_cast<unsigned char>(k.character) >= 32) {
        QString t = toqt(std::string(1, k.character));
        // Qt's codes for letter keys are those of the capitals, so "a" gives 65, Qt::Key_A.
        if (t.size() == 1) return t.at(0).toUpper().unicode();
    }
    int vk = k.keycode;
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;
    // Qt numbers its function keys in sequence, so the offset carries over: vbKeyF1 + 4 becomes
    // Qt::Key_F5.
    if (vk >= platform::vbKeyF1 && vk < platform::vbKeyF1 + 24) return Qt::Key_F1 + (vk - platform::vbKeyF1);
    switch (vk) {
        case 3: return Qt::Key_Pause;
        case platform::vbKeyBack: return Qt::Key_Backspace;
        // Qt reports Shift+Tab as a key of its own, and moving the focus backwards depends on it.
        case platform::vbKeyTab: return (k.shift & platform::vbShiftMask) ? Qt::Key_Backtab : Qt::Key_Tab;
        case platform::vbKeyReturn: return Qt::Key_Return;
        case platform::vbKeyEscape: return Qt::Key_Escape;
        case platform::vbKeySpace: return Qt::Key_Space;
        case platform::vbKeyPageUp: return Qt::Key_PageUp;
        case platform::vbKeyPageDown: return Qt::Key_PageDown;
        case platform::vbKeyEnd: return Qt::Key_End;
        case platform::vbKeyHome: return Qt::Key_Home;
        case platform::vbKeyLeft: return Qt::Key_Left;
        case platform::vbKeyUp: return Qt::Key_Up;
        case platform::vbKeyRight: return Qt::Key_Right;
        case platform::vbKeyDown: return Qt::Key_Down;
        case 44: return Qt::Key_Print;
        case platform::vbKeyInsert: return Qt::Key_Insert;
        case platform::vbKeyDelete: return Qt::Key_Delete;
        case 47: return Qt::Key_Help;
        case platform::vbKeyMultiply: return Qt::Key_Asterisk;
        case platform::vbKeyAdd: return Qt::Key_Plus;
        case platform::vbKeySubtract: return Qt::Key_Minus;
        case platform::vbKeyDivide: return Qt::Key_Slash;
        // Zero means no Qt key; sendkeys leaves such a keystroke out.
        default: return 0;
    }
}

}  // namespace

void QtUserInterface::sendkeys(const std::vector<platform::Keystroke>& keys, bool wait) {
    for (const auto& k : keys) {
        // These keys change the display's lock state instead of going to a window, so they work
        // even when no window has the focus.
        if (k.keycode == 20 || k.keycode == 144 || k.keycode == 145) {
            togglelockkey(k.keycode);
            continue;
        }
        // The window with the focus when the key arrives, as typing would.
        QWindow* target = QGuiApplication::focusWindow();
        int qkey = qtkeyfor(k);
        // A keystroke without a target or a Qt key is dropped, and the ones after it are still
        // tried.
        if (!target || !qkey) continue;
        Qt::KeyboardModifiers mods;
        if (k.shift & platform::vbShiftMask) mods |= Qt::ShiftModifier;
        if (k.shift & platform::vbCtrlMask) mods |= Qt::ControlModifier;
        if (k.shift & platform::vbAltMask) mods |= Qt::AltModifier;
        // The codes in this range are the numeric pad's operators; the modifier lets a widget tell
        // them from the same characters on the main keys.
        if (k.keycode >= platform::vbKeyMultiply && k.keycode <= platform::vbKeyDivide) mods |= Qt::KeypadModifier;
        QString text = k.character ? toqt(std::string(1, k.character)) : QString();
        // With wait, each event is handled before the next key is looked at, so the events can
        // live on the stack and a focus change affects the following key. Without it they are only
        // queued; the queue owns and deletes them, hence the heap.
        if (wait) {
            QKeyEvent press(QEvent::KeyPress, qkey, mods, text);
            QCoreApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, qkey, mods, text);
            QCoreApplication::sendEvent(target, &release);
        } else {
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, qkey, mods, text));
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, qkey, mods, text));
        }
    }
}

void QtUserInterface::copyscreenimage(bool activewindow) {
    QPixmap image;
    if (activewindow) {
        QWidget* w = QApplication::activeWindow();
        if (!w) return;
        // The window with its frame, as the screen shows it.
        if (QScreen* s = w->screen()) {
            QRect frame = w->frameGeometry();
            image = s->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        }
        // The widget draws itself when the screen gives no picture; this one lacks the window's
        // frame.
        if (image.isNull()) image = w->grab();
    } else if (QScreen* s = QGuiApplication::primaryScreen()) {
        image = s->grabWindow(0);
    }
    // With no picture, the clipboard keeps what it held.
    if (!image.isNull()) QGuiApplication::clipboard()->setPixmap(image);
}

// Returns the clipboard's picture encoded as PNG, or an empty string when there is none or the
// encoding fails.
std::string QtUserInterface::clipboardimage() {
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) return "";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return "";
    // Built with an explicit length, since PNG data contains zero bytes that would cut a C string
    // short.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void QtUserInterface::clearclipboard() { QGuiApplication::clipboard()->clear(); }

void QtUserInterface::setclipboardtext(const std::string& text) { QGuiApplication::clipboard()->setText(toqt(text)); }

}  // namespace gui
