// What a drawing read from a file keeps without editing it: the groups of
// an entity the engine does not model, and the rest of the file's content.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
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

std::span<const Group> textkeptgroups(const Entity& e) {
    const auto& raw = e.raw();
    const auto runs = std::count_if(raw.begin(), raw.end(), [](const Group& g) { return g.code == -1; });
    if (runs >= 2) return keptgroups(e, 2);
    std::size_t from = 0;
    if (runs == 1)
        while (raw[from++].code != -1) {
        }
    return std::span<const Group>(raw.data() + from, raw.size() - from);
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

double leaderstylearrow(const Document& doc, const Entity& leader) {
    std::string_view style = "Standard";
    for (const Group& g : keptgroups(leader, 2))
        if (g.code == 3) style = g.value;
    FoldedNameEqual same;
    // The arrow size (41) of the records named so among the groups.
    auto arrow = [&](std::span<const Group> gs, bool named) {
        for (const Group& g : gs) {
            if (g.code == 0) named = false;
            else if (g.code == 2) named = same(std::string_view(g.value), style);
            else if (named && g.code == 41) {
                const double v = std::strtod(std::string(g.value).c_str(), nullptr);
                if (std::isfinite(v) && v > 0) return v;
            }
        }
        return 0.0;
    };
    double found = 0;
    // The Standard style's as read (its groups past its name), else the
    // drawing's.
    if (same(style, "Standard")) {
        for (const auto& [record, gs] : doc.kept.recordgroups)
            if (record == doc.filehandles.dimstyle) found = arrow(gs, true);
    } else {
        for (const auto& [table, gs] : doc.kept.tablerecords)
            if (table == "DIMSTYLE") found = arrow(gs, false);
    }
    return found > 0 ? found : doc.GetVariable("DIMASZ");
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
    // An insert's attributes' links (a field's dictionary) are the original's.
    if (e.kind == EntityKind::Insert && !std::as_const(e).attributes().empty())
        for (Entity& a : e.attributes()) {
            auto& raw = a.raw();
            if (raw.empty() || raw.front().code != 102) continue;
            const auto end = std::find_if(raw.begin(), raw.end(), [](const Group& g) { return g.code == -1; });
            raw.erase(raw.begin(), end == raw.end() ? end : end + 1);
        }
    if (std::as_const(e).raw().empty()) return;  // nothing kept: nothing made
    auto& raw = e.raw();
    if (e.kind != EntityKind::Unknown) {
        // The first run is the links; a leader's annotation is the
        // original's, and without it the leader has none (73 as written
        // for one made here).
        const auto end = std::find_if(raw.begin(), raw.end(), [](const Group& g) { return g.code == -1; });
        raw.erase(raw.begin(), end);
        if (e.kind == EntityKind::Leader) {
            int run = 0;
            std::erase_if(raw, [&](const Group& g) {
                if (g.code == -1) ++run;
                return run == 2 && (g.code == 340 || g.code == 73);
            });
        }
        return;
    }
    // A hatch's boundary objects are the original's: the copy is not
    // associative. Objects the original owns (360) stay its own.
    std::string_view type = raw.front().code == 0 ? std::string_view(raw.front().value) : std::string_view();
    const bool hatch = type == "HATCH" || type == "MPOLYGON";
    bool inlinks = false, own = false;
    std::vector<Group> kept;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        Group& g = raw[i];
        if (g.code == 102) {
            inlinks = !g.value.empty() && g.value[0] == '{';
            continue;
        }
        if (inlinks || g.code == 360) continue;
        if (g.code == 100) own = g.value == "AcDbHatch";
        if (hatch && own && g.code == 330) continue;
        // The count before a path's boundary objects (a spline edge's
        // count of fit points is followed by them, not by 330s).
        if (hatch && own && g.code == 97 && i + 1 < raw.size() && raw[i + 1].code == 330) g.value = "0";
        if (hatch && own && g.code == 71) g.value = "0";
        kept.push_back(std::move(g));
    }
    raw.assign(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
}

std::vector<Group> layoutgroups(std::uint64_t handle, std::uint64_t owner, std::string_view name, int order,
                                std::uint64_t record) {
    std::vector<Group> gs;
    auto add = [&](int code, std::string_view value) { gs.emplace_back(code, value); };
    add(0, "LAYOUT");
    add(5, handletext(handle));
    add(330, handletext(owner));
    add(100, "AcDbPlotSettings");
    for (int code : {1, 4, 6}) add(code, "");
    for (int code : {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 140, 141}) add(code, "0");
    add(142, "1");
    add(143, "1");
    add(70, "688");
    add(72, "0");
    add(73, "0");
    add(74, "5");
    add(7, "");
    add(75, "16");
    add(147, "1");
    add(148, "0");
    add(149, "0");
    add(100, "AcDbLayout");
    add(1, name);
    add(70, "1");
    add(71, std::to_string(order));
    auto point = [&](int code, const char* x, const char* y) {
        add(code, x);
        add(code + 10, y);
        add(code + 20, "0");
    };
    point(10, "0", "0");
    point(11, "12", "9");
    point(12, "0", "0");
    point(14, "0", "0");
    point(15, "0", "0");
    add(146, "0");
    point(13, "0", "0");
    point(16, "1", "0");
    point(17, "0", "1");
    add(76, "0");
    add(330, handletext(record));
    return gs;
}

bool KeptContent::empty() const {
    return classes.empty() && objects.empty() && rootentries.empty() && groupentries.empty() &&
           layoutentries.empty() && tablerecords.empty() && paperentities.empty() && layouts.empty() &&
           sections.empty() && recordgroups.empty();
}

}  // namespace platform
