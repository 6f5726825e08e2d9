#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    for (const auto& b : source->blocks())
        if (!block(b->name)) {
            auto& nb = addblock(b->name);
            nb.base = b->base;
            for (const auto& e : b->entities) droplinks(*addtoblock(nb, std::make_unique<Entity>(*e)));
        }
    std::vector<Entity*> added;
    for (Entity* e : source->modelspace()) {
        Entity* c = adopt(std::make_unique<Entity>(*e));
        droplinks(*c);
        c->ScaleEntity({0, 0, 0}, scale);
        c->Move({0, 0, 0}, at);
        added.push_back(c);
    }
    return added;
}

}  // namespace platform
