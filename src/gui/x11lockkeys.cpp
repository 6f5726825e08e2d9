/*
 * Reads and flips the lock keys of an X11 display by keycode. Both entry points turn the keycode
 * into an indicator name first, so an unsupported code never opens the display. x11() then hands
 * out the one shared connection, and indicator() asks the server for the light of that name.
 * Toggling reads the light and sets the opposite: Scroll Lock through the indicator itself, the
 * other two by locking or unlocking a modifier.
 */
#include "gui/x11lockkeys.h"

#include <QGuiApplication>
#include <cstdlib>
#include <string>

#include "platform/services/lazylibrary.h"

namespace gui {

namespace {

// The few X library calls used, declared by hand: their types are the X
// protocol's, stable for decades.
struct Display;
using Atom = unsigned long;
using KeySym = unsigned long;
using XOpenDisplayFn = Display* (*)(const char*);
using XInternAtomFn = Atom (*)(Display*, const char*, int);
using XFlushFn = int (*)(Display*);
using XkbGetNamedIndicatorFn = int (*)(Display*, Atom, int*, int*, void*, int*);
using XkbSetNamedIndicatorFn = int (*)(Display*, Atom, int, int, int, void*);
using XkbLockModifiersFn = int (*)(Display*, unsigned, unsigned, unsigned);
using XkbKeysymToModifiersFn = unsigned (*)(Display*, KeySym);

constexpr unsigned xkbusecorekbd = 0x0100;
constexpr unsigned lockmask = 1u << 1;
constexpr KeySym xknumlock = 0xff7f;

struct X11 {
    Display* display = nullptr;
    XInternAtomFn internatom = nullptr;
    XFlushFn flush = nullptr;
    XkbGetNamedIndicatorFn getindicator = nullptr;
    XkbSetNamedIndicatorFn setindicator = nullptr;
    XkbLockModifiersFn lockmodifiers = nullptr;
    XkbKeysymToModifiersFn keysymtomodifiers = nullptr;
};

// The connection, opened once; nullptr when there is no X11 display.
X11* x11() {
    static X11 x;
    static bool tried = false;
    if (tried) return x.display ? &x : nullptr;
    // Set before anything can fail, so the first call decides for the whole run: after a failure
    // each later call gets nullptr without another attempt.
    tried = true;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    struct Opened {
        XOpenDisplayFn opendisplay = nullptr;
        std::string problem;
    };
    const Opened opened = platform::lazyload<Opened>("libX11.so.6", [](Opened& o, platform::Lazybinder& bind) {
        bind(o.opendisplay, "XOpenDisplay");
        bind(x.internatom, "XInternAtom");
        bind(x.flush, "XFlush");
        bind(x.getindicator, "XkbGetNamedIndicator");
        bind(x.setindicator, "XkbSetNamedIndicator");
        bind(x.lockmodifiers, "XkbLockModifiers");
        bind(x.keysymtomodifiers, "XkbKeysymToModifiers");
    });
    if (!opened.problem.empty()) return nullptr;
    // A null name makes Xlib take the display from the DISPLAY environment variable.
    x.display = opened.opendisplay(nullptr);
    return x.display ? &x : nullptr;
}

const char* indicatorname(int keycode) {
    switch (keycode) {
        case 20: return "Caps Lock";
        case 144: return "Num Lock";
        case 145: return "Scroll Lock";
        default: return nullptr;
    }
}

// The indicator's state: 1 on, 0 off, -1 unknown.
int indicator(X11& x, const char* name) {
    // The 1 asks for existing atoms only: a name the server does not know gives 0, reported as
    // unknown, and no atom is created.
    Atom atom = x.internatom(x.display, name, 1);
    if (!atom) return -1;
    int index = 0, state = 0, real = 0;
    if (!x.getindicator(x.display, atom, &index, &state, nullptr, &real)) return -1;
    return state ? 1 : 0;
}

}  // namespace

int x11lockkeystate(int keycode) {
    const char* name = indicatorname(keycode);
    X11* x = name ? x11() : nullptr;
    return x && indicator(*x, name) == 1 ? 1 : 0;
}

bool x11togglelockkey(int keycode) {
    const char* name = indicatorname(keycode);
    X11* x = name ? x11() : nullptr;
    if (!x) return false;
    int on = indicator(*x, name);
    if (on < 0) return false;
    bool done = false;
    if (keycode == 145) {
        // Scroll Lock locks no modifier: its light is all there is to it.
        Atom atom = x->internatom(x->display, name, 1);
        done = atom && x->setindicator(x->display, atom, 1, on ? 0 : 1, 0, nullptr);
    } else {
        // Caps Lock is the fixed Lock modifier, mask 2. Num Lock's modifier depends on the
        // keyboard map, so it is looked up; a mask of 0 means no modifier carries it and the
        // toggle fails.
        unsigned mask = keycode == 20 ? lockmask : x->keysymtomodifiers(x->display, xknumlock);
        // The mask says which locks may change, the last argument their new state: 2 and 0 release
        // Caps Lock and leave the others alone.
        done = mask && x->lockmodifiers(x->display, xkbusecorekbd, mask, on ? 0 : mask);
    }
    // Xlib buffers requests; without the flush the change could wait unsent.
    x->flush(x->display);
    return done;
}

}  // namespace gui
