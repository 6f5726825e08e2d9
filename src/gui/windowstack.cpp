#include "gui/windowstack.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "platform/drawing/view/drawingview.h"

namespace gui {

namespace {

bool showing(const QWidget* w) { return w && w->isWindow() && w->isVisible() && !w->isMinimized(); }

// How many windows stand between a window and the top of its transient chain.
int transientdepth(const QWidget* w) {
    int depth = 0;
    for (const QWindow* t = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr; t && depth < 32;
         t = t->transientParent())
        ++depth;
    return depth;
}

QWidget* drawingwindow() { return dynamic_cast<QWidget*>(platform::drawingview()); }

// The drawing window takes typed keys only while a pick asks for them:
// otherwise they belong to the screen the user was typing in.
bool pickunderway() {
    const platform::DrawingView* view = platform::drawingview();
    return view && view->pickstate().mode != platform::PickState::Mode::None;
}

// The program's windows that had the keys, the latest last.
std::vector<QPointer<QWidget>>& keyholders() {
    static std::vector<QPointer<QWidget>> held;
    return held;
}

void notekeys(QWindow* window) {
    if (!window) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() != window) continue;
        auto& held = keyholders();
        std::erase_if(held, [w](const QPointer<QWidget>& h) { return h.isNull() || h == w; });
        held.emplace_back(w);
        if (held.size() > 16) held.erase(held.begin());
        return;
    }
}

void followkeys() {
    static bool following = false;
    if (following || !qApp) return;
    following = true;
    notekeys(QGuiApplication::focusWindow());
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* w) { notekeys(w); });
}

// The window the keys go back to in place of w: the drawing window while a
// pick runs in it (the other windows take no input then); otherwise, in
// place of the drawing window, the latest other window that had them.
QWidget* keysfor(QWidget* w, const QWidget* leaving) {
    QWidget* drawing = drawingwindow();
    if (pickunderway()) return showing(drawing) && drawing != leaving ? drawing : w;
    if (!w || w != drawing) return w;
    const auto& held = keyholders();
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        QWidget* h = *it;
        if (h && h != drawing && h != leaving && showing(h)) return h;
    }
    return w;
}

bool standsover(const QWidget* w, const QWidget* below) {
    const QWindow* base = below->windowHandle();
    if (!base || !w->windowHandle()) return false;
    for (const QWindow* t = w->windowHandle()->transientParent(); t; t = t->transientParent())
        if (t == base) return true;
    return false;
}

}  // namespace

QWidget* ownerwindow(const QWidget* window) {
    followkeys();
    auto usable = [&](QWidget* w) { return showing(w) && w != window; };
    if (QWidget* modal = QApplication::activeModalWidget(); usable(modal)) return modal;
    QWidget* drawing = drawingwindow();
    if (usable(drawing) && pickunderway()) return drawing;
    // Not asked in a pick, a question is about the screen the user was
    // typing in, which may lie under the drawing window.
    const auto& held = keyholders();
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        if (QWidget* h = *it; h && h != drawing && usable(h)) return h;
    if (usable(drawing)) return drawing;
    if (QWidget* active = QApplication::activeWindow(); usable(active)) return active;
    return nullptr;
}

void attachtoowner(QWidget* window) {
    if (!window || !window->isWindow() || window->parentWidget()) return;
    QWidget* owner = ownerwindow(window);
    window->winId();  // the window system's window, to name its owner on
    QWindow* handle = window->windowHandle();
    if (!handle) return;
    QWindow* ownerhandle = owner ? owner->windowHandle() : nullptr;
    // Never under a window that stands over it already.
    if (ownerhandle && owner && standsover(owner, window)) ownerhandle = nullptr;
    handle->setTransientParent(ownerhandle);
    // A screen the question is about comes into sight with it.
    if (ownerhandle && owner != drawingwindow() && !owner->isModal()) raiseover(owner);
}

void raiseover(QWidget* window) {
    if (!showing(window)) return;
    // The offscreen platform stacks nothing (and says so at every raise).
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    window->raise();
    std::vector<QWidget*> over;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window && showing(w) && (standsover(w, window) || w->isModal())) over.push_back(w);
    // The lower first: a transient before its own transients, the modal
    // window the user answers last of all.
    QWidget* modal = QApplication::activeModalWidget();
    std::stable_sort(over.begin(), over.end(), [&](QWidget* a, QWidget* b) {
        if ((a == modal) != (b == modal)) return b == modal;
        return transientdepth(a) < transientdepth(b);
    });
    for (QWidget* w : over) w->raise();
}

void bringforward(QWidget* window) {
    followkeys();
    if (!showing(window)) return;
    raiseover(window);
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* keys = showing(modal) ? modal : window;
    keys->activateWindow();
    // The window's own control with the focus keeps it; a window without one
    // takes the keys itself.
    if (!keys->focusWidget()) keys->setFocus(Qt::ActiveWindowFocusReason);
}

void handback(QWidget* window, QWidget* before) {
    if (!window) return;
    followkeys();
    QWidget* active = QApplication::activeWindow();
    // A window manager hands the keys of a closed window to the window it
    // stood over, which may be the drawing window: no reason to keep them.
    if (active && active != window && showing(active) && keysfor(active, window) == active) return;
    if (showing(before) && before != window) {
        bringforward(keysfor(before, window));
        return;
    }
    const QWindow* below = window->windowHandle() ? window->windowHandle()->transientParent() : nullptr;
    if (!below) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->windowHandle() == below && showing(w)) {
            bringforward(keysfor(w, window));
            return;
        }
}

int execover(QDialog& dialog) {
    const QPointer<QWidget> before = QApplication::activeWindow();
    attachtoowner(&dialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    bringforward(&dialog);
    const int result = dialog.exec();
    handback(&dialog, before);
    return result;
}

}  // namespace gui
