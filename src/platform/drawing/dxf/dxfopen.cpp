#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

#include "platform/drawing/drawing.h"
#include "platform/drawing/drawingedits.h"
#include "platform/drawing/dxf/dxfreaddetail.h"
#include "platform/files/regularfile.h"

namespace platform {

namespace {

// An open file, closed when done with.
struct OpenFile {
    // Without waiting: a FIFO under a drawing's name is refused, not waited on.
    explicit OpenFile(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd;
};

DrawingLimits limitsnow;

// An unnamed block (a dimension's picture, a table's, ...): its name is
// the file's own choice, and another drawing's of the same name is
// another block.
bool unnamedblock(std::string_view name) {
    if (name.size() < 2 || name[0] != '*') return false;
    const char k = static_cast<char>(name[1] & ~0x20);
    return k != 'M' && k != 'P';  // *Model_Space, *Paper_Space
}

// Points the entity at the blocks' new names.
void renameblocks(Entity& e, const std::map<std::string, std::string>& renamed) {
    if (renamed.empty()) return;
    if (e.kind == EntityKind::Insert) {
        if (const auto it = renamed.find(e.block()); it != renamed.end()) e.block() = it->second;
        return;
    }
    if (e.kind != EntityKind::Unknown || !e.EntityType().ends_with("DIMENSION")) return;
    for (Group& g : e.raw())
        if (g.code == 2) {
            if (const auto it = renamed.find(std::string(g.value)); it != renamed.end()) g.value.assign(it->second);
            break;
        }
}

}  // namespace

DrawingLimits drawinglimits() { return limitsnow; }
void setdrawinglimits(const DrawingLimits& limits) { limitsnow = limits; }

std::string megabytes(std::int64_t bytes) {
    constexpr std::int64_t mb = std::int64_t{1} << 20;
    if (bytes >= 10 * mb) return std::to_string((bytes + mb - 1) / mb) + " MB";
    const std::int64_t tenths = (bytes * 10 + mb - 1) / mb;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

std::unique_ptr<Document> Document::open(const std::string& hostpath) {
    OpenFile file(hostpath);
    if (file.fd < 0) throw Error(errFileNotFound, "The drawing " + hostpath + " cannot be opened");
    checkregularfile(file.fd, hostpath, drawinglimits().filebytes);
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) throw Error(errFileNotFound, "The drawing " + hostpath + " cannot be opened");
    ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
    auto doc = dxfdetail::readdxffile(file.fd, static_cast<std::size_t>(st.st_size), hostpath);
    doc->path = hostpath;
    notesaved(*doc);
    return doc;
}

std::vector<Entity*> Document::Import(const std::string& hostpath, Point3 at, double scale) {
    if (!(scale > 0)) throw Error(errInvalidCall, "The scale must be above 0");
    auto source = open(hostpath);
    for (const auto& l : source->layers())
        if (!layer(l.name)) {
            auto& nl = addlayer(l.name);
            nl.color = l.color;
            nl.on = l.on;
            nl.frozen = l.frozen;
            nl.linetype = l.linetype;
        }
    for (const auto& s : source->textstyles())
        if (!textstyle(s.name)) {
            auto& ns = addtextstyle(s.name);
            std::uint64_t h = ns.handle;
            ns = s;
            ns.handle = h;
        }
    for (const auto& a : source->appids()) RegisterApp(a.name);
    // A block of a name the drawing has is the drawing's, but for an
    // unnamed one: that comes in under a name of its own, so that the
    // entities that name it show what they did (and are transformed alone).
    std::map<std::string, std::string> renamed;
    std::size_t next = blocks().size();
    for (const auto& b : source->blocks())
        if (block(b->name) && unnamedblock(b->name)) {
            std::string fresh;
            do fresh = b->name.substr(0, 2) + std::to_string(next++);
            while (block(fresh) || source->block(fresh));
            renamed[b->name] = fresh;
        }
    for (const auto& b : source->blocks()) {
        const auto it = renamed.find(b->name);
        const std::string& name = it == renamed.end() ? b->name : it->second;
        if (block(name)) continue;
        auto& nb = addblock(name);
        nb.base = b->base;
        for (const auto& e : b->entities) {
            Entity* c = addtoblock(nb, std::make_unique<Entity>(*e));
            droplinks(*c);
            renameblocks(*c, renamed);
        }
    }
    std::vector<Entity*> added;
    for (Entity* e : source->modelspace()) {
        Entity* c = adopt(std::make_unique<Entity>(*e));
        droplinks(*c);
        renameblocks(*c, renamed);
        c->ScaleEntity({0, 0, 0}, scale);
        c->Move({0, 0, 0}, at);
        added.push_back(c);
    }
    return added;
}

}  // namespace platform
