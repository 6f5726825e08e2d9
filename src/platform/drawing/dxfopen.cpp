/*
 * Loads a drawing from a path on the host and merges one drawing into another. Opening tries a
 * single bulk read of a regular file and falls back to a stream for whatever that cannot take,
 * then hands the bytes to the DXF reader. Importing opens the source the same way, adds the named
 * definitions it lacks, and only then copies the model space entities.
 */
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/drawing/drawing.h"

namespace platform {

namespace {

// A regular file's bytes, read whole into a buffer on huge pages where the
// system has them (a large drawing then faults its buffer in a few steps).
class FileBytes {
public:
    explicit FileBytes(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            const std::size_t want = static_cast<std::size_t>(st.st_size);
            constexpr std::size_t huge = std::size_t{2} << 20;
            // Rounded up to whole 2 MiB blocks, since aligned_alloc wants a size that is a
            // multiple of the alignment: 3 MiB gives 4 MiB.
            capacity_ = (want + huge - 1) / huge * huge;
            data_ = static_cast<char*>(std::aligned_alloc(huge, capacity_));
            if (data_) {
                ::madvise(data_, capacity_, MADV_HUGEPAGE);
                while (size_ < want) {
                    const ssize_t n = ::read(fd, data_ + size_, want - size_);
                    if (n < 0 && errno == EINTR) continue;
                    if (n <= 0) break;  // shortened meanwhile: what is there
                    size_ += static_cast<std::size_t>(n);
                }
                // Set even after a short read; it stays false for an empty file, a pipe or a
                // failed allocation, which open() then reads as a stream.
                read_ = true;
            }
        }
        ::close(fd);
    }
    ~FileBytes() { std::free(data_); }
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    bool read() const { return read_; }
    std::string_view bytes() const { return {data_, size_}; }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0, capacity_ = 0;
    bool read_ = false;
};

}  // namespace

std::unique_ptr<Document> Document::open(const std::string& hostpath) {
    std::unique_ptr<Document> doc;
    FileBytes file(hostpath);
    if (file.read()) {
        doc = readdxf(file.bytes(), hostpath);
    } else {
        std::ifstream in(hostpath, std::ios::binary);
        if (!in) throw Error(errFileNotFound, "The drawing " + hostpath + " cannot be opened");
        std::ostringstream ss;
        ss << in.rdbuf();
        doc = readdxf(ss.str(), hostpath);
    }
    doc->path = hostpath;
    return doc;
}

std::vector<Entity*> Document::Import(const std::string& hostpath, Point3 at, double scale) {
    // Written as a negation so that NaN is refused too.
    if (!(scale > 0)) throw Error(errInvalidCall, "The scale must be above 0");
    // Opened before anything is added, so a source that fails to open leaves this drawing
    // unchanged.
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
            // The assignment below overwrites the whole style, handle included, so the one given
            // in this drawing is put back.
            std::uint64_t h = ns.handle;
            ns = s;
            ns.handle = h;
        }
    for (const auto& a : source->appids()) RegisterApp(a.name);
    for (const auto& b : source->blocks())
        if (!block(b->name)) {
            auto& nb = addblock(b->name);
            nb.base = b->base;
            for (const auto& e : b->entities) addtoblock(nb, std::make_unique<Entity>(*e));
        }
    std::vector<Entity*> added;
    for (Entity* e : source->modelspace()) {
        Entity* c = adopt(std::make_unique<Entity>(*e));
        // Scaling about the origin comes first so that the offset is not scaled: x = 2 at scale 3,
        // moved by 10, lands on 16, not 36.
        c->ScaleEntity({0, 0, 0}, scale);
        c->Move({0, 0, 0}, at);
        added.push_back(c);
    }
    return added;
}

}  // namespace platform
