#pragma once
// The DXF reader's parse state, shared by its parts: the groups read from
// the file a window at a time (here), the header and the whole file
// (dxfread.cpp), the entities (dxfreadentities.cpp), and the tables,
// blocks and objects (dxfreadtables.cpp).
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <unistd.h>

#include "platform/drawing/drawing.h"
#include "platform/drawing/dxf/dxfreaddetail.h"
#include "platform/drawing/ocs.h"
#include "platform/files/textcodec.h"

namespace platform::dxfdetail {

struct Failure {
    std::size_t line;
    std::string reason;
};

struct G {
    std::string_view value;  // into the bytes held, moved with them
    std::int32_t code;
    std::uint32_t line;  // line of the value
};
using Groups = std::span<const G>;

// Handles seen so far: a bit each for the low numbers a drawing's handles
// run through (each object takes 16 bytes of the file at least), a table
// for any others.
class Handleset {
public:
    void reserve(std::size_t filebytes) { bits_.assign(filebytes / 1024 + 1, 0); }
    bool insert(std::uint64_t h) {
        if (h / 64 < bits_.size()) {
            std::uint64_t& word = bits_[h / 64];
            const std::uint64_t bit = std::uint64_t{1} << (h % 64);
            if (word & bit) return false;
            word |= bit;
            return true;
        }
        return others_.insert(h, 1);
    }

private:
    std::vector<std::uint64_t> bits_;
    HandleTable<char> others_;
};

class Reader {
public:
    // The groups are read as the parse reaches them and let go once the
    // parse has passed them, so a large drawing never holds them all.
    std::vector<G> g;      // groups base, base + 1, ...
    std::size_t base = 0;  // the number of the first group held
    std::size_t pos = 0;   // the number of the group the parse is at
    bool utf8 = false;
    std::unique_ptr<Document> doc = std::make_unique<Document>();
    std::vector<std::string> unkept;

    void fail(std::size_t line, const std::string& reason) { throw Failure{line, reason}; }
    // A group that is not the one the structure needs: named, at the line
    // of its code.
    [[noreturn]] void unexpected(const G& x, std::string_view wanted) {
        std::string value(trimmed(x.value).substr(0, 40));
        throw Failure{x.line - 1, std::string(wanted) + " expected, not group " + std::to_string(x.code) + " \"" +
                                      value + "\""};
    }
    // What a damaged file's reading passed over, for the window to say.
    std::vector<std::string> passed;

    // The bytes held: the whole file, or a window of it read as the parse
    // reaches it (a large drawing then never holds its whole file).
    const char* data = nullptr;
    std::size_t size = 0;
    std::size_t next = 0;  // offset in data of the next line
    std::size_t line = 0;  // lines read
    bool ended = false;    // the EOF group is read
    int fd = -1;           // the file read from, while it has more
    std::unique_ptr<char[]> window;
    std::size_t capacity = 0;

    bool nextline(std::string_view& out) {
        const char* end = nullptr;
        for (;;) {
            if (next < size) end = static_cast<const char*>(std::memchr(data + next, '\n', size - next));
            if (end || fd < 0) break;
            refill();
        }
        if (next >= size) return false;
        const std::size_t j = end ? static_cast<std::size_t>(end - data) : size;
        out = std::string_view(data + next, j - next);
        if (!out.empty() && out.back() == '\r') out.remove_suffix(1);
        next = j + 1;
        ++line;
        return true;
    }

    // Moves the bytes still needed (the groups held and the unread rest)
    // to the window's start and reads more after them.
    void refill() {
        constexpr std::size_t step = std::size_t{1} << 20;
        std::size_t keep = std::min(next, size);
        if (!g.empty()) keep = std::min(keep, static_cast<std::size_t>(g.front().value.data() - data));
        const std::size_t kept = size - keep;
        char* to = window.get();
        if (kept + step / 4 > capacity) {
            capacity = std::max(step, 2 * (kept + step / 4));
            auto wider = std::make_unique<char[]>(capacity);
            to = wider.get();
            if (kept) std::memcpy(to, data + keep, kept);
            window = std::move(wider);
        } else if (kept) {
            std::memmove(to, data + keep, kept);
        }
        for (G& x : g) x.value = std::string_view(to + (x.value.data() - data - keep), x.value.size());
        data = to;
        size = kept;
        next -= std::min(next, keep);
        for (;;) {
            const ssize_t n = ::read(fd, to + size, capacity - size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) fd = -1;  // the end, or what could be read: the parse judges it
            else size += static_cast<std::size_t>(n);
            break;
        }
    }

    // Reads one more group; false after the EOF group. Comments (999),
    // which most writers put first, are passed over wherever they stand.
    bool readgroup() {
        if (ended) return false;
        std::string_view c, v;
        int code = 0;
        do {
            // A file cut short, or without its EOF, is read up to where it ends.
            if (!nextline(c)) return cutshort();
            std::string_view t = trimmed(c);
            auto r = std::from_chars(t.data(), t.data() + t.size(), code);
            if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || code < 0 ||
                (code > 1071 && code != 999))
                fail(line, "invalid group code");
            if (!nextline(v)) return cutshort();
        } while (code == 999);
        if (std::memchr(v.data(), 0, v.size())) fail(line, "a NUL byte in a value");
        g.push_back({v, code, static_cast<std::uint32_t>(line)});
        if (++sincecheck == 1u << 16) checkmemory();
        if (code == 0 && trimmed(v) == "EOF") ended = true;
        return true;
    }

    // The memory the reading has taken, looked at every so many groups
    // against what a drawing of the file's size may take (drawing.h).
    std::size_t memorystart = 0, memorylimit = 0, keptstart = 0;
    std::uint32_t sincecheck = 0;
    void checkmemory();

    bool cut = false;  // the file ends without its EOF
    bool cutshort() {
        ended = cut = true;
        passed.push_back("line " + std::to_string(line) + ": the file ends without EOF");
        return false;
    }

    // Whether group i exists, reading up to it.
    bool more(std::size_t i) {
        while (i >= base + g.size())
            if (!readgroup()) return false;
        return true;
    }
    const G& at(std::size_t i) { return g[i - base]; }

    // Reads from the bytes given (all of them), or from the file when
    // there is one; filebytes sizes the tables.
    void start(std::string_view bytes, int from, std::size_t filebytes) {
        data = bytes.data();
        size = bytes.size();
        fd = from;
        g.reserve(4096);
        seen.reserve(filebytes);
        // What the document gives a handle while the file is read (its
        // first records, an entity or block without one, a duplicate's
        // own) takes one from far above any the file gives, moved down
        // past the file's highest once it is read.
        // Its first records have none until then, unless the file gives
        // them theirs.
        doc->reservehandle(made - 1);
        for (auto& l : doc->layers()) l.handle = 0;
        for (auto& l : doc->linetypes()) l.handle = 0;
        for (auto& t : doc->textstyles()) t.handle = 0;
        for (auto& a : doc->appids()) a.handle = 0;
        // A drawing's entities take some 200 bytes or more each in the file.
        doc->reserveentities(filebytes / 200);
    }

    const G& cur() { return at(pos); }
    bool at0(std::string_view type) { return more(pos) && at(pos).code == 0 && trimmed(at(pos).value) == type; }

    double number(const G& x) {
        std::string_view t = trimmed(x.value);
        double d = 0;
        auto r = std::from_chars(t.data(), t.data() + t.size(), d);
        if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(d))
            fail(x.line, "invalid number \"" + std::string(t.substr(0, 40)) + "\"");
        return d;
    }
    long long integer(const G& x) {
        std::string_view t = trimmed(x.value);
        long long n = 0;
        auto r = std::from_chars(t.data(), t.data() + t.size(), n);
        if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) fail(x.line, "invalid integer");
        return n;
    }
    std::string text(const G& x) {
        // Most hold neither a caret nor a byte past ASCII: taken as they stand.
        const bool plain = x.value.find('^') == std::string_view::npos &&
                           (!utf8 || std::none_of(x.value.begin(), x.value.end(), [](char c) { return c & 0x80; }));
        if (plain) return std::string(x.value);
        std::string s = uncaret(x.value);
        return utf8 ? from_utf8(s) : s;
    }

    // The groups of one object: from its 0 group to the next.
    Groups object() {
        std::size_t start = pos++;
        // Groups before this object are done with.
        if (start - base > 4096) {
            g.erase(g.begin(), g.begin() + static_cast<std::ptrdiff_t>(start - base));
            base = start;
        }
        while (more(pos) && at(pos).code != 0) ++pos;
        return Groups(g.data() + (start - base), pos - start);
    }

    void run();

    // A section the engine does not read, kept whole from its SECTION on.
    void keepsection(std::size_t from, std::vector<Group>& into) {
        for (std::size_t i = from; i < pos; ++i) into.emplace_back(at(i).code, at(i).value);
        while (more(pos) && !at0("ENDSEC")) {
            if (at0("EOF")) unexpected(cur(), "ENDSEC");
            keepgroup(cur(), into);
            ++pos;
        }
        if (&into != &doc->kept.classes) into.emplace_back(0, "ENDSEC");
        ++pos;
    }

    // The groups of objects kept whole up to the end group, each object's
    // handle claimed.
    void keepobjects(std::string_view end, std::vector<Group>& into) {
        while (more(pos) && !at0(end)) {
            if (at0("EOF") || at0("ENDSEC") || cur().code != 0) unexpected(cur(), end);
            const std::size_t line = cur().line;
            keepclaimed(object(), line, into);
        }
    }
    void keepgroups(Groups o, std::vector<Group>& into) const {
        for (const auto& x : o) keepgroup(x, into);
    }
    // An object kept whole, its handle claimed: a duplicate's handle is
    // left out, and the object given one of its own once the file is read.
    void keepclaimed(Groups o, std::size_t line, std::vector<Group>& into, int code = 5) {
        const std::uint64_t h = handleof(o, code);
        const bool duplicate = h != 0 && claim(h, line) == 0;
        for (const auto& x : o)
            if (!(duplicate && x.code == code)) keepgroup(x, into);
    }
    // An object's owner: its first 330 outside the 102 groups (0 when none).
    static std::uint64_t ownerof(Groups o) {
        bool inlinks = false;
        for (std::size_t i = 1; i < o.size(); ++i) {
            if (o[i].code == 102) inlinks = !o[i].value.empty() && o[i].value[0] == '{';
            else if (o[i].code == 330 && !inlinks) return handlenumber(o[i].value);
            else if (o[i].code == 100) break;
        }
        return 0;
    }

    void header();

    // The handle of an object the reading only keeps (0 when none).
    static std::uint64_t quiethandle(Groups o) {
        for (const auto& x : o)
            if (x.code == 5) return handlenumber(x.value);
        return 0;
    }

    std::uint64_t handleof(Groups o, int code = 5) {
        for (const auto& x : o)
            if (x.code == code) {
                std::uint64_t h = handlenumber(x.value);
                if (h == 0) fail(x.line, "invalid handle");
                return h;
            }
        return 0;
    }

    Handleset seen;
    FoldedNameMap<std::uint64_t> blockrecords;  // handles by name
    // Where the handles the document gives while reading start.
    static constexpr std::uint64_t made = std::uint64_t{0xF} << 60;
    std::uint64_t top = 0;  // the highest handle of the file (or its $HANDSEED less one)
    std::size_t duplicates = 0;
    // The handle an object of the file takes: its own, or 0 (a new one)
    // where another object has it already, which is said.
    std::uint64_t claim(std::uint64_t h, std::size_t line) {
        if (h == 0) return 0;
        if (h >= made || !seen.insert(h)) {
            if (++duplicates <= 3)
                passed.push_back("line " + std::to_string(line) + ": duplicate handle " + handletext(h) +
                                 ", given a new one");
            return 0;
        }
        top = std::max(top, h);
        return h;
    }
    // A structure object's handle, kept when no other object has it.
    void keepstructure(std::uint64_t& into, std::uint64_t h) {
        if (h == 0 || h >= made || into != 0 || !seen.insert(h)) return;
        top = std::max(top, h);
        into = h;
    }

    void tables();
    // The groups of a linetype's dash that make it a shape or a text.
    static bool isdashelement(int code) {
        return code == 74 || code == 75 || code == 340 || code == 46 || code == 50 || code == 44 || code == 45 ||
               code == 9;
    }
    // A block record's groups the writer does not make (its links to its
    // extension dictionary and reactors, units, flags, extended data),
    // kept by its handle.
    // The Standard dimension style's too, but its name: its sizes as read.
    void keeprecordgroups(Groups o, std::uint64_t h, std::initializer_list<int> written) {
        if (h == 0) return;
        std::vector<Group> into;
        bool inlinks = false;
        for (std::size_t i = 1; i < o.size(); ++i) {
            const G& x = o[i];
            if (x.code == 102) inlinks = !x.value.empty() && x.value[0] == '{';
            else if (!inlinks && std::find(written.begin(), written.end(), x.code) != written.end()) continue;
            keepgroup(x, into);
        }
        if (!into.empty()) doc->kept.recordgroups.emplace_back(h, std::move(into));
    }

    struct Pending {
        Entity* e;
        std::size_t line;
    };
    std::vector<Pending> inserts;
    std::vector<std::pair<BlockRecord*, std::size_t>> blockdefs;

    void blocks();

    void entities(BlockRecord* into) {
        entitiesuntil("ENDSEC", into);
        ++pos;
    }

    void note(const std::string& what) {
        for (const auto& u : unkept)
            if (u == what) return;
        unkept.push_back(what);
    }

    void entitiesuntil(std::string_view end, BlockRecord* into);

    void xdata(Entity& e, Groups o, std::size_t from);

    void build(Entity& e, const std::string& type, Groups o);
    void buildknown(Entity& e, Groups o, std::size_t xfrom);
    // A kind the engine does not draw: every group but the handle and the owner.
    void keepwhole(Entity& e, Groups o, std::size_t xfrom);
    // One group kept as read (a newer file's UTF-8 text as this program
    // writes texts), into a list of the document's or an entity's.
    template <class Into>
    void keepgroup(const G& x, Into& into) const {
        const bool high = utf8 && std::any_of(x.value.begin(), x.value.end(), [](char c) { return c & 0x80; });
        if (high) into.emplace_back(x.code, from_utf8(x.value));
        else into.emplace_back(x.code, x.value);
    }
    // The groups of a known kind the writer does not write from its
    // fields, kept in the entity's raw() runs; those from stop on whole.
    void keepunmodelled(Entity& e, Groups o, std::size_t stop, std::size_t xfrom);
    std::vector<signed char> runof;  // keepunmodelled's: each group's run, -1 where not kept

    // An entity read in its extrusion's plane, put into the drawing's
    // coordinates (its angle already there when worldangle).
    static void intoworld(Entity& e, bool worldangle);
    static void swapaxes(Entity& e);

    // The vertices of a POLYLINE: a 2D or 3D polyline, or a polyface mesh
    // (read as a 3D solid). Gives the handles of its vertices and sequence
    // end, first and count, when they run one after another (else none).
    std::pair<std::uint64_t, std::uint32_t> polyline(Entity& e, Groups head);

    // The attributes that follow an INSERT, up to their SEQEND. Attributes
    // right after an insert that does not announce them (group 66) are
    // taken as its own too: a drawing some writer left them orphaned in
    // gets them back. Gives the handles of the attributes and the sequence
    // end as polyline() does; where they do not run one after another, the
    // sequence end's alone (count 1), each attribute's in attributehandles.
    std::pair<std::uint64_t, std::uint32_t> attributes(Entity& e, Groups head);
    std::vector<std::uint64_t> attributehandles;
    // Each attribute's handle as read, and its insert's, so that what it
    // owns (an extension dictionary) goes with the insert.
    std::unordered_map<std::uint64_t, std::uint64_t> attributeowners;
    void keepattributehandles(Entity& insert);

    // One ATTRIB: a text, with the groups a text does not have (tag 2,
    // flags 70, field length 73, and an embedded multi-line text from 101
    // on) kept in its raw(); its vertical alignment is group 74.
    Entity attribute(Groups o);

    FoldedNameMap<std::size_t> layoutblocks;  // the further paper layouts by block name
    // *Paper_Space followed by more: a further paper layout's block.
    static bool ispaperlayout(std::string_view name) {
        return name.size() > 12 && samefold1252(name.substr(0, 12), "*Paper_Space");
    }
    bool rootseen = false;
    std::uint64_t groupsdict = 0, layoutsdict = 0;

    void objects();

    // Kept objects a writer left without their owner get the dictionary
    // that names them.
    void ownkept();

    // Once the whole file is read: an object that belongs to an entity
    // goes with it; kept entities of a file without handles get new ones.
    void settlekept() {
        for (auto& k : doc->kept.objects) {
            if (const auto a = attributeowners.find(k.entityowner); a != attributeowners.end()) k.entityowner = a->second;
            if (k.entityowner != 0 && !doc->HandleToObject(handletext(k.entityowner))) k.entityowner = 0;
            for (const auto& x : k.groups)
                if ((x.code == 330 || x.code == 340) && doc->HandleToObject(x.value))
                    k.entitylinks.push_back(handlenumber(x.value));
        }
        ownkept();
        // A text's style the tables lack is added, as a layer is.
        auto styled = [&](const Entity& e) {
            if ((e.kind == EntityKind::Text || e.kind == EntityKind::MText) && !doc->textstyle(e.style))
                doc->addtextstyle(e.style);
        };
        for (const Entity* e : doc->drawingorder())
            if (e) styled(*e);
        for (const auto& b : doc->blocks())
            for (const auto& e : b->entities) styled(*e);
        auto& kept = doc->kept;
        givehandles(kept.paperentities);
        for (auto& t : kept.tablerecords) givehandles(t.second, t.first == "DIMSTYLE" ? 105 : 5);
        for (auto& l : kept.layouts) {
            givehandles(l.record);
            givehandles(l.block);
        }
        linklayouts();
    }

    // Each paper layout's block record and its LAYOUT object name each
    // other, as a newer version has them: an older version's file names
    // records it gives no handle, or layouts it does not hold.
    void linklayouts();

    // The objects kept whole without a handle (an older version's, or a
    // duplicate's) get one, right after their type.
    void givehandles(std::vector<Group>& gs, int code = 5) {
        for (std::size_t i = 0; i < gs.size(); ++i) {
            if (gs[i].code != 0) continue;
            std::size_t j = i + 1;
            while (j < gs.size() && gs[j].code != 0 && gs[j].code != code) ++j;
            if (j < gs.size() && gs[j].code == code) continue;
            gs.insert(gs.begin() + static_cast<std::ptrdiff_t>(i) + 1, Group(code, handletext(doc->newhandle())));
        }
    }

    void check();

    // Which nodes lie on a cycle: those of a strongly connected component
    // of more than one node, or with an edge to themselves (Tarjan's
    // method, without recursion, so that a deep nesting of blocks cannot
    // run out of stack).
    // Node v's edges lead to to[first[v]] up to to[first[v + 1]].
    struct Graph {
        std::vector<std::size_t> first, to;
    };
    static std::vector<bool> oncycle(const Graph& edges);
};

}  // namespace platform::dxfdetail
