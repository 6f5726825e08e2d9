// Writes a document as an ASCII DXF R2000 file: CR LF lines, Windows-1252
// texts, every object with its own handle and its owner's.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <set>

#include "platform/drawing/drawing.h"
#include "platform/drawing/drawingedits.h"
#include "platform/files/filewriter.h"
#include "platform/files/textcodec.h"

namespace platform {

namespace {

constexpr double pi = std::numbers::pi;

class Out {
public:
    std::string s;
    // Where the bytes go, piece by piece, when they are not kept whole: a
    // piece passed on at an object's start once it is this large, so the
    // buffer is cleared and filled again in the caches and a large drawing
    // never takes its file's size of fresh memory.
    const Bytesink* sink = nullptr;
    static constexpr std::size_t piece = std::size_t{256} << 10;
    void pass() {
        sink->operator()(s);
        s.clear();
    }
    void code(int c) {
        if (c == 0 && sink && s.size() >= piece) pass();
        char buf[16];
        auto r = std::to_chars(buf, buf + sizeof buf, c);
        // Group codes are right-aligned in three columns, as CAD programs write them.
        std::size_t n = static_cast<std::size_t>(r.ptr - buf);
        if (n < 3) s.append(3 - n, ' ');
        s.append(buf, n);
        s += "\r\n";
    }
    void text(int c, std::string_view v) {
        code(c);
        bool plain = std::none_of(v.begin(), v.end(), [](char ch) {
            return static_cast<unsigned char>(ch) < 0x20 || ch == '^';
        });
        if (plain) {
            s += v;
            s += "\r\n";
            return;
        }
        for (char ch : v) {
            auto u = static_cast<unsigned char>(ch);
            if (u < 0x20) {
                s += '^';
                s += static_cast<char>(u + 64);
            } else if (ch == '^') {
                s += "^ ";
            } else {
                s += ch;
            }
        }
        s += "\r\n";
    }
    void raw(int c, std::string_view v) {
        code(c);
        s += v;
        s += "\r\n";
    }
    void num(int c, double v) {
        code(c);
        if (!std::isfinite(v)) v = 0;
        if (v == 0) v = 0;  // no "-0"
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        s.append(buf, r.ptr);
        s += "\r\n";
    }
    void integer(int c, long long v) {
        code(c);
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        s.append(buf, r.ptr);
        s += "\r\n";
    }
    void handle(int c, std::uint64_t h) { raw(c, handletext(h)); }
    void point(int c, Point3 p) {
        num(c, p.x);
        num(c + 10, p.y);
        num(c + 20, p.z);
    }
};

double degrees(double r) {
    double d = r * 180 / pi;
    return d;
}

Point3 crossp(Point3 a, Point3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Point3 unitv(Point3 v) {
    double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return l == 0 ? Point3{0, 0, 1} : Point3{v.x / l, v.y / l, v.z / l};
}
bool plusz(Point3 n) { return n.x == 0 && n.y == 0 && n.z > 0; }

// World point to the object coordinates of a normal (the arbitrary axis rule).
Point3 toocs(Point3 p, Point3 normal) {
    Point3 n = unitv(normal);
    Point3 ax = (std::abs(n.x) < 1.0 / 64 && std::abs(n.y) < 1.0 / 64) ? crossp({0, 1, 0}, n) : crossp({0, 0, 1}, n);
    ax = unitv(ax);
    Point3 ay = unitv(crossp(n, ax));
    return {p.x * ax.x + p.y * ax.y + p.z * ax.z, p.x * ay.x + p.y * ay.y + p.z * ay.z,
            p.x * n.x + p.y * n.y + p.z * n.z};
}

// The extents of the entities: their boxes together; none when empty.
bool extents(const std::vector<Entity*>& entities, Box3& all) {
    bool any = false;
    for (const Entity* e : entities) {
        Box3 b;
        try {
            b = e->boundingbox();
        } catch (const Error&) {
            continue;  // kinds without extents
        }
        if (!any) {
            all = b;
            any = true;
            continue;
        }
        all.min = {std::min(all.min.x, b.min.x), std::min(all.min.y, b.min.y), std::min(all.min.z, b.min.z)};
        all.max = {std::max(all.max.x, b.max.x), std::max(all.max.y, b.max.y), std::max(all.max.z, b.max.z)};
    }
    return any;
}

// Handles a polyline's vertices, faces and sequence end take.
std::uint64_t subobjects(const Entity& e) {
    if (e.kind == EntityKind::Polyline2d || e.kind == EntityKind::Polyline3d) return e.vertices.size() + 1;
    if (e.kind == EntityKind::Solid3d) return e.vertices.size() + e.faces().size() + 1;
    if (e.kind == EntityKind::Insert && !e.attributes().empty()) return e.attributes().size() + 1;
    return 0;
}

// The entity keeps the handles its sub-objects were read with.
bool keepssubhandles(const Entity& e) {
    return e.filesubhandle() != 0 && e.filesubcount() == subobjects(e);
}

struct Writer {
    const Document& doc;
    Out o;
    std::uint64_t next;  // handles of the file's own structure
    std::uint64_t modelrecord = 0, paperrecord = 0;
    std::uint64_t sub = 0;  // the next handle of the entity's sub-objects

    explicit Writer(const Document& d) : doc(d), next(d.handseed()) {}
    std::uint64_t fresh() { return next++; }
    // The structure's handle as read, else a new one.
    std::uint64_t kept(std::uint64_t h) { return h ? h : fresh(); }
    std::uint64_t subhandle() { return sub++; }
    void startsubobjects(const Entity& e) {
        if (keepssubhandles(e)) {
            sub = e.filesubhandle();
            return;
        }
        sub = next;
        next += subobjects(e);
    }

    void common(const Entity& e, const char* type, std::uint64_t handle, std::uint64_t owner,
                const char* subclass) {
        o.raw(0, type);
        o.handle(5, handle);
        o.handle(330, owner);
        o.raw(100, "AcDbEntity");
        o.text(8, e.layer);
        if (e.color != 256) o.integer(62, e.color);
        if (!e.Visible) o.integer(60, 1);
        if (subclass) o.raw(100, subclass);
    }

    void xdata(const Entity& e) {
        for (const auto& x : e.xdata) {
            o.text(1001, x.app);
            for (const auto& g : x.groups) {
                if (g.code == 1000 || g.code == 1002 || g.code == 1003 || g.code == 1005) o.text(g.code, g.value);
                else o.raw(g.code, g.value);
            }
        }
    }

    void vertex(const Entity& e, const Vertex& v, std::uint64_t owner, bool three) {
        o.raw(0, "VERTEX");
        o.handle(5, subhandle());
        o.handle(330, owner);
        o.raw(100, "AcDbEntity");
        o.text(8, e.layer);
        o.raw(100, "AcDbVertex");
        o.raw(100, three ? "AcDb3dPolylineVertex" : "AcDb2dVertex");
        o.point(10, {v.x, v.y, three ? v.z : 0});
        if (!three) {
            if (v.startwidth != 0) o.num(40, v.startwidth);
            if (v.endwidth != 0) o.num(41, v.endwidth);
            if (v.bulge != 0) o.num(42, v.bulge);
        }
        o.integer(70, three ? 32 : 0);
    }

    void seqend(const Entity& e, std::uint64_t owner) {
        o.raw(0, "SEQEND");
        o.handle(5, subhandle());
        o.handle(330, owner);
        o.raw(100, "AcDbEntity");
        o.text(8, e.layer);
    }

    void lwpolyline(const Entity& e, std::uint64_t h, std::uint64_t owner) {
        common(e, "LWPOLYLINE", h, owner, "AcDbPolyline");
        o.integer(90, static_cast<long long>(e.vertices.size()));
        o.integer(70, e.closed ? 1 : 0);
        // The constant width is kept beside the vertices' own widths, which
        // readers take over it.
        bool widths = false;
        for (const auto& v : e.vertices) widths = widths || v.startwidth != 0 || v.endwidth != 0;
        if (e.constwidth != 0) o.num(43, e.constwidth);
        for (const auto& v : e.vertices) {
            o.num(10, v.x);
            o.num(20, v.y);
            if (widths) {
                o.num(40, v.startwidth);
                o.num(41, v.endwidth);
            }
            if (v.bulge != 0) o.num(42, v.bulge);
        }
        xdata(e);
    }

    // The groups a text and an insert's attribute share, from the
    // insertion point to the alignment point.
    void textgroups(const Entity& t) {
        o.point(10, t.p1);
        o.num(40, t.height);
        o.text(1, t.text);
        if (t.rotation != 0) o.num(50, degrees(t.rotation));
        if (t.widthfactor != 1) o.num(41, t.widthfactor);
        o.text(7, t.style);
        if (t.halign != 0) o.integer(72, t.halign);
        if (t.halign != 0 || t.valign != 0) o.point(11, t.p2);
    }

    // An insert's attribute: a text, then its own groups (tag, flags and
    // what else it was read with) after its subclass.
    void attribute(const Entity& a, std::uint64_t owner) {
        common(a, "ATTRIB", subhandle(), owner, "AcDbText");
        textgroups(a);
        o.raw(100, "AcDbAttribute");
        bool valign = a.valign == 0;
        for (const auto& g : a.raw()) {
            if (g.code == 101 && !valign) {
                o.integer(74, a.valign);
                valign = true;
            }
            if (g.code == 1 || g.code == 2 || g.code == 3) o.text(g.code, g.value);
            else o.raw(g.code, g.value);
        }
        if (!valign) o.integer(74, a.valign);
        xdata(a);
    }

    void entity(const Entity& e, std::uint64_t owner) {
        std::uint64_t h = e.handlenumber();
        switch (e.kind) {
        case EntityKind::Line:
            common(e, "LINE", h, owner, "AcDbLine");
            o.point(10, e.p1);
            o.point(11, e.p2);
            xdata(e);
            break;
        case EntityKind::LwPolyline:
        case EntityKind::Region:
            lwpolyline(e, h, owner);
            break;
        case EntityKind::Polyline2d:
        case EntityKind::Polyline3d: {
            bool three = e.kind == EntityKind::Polyline3d;
            common(e, "POLYLINE", h, owner, three ? "AcDb3dPolyline" : "AcDb2dPolyline");
            o.integer(66, 1);
            o.point(10, {0, 0, 0});
            o.integer(70, (e.closed ? 1 : 0) | (three ? 8 : 0));
            xdata(e);
            startsubobjects(e);
            for (const auto& v : e.vertices) vertex(e, v, h, three);
            seqend(e, h);
            break;
        }
        case EntityKind::Solid3d: {
            common(e, "POLYLINE", h, owner, "AcDbPolyFaceMesh");
            o.integer(66, 1);
            o.point(10, {0, 0, 0});
            o.integer(70, 64);
            o.integer(71, static_cast<long long>(e.vertices.size()));
            o.integer(72, static_cast<long long>(e.faces().size()));
            xdata(e);
            startsubobjects(e);
            for (const auto& v : e.vertices) {
                o.raw(0, "VERTEX");
                o.handle(5, subhandle());
                o.handle(330, h);
                o.raw(100, "AcDbEntity");
                o.text(8, e.layer);
                o.raw(100, "AcDbVertex");
                o.raw(100, "AcDbPolyFaceMeshVertex");
                o.point(10, {v.x, v.y, v.z});
                o.integer(70, 192);
            }
            for (const auto& f : e.faces()) {
                o.raw(0, "VERTEX");
                o.handle(5, subhandle());
                o.handle(330, h);
                o.raw(100, "AcDbEntity");
                o.text(8, e.layer);
                o.raw(100, "AcDbFaceRecord");
                o.point(10, {0, 0, 0});
                o.integer(70, 128);
                for (std::size_t i = 0; i < f.size() && i < 4; ++i) o.integer(71 + static_cast<int>(i), f[i] + 1);
            }
            seqend(e, h);
            break;
        }
        case EntityKind::Circle:
        case EntityKind::Arc: {
            bool arc = e.kind == EntityKind::Arc;
            common(e, arc ? "ARC" : "CIRCLE", h, owner, "AcDbCircle");
            o.point(10, plusz(e.normal) ? e.p1 : toocs(e.p1, e.normal));
            o.num(40, e.radius);
            if (!plusz(e.normal)) o.point(210, e.normal);
            if (arc) {
                o.raw(100, "AcDbArc");
                o.num(50, degrees(e.startangle));
                o.num(51, degrees(e.endangle));
            }
            xdata(e);
            break;
        }
        case EntityKind::Ellipse:
            common(e, "ELLIPSE", h, owner, "AcDbEllipse");
            o.point(10, e.p1);
            o.point(11, e.p2);
            o.point(210, e.normal);
            o.num(40, e.ratio);
            o.num(41, e.startangle);
            o.num(42, e.endangle);
            xdata(e);
            break;
        case EntityKind::Text:
            common(e, "TEXT", h, owner, "AcDbText");
            textgroups(e);
            o.raw(100, "AcDbText");
            if (e.valign != 0) o.integer(73, e.valign);
            xdata(e);
            break;
        case EntityKind::MText: {
            common(e, "MTEXT", h, owner, "AcDbMText");
            o.point(10, e.p1);
            o.num(40, e.height);
            o.num(41, e.radius);
            o.integer(71, 1);
            std::string_view t = e.text;
            while (t.size() > 250) {
                o.text(3, t.substr(0, 250));
                t.remove_prefix(250);
            }
            o.text(1, t);
            o.text(7, e.style);
            if (e.rotation != 0) o.num(50, degrees(e.rotation));
            xdata(e);
            break;
        }
        case EntityKind::Leader: {
            common(e, "LEADER", h, owner, "AcDbLeader");
            o.raw(3, "Standard");
            o.integer(71, e.arrow ? 1 : 0);
            o.integer(72, e.spline ? 1 : 0);
            o.integer(73, 3);
            o.integer(74, 0);
            o.integer(75, 0);
            o.num(40, 0);
            o.num(41, 0);
            o.integer(76, static_cast<long long>(e.vertices.size()));
            for (const auto& v : e.vertices) o.point(10, {v.x, v.y, v.z});
            // The arrow size travels as a dimension-style override.
            bool own = false;
            for (const auto& x : e.xdata) own = own || samefold1252(x.app, "ACAD");
            if (!own) {
                o.raw(1001, "ACAD");
                o.raw(1000, "DSTYLE");
                o.raw(1002, "{");
                o.integer(1070, 41);
                o.num(1040, e.arrowsize);
                o.raw(1002, "}");
            }
            xdata(e);
            break;
        }
        case EntityKind::Point:
            common(e, "POINT", h, owner, "AcDbPoint");
            o.point(10, e.p1);
            xdata(e);
            break;
        case EntityKind::Insert: {
            common(e, "INSERT", h, owner, "AcDbBlockReference");
            const bool attributed = !e.attributes().empty();
            if (attributed) o.integer(66, 1);
            o.text(2, e.block());
            o.point(10, e.p1);
            if (e.scale.x != 1) o.num(41, e.scale.x);
            if (e.scale.y != 1) o.num(42, e.scale.y);
            if (e.scale.z != 1) o.num(43, e.scale.z);
            if (e.rotation != 0) o.num(50, degrees(e.rotation));
            xdata(e);
            if (!attributed) break;
            startsubobjects(e);
            for (const Entity& a : e.attributes()) attribute(a, h);
            seqend(e, h);
            break;
        }
        case EntityKind::Unknown: {
            o.raw(0, e.EntityType());
            o.handle(5, h);
            o.handle(330, owner);
            bool first = true;
            for (const auto& g : e.raw()) {
                if (first && g.code == 0) {
                    first = false;
                    continue;
                }
                o.raw(g.code, g.value);
            }
            xdata(e);
            break;
        }
        }
    }

    void tablehead(const char* name, std::uint64_t h, std::size_t count) {
        o.raw(0, "TABLE");
        o.raw(2, name);
        o.handle(5, h);
        o.raw(330, "0");
        o.raw(100, "AcDbSymbolTable");
        o.integer(70, static_cast<long long>(count));
    }

    void record(const char* type, std::uint64_t h, std::uint64_t owner, const char* subclass) {
        o.raw(0, type);
        o.handle(5, h);
        o.handle(330, owner);
        o.raw(100, "AcDbSymbolTableRecord");
        o.raw(100, subclass);
    }

    std::string run(const std::vector<Entity*>& entities) {
        o.s.reserve(o.sink ? Out::piece + 8192 : entities.size() * 240 + 8192);
        // The structure's handles come first so $HANDSEED can follow them:
        // those the drawing was read with, else new ones.
        const Document::FileHandles& fh = doc.filehandles;
        std::uint64_t hroot = kept(fh.root), hgroups = kept(fh.groups), hlayouts = kept(fh.layouts),
                      hmodellayout = kept(fh.modellayout), hpaperlayout = kept(fh.paperlayout);
        std::uint64_t tvport = kept(fh.vporttable), tltype = kept(fh.ltypetable), tlayer = kept(fh.layertable),
                      tstyle = kept(fh.styletable), tview = kept(fh.viewtable), tucs = kept(fh.ucstable),
                      tappid = kept(fh.appidtable), tdim = kept(fh.dimstyletable), tbr = kept(fh.blockrecordtable);
        std::uint64_t vport = kept(fh.vport), dimstd = kept(fh.dimstyle);
        modelrecord = kept(fh.modelrecord);
        paperrecord = kept(fh.paperrecord);
        std::uint64_t mb = kept(fh.modelbegin), me = kept(fh.modelend), pb = kept(fh.paperbegin),
                      pe = kept(fh.paperend);
        // Vertices and sequence ends without handles of their own take new
        // ones while writing: count them.
        std::uint64_t extra = 0;
        auto countextra = [&](const Entity& e) {
            if (!keepssubhandles(e)) extra += subobjects(e);
        };
        for (const Entity* e : entities) countextra(*e);
        for (const auto& b : doc.blocks())
            for (const auto& e : b->entities) countextra(*e);
        Box3 ext;
        const bool hasextents = extents(entities, ext);
        if (!hasextents) ext = {{1e20, 1e20, 1e20}, {-1e20, -1e20, -1e20}};  // as CAD programs mark none

        o.raw(0, "SECTION");
        o.raw(2, "HEADER");
        o.raw(9, "$ACADVER");
        o.raw(1, "AC1015");
        o.raw(9, "$DWGCODEPAGE");
        o.raw(3, "ANSI_1252");
        o.raw(9, "$INSBASE");
        o.point(10, {0, 0, 0});
        o.raw(9, "$EXTMIN");
        o.point(10, ext.min);
        o.raw(9, "$EXTMAX");
        o.point(10, ext.max);
        o.raw(9, "$ORTHOMODE");
        o.integer(70, static_cast<long long>(doc.GetVariable("ORTHOMODE")));
        o.raw(9, "$OSMODE");
        o.integer(70, static_cast<long long>(doc.GetVariable("OSMODE")));
        o.raw(9, "$MIRRTEXT");
        o.integer(70, static_cast<long long>(doc.GetVariable("MIRRTEXT")));
        o.raw(9, "$TEXTSTYLE");
        o.text(7, doc.activetextstyle);
        o.raw(9, "$DIMASZ");
        o.num(40, doc.GetVariable("DIMASZ"));
        o.raw(9, "$LUNITS");
        o.integer(70, static_cast<long long>(doc.GetVariable("LUNITS")));
        o.raw(9, "$PLINEGEN");
        o.integer(70, static_cast<long long>(doc.GetVariable("PLINEGEN")));
        o.raw(9, "$PELLIPSE");
        o.integer(70, static_cast<long long>(doc.GetVariable("PELLIPSE")));
        o.raw(9, "$INSUNITS");
        o.integer(70, static_cast<long long>(doc.GetVariable("INSUNITS")));
        o.raw(9, "$HANDSEED");
        o.handle(5, next + extra);
        o.raw(0, "ENDSEC");

        o.raw(0, "SECTION");
        o.raw(2, "CLASSES");
        o.raw(0, "ENDSEC");

        o.raw(0, "SECTION");
        o.raw(2, "TABLES");
        tablehead("VPORT", tvport, 1);
        record("VPORT", vport, tvport, "AcDbViewportTableRecord");
        o.raw(2, "*Active");
        o.integer(70, 0);
        o.num(10, 0);
        o.num(20, 0);
        o.num(11, 1);
        o.num(21, 1);
        o.num(12, 0);
        o.num(22, 0);
        o.num(40, 100);
        o.num(41, 1.5);
        o.raw(0, "ENDTAB");

        tablehead("LTYPE", tltype, doc.linetypes().size());
        for (const auto& l : doc.linetypes()) {
            record("LTYPE", l.handle, tltype, "AcDbLinetypeTableRecord");
            o.text(2, l.name);
            o.integer(70, 0);
            o.text(3, l.description);
            o.integer(72, 65);
            o.integer(73, static_cast<long long>(l.pattern.size()));
            double total = 0;
            for (double d : l.pattern) total += std::abs(d);
            o.num(40, total);
            for (double d : l.pattern) {
                o.num(49, d);
                o.integer(74, 0);
            }
        }
        o.raw(0, "ENDTAB");

        tablehead("LAYER", tlayer, doc.layers().size());
        for (const auto& l : doc.layers()) {
            record("LAYER", l.handle, tlayer, "AcDbLayerTableRecord");
            o.text(2, l.name);
            o.integer(70, l.frozen ? 1 : 0);
            o.integer(62, l.on ? l.color : -l.color);
            o.text(6, l.linetype);
            o.integer(370, -3);
            o.raw(390, "0");
        }
        o.raw(0, "ENDTAB");

        tablehead("STYLE", tstyle, doc.textstyles().size());
        for (const auto& s : doc.textstyles()) {
            record("STYLE", s.handle, tstyle, "AcDbTextStyleTableRecord");
            o.text(2, s.name);
            o.integer(70, 0);
            o.num(40, s.height);
            o.num(41, s.widthfactor);
            o.num(50, s.oblique);
            o.integer(71, s.generation);
            o.num(42, s.lastheight);
            o.text(3, s.fontfile);
            o.raw(4, "");
        }
        o.raw(0, "ENDTAB");

        tablehead("VIEW", tview, 0);
        o.raw(0, "ENDTAB");
        tablehead("UCS", tucs, 0);
        o.raw(0, "ENDTAB");

        tablehead("APPID", tappid, doc.appids().size());
        for (const auto& a : doc.appids()) {
            record("APPID", a.handle, tappid, "AcDbRegAppTableRecord");
            o.text(2, a.name);
            o.integer(70, 0);
        }
        o.raw(0, "ENDTAB");

        tablehead("DIMSTYLE", tdim, 1);
        o.raw(100, "AcDbDimStyleTable");
        o.raw(0, "DIMSTYLE");
        o.handle(105, dimstd);
        o.handle(330, tdim);
        o.raw(100, "AcDbSymbolTableRecord");
        o.raw(100, "AcDbDimStyleTableRecord");
        o.raw(2, "Standard");
        o.integer(70, 0);
        o.num(41, doc.GetVariable("DIMASZ"));
        o.raw(0, "ENDTAB");

        tablehead("BLOCK_RECORD", tbr, doc.blocks().size() + 2);
        record("BLOCK_RECORD", modelrecord, tbr, "AcDbBlockTableRecord");
        o.raw(2, "*Model_Space");
        o.handle(340, hmodellayout);
        record("BLOCK_RECORD", paperrecord, tbr, "AcDbBlockTableRecord");
        o.raw(2, "*Paper_Space");
        o.handle(340, hpaperlayout);
        for (const auto& b : doc.blocks()) {
            record("BLOCK_RECORD", b->handle, tbr, "AcDbBlockTableRecord");
            o.text(2, b->name);
            o.raw(340, "0");
        }
        o.raw(0, "ENDTAB");
        o.raw(0, "ENDSEC");

        o.raw(0, "SECTION");
        o.raw(2, "BLOCKS");
        auto blockhead = [&](std::uint64_t h, std::uint64_t owner, const std::string& name, Point3 base) {
            o.raw(0, "BLOCK");
            o.handle(5, h);
            o.handle(330, owner);
            o.raw(100, "AcDbEntity");
            o.raw(8, "0");
            o.raw(100, "AcDbBlockBegin");
            o.text(2, name);
            o.integer(70, 0);
            o.point(10, base);
            o.text(3, name);
            o.raw(1, "");
        };
        auto blockend = [&](std::uint64_t h, std::uint64_t owner) {
            o.raw(0, "ENDBLK");
            o.handle(5, h);
            o.handle(330, owner);
            o.raw(100, "AcDbEntity");
            o.raw(8, "0");
            o.raw(100, "AcDbBlockEnd");
        };
        blockhead(mb, modelrecord, "*Model_Space", {});
        blockend(me, modelrecord);
        blockhead(pb, paperrecord, "*Paper_Space", {});
        blockend(pe, paperrecord);
        for (const auto& b : doc.blocks()) {
            blockhead(b->beginhandle, b->handle, b->name, b->base);
            for (const auto& e : b->entities) entity(*e, b->handle);
            blockend(b->endhandle, b->handle);
        }
        o.raw(0, "ENDSEC");

        o.raw(0, "SECTION");
        o.raw(2, "ENTITIES");
        for (const Entity* e : entities) entity(*e, modelrecord);
        o.raw(0, "ENDSEC");

        o.raw(0, "SECTION");
        o.raw(2, "OBJECTS");
        o.raw(0, "DICTIONARY");
        o.handle(5, hroot);
        o.raw(330, "0");
        o.raw(100, "AcDbDictionary");
        o.integer(281, 1);
        o.raw(3, "ACAD_GROUP");
        o.handle(350, hgroups);
        o.raw(3, "ACAD_LAYOUT");
        o.handle(350, hlayouts);
        o.raw(0, "DICTIONARY");
        o.handle(5, hgroups);
        o.handle(330, hroot);
        o.raw(100, "AcDbDictionary");
        o.integer(281, 1);
        o.raw(0, "DICTIONARY");
        o.handle(5, hlayouts);
        o.handle(330, hroot);
        o.raw(100, "AcDbDictionary");
        o.integer(281, 1);
        o.raw(3, "Layout1");
        o.handle(350, hpaperlayout);
        o.raw(3, "Model");
        o.handle(350, hmodellayout);
        auto layout = [&](std::uint64_t h, const char* name, int order, std::uint64_t record) {
            o.raw(0, "LAYOUT");
            o.handle(5, h);
            o.handle(330, hlayouts);
            o.raw(100, "AcDbPlotSettings");
            o.raw(1, "");
            o.raw(4, "");
            o.raw(6, "");
            o.num(40, 0);
            o.num(41, 0);
            o.num(42, 0);
            o.num(43, 0);
            o.num(44, 0);
            o.num(45, 0);
            o.num(46, 0);
            o.num(47, 0);
            o.num(48, 0);
            o.num(49, 0);
            o.num(140, 0);
            o.num(141, 0);
            o.num(142, 1);
            o.num(143, 1);
            o.integer(70, 688);
            o.integer(72, 0);
            o.integer(73, 0);
            o.integer(74, 5);
            o.raw(7, "");
            o.integer(75, 16);
            o.num(147, 1);
            o.num(148, 0);
            o.num(149, 0);
            o.raw(100, "AcDbLayout");
            o.raw(1, name);
            o.integer(70, 1);
            o.integer(71, order);
            o.point(10, {0, 0, 0});
            o.point(11, {12, 9, 0});
            o.point(12, {0, 0, 0});
            o.point(14, {0, 0, 0});
            o.point(15, {0, 0, 0});
            o.num(146, 0);
            o.point(13, {0, 0, 0});
            o.point(16, {1, 0, 0});
            o.point(17, {0, 1, 0});
            o.integer(76, 0);
            o.handle(330, record);
        };
        layout(hmodellayout, "Model", 0, modelrecord);
        layout(hpaperlayout, "Layout1", 1, paperrecord);
        o.raw(0, "ENDSEC");
        o.raw(0, "EOF");
        if (o.sink) o.pass();
        return std::move(o.s);
    }
};

}  // namespace

std::string Document::dxftext(const std::vector<Entity*>* only) const {
    Writer w(*this);
    return w.run(only ? *only : modelspace());
}

void Document::save(const std::string& hostpath) const {
    if (readonly)
        throw Error(errPermissionDenied, "The drawing " + hostpath + " is read-only: " + readonlyreason);
    writefileatomic(hostpath, [this](const Bytesink& sink) {
        Writer w(*this);
        w.o.sink = &sink;
        w.run(modelspace());
    });
    notesaved(*this);
}

void Document::Export(const std::string& hostpath, const std::string& kind, const SelectionSet& set) const {
    if (!samefold1252(kind, "DXF")) throw Error(errInvalidCall, "Drawings are exported as DXF only");
    // The tables travel whole (they are small); the entities are the set's.
    std::vector<Entity*> only = set.entities();
    writefileatomic(hostpath, dxftext(&only));
}

}  // namespace platform
