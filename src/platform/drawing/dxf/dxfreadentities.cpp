// The DXF reader's entities: each kind's groups into the engine's
// entity, a polyline's vertices, an insert's attributes and extended data.
#include "platform/drawing/dxf/dxfreader.h"

namespace platform::dxfdetail {

void Reader::entitiesuntil(std::string_view end, BlockRecord* into) {
    while (more(pos) && !at0(end)) {
        if (at0("EOF") || at0("ENDSEC")) unexpected(cur(), end);
        if (at(pos).code != 0) unexpected(cur(), "entity");
        std::size_t line = at(pos).line;
        std::string type(trimmed(at(pos).value));
        auto o = object();
        // What the file is cut short in may lack any of its groups.
        auto cutin = [&] {
            if (!cut || more(pos)) return false;
            passed.back() += "; the " + type + " it ends in is passed over";
            return true;
        };
        if (cutin()) break;
        const std::uint64_t h = claim(handleof(o), line);
        bool inpaper = false;
        for (std::size_t i = 1; i < o.size() && o[i].code != 1001; ++i)
            if (o[i].code == 67 && integer(o[i]) == 1) inpaper = true;
        if (inpaper && !into) {
            // The paper layout's entities are kept as read, with what
            // follows them (vertices, attributes, their sequence end).
            auto& kept = doc->kept.paperentities;
            for (const auto& x : o)
                if (!(h == 0 && x.code == 5)) keepgroup(x, kept);
            const bool sequence = type == "POLYLINE" || type == "INSERT";
            while (sequence && (at0("VERTEX") || at0("ATTRIB") || at0("SEQEND"))) {
                const bool last = at0("SEQEND");
                const std::size_t subline = cur().line;
                const Groups s = object();
                if (cut && !more(pos)) break;
                keepclaimed(s, subline, kept);
                if (last) break;
            }
            continue;
        }
        // Built in the document's memory, so that taking it in moves it.
        Entity e(&doc->memory());
        build(e, type, o);
        std::pair<std::uint64_t, std::uint32_t> sub{0, 0};
        if (type == "POLYLINE") sub = polyline(e, o);
        else if (type == "INSERT") sub = attributes(e, o);
        if (cutin()) break;
        if (into) {
            Entity* added = doc->addtoblock(*into, std::move(e), h);
            added->keepfilesubhandles(sub.first, sub.second);
            if (added->kind == EntityKind::Insert) keepattributehandles(*added);
        } else {
            Entity* added = doc->adopt(std::move(e), h);
            added->keepfilesubhandles(sub.first, sub.second);
            if (added->kind == EntityKind::Insert) {
                keepattributehandles(*added);
                inserts.push_back({added, line});
            }
        }
    }
}

namespace {

// Whether the writer writes the group from the entity's own fields (the
// owner and the links aside).
bool modelled(EntityKind k, int code) {
    switch (code) {
    case 0: case 5: case 8: case 60: case 62: case 67: case 100: return true;
    default: break;
    }
    const bool point = code == 10 || code == 20 || code == 30;
    const bool second = code == 11 || code == 21 || code == 31;
    const bool normal = code == 210 || code == 220 || code == 230;
    switch (k) {
    case EntityKind::Line: return point || second;
    case EntityKind::LwPolyline:
        return point || normal || code == 90 || code == 91 || code == 70 || code == 43 || code == 40 || code == 41 ||
               code == 42 || code == 38;
    case EntityKind::Polyline2d: return point || normal || code == 66 || code == 70 || code == 71 || code == 72;
    case EntityKind::Circle: return point || normal || code == 40;
    case EntityKind::Arc: return point || normal || code == 40 || code == 50 || code == 51;
    case EntityKind::Ellipse: return point || second || normal || code == 40 || code == 41 || code == 42;
    case EntityKind::Text:
        return point || second || normal || code == 1 || code == 7 || code == 40 || code == 41 || code == 50 ||
               code == 72 || code == 73;
    case EntityKind::MText:
        return point || second || normal || code == 1 || code == 3 || code == 7 || code == 40 || code == 41 ||
               code == 50;
    case EntityKind::Leader: return point || code == 71 || code == 72 || code == 76;
    case EntityKind::Point: return point;
    case EntityKind::Insert:
        return point || normal || code == 2 || code == 41 || code == 42 || code == 43 || code == 50 || code == 66;
    default: return false;
    }
}

// The common groups of every entity (linetype, its scale, lineweight,
// colours, transparency, shadows, material, plot style, proxy graphics,
// layout name), wherever a writer put them.
bool common(EntityKind k, int code) {
    switch (code) {
    case 6: case 92: case 160: case 284: case 310: case 347: case 348: case 370: case 380: case 390: case 410:
    case 420: case 430: case 440: return true;
    case 48: return k != EntityKind::MText;  // a multi-line text's column width
    default: return false;
    }
}

}  // namespace

void Reader::keepunmodelled(Entity& e, Groups o, std::size_t stop, std::size_t xfrom) {
    // Most entities have nothing to keep: look before making room.
    const std::uint64_t owner = ownerof(o);
    auto owning = [&](std::size_t i) { return o[i].code == 330 && handlenumber(o[i].value) == owner; };
    // The kind's own groups with the value the writer writes anyway need no
    // keeping either.
    auto asanyway = [&](const G& x, bool inentity) {
        if (inentity || common(e.kind, x.code)) return false;
        const std::string_view d = writtendefault(e.kind, x.code);
        return !d.empty() && std::string_view(x.value) == d;
    };
    bool any = stop < xfrom, inentityhead = false;
    for (std::size_t i = 1; i < stop && !any; ++i) {
        if (o[i].code == 100) inentityhead = trimmed(o[i].value) == "AcDbEntity";
        any = !modelled(e.kind, o[i].code) && !owning(i) && !asanyway(o[i], inentityhead);
    }
    if (!any) return;
    // Each group's run first, counted, so that the entity's groups take
    // their room in one piece of its memory; then the runs in turn.
    runof.assign(xfrom, -1);
    std::size_t kept = 3;  // the runs' ends
    bool inlinks = false, inentity = false, ownerseen = false;
    for (std::size_t i = 1; i < xfrom; ++i) {
        const G& x = o[i];
        signed char run = -1;
        if (i >= stop) {
            run = 2;
        } else if (x.code == 102) {
            inlinks = !x.value.empty() && x.value[0] == '{';
            run = 0;
        } else if (inlinks) {
            run = 0;
        } else {
            if (x.code == 100) inentity = trimmed(x.value) == "AcDbEntity";
            if (!ownerseen && owning(i)) ownerseen = true;
            else if (!modelled(e.kind, x.code) && !asanyway(x, inentity))
                run = inentity || common(e.kind, x.code) ? 1 : 2;
        }
        runof[i] = run;
        kept += run >= 0;
    }
    auto& raw = e.raw();
    raw.reserve(raw.size() + kept);
    for (signed char run = 0; run < 3; ++run) {
        for (std::size_t i = 1; i < xfrom; ++i)
            if (runof[i] == run) keepgroup(o[i], raw);
        raw.emplace_back(-1, "");
    }
}

void Reader::xdata(Entity& e, Groups o, std::size_t from) {
    Xdata* cur = nullptr;
    for (std::size_t i = from; i < o.size(); ++i) {
        const G& x = o[i];
        if (x.code == 1001) {
            std::string app = text(x);
            // Data of an application the file does not register (other
            // programs write it so) is kept and the application registered,
            // said once.
            if (trimmed(app).empty()) {
                // No table can hold a nameless application.
                const std::string said = ": extended data without an application's name";
                if (std::none_of(passed.begin(), passed.end(), [&](const std::string& p) { return p.ends_with(said); }))
                    passed.push_back("line " + std::to_string(x.line) + said);
                cur = nullptr;
                continue;
            }
            if (!doc->appid(app)) {
                doc->RegisterApp(app);
                passed.push_back("line " + std::to_string(x.line) + ": extended data of " + app +
                                 ", an application the file does not register, which is registered");
            }
            cur = &e.xdata.emplace_back(app);
            std::size_t n = 0;
            while (i + 1 + n < o.size() && o[i + 1 + n].code != 1001) ++n;
            cur->groups.reserve(n);
        } else if (cur) {
            if (x.code >= 1010 && x.code <= 1071 && x.code != 1071 && !(x.code >= 1010 && x.code <= 1013))
                (void)number(x);
            if (x.code == 1000) cur->groups.emplace_back(x.code, text(x));
            else cur->groups.emplace_back(x.code, x.value);
        }
    }
}

void Reader::build(Entity& e, const std::string& type, Groups o) {
    static const std::pair<const char*, EntityKind> kinds[] = {
        {"LINE", EntityKind::Line},       {"LWPOLYLINE", EntityKind::LwPolyline},
        {"CIRCLE", EntityKind::Circle},   {"ARC", EntityKind::Arc},
        {"ELLIPSE", EntityKind::Ellipse}, {"TEXT", EntityKind::Text},
        {"MTEXT", EntityKind::MText},     {"LEADER", EntityKind::Leader},
        {"POINT", EntityKind::Point},     {"INSERT", EntityKind::Insert},
        {"POLYLINE", EntityKind::Polyline2d},
    };
    e.kind = EntityKind::Unknown;
    for (auto [n, k] : kinds)
        if (type == n) e.kind = k;
    std::size_t xfrom = o.size();
    for (std::size_t i = 0; i < o.size(); ++i)
        if (o[i].code == 1001) {
            xfrom = i;
            break;
        }
    xdata(e, o, xfrom);
    if (e.kind == EntityKind::Unknown) {
        keepwhole(e, o, xfrom);
        return;
    }
    buildknown(e, o, xfrom);
    // One the engine cannot draw (a circle without a radius, a text
    // without a height, a flattened ellipse) is kept as read all the same.
    const bool degenerate = ((e.kind == EntityKind::Circle || e.kind == EntityKind::Arc) && !(e.radius > 0)) ||
                            (e.kind == EntityKind::Text && !(e.height > 0)) ||
                            (e.kind == EntityKind::Ellipse && !(e.ratio > 0 && e.ratio <= 1));
    if (degenerate) {
        e = Entity(&doc->memory());
        xdata(e, o, xfrom);
        keepwhole(e, o, xfrom);
    }
}

void Reader::keepwhole(Entity& e, Groups o, std::size_t xfrom) {
    const std::uint64_t owner = ownerof(o);
    bool ownerseen = owner == 0;
    e.raw().reserve(xfrom);
    for (std::size_t i = 0; i < xfrom; ++i) {
        if (o[i].code == 5) continue;
        if (o[i].code == 330 && !ownerseen && handlenumber(o[i].value) == owner) {
            ownerseen = true;
            continue;
        }
        keepgroup(o[i], e.raw());
        if (o[i].code == 8) e.layer = text(o[i]);
    }
}

void Reader::buildknown(Entity& e, Groups o, std::size_t xfrom) {
    // An embedded object (101) closes what is read of a multi-line text;
    // it is kept as read.
    std::size_t stop = xfrom;
    if (e.kind == EntityKind::MText)
        for (std::size_t i = 1; i < xfrom; ++i)
            if (o[i].code == 101) {
                stop = i;
                break;
            }
    keepunmodelled(e, o, stop, xfrom);
    bool text72 = false;
    double textangle = 0, elevation = 0;
    Point3 ext{0, 0, 1};
    bool hasp2 = false;
    std::string mtext;
    Vertex* last = nullptr;
    if (e.kind == EntityKind::LwPolyline || e.kind == EntityKind::Leader) {
        std::size_t n = 0;
        for (std::size_t i = 1; i < xfrom; ++i) n += o[i].code == 10;
        e.vertices.reserve(n);
    }
    for (std::size_t i = 1; i < stop; ++i) {
        const G& x = o[i];
        switch (x.code) {
        case 8: e.layer = text(x); break;
        case 62: {
            long long c = integer(x);
            if (c < 0 || c > 256) fail(x.line, "invalid colour");
            e.color = static_cast<int>(c);
            break;
        }
        case 60: e.Visible = integer(x) == 0; break;
        case 1:
        case 3:
            if (e.kind == EntityKind::MText) {
                if (mtext.empty()) mtext = text(x);
                else mtext += text(x);
            } else if (x.code == 1) {
                e.text = text(x);
            }
            break;
        case 2: e.block() = text(x); break;
        case 7: e.style = text(x); break;
        case 10:
            if (e.kind == EntityKind::LwPolyline || e.kind == EntityKind::Leader) {
                e.vertices.push_back({});
                last = &e.vertices.back();
                last->x = number(x);
            } else {
                e.p1.x = number(x);
            }
            break;
        case 20:
            if (last) last->y = number(x);
            else e.p1.y = number(x);
            break;
        case 30:
            if (last) last->z = number(x);
            else e.p1.z = number(x);
            break;
        case 11: e.p2.x = number(x); hasp2 = true; break;
        case 21: e.p2.y = number(x); break;
        case 31: e.p2.z = number(x); break;
        case 210: ext.x = number(x); break;
        case 220: ext.y = number(x); break;
        case 230: ext.z = number(x); break;
        case 39: break;
        case 38:
            if (e.kind == EntityKind::LwPolyline) elevation = number(x);
            else (void)number(x);
            break;
        case 40:
            if (e.kind == EntityKind::LwPolyline) {
                if (last) last->startwidth = number(x);
            } else if (e.kind == EntityKind::Circle || e.kind == EntityKind::Arc) e.radius = number(x);
            else if (e.kind == EntityKind::Ellipse) e.ratio = number(x);
            else if (e.kind == EntityKind::Text || e.kind == EntityKind::MText) e.height = number(x);
            break;
        case 41:
            if (e.kind == EntityKind::LwPolyline) {
                if (last) last->endwidth = number(x);
            } else if (e.kind == EntityKind::Ellipse) e.startangle = number(x);
            else if (e.kind == EntityKind::Text) e.widthfactor = number(x);
            else if (e.kind == EntityKind::MText) e.radius = number(x);
            else if (e.kind == EntityKind::Insert) e.scale.x = number(x);
            break;
        case 42:
            if (e.kind == EntityKind::LwPolyline) {
                if (last) last->bulge = number(x);
            } else if (e.kind == EntityKind::Ellipse) e.endangle = number(x);
            else if (e.kind == EntityKind::Insert) e.scale.y = number(x);
            break;
        case 43:
            if (e.kind == EntityKind::LwPolyline) e.constwidth = number(x);
            else if (e.kind == EntityKind::Insert) e.scale.z = number(x);
            break;
        case 50:
            if (e.kind == EntityKind::Arc) e.startangle = radiansof(number(x));
            else textangle = radiansof(number(x));
            break;
        case 51:
            if (e.kind == EntityKind::Arc) e.endangle = radiansof(number(x));
            break;
        case 70:
            if (e.kind == EntityKind::LwPolyline) e.closed = integer(x) & 1;
            break;
        case 71:
            if (e.kind == EntityKind::Leader) e.arrow = integer(x) != 0;
            break;
        case 72:
            if (e.kind == EntityKind::Leader) e.spline = integer(x) != 0;
            if (e.kind == EntityKind::Text) {
                e.halign = static_cast<int>(integer(x));
                text72 = true;
            }
            break;
        case 73:
            if (e.kind == EntityKind::Text) e.valign = static_cast<int>(integer(x));
            break;
        default:
            if ((x.code >= 10 && x.code <= 59) || (x.code >= 110 && x.code <= 149) ||
                (x.code >= 210 && x.code <= 239))
                (void)number(x);
            break;
        }
    }
    (void)text72;
    e.normal = ext;
    e.rotation = textangle;
    // A multi-line text's direction, where it has no angle: in the
    // drawing's coordinates (the drawing's X axis where it has neither),
    // where its angle is in its extrusion's.
    bool worldangle = false;
    if (e.kind == EntityKind::MText && !std::any_of(o.begin(), o.begin() + static_cast<std::ptrdiff_t>(stop),
                                                    [](const G& x) { return x.code == 50; })) {
        if (hasp2) e.rotation = std::atan2(e.p2.y, e.p2.x);
        worldangle = true;
    }
    if (e.kind == EntityKind::MText) e.text = std::move(mtext);
    if (e.kind == EntityKind::Text && !hasp2) e.p2 = e.p1;
    if (e.kind == EntityKind::Text && e.halign == 0 && e.valign == 0) e.p2 = e.p1;
    if (e.kind == EntityKind::LwPolyline)
        for (auto& v : e.vertices) v.z = elevation;
    if (e.kind != EntityKind::Polyline2d) intoworld(e, worldangle);
    if (e.kind == EntityKind::Ellipse && e.endangle == 0 && e.startangle == 0) e.endangle = 2 * pi;
    if (e.kind == EntityKind::Ellipse && e.ratio > 1 && std::isfinite(e.ratio)) swapaxes(e);
    if (e.kind == EntityKind::Leader) {
        e.arrowsize = leaderstylearrow(*doc, e);
        // A dimension-style override of the arrow size (DIMASZ is 41); the
        // list stays as read.
        for (const auto& x : e.xdata) {
            if (!samefold1252(x.app, "ACAD")) continue;
            const auto& gs = x.groups;
            for (std::size_t i = 0; i + 1 < gs.size(); ++i)
                if (gs[i].code == 1070 && trimmed(gs[i].value) == "41" && gs[i + 1].code == 1040)
                    e.arrowsize = number({std::string_view(gs[i + 1].value), 1040, o.front().line});
        }
    }
}

// An ellipse whose minor axis is the longer (a ratio a little over 1, as
// some programs write a slot's end): its axes swapped, the same curve.
void Reader::swapaxes(Entity& e) {
    const Point3 m = ocs::cross(ocs::unit(e.normal), e.p2);
    e.p2 = {m.x * e.ratio, m.y * e.ratio, m.z * e.ratio};
    e.ratio = 1 / e.ratio;
    // The same point a quarter turn of the parameter earlier.
    const bool full = std::abs(e.startangle) < 1e-12 && std::abs(e.endangle - 2 * pi) < 1e-12;
    if (full) return;
    auto back = [](double t) {
        t = std::fmod(t - pi / 2, 2 * pi);
        return t < 0 ? t + 2 * pi : t;
    };
    e.startangle = back(e.startangle);
    e.endangle = back(e.endangle);
}

void Reader::intoworld(Entity& e, bool worldangle) {
    const Point3 n = e.normal;
    if (ocs::plusz(n)) return;
    // Seen from behind, the plane's angles turn the other way round:
    // mirrored in degrees as read, so that writing them back gives the
    // same text.
    const bool behind = frombehind(n);
    auto mirrored = [](double radians) { return radiansof(180 - radians * 180 / pi); };
    switch (e.kind) {
    case EntityKind::Circle:
    case EntityKind::Arc:
        e.p1 = ocs::toworld(e.p1, n);
        if (behind && e.kind == EntityKind::Arc) {
            const double start = e.startangle;
            e.startangle = mirrored(e.endangle);
            e.endangle = mirrored(start);
        }
        break;
    case EntityKind::Text:
        e.p1 = ocs::toworld(e.p1, n);
        e.p2 = ocs::toworld(e.p2, n);
        if (behind) e.rotation = mirrored(e.rotation);
        break;
    case EntityKind::MText:
        // Its points are the drawing's already.
        if (behind && !worldangle) e.rotation = mirrored(e.rotation);
        break;
    case EntityKind::Insert:
        // The block mirrored across the drawing's Y axis: its X (and Z)
        // scale turns negative, its angle the other way.
        e.p1 = ocs::toworld(e.p1, n);
        if (behind) {
            e.rotation = -e.rotation;
            e.scale.x = -e.scale.x;
            e.scale.z = -e.scale.z;
        }
        break;
    case EntityKind::LwPolyline:
    case EntityKind::Polyline2d:
        for (auto& v : e.vertices) {
            const Point3 p = ocs::toworld({v.x, v.y, v.z}, n);
            v.x = p.x;
            v.y = p.y;
            v.z = p.z;
            if (behind) v.bulge = -v.bulge;
        }
        break;
    default:
        break;
    }
}

namespace {

// A polygon mesh's quadrilaterals, row by row of its vertices (closed
// across its rows or columns where flagged); one whose counts do not fit
// its vertices is kept as a 3D polyline through them.
void gridfaces(Entity& e, long long rows, long long columns, bool closedrows, bool closedcolumns) {
    const auto n = static_cast<long long>(e.vertices.size());
    if (rows < 2 || columns < 2 || rows > n || columns > n / rows) {
        e.kind = EntityKind::Polyline3d;
        return;
    }
    auto at = [&](long long r, long long c) { return static_cast<int>((r % rows) * columns + c % columns); };
    for (long long r = 0; r + 1 < rows + (closedrows ? 1 : 0); ++r)
        for (long long c = 0; c + 1 < columns + (closedcolumns ? 1 : 0); ++c)
            e.faces().push_back({at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c)});
}

}  // namespace

// The vertices of a POLYLINE: a 2D or 3D polyline, or a polyface mesh
// (read as a 3D solid). Gives the handles of its vertices and sequence
// end, first and count, when they run one after another (else none).
std::pair<std::uint64_t, std::uint32_t> Reader::polyline(Entity& e, Groups head) {
    long long flags = 0, rows = 0, columns = 0;
    for (std::size_t i = 1; i < head.size() && head[i].code != 1001; ++i) {
        if (head[i].code == 70) flags = integer(head[i]);
        else if (head[i].code == 71) rows = integer(head[i]);
        else if (head[i].code == 72) columns = integer(head[i]);
    }
    e.closed = flags & 1;
    bool mesh = flags & 64;
    // A polygon mesh (rows by columns of vertices) is read as the faces
    // of its grid.
    const bool grid = !mesh && (flags & 16);
    e.kind = mesh || grid ? EntityKind::Solid3d : (flags & 8) ? EntityKind::Polyline3d : EntityKind::Polyline2d;
    std::uint64_t first = 0, last = 0;
    bool running = true;
    auto follow = [&](std::uint64_t h) {
        if (first == 0) first = h;
        else if (h != last + 1) running = false;
        last = h;
        if (h == 0) running = false;
    };
    while (at0("VERTEX")) {
        std::size_t line = at(pos).line;
        auto v = object();
        if (cut && !more(pos)) return {0, 0};
        follow(claim(handleof(v), line));
        Vertex vx;
        long long vflags = 0;
        std::vector<int> face;
        for (const auto& x : v) {
            if (x.code == 1001) break;
            switch (x.code) {
            case 10: vx.x = number(x); break;
            case 20: vx.y = number(x); break;
            case 30: vx.z = number(x); break;
            case 40: vx.startwidth = number(x); break;
            case 41: vx.endwidth = number(x); break;
            case 42: vx.bulge = number(x); break;
            case 70: vflags = integer(x); break;
            case 71: case 72: case 73: case 74: {
                long long idx = integer(x);
                if (idx != 0) face.push_back(static_cast<int>(std::clamp(std::llabs(idx), 0LL, 1LL << 30)));
                break;
            }
            default: break;
            }
        }
        if (mesh && (vflags & 128) && !(vflags & 64)) {
            for (int& idx : face) {
                if (idx < 1 || static_cast<std::size_t>(idx) > e.vertices.size())
                    fail(line, "a face index past the vertices");
                --idx;
            }
            e.faces().push_back(face);
        } else {
            e.vertices.push_back(vx);
        }
    }
    if (!more(pos)) return {0, 0};  // the file ends (said)
    if (!at0("SEQEND")) unexpected(cur(), "SEQEND");
    if (grid) gridfaces(e, rows, columns, flags & 1, flags & 32);
    if (e.kind == EntityKind::Polyline2d) {
        // A 2D polyline's vertices lie at its elevation (its head's Z) in
        // its extrusion's plane.
        if (e.p1.z != 0)
            for (auto& v : e.vertices) v.z = e.p1.z;
        intoworld(e, false);
    }
    auto s = object();
    follow(claim(handleof(s), s.front().line));
    if (!running || first == 0) return {0, 0};
    return {first, static_cast<std::uint32_t>(last - first + 1)};
}

// The attributes that follow an INSERT, up to their SEQEND. Attributes
// right after an insert that does not announce them (group 66) are
// taken as its own too: a drawing some writer left them orphaned in
// gets them back. Gives the handles of the attributes and the sequence
// end as polyline() does.
void Reader::keepattributehandles(Entity& insert) {
    auto& as = insert.attributes();
    if (attributehandles.size() != as.size()) return;
    for (std::size_t i = 0; i < as.size(); ++i) {
        as[i].keepfileattributehandle(attributehandles[i]);
        if (attributehandles[i] != 0) attributeowners[attributehandles[i]] = insert.handlenumber();
    }
}

std::pair<std::uint64_t, std::uint32_t> Reader::attributes(Entity& e, Groups head) {
    attributehandles.clear();
    bool announced = false;
    for (std::size_t i = 1; i < head.size() && head[i].code != 1001; ++i)
        if (head[i].code == 66) announced = integer(head[i]) != 0;
    if (!at0("ATTRIB") && !(announced && at0("SEQEND"))) return {0, 0};
    std::uint64_t first = 0, last = 0;
    std::uint32_t count = 0;
    bool running = true;
    auto follow = [&](std::uint64_t h) {
        if (first == 0) first = h;
        else if (h != last + 1) running = false;
        last = h;
        ++count;
        if (h == 0) running = false;
    };
    while (at0("ATTRIB")) {
        std::size_t line = at(pos).line;
        auto a = object();
        if (cut && !more(pos)) return {0, 0};
        const std::uint64_t h = claim(handleof(a), line);
        follow(h);
        attributehandles.push_back(h);
        e.attributes().push_back(attribute(a));
    }
    std::uint64_t end = 0;
    if (at0("SEQEND")) {
        auto s = object();
        end = claim(handleof(s), s.front().line);
        follow(end);
    } else {
        running = false;
    }
    if (!running || first == 0) return {end, end != 0 ? 1u : 0u};
    return {first, count};
}

// One ATTRIB: a text, with the groups a text does not have (tag 2,
// flags 70, field length 73, and an embedded multi-line text from 101
// on) and those of its text the engine does not model (thickness 39,
// slant 51, backwards and upside down 71) kept in its raw(); its vertical
// alignment is group 74.
Entity Reader::attribute(Groups o) {
    std::vector<G> text;
    Keptgroups own, links;
    text.reserve(o.size());
    bool embedded = false, inlinks = false;
    for (std::size_t i = 0; i < o.size(); ++i) {
        const G& x = o[i];
        if (x.code == 1001) {
            text.insert(text.end(), o.begin() + static_cast<std::ptrdiff_t>(i), o.end());
            break;
        }
        if (i == 0) {
            text.push_back(x);
            continue;
        }
        embedded = embedded || x.code == 101;
        // Its links to reactors and its extension dictionary (a field's).
        if (!embedded && (inlinks || x.code == 102)) {
            if (x.code == 102) inlinks = !x.value.empty() && x.value[0] == '{';
            keepgroup(x, links);
            continue;
        }
        if (x.code == 5 || x.code == 330 || x.code == 100 || x.code == 102) {
            if (embedded) own.emplace_back(x.code, x.value);
        } else if (embedded || x.code == 2 || x.code == 70 || x.code == 73 || x.code == 280 || x.code == 3 ||
                   attributetextgroup(x.code)) {
            if (!embedded && x.code != 2 && x.code != 3 && x.code != 39 && x.code != 51) (void)integer(x);
            if (!embedded && (x.code == 39 || x.code == 51)) (void)number(x);
            if (x.code == 1 || x.code == 2 || x.code == 3) own.emplace_back(x.code, this->text(x));
            else own.emplace_back(x.code, x.value);
        } else if (x.code == 74) {
            text.push_back({x.value, 73, x.line});
        } else if (x.code != 73) {
            text.push_back(x);
        }
    }
    if (std::none_of(own.begin(), own.end(), [](const Group& g) { return g.code == 2; }))
        fail(o.front().line, "an attribute without a tag");
    Entity a;
    build(a, "TEXT", Groups(text.data(), text.size()));
    // Its links first, closed by a group of code -1, then its own groups.
    if (!links.empty()) {
        links.emplace_back(-1, "");
        own.insert(own.begin(), std::make_move_iterator(links.begin()), std::make_move_iterator(links.end()));
    }
    a.raw() = std::move(own);
    if (!doc->layer(a.layer)) doc->addlayer(a.layer);
    return a;
}

}  // namespace platform::dxfdetail
