#pragma once
// The user interface of the running program: Qt message and input
// dialogs, forms as real windows (FormWindowQt), modal shows in a nested
// event loop, a Qt timer per counting timer control, Qt's event processing
// for doevents, the override cursor, the system beep, and the screen's and
// fonts' real metrics (15 twips a pixel). While it lives, the system's
// printers serve the print surface (PrintSystemQt).
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QTimer>
#include <map>
#include <vector>

#include "gui/printsystemqt.h"
#include "platform/forms/ui.h"

class QEventLoop;

namespace gui {

class FormWindowQt;

class QtUserInterface : public QObject, public platform::UserInterface {
public:
    QtUserInterface();
    ~QtUserInterface() override;

    int msgbox(const std::string& prompt, int style, const std::string& title) override;
    std::string inputbox(const std::string& prompt, const std::string& title,
                         const std::string& defaulttext) override;
    void showmodal(platform::Form& form) override;
    void show(platform::Form& form) override;
    void hide(platform::Form& form) override;
    void unload(platform::Form& form) override;
    void doevents() override;
    void timerchanged(platform::Timer& timer) override;
    void setcursor(platform::Cursor cursor) override;
    void beep() override;
    void playsoundfile(const std::string& hostpath) override;
    int screenwidth() override;
    int screenheight() override;
    // From the primary screen's geometry against its available geometry.
    std::string taskbaredge() override;
    int textwidth(const std::string& text, const std::string& fontname, double fontsize, bool bold) override;
    int textheight(const std::string& text, const std::string& fontname, double fontsize, bool bold) override;
    // Lock keys are the X11 display's (gui/x11lockkeys.h); keystrokes go
    // to the focused window as key events; screen images come from the
    // screen, or from the widget when the window system gives none.
    int lockkeystate(int keycode) override;
    void togglelockkey(int keycode) override;
    void sendkeys(const std::vector<platform::Keystroke>& keys, bool wait) override;
    void copyscreenimage(bool activewindow) override;
    std::string clipboardimage() override;
    void clearclipboard() override;
    void setclipboardtext(const std::string& text) override;
    // Starts nothing on the offscreen platform: there is no desktop to show it.
    bool opendocument(const std::string& hostpath, const std::string& program) override;
    // The forms and the drawing window first, then any other shown window
    // of the program (a print preview, a dialogue).
    bool activatewindow(const std::string& title) override;

    // The program is ending for the system (platform::answeringdefaults):
    // every modal show and dialog waiting in a nested event loop returns.
    void endwaits();

    // The window showing a form (nullptr when it has none).
    FormWindowQt* window(const platform::Form& form) const;

private:
    void endmodal(platform::Form& form);

    std::map<const platform::Form*, FormWindowQt*> windows_;
    // The window that had the keys when a form's window showed.
    std::map<const platform::Form*, QPointer<QWidget>> handbackto_;
    std::map<platform::Timer*, QTimer*> timers_;
    std::vector<std::pair<platform::Form*, QEventLoop*>> loops_;
    bool overridden_ = false;
    PrintSystemQt printsystem_;
};

}  // namespace gui
