#include "cad/callouts/drawing/calloutblink.h"

#include <array>
#include <string>

#include "app/language/text.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "cad/entities/entityproperties.h"
#include "cad/picks/pickscreen.h"
#include "cad/sidefiles/drawnitems.h"
#include "platform/files/clock.h"
#include "platform/files/error.h"

namespace cad {

using platform::skipfailure;

namespace {

// Structure lines draw many objects: one blink is enough to find them.
bool blinksonce(const std::string& code) {
    static const std::array<const char*, 14> codes = {"RANG", "OCTA", "HEXA", "CIRC", "PANL", "BEAM", "DRPR",
                                                      "COLM", "VARY", "FCON", "FPAD", "STIF", "DNUT", "RADI"};
    for (const char* c : codes)
        if (code == c) return true;
    return false;
}

// Finds the entity and lets the step act on it; a gone entity or a refused
// call is passed over.
template <class Step>
void treat(const std::string& handle, Step step) {
    Entity entity;
    skipfailure([&] { entityfromhandle(handle, entity); });
    if (!entity) return;
    skipfailure([&] { step(entity); });
    skipfailure([&] { entity.Update(); });
}

}  // namespace

void blinkcalloutsfromdrawingforlines(platform::Form& screen, const std::vector<datafiles::Barline>& list,
                                      int32_t first, int32_t last, bool textonly) {
    // Seconds of the day as the waits read them; a reading below the start
    // counts as the next day, so a blink across midnight still stops.
    const float start = static_cast<float>(platform::clock().secondsSinceMidnight());
    const auto now = [start] {
        const float t = static_cast<float>(platform::clock().secondsSinceMidnight());
        return t < start ? t + 86400.0f : t;
    };
    const float deadline = start + 5.0f;
    Screenaside aside(screen);
    const auto line = [&](int32_t i) -> const datafiles::Barline* {
        if (i < 1 || static_cast<std::size_t>(i) >= list.size()) return nullptr;
        return &list[static_cast<std::size_t>(i)];
    };
    const datafiles::Barline* head = line(first);
    const int n = head && blinksonce(app::uppercase(app::trimnulls(head->code.raw()))) ? 2 : 6;
    const auto& extras = app::state().cad.extras;
    bool timedout = false;
    for (int k = 1; k <= n; ++k) {
        bool visible = k % 2 == 0;
        if (visible) app::beep();
        bool phaseover = false;
        for (int32_t i = first; i <= last && !phaseover; ++i) {
            const datafiles::Barline* b = line(i);
            if (!b || b->callno <= 0) continue;
            const bool rangeline = app::sametext(app::trimnulls(b->code.raw()), "RANG");
            bool restart = false;
            for (std::size_t x = 1; x < extras.size(); ++x) {
                if (!timedout && k < n && now() > deadline) {
                    // Out of time: drop the rest, one showing pass.
                    timedout = true;
                    k = n;
                    visible = true;
                    restart = true;
                    break;
                }
                const Extrasrecord r = unpackextras(extras[x]);
                if (r.extraline != b->callno || (textonly && r.extratext == 0)) continue;
                const std::string handle = app::trimnulls(r.handle);
                if (!app::isblank(handle)) treat(handle, [&](Entity& e) { e.setVisible(visible); });
                if (rangeline && r.extratext != 0) {
                    phaseover = true;
                    break;
                }
            }
            if (restart) i = first - 1;
        }
        // The showing pass covers every line, so no callout is left hidden.
        if (timedout) app::beep();
        app::waitseconds(0.35f);
    }
}

void zcolororjustupdatecallouts(const std::vector<int32_t>& flags, int32_t colour) {
    const auto& extras = app::state().cad.extras;
    const auto paint = [colour](Entity& e) {
        if (colour > 0) e.setcolor(colour);
    };
    for (std::size_t c = 1; c < flags.size(); ++c) {
        if (flags[c] <= 0) continue;
        const int32_t callno = static_cast<int32_t>(c);
        const std::string outline = app::trimnulls(drawnitem(callno).handle1);
        if (!app::isblank(outline)) treat(outline, paint);
        for (std::size_t x = 1; x < extras.size(); ++x) {
            const Extrasrecord r = unpackextras(extras[x]);
            const std::string handle = app::trimnulls(r.handle);
            if (r.extraline == callno && !app::isblank(handle)) treat(handle, paint);
        }
    }
}

}  // namespace cad
