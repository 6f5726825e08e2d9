// Reads ASCII DXF drawings (R12 to 2018) into a document. A damaged file is
// refused whole with the line it failed on; no count read from the file
// sizes an allocation.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <cerrno>
#include <cstring>
#include <memory>
#include <numbers>
#include <set>
#include <unordered_map>
#include <span>
#include <utility>

#include "platform/drawing/drawing.h"
#include "platform/drawing/dxfreaddetail.h"
#include "platform/files/textcodec.h"

#include <unistd.h>

namespace platform {

using namespace dxfdetail;

namespace {

// What fail() throws for damaged input. It is not derived from Error, so the two catch clauses in
// readdxf stay apart: this one adds the line number to the message, the other one has no line to
// give.
struct Failure {
    std::size_t line;
    std::string reason;
};

// One code and value pair. The value is only a view, so it must not outlive the bytes held, and
// refill() has to point it anew whenever it moves them.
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
    // One word covers 64 handles, and 1024 file bytes hold at most 64 objects of 16 bytes, hence
    // the division. A file of 1 MiB gets 1025 words, so handles below 65600 go to the bits and
    // larger ones to the table.
    void reserve(std::size_t filebytes) { bits_.assign(filebytes / 1024 + 1, 0); }
    // True when the handle is new, false when it was seen before. Handle 130 is bit 2 of word 2; a
    // second insert finds that bit set and changes nothing.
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
    // Set by header() from $ACADVER and read by text(). Strings read before that variable are
    // taken without UTF-8 decoding.
    bool utf8 = false;
    std::unique_ptr<Document> doc = std::make_unique<Document>();
    std::vector<std::string> unkept;

    // Does not return. The callers rely on that: they go on after a failed test as if the value
    // were good, with no return of their own.
    void fail(std::size_t line, const std::string& reason) { throw Failure{line, reason}; }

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

    // Gives the next line without its line end, or false when no bytes are left. While no newline
    // is in sight and a file is open, it reads more and searches again, so a line may be longer
    // than one read. Any refill moves the bytes, so a view from an earlier call is stale unless it
    // belongs to a group in g.
    bool nextline(std::string_view& out) {
        const char* end = nullptr;
        for (;;) {
            if (next < size) end = static_cast<const char*>(std::memchr(data + next, '\n', size - next));
            if (end || fd < 0) break;
            refill();
        }
        if (next >= size) return false;
        // A last line without a newline runs to the end of the data. next then becomes size + 1,
        // which is why the end is tested with >= rather than ==.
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
        // Groups stand in g in file order, so the value of the front group is the lowest address
        // still in use. Everything before it, or before the next unread line when no group is
        // held, can be dropped.
        std::size_t keep = std::min(next, size);
        if (!g.empty()) keep = std::min(keep, static_cast<std::size_t>(g.front().value.data() - data));
        const std::size_t kept = size - keep;
        char* to = window.get();
        // At least 256 KiB must be free after the kept bytes. The first call gets 1 MiB; later,
        // with 900 KiB kept in a window of 1024 KiB, 1156 does not fit and the window becomes 2312
        // KiB. Doubling keeps the number of such copies low.
        if (kept + step / 4 > capacity) {
            capacity = std::max(step, 2 * (kept + step / 4));
            auto wider = std::make_unique<char[]>(capacity);
            to = wider.get();
            if (kept) std::memcpy(to, data + keep, kept);
            window = std::move(wider);
        } else if (kept) {
            std::memmove(to, data + keep, kept);
        }
        // The offsets are measured from the old data pointer, so this has to run before data is
        // set to the new start. The unread position is shifted by the same amount below.
        for (G& x : g) x.value = std::string_view(to + (x.value.data() - data - keep), x.value.size());
        data = to;
        size = kept;
        next -= std::min(next, keep);
        for (;;) {
            // One read per call is enough, even a short one, since nextline() calls again while it
            // finds no newline. Only an interrupted read is repeated here.
            const ssize_t n = ::read(fd, to + size, capacity - size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) fd = -1;  // the end, or what could be read: the parse judges it
            else size += static_cast<std::size_t>(n);
            break;
        }
    }

    // Reads one more group; false after the EOF group.
    bool readgroup() {
        // Appends the next two lines to g as one group. The EOF group itself is still delivered
        // with true; only the call after it gives false, so anything in the file past EOF is never
        // looked at.
        if (ended) return false;
        std::string_view c, v;
        if (!nextline(c)) fail(line, "the file ends without EOF");
        // The code must be parsed before the value line is fetched, because that second nextline()
        // may move the bytes and leave c and t pointing at the old place.
        std::string_view t = trimmed(c);
        int code = 0;
        auto r = std::from_chars(t.data(), t.data() + t.size(), code);
        // The whole trimmed line has to be the number: "10a" stops short of the end and fails, as
        // do an empty line, a negative code and anything above 1071.
        if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || code < 0 || code > 1071)
            fail(line, "invalid group code");
        if (!nextline(v)) fail(line, "a group code without a value");
        if (std::memchr(v.data(), 0, v.size())) fail(line, "a NUL byte in a value");
        g.push_back({v, code, static_cast<std::uint32_t>(line)});
        if (code == 0 && trimmed(v) == "EOF") ended = true;
        return true;
    }

    // Whether group i exists, reading up to it.
    bool more(std::size_t i) {
        // May append to g and refill the window, so a reference from at() or a span from object()
        // must not be used after a call that reads a new group. Asking for a group already held
        // reads nothing.
        while (i >= base + g.size())
            if (!readgroup()) return false;
        return true;
    }
    const G& at(std::size_t i) { return g[i - base]; }

    // Reads from the bytes given (all of them), or from the file when
    // there is one; filebytes sizes the tables.
    void start(std::string_view bytes, int from, std::size_t filebytes) {
        // Must be called once before any reading. With a file, bytes is empty and the first
        // nextline() fills the window. filebytes is the size the caller gives, not a count written
        // in the drawing.
        data = bytes.data();
        size = bytes.size();
        fd = from;
        g.reserve(4096);
        seen.reserve(filebytes);
        // A drawing's entities take some 200 bytes or more each in the file.
        doc->reserveentities(filebytes / 200);
    }

    const G& cur() { return at(pos); }
    // True when the parse is at a 0 group of the given type. It is false past the last group as
    // well, so loops that wait for a type must also test for the end.
    bool at0(std::string_view type) { return more(pos) && at(pos).code == 0 && trimmed(at(pos).value) == type; }

    // Parses the whole trimmed value or fails on its line. from_chars also accepts words such as
    // "inf" and "nan", so the finite test is needed to keep them out of the geometry. The message
    // quotes at most 40 characters.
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
        std::string s = uncaret(x.value);
        return utf8 ? from_utf8(s) : s;
    }

    // The groups of one object: from its 0 group to the next.
    Groups object() {
        // The parse must be at a 0 group, which becomes the first element of the span. The loop
        // stops on the next 0 group, which is then already held, so at0() right after this call
        // reads nothing and the span stays valid. It ends with the next object() or any read
        // beyond that group.
        std::size_t start = pos++;
        // Groups before this object are done with.
        if (start - base > 4096) {
            g.erase(g.begin(), g.begin() + static_cast<std::ptrdiff_t>(start - base));
            base = start;
        }
        while (more(pos) && at(pos).code != 0) ++pos;
        return Groups(g.data() + (start - base), pos - start);
    }

    // Goes from section to section until EOF. Each section method starts behind the section's name
    // and leaves pos behind its ENDSEC. Sections are taken in file order: later ones use what
    // earlier ones stored, such as the text encoding, the registered applications and the block
    // record handles.
    void run() {
        while (more(pos)) {
            if (at0("EOF")) return;
            if (!at0("SECTION")) fail(cur().line, "SECTION expected");
            ++pos;
            if (!more(pos) || at(pos).code != 2) fail(at(pos - 1).line, "section name expected");
            std::string name(trimmed(at(pos).value));
            ++pos;
            if (name == "HEADER") header();
            else if (name == "TABLES") tables();
            else if (name == "BLOCKS") blocks();
            else if (name == "ENTITIES") entities(nullptr);
            else if (name == "OBJECTS") objects();
            else skipsection();
        }
    }

    void skipsection() {
        while (more(pos) && !at0("ENDSEC")) {
            if (at0("EOF")) fail(cur().line, "section without ENDSEC");
            ++pos;
        }
        ++pos;
    }

    // A group 9 names a variable and the groups after it carry its value. Variables not looked for
    // are passed over without any check of their values.
    void header() {
        std::string var;
        while (more(pos) && !at0("ENDSEC")) {
            const G& x = at(pos++);
            // The header holds no objects, so a 0 group other than ENDSEC, EOF included, means the
            // section was not closed.
            if (x.code == 0) fail(x.line, "ENDSEC expected");
            if (x.code == 9) {
                var = std::string(trimmed(x.value));
                continue;
            }
            // The versions compare as plain strings: "AC1015" differs from "AC1021" at the fifth
            // character and is smaller, so it is not UTF-8, while "AC1032" is.
            if (var == "$ACADVER") utf8 = trimmed(x.value) >= std::string_view("AC1021");
            else if (var == "$HANDSEED") doc->reservehandle(handlenumber(x.value) ? handlenumber(x.value) - 1 : 0);
            else if (var == "$TEXTSTYLE") doc->activetextstyle = text(x);
            else if (var.size() > 1 && x.code != 20 && x.code != 30) {
                std::string name = var.substr(1);
                for (const char* v : {"ORTHOMODE", "OSMODE", "MIRRTEXT", "PELLIPSE", "PLINEGEN", "LUNITS", "DIMASZ",
                                      "INSUNITS"})
                    if (name == v) doc->variables[v] = number(x);
            }
        }
        ++pos;
    }

    // The handle of an object the reading only keeps (0 when none).
    static std::uint64_t quiethandle(Groups o) {
        // Unlike handleof(), this does not refuse an invalid handle: the result is then 0, the
        // same as for an object without one.
        for (const auto& x : o)
            if (x.code == 5) return handlenumber(x.value);
        return 0;
    }

    // Two cases look alike in other readers but differ here: an object without the group gives 0,
    // which claim() accepts, whereas a group that is present but yields 0 refuses the drawing.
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
    // Registers a handle that must be unique and reserves it in the document, so that handles made
    // later do not repeat it. Objects without a handle pass with 0, any number of them.
    void claim(std::uint64_t h, std::size_t line) {
        if (h == 0) return;
        if (!seen.insert(h)) fail(line, "duplicate handle " + handletext(h));
        doc->reservehandle(h);
    }
    // A structure object's handle, kept when no other object has it.
    void keepstructure(std::uint64_t& into, std::uint64_t h) {
        // Gentler than claim(): a repeated handle is left out instead of refusing the drawing, and
        // the first one kept stays. The handle does count as seen from here on, so an entity that
        // uses it later fails as a duplicate.
        if (h == 0 || into != 0 || !seen.insert(h)) return;
        doc->reservehandle(h);
        into = h;
    }

    void tables() {
        while (more(pos) && !at0("ENDSEC")) {
            if (at0("EOF")) fail(cur().line, "section without ENDSEC");
            if (at(pos).code != 0) {
                ++pos;
                continue;
            }
            // Line and type are copied before object() is called, because it may erase groups and
            // read more, which would leave references into g stale.
            std::size_t line = at(pos).line;
            std::string type(trimmed(at(pos).value));
            auto o = object();
            if (type == "ENDTAB") continue;
            std::string name;
            for (const auto& x : o)
                if (x.code == 2) name = text(x);
            auto& fh = doc->filehandles;
            // The head of a table, not an entry: its handle goes to the matching field and no
            // record is made. The continue keeps it away from claim().
            if (type == "TABLE") {
                std::uint64_t t = 0;
                for (const auto& x : o)
                    if (x.code == 5) t = handlenumber(x.value);
                const std::pair<const char*, std::uint64_t*> tables[] = {
                    {"VPORT", &fh.vporttable}, {"LTYPE", &fh.ltypetable},     {"LAYER", &fh.layertable},
                    {"STYLE", &fh.styletable}, {"VIEW", &fh.viewtable},       {"UCS", &fh.ucstable},
                    {"APPID", &fh.appidtable}, {"DIMSTYLE", &fh.dimstyletable}, {"BLOCK_RECORD", &fh.blockrecordtable}};
                for (auto [n, into] : tables)
                    if (name == n) keepstructure(*into, t);
                continue;
            }
            // A DIMSTYLE entry carries its handle in group 105, every other entry in group 5.
            std::uint64_t h = handleof(o, type == "DIMSTYLE" ? 105 : 5);
            claim(h, line);
            if (type == "VPORT" && fh.vport == 0 && samefold1252(name, "*Active")) fh.vport = h;
            if (type == "DIMSTYLE" && fh.dimstyle == 0 && samefold1252(name, "Standard")) fh.dimstyle = h;
            if (type == "BLOCK_RECORD" && fh.modelrecord == 0 && samefold1252(name, "*Model_Space")) fh.modelrecord = h;
            if (type == "BLOCK_RECORD" && fh.paperrecord == 0 && samefold1252(name, "*Paper_Space")) fh.paperrecord = h;
            // blocks() looks the record's handle up by this name, so the table has to be read
            // before the blocks; a block not found here is added with a record handle of 0.
            if (type == "BLOCK_RECORD") blockrecords[name] = h;
            if (type == "LAYER") {
                auto& l = doc->addlayer(name, h);
                for (const auto& x : o) {
                    if (x.code == 62) {
                        // A negative colour means the layer is off, with the magnitude as its
                        // colour: -7 gives off and 7. Values beyond 256 are cut to 256, where the
                        // colour of an entity would be refused.
                        long long c = integer(x);
                        l.on = c >= 0;
                        l.color = static_cast<int>(std::min(256LL, std::abs(c)));
                    } else if (x.code == 70) {
                        l.frozen = integer(x) & 1;
                    } else if (x.code == 6) {
                        l.linetype = text(x);
                    }
                }
            } else if (type == "STYLE") {
                // The handle is already claimed at this point, so it stays reserved although no
                // text style is made.
                if (name.empty()) continue;  // shape files
                auto& s = doc->addtextstyle(name, h);
                for (const auto& x : o) {
                    if (x.code == 3) s.fontfile = text(x);
                    else if (x.code == 40) s.height = number(x);
                    else if (x.code == 42) s.lastheight = number(x);
                    else if (x.code == 41) s.widthfactor = number(x);
                    else if (x.code == 50) s.oblique = number(x);
                    else if (x.code == 71) s.generation = static_cast<int>(integer(x));
                }
            } else if (type == "LTYPE") {
                auto& l = doc->addlinetype(name, h);
                // Group 49 comes once per dash and is appended, so whatever pattern the record
                // already has must go first.
                l.pattern.clear();
                for (const auto& x : o) {
                    if (x.code == 3) l.description = text(x);
                    else if (x.code == 49) l.pattern.push_back(number(x));
                }
            } else if (type == "APPID") {
                // xdata() refuses an application that the document does not know, so these entries
                // have to be read before any entity that carries extended data.
                doc->RegisterApp(name, h);
            }
        }
        ++pos;
    }

    // An insert in the drawing itself, with the line it began on, so that check() can still name
    // the place once its groups are gone.
    struct Pending {
        Entity* e;
        std::size_t line;
    };
    std::vector<Pending> inserts;
    // Each BLOCK read into a record, with its line. A name defined twice appears twice, which
    // check() allows for when it numbers the blocks.
    std::vector<std::pair<BlockRecord*, std::size_t>> blockdefs;

    // For each BLOCK this reads the head, then the entities up to ENDBLK, then the end with its
    // handle. The layouts' own blocks leave only their handles in filehandles; others become block
    // records that their entities are added to.
    void blocks() {
        while (more(pos) && !at0("ENDSEC")) {
            if (at0("EOF")) fail(cur().line, "section without ENDSEC");
            if (!at0("BLOCK")) {
                ++pos;
                continue;
            }
            std::size_t line = at(pos).line;
            auto o = object();
            std::string name;
            Point3 base;
            for (const auto& x : o) {
                if (x.code == 2) name = text(x);
                else if (x.code == 10) base.x = number(x);
                else if (x.code == 20) base.y = number(x);
                else if (x.code == 30) base.z = number(x);
            }
            const std::uint64_t begin = handleof(o);
            claim(begin, line);
            std::string upper = name;
            for (char& c : upper) c = upper1252(c);
            // Points to the field that waits for the ENDBLK handle. Only the first block of each
            // layout name sets it; a further one of the same name has no field to fill.
            std::uint64_t* keepend = nullptr;
            BlockRecord* settleend = nullptr;  // a new block whose end handle is the file's
            auto& fh = doc->filehandles;
            if (upper == "*MODEL_SPACE" && fh.modelbegin == 0) {
                fh.modelbegin = begin;
                keepend = &fh.modelend;
            } else if (upper == "*PAPER_SPACE" && fh.paperbegin == 0) {
                fh.paperbegin = begin;
                keepend = &fh.paperend;
            }
            BlockRecord* target = nullptr;
            // rfind with position 0 tests for a prefix, so "*Paper_Space0" counts as a layout's
            // block too. target then stays null and the entities are read and checked but not
            // added to a record.
            if (upper.rfind("*MODEL_SPACE", 0) != 0 && upper.rfind("*PAPER_SPACE", 0) != 0) {
                if (name.empty()) fail(line, "a block without a name");
                // The record's and the block's own handles; the end's follows
                // once it is read.
                const auto named = blockrecords.find(name);
                const std::uint64_t record = named == blockrecords.end() ? 0 : named->second;
                // Has to be asked before addblock(), after which the name would always be found.
                // Only a block that was not there before, and that has a handle of its own, gets
                // its end handle settled at ENDBLK.
                const bool known = doc->block(name) != nullptr;
                target = &doc->addblock(name, record, begin, begin ? begin : 0);
                if (!known && begin) settleend = target;
                target->base = base;
                blockdefs.push_back({target, line});
            }
            entitiesuntil("ENDBLK", target, upper.rfind("*PAPER_SPACE", 0) == 0, true);
            if (at0("ENDBLK")) {
                auto end = object();
                const std::uint64_t h = handleof(end);
                claim(h, end.front().line);
                if (keepend && *keepend == 0) *keepend = h;
                // An ENDBLK without a handle gets a fresh one from the document, in place of the
                // begin handle that addblock() was given for the time being.
                if (settleend) settleend->endhandle = h ? h : doc->newhandle();
            }
        }
        ++pos;
    }

    void entities(BlockRecord* into) {
        entitiesuntil("ENDSEC", into, false, false);
        ++pos;
    }

    // Keeps each kind of content once, in order of first sight. One entry is enough to make
    // readdxf mark the document read-only, and the entries are joined into the reason shown.
    void note(const std::string& what) {
        for (const auto& u : unkept)
            if (u == what) return;
        unkept.push_back(what);
    }

    // Reads entities up to the 0 group named by end and leaves the parse on it. Each goes to the
    // block given, or is dropped when it stands in a layout's own block, or is adopted by the
    // drawing. An ENDSEC or EOF that comes before end refuses the file.
    void entitiesuntil(std::string_view end, BlockRecord* into, bool paper, bool inblock) {
        while (more(pos) && !at0(end)) {
            if (at0("EOF") || at0("ENDSEC")) fail(cur().line, std::string(end) + " expected");
            if (at(pos).code != 0) fail(cur().line, "entity expected");
            std::size_t line = at(pos).line;
            std::string type(trimmed(at(pos).value));
            auto o = object();
            // Built in the document's memory, so that taking it in moves it.
            Entity e(&doc->memory());
            std::uint64_t h = handleof(o);
            claim(h, line);
            bool inpaper = paper;
            // Group 67 with 1 puts a single entity in paper space, outside any paper-space block.
            // Such an entity is still taken in; the note is what makes the drawing read-only.
            for (const auto& x : o)
                if (x.code == 67 && integer(x) == 1) inpaper = true;
            if (inpaper) note("paper-space entities");
            if (type == "IMAGE" || type == "WIPEOUT") note("images");
            // build() must be done with o before the next two calls, since polyline() and
            // attributes() read further objects, after which the span may point to groups that
            // were moved or dropped.
            build(e, type, o);
            std::pair<std::uint64_t, std::uint32_t> sub{0, 0};
            if (type == "POLYLINE") sub = polyline(e, o);
            else if (type == "INSERT") sub = attributes(e, o);
            // as_const selects the copy constructor, so the block receives a copy, while an entity
            // of the drawing is moved in below. Inserts inside blocks are not put in inserts:
            // check() finds them through blockdefs.
            if (into)
                doc->addtoblock(*into, std::make_unique<Entity>(std::as_const(e)), h)
                    ->keepfilesubhandles(sub.first, sub.second);
            else if (inblock) continue;  // the layouts' own blocks: noted above when not empty
            else {
                Entity* added = doc->adopt(std::move(e), h);
                added->keepfilesubhandles(sub.first, sub.second);
                if (added->kind == EntityKind::Insert) inserts.push_back({added, line});
            }
        }
    }

    void xdata(Entity& e, Groups o, std::size_t from) {
        // The application entry being filled. It is set anew at each 1001, because adding an entry
        // may move the earlier ones.
        Xdata* cur = nullptr;
        for (std::size_t i = from; i < o.size(); ++i) {
            const G& x = o[i];
            if (x.code == 1001) {
                std::string app = text(x);
                if (!doc->appid(app)) fail(x.line, "unregistered application " + app);
                cur = &e.xdata.emplace_back(app);
                // Counts the groups up to the next 1001 so that they are stored with one
                // allocation. The count comes from groups already read, not from a number in the
                // file.
                std::size_t n = 0;
                while (i + 1 + n < o.size() && o[i + 1 + n].code != 1001) ++n;
                cur->groups.reserve(n);
            } else if (cur) {
                // number() is called for its check alone; the group is stored with the text from
                // the file, so a value is not respelled by a conversion to double and back.
                if (x.code >= 1010 && x.code <= 1071 && x.code != 1071 && !(x.code >= 1010 && x.code <= 1013))
                    (void)number(x);
                if (x.code == 1000) cur->groups.emplace_back(x.code, text(x));
                else cur->groups.emplace_back(x.code, x.value);
            }
        }
    }

    // Fills an entity from the groups of one object: finds the kind, splits off the extended data,
    // reads the rest group by group, then settles what depends on several groups. The order of
    // groups in the file therefore matters only for vertices and text pieces. attribute() uses it
    // too, with groups rearranged to look like a TEXT.
    void build(Entity& e, const std::string& type, Groups o) {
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
        // Extended data runs from the first 1001 to the end of the object. Without any, xfrom is
        // the size, and xdata() has nothing to do.
        std::size_t xfrom = o.size();
        for (std::size_t i = 0; i < o.size(); ++i)
            if (o[i].code == 1001) {
                xfrom = i;
                break;
            }
        xdata(e, o, xfrom);
        // An entity of another type keeps its groups as they are, its 0 group included. Group 5
        // and the owner in 330 are left out, as the handle is passed to the document separately.
        // The layer is read in addition, so that the entity still belongs to one.
        if (e.kind == EntityKind::Unknown) {
            for (std::size_t i = 0; i < xfrom; ++i)
                if (o[i].code != 5 && o[i].code != 330) e.raw().emplace_back(o[i].code, o[i].value);
            for (std::size_t i = 0; i < xfrom; ++i)
                if (o[i].code == 8) e.layer = text(o[i]);
            return;
        }
        bool text72 = false;
        double textangle = 0;
        Point3 ext{0, 0, 1};
        bool hasp2 = false;
        std::string mtext;
        // The vertex opened by the latest group 10. Groups 20, 30 and 40 to 42 after it belong to
        // that vertex: 10 1, 20 2, 10 5, 20 6 gives (1,2) and (5,6). It is null for kinds without
        // a vertex list, whose coordinates go to p1.
        Vertex* last = nullptr;
        if (e.kind == EntityKind::LwPolyline || e.kind == EntityKind::Leader) {
            std::size_t n = 0;
            for (std::size_t i = 1; i < xfrom; ++i) n += o[i].code == 10;
            e.vertices.reserve(n);
        }
        for (std::size_t i = 1; i < xfrom; ++i) {
            const G& x = o[i];
            switch (x.code) {
            case 8: e.layer = text(x); break;
            case 62: {
                long long c = integer(x);
                // 256 stands for the colour of the layer and 0 for that of the block, so both ends
                // are allowed.
                if (c < 0 || c > 256) fail(x.line, "invalid colour");
                e.color = static_cast<int>(c);
                break;
            }
            case 60: e.Visible = integer(x) == 0; break;
            case 1:
                if (e.kind == EntityKind::MText) mtext += text(x);
                else e.text = text(x);
                break;
            // A long MTEXT is split into pieces in groups 3, with the last in group 1. Both
            // append, so the pieces join in file order.
            case 3:
                if (e.kind == EntityKind::MText) mtext += text(x);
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
            // Without this case the default branch would check the value as a number; here it is
            // skipped unread.
            case 39: break;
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
                // These ranges hold floating-point values. They are parsed and dropped, so that a
                // damaged number refuses the file even where this entity makes no use of it.
                if ((x.code >= 10 && x.code <= 59) || (x.code >= 110 && x.code <= 149) ||
                    (x.code >= 210 && x.code <= 239))
                    (void)number(x);
                break;
            }
        }
        (void)text72;
        e.normal = ext;
        e.rotation = textangle;
        if (e.kind == EntityKind::MText) e.text = mtext;
        // A text without a second point, or one aligned left on the baseline, has its insertion
        // point in p1. p2 is made equal to it, so that it holds a usable position either way.
        if (e.kind == EntityKind::Text && !hasp2) e.p2 = e.p1;
        if (e.kind == EntityKind::Text && e.halign == 0 && e.valign == 0) e.p2 = e.p1;
        // The file gives the centre in the entity's own axes, which differ from the world's unless
        // the normal points along +Z. In that common case the point is left exactly as read.
        if ((e.kind == EntityKind::Circle || e.kind == EntityKind::Arc) &&
            !(ext.x == 0 && ext.y == 0 && ext.z > 0))
            e.p1 = fromocs(e.p1, ext);
        // Written as a negation, so a radius that was never given and stayed 0 is refused along
        // with a negative one.
        if ((e.kind == EntityKind::Circle || e.kind == EntityKind::Arc) && !(e.radius > 0))
            fail(o.front().line, "a circle without a radius");
        if (e.kind == EntityKind::Text && !(e.height > 0)) fail(o.front().line, "a text without a height");
        if (e.kind == EntityKind::Ellipse && !(e.ratio > 0 && e.ratio <= 1))
            fail(o.front().line, "an ellipse with an invalid ratio");
        // Equal zeros describe a whole ellipse, which needs an end a full turn after the start.
        if (e.kind == EntityKind::Ellipse && e.endangle == 0 && e.startangle == 0) e.endangle = 2 * pi;
        if (e.kind == EntityKind::Leader) {
            e.arrowsize = doc->GetVariable("DIMASZ");
            // A dimension-style override of the arrow size (DIMASZ is 41).
            for (auto it = e.xdata.begin(); it != e.xdata.end(); ++it) {
                if (!samefold1252(it->app, "ACAD")) continue;
                const auto& gs = it->groups;
                // The variable and its value are a pair of neighbouring groups: 1070 with 41, then
                // 1040 with the size. Stopping one short of the end keeps gs[i + 1] in range, and
                // an empty list gives no turn at all.
                for (std::size_t i = 0; i + 1 < gs.size(); ++i)
                    if (gs[i].code == 1070 && trimmed(gs[i].value) == "41" && gs[i + 1].code == 1040)
                        e.arrowsize = number({std::string_view(gs[i + 1].value), 1040, o.front().line});
                // One override takes five groups: DSTYLE, an opening brace, the 1070, its value
                // and a closing brace. A second override makes seven, and the extended data then
                // stays.
                bool onlystyle = !gs.empty() && gs[0].code == 1000 && gs[0].value == "DSTYLE" &&
                                 gs.size() == 5;
                if (onlystyle) {
                    e.xdata.erase(it);
                    // Erasing invalidates the iterator, so the loop must end here.
                    break;
                }
            }
        }
    }

    static Point3 fromocs(Point3 p, Point3 normal) {
        // Builds the entity's X and Y axes from its normal alone, as DXF defines them, and sums
        // the point along all three. For normal (0,0,-1) the X axis is (-1,0,0) and the Y axis
        // (0,1,0), so (3,4,5) becomes (-3,4,-5). A zero normal is treated as +Z.
        double l = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
        Point3 n = l == 0 ? Point3{0, 0, 1} : Point3{normal.x / l, normal.y / l, normal.z / l};
        auto cross = [](Point3 a, Point3 b) {
            return Point3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
        };
        auto unit = [](Point3 v) {
            double m = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
            return Point3{v.x / m, v.y / m, v.z / m};
        };
        // World Z serves as the helper axis unless the normal lies almost along it, when the cross
        // product would be close to zero and could not be scaled to unit length. World Y is used
        // in that case.
        Point3 ax = unit((std::abs(n.x) < 1.0 / 64 && std::abs(n.y) < 1.0 / 64) ? cross({0, 1, 0}, n) : cross({0, 0, 1}, n));
        Point3 ay = unit(cross(n, ax));
        return {p.x * ax.x + p.y * ay.x + p.z * n.x, p.x * ax.y + p.y * ay.y + p.z * n.y,
                p.x * ax.z + p.y * ay.z + p.z * n.z};
    }

    // The vertices of a POLYLINE: a 2D or 3D polyline, or a polyface mesh
    // (read as a 3D solid). Gives the handles of its vertices and sequence
    // end, first and count, when they run one after another (else none).
    std::pair<std::uint64_t, std::uint32_t> polyline(Entity& e, Groups head) {
        long long flags = 0;
        for (std::size_t i = 1; i < head.size() && head[i].code != 1001; ++i)
            if (head[i].code == 70) flags = integer(head[i]);
        e.closed = flags & 1;
        bool mesh = flags & 64;
        // The mesh bit 64 is tested before the 3D bit 8, so a polyline with both is a mesh. This
        // replaces the kind that build() set.
        e.kind = mesh ? EntityKind::Solid3d : (flags & 8) ? EntityKind::Polyline3d : EntityKind::Polyline2d;
        std::uint64_t first = 0, last = 0;
        bool running = true;
        // Tracks whether the handles rise by exactly one. 2A, 2B and a SEQEND of 2C give first 2A
        // and count 3; a gap, a step back or a missing handle ends the run for good.
        auto follow = [&](std::uint64_t h) {
            if (first == 0) first = h;
            else if (h != last + 1) running = false;
            last = h;
            if (h == 0) running = false;
        };
        while (at0("VERTEX")) {
            std::size_t line = at(pos).line;
            auto v = object();
            const std::uint64_t vh = handleof(v);
            claim(vh, line);
            follow(vh);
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
                    // The sign of an index only hides an edge, so it is dropped, and 0 marks a
                    // corner not in use. The clamp makes a huge value fit an int; it still fails
                    // the range check below.
                    if (idx != 0) face.push_back(static_cast<int>(std::clamp(std::llabs(idx), 0LL, 1LL << 30)));
                    break;
                }
                default: break;
                }
            }
            // In a mesh, 128 alone marks a face and 128 with 64 a vertex. A face may name only
            // vertices read before it. Its indices count from 1 and are stored from 0: -3 becomes
            // 3, then 2.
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
        // When no group is left there is no current one to take a line from, so 0 is reported.
        if (!at0("SEQEND")) fail(more(pos) ? cur().line : 0, "SEQEND expected");
        auto s = object();
        const std::uint64_t sh = handleof(s);
        claim(sh, s.front().line);
        follow(sh);
        if (!running || first == 0) return {0, 0};
        return {first, static_cast<std::uint32_t>(last - first + 1)};
    }

    // The attributes that follow an INSERT, up to their SEQEND. Attributes
    // right after an insert that does not announce them (group 66) are
    // taken as its own too: a drawing some writer left them orphaned in
    // gets them back. Gives the handles of the attributes and the sequence
    // end as polyline() does.
    std::pair<std::uint64_t, std::uint32_t> attributes(Entity& e, Groups head) {
        bool announced = false;
        for (std::size_t i = 1; i < head.size() && head[i].code != 1001; ++i)
            if (head[i].code == 66) announced = integer(head[i]) != 0;
        // An announced insert may have no attributes but still a SEQEND, which has to be consumed
        // here, or it would be read as an entity of its own. Without either, the parse is not
        // moved.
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
            const std::uint64_t h = handleof(a);
            claim(h, line);
            follow(h);
            e.attributes().push_back(attribute(a));
        }
        if (at0("SEQEND")) {
            auto s = object();
            const std::uint64_t sh = handleof(s);
            claim(sh, s.front().line);
            follow(sh);
        } else {
            // A missing SEQEND is tolerated, unlike in polyline(). The run is broken then, because
            // it would have to include the handle of the sequence end, and no handles are passed
            // on.
            running = false;
        }
        if (!running || first == 0) return {0, 0};
        return {first, count};
    }

    // One ATTRIB: a text, with the groups a text does not have (tag 2,
    // flags 70, field length 73, and an embedded multi-line text from 101
    // on) kept in its raw(); its vertical alignment is group 74.
    Entity attribute(Groups o) {
        // Sorts the groups into those build() can read as a TEXT and those kept for raw(). This
        // vector hides the member function of the same name, hence this->text further down.
        std::vector<G> text;
        std::vector<Group> own;
        text.reserve(o.size());
        bool embedded = false;
        for (std::size_t i = 0; i < o.size(); ++i) {
            const G& x = o[i];
            if (x.code == 1001) {
                // Extended data goes along whole, so that build() parses it as for any entity.
                text.insert(text.end(), o.begin() + static_cast<std::ptrdiff_t>(i), o.end());
                break;
            }
            // The 0 group must stay first: build() starts reading after it and takes the line for
            // its messages from it.
            if (i == 0) {
                text.push_back(x);
                continue;
            }
            embedded = embedded || x.code == 101;
            // Handle, owner and subclass markers are dropped, but inside the embedded text the
            // same codes are part of its content and are kept.
            if (x.code == 5 || x.code == 330 || x.code == 100 || x.code == 102) {
                if (embedded) own.emplace_back(x.code, x.value);
            } else if (embedded || x.code == 2 || x.code == 70 || x.code == 73 || x.code == 280 || x.code == 3) {
                if (!embedded && x.code != 2 && x.code != 3) (void)integer(x);
                if (x.code == 1 || x.code == 2 || x.code == 3) own.emplace_back(x.code, this->text(x));
                else own.emplace_back(x.code, x.value);
            } else if (x.code == 74) {
                // build() expects the vertical alignment of a TEXT in 73, so 74 is renumbered. The
                // attribute's own 73 is the field length and has gone to own, so the two cannot
                // mix.
                text.push_back({x.value, 73, x.line});
            } else if (x.code != 73) {
                text.push_back(x);
            }
        }
        if (std::none_of(own.begin(), own.end(), [](const Group& g) { return g.code == 2; }))
            fail(o.front().line, "an attribute without a tag");
        Entity a;
        build(a, "TEXT", Groups(text.data(), text.size()));
        a.raw() = std::move(own);
        // The attribute hangs on its insert and is not adopted by the document itself, so a layer
        // that no table entry defined is added here.
        if (!doc->layer(a.layer)) doc->addlayer(a.layer);
        return a;
    }

    // The first DICTIONARY in the section is taken as the root. The two handles below come from
    // its entries, so the other dictionaries can be told apart only after it.
    bool rootseen = false;
    std::uint64_t groupsdict = 0, layoutsdict = 0;

    // Keeps the handles of a few structure objects and notes contents that cannot be kept; nothing
    // else of the section reaches the document. Handles go through quiethandle() and
    // keepstructure(), so a bad or repeated one here does not refuse the drawing.
    void objects() {
        while (more(pos) && !at0("ENDSEC")) {
            if (at0("EOF")) fail(cur().line, "section without ENDSEC");
            if (at(pos).code != 0) {
                ++pos;
                continue;
            }
            std::string type(trimmed(at(pos).value));
            auto o = object();
            auto& fh = doc->filehandles;
            if (type == "DICTIONARY") {
                const std::uint64_t h = quiethandle(o);
                if (!rootseen) {
                    // The root dictionary: its entries name the others.
                    rootseen = true;
                    keepstructure(fh.root, h);
                    std::string entry;
                    for (const auto& x : o) {
                        // An entry is a name in group 3 followed by the handle in 350, so the name
                        // is remembered until its handle comes.
                        if (x.code == 3) entry = std::string(trimmed(x.value));
                        else if (x.code == 350 && entry == "ACAD_GROUP") groupsdict = handlenumber(x.value);
                        else if (x.code == 350 && entry == "ACAD_LAYOUT") layoutsdict = handlenumber(x.value);
                    }
                } else if (h != 0 && h == groupsdict) {
                    keepstructure(fh.groups, h);
                } else if (h != 0 && h == layoutsdict) {
                    keepstructure(fh.layouts, h);
                }
            }
            if (type == "GROUP") note("groups");
            if (type == "IMAGEDEF") note("images");
            if (type == "LAYOUT") {
                std::string name;
                // The last group 1 wins. A LAYOUT starts with its plot settings, where group 1 is
                // the name of the page setup; the layout's own name follows later.
                for (const auto& x : o)
                    if (x.code == 1) name = text(x);
                if (!samefold1252(name, "Model") && !samefold1252(name, "Layout1")) note("further layouts");
                else keepstructure(samefold1252(name, "Model") ? fh.modellayout : fh.paperlayout, quiethandle(o));
            }
        }
        ++pos;
    }

    // Runs after the whole file is read, when every block is known. Every insert must name an
    // existing block, and no block may contain itself, directly or through others.
    void check() {
        for (const auto& [e, line] : inserts)
            if (!doc->block(e->block())) fail(line, "missing block " + e->block());
        // The blocks as a graph, an edge for each insert.
        std::unordered_map<const BlockRecord*, std::size_t> number;
        std::vector<const BlockRecord*> nodes;
        // A block defined twice gets one number, since emplace() refuses the second.
        for (const auto& [b, line] : blockdefs)
            if (number.emplace(b, nodes.size()).second) nodes.push_back(b);
        std::vector<std::vector<std::size_t>> edges(nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i)
            for (const auto& e : nodes[i]->entities)
                if (e->kind == EntityKind::Insert)
                    if (const auto it = number.find(doc->block(e->block())); it != number.end())
                        edges[i].push_back(it->second);
        const std::vector<bool> cyclic = oncycle(edges);
        // The line reported is that of the BLOCK, not of the insert in it. If A inserts B and B
        // inserts A, both are on the cycle and the one defined first is named.
        for (const auto& [b, line] : blockdefs) {
            for (const auto& e : b->entities)
                if (e->kind == EntityKind::Insert && !doc->block(e->block())) fail(line, "missing block " + e->block());
            // A block that reaches itself through its inserts would never end.
            if (cyclic[number.at(b)]) fail(line, "block " + b->name + " inserts itself");
        }
    }

    // Which nodes lie on a cycle: those of a strongly connected component
    // of more than one node, or with an edge to themselves (Tarjan's
    // method, without recursion, so that a deep nesting of blocks cannot
    // run out of stack).
    static std::vector<bool> oncycle(const std::vector<std::vector<std::size_t>>& edges) {
        const std::size_t n = edges.size();
        constexpr std::size_t none = static_cast<std::size_t>(-1);
        // index is the order of first visit, low the smallest index known to be reachable within
        // the open component, and stack the nodes not yet given to a component.
        std::vector<std::size_t> index(n, none), low(n, 0), stack;
        std::vector<bool> onstack(n, false), cyclic(n, false);
        // Takes the place of a recursive call: the node, and which of its edges to follow when it
        // comes to the top again.
        struct Frame {
            std::size_t node, next;
        };
        std::vector<Frame> calls;
        std::size_t counter = 0;
        auto enter = [&](std::size_t v) {
            index[v] = low[v] = counter++;
            stack.push_back(v);
            onstack[v] = true;
            calls.push_back({v, 0});
        };
        for (std::size_t start = 0; start < n; ++start) {
            if (index[start] != none) continue;
            enter(start);
            while (!calls.empty()) {
                const std::size_t v = calls.back().node;
                if (calls.back().next < edges[v].size()) {
                    // next is advanced before enter(), which may move the frames as it adds one.
                    // On return the node goes on with the following edge.
                    const std::size_t w = edges[v][calls.back().next++];
                    // A node that points to itself alone forms a component of one, which the count
                    // of members would not show as a cycle.
                    if (w == v) cyclic[v] = true;
                    if (index[w] == none) enter(w);
                    else if (onstack[w]) low[v] = std::min(low[v], index[w]);
                    continue;
                }
                calls.pop_back();
                // Hands the result to the node this one was entered from, as the return of a
                // recursive call would.
                if (!calls.empty()) low[calls.back().node] = std::min(low[calls.back().node], low[v]);
                // Only the first visited node of a component has low equal to index. With edges 0
                // to 1, 1 to 2 and 2 to 1, node 2 gets low 1 and waits; node 1 then takes both off
                // the stack as a cycle, and node 0 comes off alone.
                if (low[v] != index[v]) continue;
                std::size_t w, members = 0;
                const std::size_t from = stack.size();
                do {
                    w = stack[from - 1 - members];
                    onstack[w] = false;
                    ++members;
                } while (w != v);
                if (members > 1)
                    for (std::size_t k = from - members; k < from; ++k) cyclic[stack[k]] = true;
                stack.resize(from - members);
            }
        }
        return cyclic;
    }
};

}  // namespace

namespace {

// Shared by both entry points: looks at the first bytes, parses, checks, then hands over the
// document. What goes wrong in the parse leaves as an Error that names the drawing, and the
// half-built document is destroyed with the Reader.
std::unique_ptr<Document> readdxf(std::string_view bytes, int fd, std::size_t filebytes, const std::string& name) {
    Reader r;
    r.start(bytes, fd, filebytes);
    // The first line tells a DWG or binary drawing.
    std::string_view first;
    {
        std::string_view line;
        // The line is read only to have bytes in the window; first then views all bytes held, so
        // it is empty only for an empty file. No group is held yet, so nothing was dropped and the
        // position can go back to 0. first must not be used once run() has begun.
        if (r.nextline(line)) first = std::string_view(r.data, r.size);
        r.next = 0;
        r.line = 0;
    }
    if (first.substr(0, 4) == "AC10" || first.substr(0, 4) == "AC20" || first.substr(0, 4) == "AC40" ||
        first.substr(0, 4) == "AC50" || first.substr(0, 4) == "AC9.")
        throw Error(errTypeMismatch, name + " is a DWG drawing; only DXF drawings can be read");
    if (first.substr(0, 18) == "AutoCAD Binary DXF")
        throw Error(errTypeMismatch, "The drawing " + name + " cannot be read: line 1: binary DXF is not supported");
    try {
        if (first.empty()) r.fail(1, "the file is empty");
        r.run();
        r.check();
    } catch (const Failure& f) {
        throw Error(errTypeMismatch, "The drawing " + name + " cannot be read: line " + std::to_string(f.line) +
                                         ": " + f.reason);
    } catch (const Error& e) {
        throw Error(errTypeMismatch, "The drawing " + name + " cannot be read: " + e.what());
    } catch (const std::bad_alloc&) {
        throw Error(errOutOfMemory, "The drawing " + name + " cannot be read: out of memory");
    }
    if (!r.unkept.empty()) {
        std::string what;
        for (const auto& u : r.unkept) what += (what.empty() ? "" : ", ") + u;
        r.doc->readonly = true;
        r.doc->readonlyreason = "it holds " + what + ", which this program cannot keep";
    }
    // Building the entities may have marked them as changed; a drawing just read starts with none
    // marked. The order can contain null entries.
    for (Entity* e : r.doc->drawingorder())
        if (e) e->clearupdated();
    // The document is a member of a local object, which a return statement does not move by
    // itself.
    return std::move(r.doc);
}

}  // namespace

std::unique_ptr<Document> readdxf(std::string_view bytes, const std::string& name) {
    // With -1 for the descriptor nothing is ever refilled, so the values view the caller's bytes
    // directly, and these must stay in place during the call.
    return readdxf(bytes, -1, bytes.size(), name);
}

std::unique_ptr<Document> dxfdetail::readdxffile(int fd, std::size_t filebytes, const std::string& name) {
    // Starts with no bytes, so the first line asked for triggers the first read. The descriptor is
    // read from its current position and is not closed here.
    return readdxf({}, fd, filebytes, name);
}

}  // namespace platform
