#pragma once
// The DXF writer's state, shared by its parts: the structure of the file
// (dxfwrite.cpp) and the entities (dxfwriteentities.cpp).
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/drawing/drawing.h"
#include "platform/drawing/handletable.h"
#include "platform/files/filewriter.h"
#include "platform/files/textcodec.h"

namespace platform::dxfdetail {

class Out {
public:
    std::string s;
    // Where the bytes go, piece by piece, when they are not kept whole: a
    // piece passed on at an object's start once it is this large (within
    // an object of millions of groups, at four times it), so the buffer is
    // cleared and filled again in the caches and a large drawing never
    // takes its file's size of fresh memory.
    const Bytesink* sink = nullptr;
    static constexpr std::size_t piece = std::size_t{256} << 10;
    void pass() {
        sink->operator()(s);
        s.clear();
    }
    void code(int c) {
        if (sink && s.size() >= piece && (c == 0 || s.size() >= 4 * piece)) pass();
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
            put(v);
            s += "\r\n";
            return;
        }
        std::string t;
        for (char ch : v) {
            auto u = static_cast<unsigned char>(ch);
            if (u < 0x20) {
                t += '^';
                t += static_cast<char>(u + 64);
            } else if (ch == '^') {
                t += "^ ";
            } else {
                t += ch;
            }
        }
        put(t);
        s += "\r\n";
    }
    void raw(int c, std::string_view v) {
        code(c);
        put(v);
        s += "\r\n";
    }
    // A file of 2007 or later holds its texts in UTF-8: the program's
    // Windows-1252 bytes, and the \U+nnnn it keeps a character the code
    // page lacks as, are written as their characters.
    bool utf8 = false;
    void put(std::string_view v) {
        if (!utf8 || std::none_of(v.begin(), v.end(), [](char ch) { return (ch & 0x80) || ch == '\\'; })) {
            s += v;
            return;
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (v[i] & 0x80) {
                s += utf8from1252(v.substr(i, 1));
                continue;
            }
            unsigned cp = 0;
            if (v[i] == '\\' && i + 7 <= v.size() && v[i + 1] == 'U' && v[i + 2] == '+' &&
                std::from_chars(v.data() + i + 3, v.data() + i + 7, cp, 16).ptr == v.data() + i + 7 &&
                cp >= 0x80 && (cp < 0xD800 || cp >= 0xE000)) {
                // Not one below 0x80: "\U+005C" must not become a format code's backslash.
                if (cp < 0x800) {
                    s += static_cast<char>(0xC0 | (cp >> 6));
                } else {
                    s += static_cast<char>(0xE0 | (cp >> 12));
                    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                }
                s += static_cast<char>(0x80 | (cp & 0x3F));
                i += 6;
                continue;
            }
            s += v[i];
        }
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

// Handles a polyline's vertices, faces and sequence end take.
inline std::uint64_t subobjects(const Entity& e) {
    if (e.kind == EntityKind::Polyline2d || e.kind == EntityKind::Polyline3d) return e.vertices.size() + 1;
    if (e.kind == EntityKind::Solid3d) return e.vertices.size() + e.faces().size() + 1;
    if (e.kind == EntityKind::Insert && !e.attributes().empty()) return e.attributes().size() + 1;
    return 0;
}

// The entity keeps the handles its sub-objects were read with.
inline bool keepssubhandles(const Entity& e) {
    return e.filesubhandle() != 0 && e.filesubcount() == subobjects(e);
}

// An insert whose attributes were read with handles apart: its sequence
// end keeps its own, and each attribute its own.
inline bool keepsseqend(const Entity& e) {
    return e.kind == EntityKind::Insert && e.filesubhandle() != 0 && e.filesubcount() == 1 && !keepssubhandles(e);
}

// The handle an insert's attribute is written with where its insert does
// not keep its sub-objects' run: its own as read, else 0 (a new one).
inline std::uint64_t keptattributehandle(const Entity& insert, const Entity& a) {
    return keepssubhandles(insert) ? 0 : a.fileattributehandle();
}

// An insert's attribute's links (reactors, its extension dictionary), as
// read: the groups before the first of code -1 where they open its raw().
inline std::span<const Group> attributelinks(const Entity& a) {
    const auto& raw = a.raw();
    if (raw.empty() || raw.front().code != 102) return {};
    std::size_t n = 0;
    while (n < raw.size() && raw[n].code != -1) ++n;
    return std::span<const Group>(raw.data(), n);
}

// The sub-objects that take new handles while writing.
inline std::uint64_t freshsubobjects(const Entity& e) {
    if (keepssubhandles(e)) return 0;
    std::uint64_t n = subobjects(e);
    if (e.kind == EntityKind::Insert && n > 0) {
        if (keepsseqend(e)) --n;
        for (const Entity& a : e.attributes())
            if (keptattributehandle(e, a) != 0) --n;
    }
    return n;
}

struct Writer {
    // Whole: the drawing with all it keeps; else a part of it (an export),
    // without what belongs to the rest.
    Writer(const Document& d, bool all) : doc(d), whole(all), next(d.handseed()) {}
    const Document& doc;
    const bool whole;
    Out o;
    std::uint64_t next;  // handles of the file's own structure
    std::uint64_t modelrecord = 0, paperrecord = 0;
    std::uint64_t sub = 0;  // the next handle of the entity's sub-objects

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
        next += freshsubobjects(e);
    }

    // The head of an entity; one read from a file gets back its links and
    // common groups (an insert's attribute keeps its own groups apart).
    void common(const Entity& e, const char* type, std::uint64_t handle, std::uint64_t owner,
                const char* subclass, bool withkept = true) {
        o.raw(0, type);
        o.handle(5, handle);
        if (withkept && whole) linked(keptgroups(e, 0));
        else if (whole) linked(attributelinks(e));
        o.handle(330, owner);
        o.raw(100, "AcDbEntity");
        o.text(8, e.layer);
        if (e.color != 256) o.integer(62, e.color);
        if (!e.Visible) o.integer(60, 1);
        if (withkept) linked(keptgroups(e, 1));
        if (subclass) o.raw(100, subclass);
    }

    void groups(std::span<const Group> gs) {
        for (const auto& g : gs) o.raw(g.code, g.value);
    }

    // Whether the save holds an object of the handle: a link to one it
    // does not (an entity deleted here, an object gone with it, a handle
    // the file named but never held) is left out.
    bool holds(std::string_view handle);
    std::unique_ptr<HandleTable<char>> held;  // all but the model space's entities, made when first asked
    const std::vector<Entity*>* written = nullptr;
    std::vector<bool> droppedobjects;  // the kept objects that go with an erased entity
    static bool islink(int code) { return (code >= 330 && code <= 369) || code == 390 || code == 480 || code == 481; }
    // A link whose value is no handle at all (a name some writers put
    // there) links nothing either.
    bool dangling(const Group& g) {
        if (!islink(g.code)) return false;
        const std::string_view v(g.value);
        const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ' '; };
        return !std::all_of(v.begin(), v.end(), hex) || !holds(g.value);
    }
    // An entity's kept groups without its links to what the save does not
    // hold: a reactor group left empty goes, and a hatch's count of its
    // boundary objects follows (none left: it is no longer associative).
    void linked(std::span<const Group> gs, bool hatch = false);

    // The kind's own groups kept from the file, but those written in place
    // (an embedded object, from its 101 on, whole).
    void own(const Entity& e, std::initializer_list<int> placed = {}) {
        bool embedded = false;
        for (const auto& g : keptgroups(e, 2)) {
            embedded = embedded || g.code == 101;
            if (!embedded && dangling(g)) continue;
            if (embedded || std::find(placed.begin(), placed.end(), g.code) == placed.end()) o.raw(g.code, g.value);
        }
    }

    // A group written in its place: as read, else as it is written anyway.
    void placed(const Entity& e, int code) {
        for (const auto& g : keptgroups(e, 2)) {
            if (g.code == 101) break;
            if (g.code == code) {
                o.raw(code, g.value);
                return;
            }
        }
        o.raw(code, writtendefault(e.kind, code));
    }

    void xdata(const Entity& e);
    void leaderxdata(const Entity& e);

    void vertex(const Entity& e, const Vertex& v, std::uint64_t owner, bool three);

    void seqend(const Entity& e, std::uint64_t owner, std::uint64_t handle = 0);

    void lwpolyline(const Entity& e, std::uint64_t h, std::uint64_t owner);

    // The groups a text and an insert's attribute share, from the
    // insertion point to the alignment point.
    void textgroups(const Entity& t);

    // An insert's attribute: a text, then its own groups (tag, flags and
    // what else it was read with) after its subclass.
    void attribute(const Entity& a, std::uint64_t owner, std::uint64_t handle);

    void entity(const Entity& e, std::uint64_t owner);

    void tablehead(const char* name, std::uint64_t h, std::size_t count);

    void record(const char* type, std::uint64_t h, std::uint64_t owner, const char* subclass);
    // A block record (its layout 0 for a block's), with what it was read
    // with but its name and layout.
    void blockrecord(std::uint64_t h, std::uint64_t owner, const std::string& name, std::uint64_t layout);
    // A table record's groups kept by its handle (none in an export), and
    // how many of them are its links.
    std::span<const Group> recordgroups(std::uint64_t h) const;
    static std::size_t linkcount(std::span<const Group> gs);

    // A dictionary's entries as read, but those the writer wrote itself
    // (by handle or by name).
    void entries(const std::vector<Group>& gs, std::initializer_list<std::uint64_t> written,
                 std::initializer_list<std::string_view> names);

    // The objects kept as read. One that belongs to an erased entity goes
    // with it, and with it what it owns; links to what is gone are left out.
    void keptobjects();
    std::vector<Group> sortents(const std::vector<Group>& gs);

    // A kept object's owner: its first 330 outside the 102 groups.
    static std::uint64_t ownerhandle(const KeptObject& x);
    // Which kept objects go with an erased entity, and the handles gone.
    void dropobjects();
    std::set<std::uint64_t> gone;

    std::string run(const std::vector<Entity*>& entities);
};

}  // namespace platform::dxfdetail
