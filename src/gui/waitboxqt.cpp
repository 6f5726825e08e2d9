/*
 * Waits for work that goes on elsewhere by asking done() again and again. The first stretch sleeps
 * between questions without handling events; after that a dialog's timer does the asking, and the
 * user can give up. The result is true once the work has ended.
 */
#include "gui/waitboxqt.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <thread>

#include "gui/qtconvert.h"
#include "gui/windowstack.h"
#include "platform/forms/endsignals.h"

namespace gui {

namespace {

// How often the box looks whether the work ended, and how long a wait
// goes before the box comes up: a service that answers at once shows none.
constexpr int lookms = 20;
constexpr std::chrono::milliseconds unshown{100};

class Waitdialog : public QDialog {
public:
    Waitdialog(const std::string& prompt, const std::string& title, const std::function<bool()>& done) {
        setWindowTitle(title.empty() ? QApplication::applicationName() : toqt(title));
        auto* layout = new QVBoxLayout(this);
        auto* words = new QLabel(toqtlines(prompt), this);
        words->setObjectName("waitwords");
        layout->addWidget(words);
        auto* giveup = new QPushButton("&Give Up", this);
        giveup->setObjectName("giveup");
        // QDialog makes its push buttons answer Enter unless told otherwise; with this and no
        // focus, stray typing cannot give up the wait.
        giveup->setAutoDefault(false);
        giveup->setDefault(false);
        giveup->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(giveup, 0, Qt::AlignRight);
        connect(giveup, &QPushButton::clicked, this, &QDialog::reject);
        look_.setInterval(lookms);
        // Captures its own copy of done, because the connection outlasts the constructor call.
        connect(&look_, &QTimer::timeout, this, [this, done] {
            if (done()) accept();
        });
        look_.start();
    }

protected:
    // Keeps Escape from QDialog, which would reject the box.
    void keyPressEvent(QKeyEvent* event) override {
        QApplication::beep();
        event->accept();
    }

private:
    QTimer look_;
};

}  // namespace

bool waitboxqt(const std::string& prompt, const std::string& title, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + unshown;
    while (!done() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (done()) return true;
    Waitdialog dialog(prompt, title, done);
    const int result = execover(dialog);
    if (result == QDialog::Accepted) return true;
    // The work may have ended between the last look and the click, up to about 20 ms; that still
    // counts as done unless the program is ending.
    return done() && !platform::answeringdefaults();
}

}  // namespace gui
