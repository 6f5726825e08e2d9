// What a drawing read from a file keeps without editing it: the groups of
// an entity the engine does not model, and the rest of the file's content.
#include <algorithm>
#include <utility>

#include "platform/drawing/drawing.h"

namespace platform {

std::span<const Group> keptgroups(const Entity& e, int run) {
    if (e.kind == EntityKind::Unknown) return {};
    const auto& raw = e.raw();
    std::size_t from = 0;
    for (int r = 0; r < run && from < raw.size(); ++from)
        if (raw[from].code == -1) ++r;
    std::size_t to = from;
    while (to < raw.size() && raw[to].code != -1) ++to;
    return std::span<const Group>(raw.data() + from, to - from);
}

std::string_view writtendefault(EntityKind k, int code) {
    if (k == EntityKind::MText && code == 71) return "1";
    if (k != EntityKind::Leader) return {};
    switch (code) {
    case 3: return "Standard";
    case 73: return "3";
    case 74: case 75: case 40: case 41: return "0";
    default: return {};
    }
}

int mtextattachment(const Entity& e) {
    if (e.kind != EntityKind::MText) return 1;
    for (const Group& g : keptgroups(e, 2))
        if (g.code == 71) {
            int a = 0;
            for (char c : g.value)
                if (c >= '0' && c <= '9') a = a * 10 + (c - '0');
                else if (c != ' ') return 1;
            return a >= 1 && a <= 9 ? a : 1;
        }
    return 1;
}

void droplinks(Entity& e) {
    if (std::as_const(e).raw().empty()) return;  // nothing kept: nothing made
    auto& raw = e.raw();
    if (e.kind != EntityKind::Unknown) {
        // The first run is the links.
        const auto end = std::find_if(raw.begin(), raw.end(), [](const Group& g) { return g.code == -1; });
        raw.erase(raw.begin(), end);
        return;
    }
    bool inlinks = false;
    std::erase_if(raw, [&](const Group& g) {
        if (g.code == 102) {
            inlinks = !g.value.empty() && g.value[0] == '{';
            return true;
        }
        return inlinks;
    });
}

bool KeptContent::empty() const {
    return classes.empty() && objects.empty() && rootentries.empty() && groupentries.empty() &&
           layoutentries.empty() && tablerecords.empty() && paperentities.empty() && layouts.empty() &&
           sections.empty();
}

}  // namespace platform
