// Reads ASCII DXF drawings (R12 to 2018) into a document. A damaged file is
// read as far as it goes where what follows the damage can still be told
// (a stray ENDSEC, groups outside any section, a duplicate handle, a file
// cut short), and what was passed over is said; else it is refused whole
// with the line it failed on. No count read from the file sizes an
// allocation.
#include "platform/drawing/dxf/dxfreader.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

using namespace dxfdetail;

namespace dxfdetail {

void Reader::run() {
    while (more(pos)) {
        if (at0("EOF")) return;
        if (!at0("SECTION")) {
            // Groups outside any section: passed over up to the next one.
            const std::size_t from = cur().line - 1;
            std::size_t count = 0;
            while (more(pos) && !at0("SECTION") && !at0("EOF")) {
                ++count;
                ++pos;
            }
            passed.push_back("line " + std::to_string(from) + ": " + std::to_string(count) +
                             (count == 1 ? " group" : " groups") + " outside any section");
            continue;
        }
        const std::size_t start = pos;
        ++pos;
        if (!more(pos)) return;  // the file ends (said)
        if (at(pos).code != 2) unexpected(cur(), "section name");
        std::string name(trimmed(at(pos).value));
        ++pos;
        if (name == "HEADER") header();
        else if (name == "CLASSES") keepsection(start + 2, doc->kept.classes);
        else if (name == "TABLES") tables();
        else if (name == "BLOCKS") blocks();
        else if (name == "ENTITIES") entities(nullptr);
        else if (name == "OBJECTS") objects();
        else keepsection(start, doc->kept.sections);
    }
}

void Reader::header() {
    std::string var;
    for (;;) {
        if (!more(pos)) return;
        if (at0("ENDSEC")) {
            // An ENDSEC followed by more variables is a stray one.
            if (!more(pos + 1) || at(pos + 1).code != 9) break;
            passed.push_back("line " + std::to_string(cur().line - 1) + ": an ENDSEC inside the HEADER section");
            ++pos;
            continue;
        }
        if (at0("SECTION")) {
            passed.push_back("line " + std::to_string(cur().line - 1) + ": the HEADER section has no ENDSEC");
            return;
        }
        const G& x = at(pos++);
        if (x.code == 0) unexpected(x, "ENDSEC");
        if (x.code == 9) {
            var = std::string(trimmed(x.value));
            continue;
        }
        if (var == "$ACADVER") {
            doc->dxfversion = trimmed(x.value);
            utf8 = doc->dxfversion >= "AC1021";
        }
        else if (var == "$HANDSEED" && handlenumber(x.value) > 0 && handlenumber(x.value) < made)
            top = std::max(top, handlenumber(x.value) - 1);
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

namespace {

// The process's private memory in use: its resident pages less those
// backed by files. The kernel keeps the count, so asking costs the same
// however many blocks the heap holds; mallinfo2, which walks every free
// block, took a read ten times as long on a fragmented heap. Where /proc
// cannot be read, the heap's own count.
std::size_t privateresident() {
    static const long page = ::sysconf(_SC_PAGESIZE);
    char buf[128];
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        const ssize_t n = ::read(fd, buf, sizeof buf - 1);
        ::close(fd);
        unsigned long long size = 0, resident = 0, shared = 0;
        if (n > 0) {
            buf[n] = 0;
            if (std::sscanf(buf, "%llu %llu %llu", &size, &resident, &shared) == 3 && page > 0)
                return static_cast<std::size_t>(resident > shared ? resident - shared : 0) *
                       static_cast<std::size_t>(page);
        }
    }
    const struct mallinfo2 m = ::mallinfo2();
    return m.uordblks + m.hblkhd;
}

struct Toomuchmemory {
    std::size_t bytes;
};

}  // namespace

void Reader::checkmemory() {
    sincecheck = 0;
    // Blocks closed documents left are resident already: taken, they are
    // what the reading takes all the same.
    const std::size_t now = privateresident() + (keptblockstaken() - keptstart);
    if (now > memorystart && now - memorystart > memorylimit) throw Toomuchmemory{now - memorystart};
}

}  // namespace dxfdetail

namespace {

std::unique_ptr<Document> readdxf(std::string_view bytes, int fd, std::size_t filebytes, const std::string& name) {
    Reader r;
    const DrawingLimits limits = drawinglimits();
    r.memorystart = privateresident();
    r.keptstart = keptblockstaken();
    r.memorylimit = static_cast<std::size_t>(limits.perbyte) * filebytes + static_cast<std::size_t>(limits.base);
    r.start(bytes, fd, filebytes);
    // The first line tells a DWG or binary drawing.
    std::string_view first;
    {
        std::string_view line;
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
        r.checkmemory();
    } catch (const Toomuchmemory& m) {
        throw Error(errOutOfMemory,
                    "The drawing " + name + " cannot be read: it takes more than " + megabytes(static_cast<std::int64_t>(m.bytes)) +
                        " of memory, more than the " + megabytes(static_cast<std::int64_t>(r.memorylimit)) +
                        " this program gives a drawing of " + megabytes(static_cast<std::int64_t>(filebytes)) + " (" +
                        std::to_string(limits.perbyte) + " times its size and " + megabytes(limits.base) +
                        " more). Open it in the program that made it and save it in parts.");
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
    if (r.duplicates > 3)
        r.passed.push_back(std::to_string(r.duplicates - 3) + " more duplicate handles, given new ones");
    for (const auto& p : r.passed) r.doc->damage += (r.doc->damage.empty() ? "" : "; ") + p;
    // The handles given while reading move down past the file's.
    r.doc->movehandles(Reader::made, std::max<std::uint64_t>(r.top + 1, 0x20));
    auto given = [&](std::uint64_t& h) {
        if (h == 0) h = r.doc->newhandle();
    };
    for (auto& l : r.doc->layers()) given(l.handle);
    for (auto& l : r.doc->linetypes()) given(l.handle);
    for (auto& t : r.doc->textstyles()) given(t.handle);
    for (auto& a : r.doc->appids()) given(a.handle);
    r.settlekept();
    for (Entity* e : r.doc->drawingorder())
        if (e) e->clearupdated();
    return std::move(r.doc);
}

}  // namespace

std::unique_ptr<Document> readdxf(std::string_view bytes, const std::string& name) {
    return readdxf(bytes, -1, bytes.size(), name);
}

std::unique_ptr<Document> dxfdetail::readdxffile(int fd, std::size_t filebytes, const std::string& name) {
    return readdxf({}, fd, filebytes, name);
}

}  // namespace platform
