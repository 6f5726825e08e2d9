#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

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

// The source's layers the drawing lacks, with their colour and state and,
// where asked, their linetype's name.
void addlayers(Document& into, const Document& source, bool linetypes) {
    for (const auto& l : source.layers())
        if (!into.layer(l.name)) {
            auto& nl = into.addlayer(l.name);
            nl.color = l.color;
            nl.on = l.on;
            nl.frozen = l.frozen;
            if (linetypes) nl.linetype = l.linetype;
        }
}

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

// Points the entity's links at the drawing's records of the same names
// (styles, linetypes, layers, blocks); a link to an object of the source
// that the drawing lacks (a multileader's style, a material) is let go,
// so that no link names another of the drawing's objects by chance.
void relink(Entity& e, const std::map<std::uint64_t, std::uint64_t>& records) {
    if (std::as_const(e).raw().empty()) return;
    for (Group& g : e.raw()) {
        const bool link = (g.code >= 330 && g.code <= 369) || g.code == 390 || g.code == 480 || g.code == 481;
        if (!link) continue;
        const auto it = records.find(handlenumber(g.value));
        g.value.assign(it == records.end() ? std::string("0") : handletext(it->second));
    }
}

// The value of an object's first group of the code, outside its 102
// groups ("" when none).
std::string firstgroup(const std::vector<Group>& gs, int code) {
    bool inlinks = false;
    for (std::size_t i = 1; i < gs.size(); ++i) {
        if (gs[i].code == 102) inlinks = !gs[i].value.empty() && gs[i].value[0] == '{';
        else if (!inlinks && gs[i].code == code) return std::string(gs[i].value);
    }
    return {};
}

// The source's image definitions its images name come along under handles
// of the drawing's, named in its dictionary of images (made when it has
// none), with the classes the source describes its kinds by that the
// drawing lacks: an image inserted from another drawing shows its picture.
void bringimages(Document& doc, const Document& source, std::map<std::uint64_t, std::uint64_t>& records) {
    std::vector<const KeptObject*> definitions;
    for (const KeptObject& o : source.kept.objects)
        if (!o.groups.empty() && o.groups[0].value == "IMAGEDEF" && !records.contains(o.handle))
            definitions.push_back(&o);
    if (definitions.empty()) return;
    auto& kept = doc.kept;
    // The classes first: a newer file names its kinds there.
    auto classnames = [](const std::vector<Group>& gs) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i + 1 < gs.size(); ++i)
            if (gs[i].code == 0 && gs[i + 1].code == 1) names.emplace_back(gs[i + 1].value);
        return names;
    };
    const std::vector<std::string> have = classnames(kept.classes);
    const auto& from = source.kept.classes;
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (from[i].code != 0 || i + 1 >= from.size() || from[i + 1].code != 1) continue;
        if (std::find(have.begin(), have.end(), std::string(from[i + 1].value)) != have.end()) continue;
        std::size_t end = i + 1;
        while (end < from.size() && from[end].code != 0) ++end;
        kept.classes.insert(kept.classes.end(), from.begin() + static_cast<std::ptrdiff_t>(i),
                            from.begin() + static_cast<std::ptrdiff_t>(end));
    }
    // The source's names of its definitions.
    std::map<std::uint64_t, std::string> names;
    const std::uint64_t sourcedictionary = [&] {
        for (std::size_t i = 0; i + 1 < source.kept.rootentries.size(); i += 2)
            if (source.kept.rootentries[i].value == "ACAD_IMAGE_DICT")
                return handlenumber(source.kept.rootentries[i + 1].value);
        return std::uint64_t{0};
    }();
    for (const KeptObject& o : source.kept.objects)
        if (o.handle == sourcedictionary)
            for (std::size_t i = 0; i + 1 < o.groups.size(); ++i)
                if (o.groups[i].code == 3) names[handlenumber(o.groups[i + 1].value)] = std::string(o.groups[i].value);
    // The drawing's dictionary of images.
    if (!doc.filehandles.root) doc.filehandles.root = doc.newhandle();
    std::uint64_t dictionary = 0;
    for (std::size_t i = 0; i + 1 < kept.rootentries.size(); i += 2)
        if (kept.rootentries[i].value == "ACAD_IMAGE_DICT") dictionary = handlenumber(kept.rootentries[i + 1].value);
    auto held = [&](std::uint64_t h) {
        return std::find_if(kept.objects.begin(), kept.objects.end(), [&](const KeptObject& o) { return o.handle == h; });
    };
    if (!dictionary || held(dictionary) == kept.objects.end()) {
        dictionary = doc.newhandle();
        KeptObject& d = kept.objects.emplace_back();
        d.handle = dictionary;
        for (auto [code, value] : std::initializer_list<std::pair<int, std::string>>{
                 {0, "DICTIONARY"}, {5, handletext(dictionary)}, {330, handletext(doc.filehandles.root)},
                 {100, "AcDbDictionary"}, {281, "1"}})
            d.groups.emplace_back(code, value);
        kept.rootentries.emplace_back(3, "ACAD_IMAGE_DICT");
        kept.rootentries.emplace_back(350, handletext(dictionary));
    }
    for (const KeptObject* o : definitions) {
        const std::uint64_t h = doc.newhandle();
        records[o->handle] = h;
        KeptObject copy;
        copy.handle = h;
        bool inlinks = false;
        bool owner = false;
        for (const Group& g : o->groups) {
            if (g.code == 102) {
                inlinks = !g.value.empty() && g.value[0] == '{';
                continue;  // its reactors are the source's images'
            }
            if (inlinks) continue;
            if (g.code == 5) copy.groups.emplace_back(5, handletext(h));
            else if (g.code == 330 && !owner) copy.groups.emplace_back(330, handletext(dictionary));
            else copy.groups.push_back(g);
            owner = owner || g.code == 330;
        }
        // Named as in the source, or by its file, once in the dictionary.
        std::string name = names.contains(o->handle) ? names[o->handle] : firstgroup(o->groups, 1);
        name = std::filesystem::path(name).stem().string();
        if (name.empty()) name = "IMAGE";
        auto taken = [&](const std::string& n) {
            const auto d = held(dictionary);
            for (std::size_t i = 0; i + 1 < d->groups.size(); ++i)
                if (d->groups[i].code == 3 && samefold1252(std::string_view(d->groups[i].value), n)) return true;
            return false;
        };
        std::string fresh = name;
        for (int k = 2; taken(fresh); ++k) fresh = name + "-" + std::to_string(k);
        kept.objects.push_back(std::move(copy));
        const auto d = held(dictionary);
        d->groups.emplace_back(3, fresh);
        d->groups.emplace_back(350, handletext(h));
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

BlockRecord& Document::addblockfromfile(const std::string& hostpath) {
    auto source = open(hostpath);
    std::string name = std::filesystem::path(hostpath).stem().string();
    if (auto* existing = block(name)) return *existing;
    // The source's own blocks and layers come along first.
    for (const auto& b : source->blocks())
        if (!block(b->name)) {
            auto& nb = addblock(b->name);
            nb.base = b->base;
            for (const auto& e : b->entities) droplinks(*addtoblock(nb, std::make_unique<Entity>(*e)));
        }
    addlayers(*this, *source, false);
    for (const auto& a : source->appids()) RegisterApp(a.name);
    auto& b = addblock(name);
    for (Entity* e : source->modelspace()) droplinks(*addtoblock(b, std::make_unique<Entity>(*e)));
    return b;
}

std::vector<Entity*> Document::Import(const std::string& hostpath, Point3 at, double scale) {
    if (!(scale > 0)) throw Error(errInvalidCall, "The scale must be above 0");
    auto source = open(hostpath);
    // The linetypes its layers and entities name come along, or the saved
    // drawing would name linetypes it lacks.
    std::vector<const LinetypeRecord*> newlinetypes;
    for (const auto& l : source->linetypes())
        if (!linetype(l.name)) {
            LinetypeRecord& nl = addlinetype(l.name);
            nl.description = l.description;
            nl.pattern = l.pattern;
            nl.length = l.length;
            newlinetypes.push_back(&l);
        }
    addlayers(*this, *source, true);
    for (const auto& s : source->textstyles())
        if (!textstyle(s.name)) {
            auto& ns = addtextstyle(s.name);
            std::uint64_t h = ns.handle;
            ns = s;
            ns.handle = h;
        }
    // A linetype's texts come along in the drawing's style of that name; a
    // shape, whose shape file's style stays behind, becomes a plain dash.
    for (const LinetypeRecord* l : newlinetypes) {
        LinetypeRecord& nl = *linetype(l->name);
        nl.elements = l->elements;
        for (auto& element : nl.elements)
            for (Group& g : element) {
                if (g.code != 340) continue;
                const TextStyleRecord* style = nullptr;
                for (const auto& s : source->textstyles())
                    if (s.handle == handlenumber(g.value)) style = textstyle(s.name);
                if (style) g.value.assign(handletext(style->handle));
                else element.clear();
                break;
            }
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
    std::vector<std::pair<const BlockRecord*, BlockRecord*>> newblocks;
    for (const auto& b : source->blocks()) {
        const auto it = renamed.find(b->name);
        const std::string& name = it == renamed.end() ? b->name : it->second;
        if (block(name)) continue;
        auto& nb = addblock(name);
        nb.base = b->base;
        newblocks.emplace_back(b.get(), &nb);
    }
    // The source's records' handles, to the drawing's of the same names.
    std::map<std::uint64_t, std::uint64_t> records;
    for (const auto& l : source->layers())
        if (const LayerRecord* r = layer(l.name)) records[l.handle] = r->handle;
    for (const auto& l : source->linetypes())
        if (const LinetypeRecord* r = linetype(l.name)) records[l.handle] = r->handle;
    for (const auto& t : source->textstyles())
        if (const TextStyleRecord* r = textstyle(t.name)) records[t.handle] = r->handle;
    for (const auto& b : source->blocks()) {
        const auto it = renamed.find(b->name);
        if (const BlockRecord* r = block(it == renamed.end() ? b->name : it->second)) records[b->handle] = r->handle;
    }
    // An object of the source the drawing holds too, by handle and kind
    // (the drawing inserted into itself or a copy of it), stays linked.
    std::map<std::uint64_t, std::string_view> objects;
    for (const KeptObject& o : kept.objects)
        if (!o.groups.empty()) objects[o.handle] = o.groups.front().value;
    for (const KeptObject& o : source->kept.objects)
        if (const auto it = objects.find(o.handle); it != objects.end() && !o.groups.empty() &&
                                                    it->second == std::string_view(o.groups.front().value))
            records[o.handle] = o.handle;
    records.erase(0);
    bringimages(*this, *source, records);
    // The dimension styles the drawing lacks come along, linked to its
    // records, so that the source's dimensions keep theirs.
    auto dimstyles = [](KeptContent& k) -> std::vector<Group>* {
        for (auto& [table, gs] : k.tablerecords)
            if (table == "DIMSTYLE") return &gs;
        return nullptr;
    };
    if (const std::vector<Group>* from = dimstyles(source->kept)) {
        std::vector<Group>* into = dimstyles(kept);
        FoldedNameEqual same;
        auto named = [&](std::string_view name) {
            if (same(name, "Standard")) return true;
            if (!into) return false;
            for (std::size_t i = 0; i + 1 < into->size(); ++i)
                if ((*into)[i].code == 2 && same(std::string_view((*into)[i].value), name)) return true;
            return false;
        };
        if (!filehandles.dimstyletable) filehandles.dimstyletable = newhandle();
        for (std::size_t i = 0; i < from->size();) {
            std::size_t end = i + 1;
            while (end < from->size() && (*from)[end].code != 0) ++end;
            std::vector<Group> record(from->begin() + static_cast<std::ptrdiff_t>(i),
                                      from->begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
            const auto name = std::find_if(record.begin(), record.end(), [](const Group& g) { return g.code == 2; });
            if (name == record.end() || named(std::string_view(name->value))) continue;
            for (Group& g : record) {
                if (g.code == 105) g.value.assign(handletext(newhandle()));
                else if (g.code == 330) g.value.assign(handletext(filehandles.dimstyletable));
                else if ((g.code >= 340 && g.code <= 369) || g.code == 390) {
                    const auto it = records.find(handlenumber(g.value));
                    g.value.assign(it == records.end() ? std::string("0") : handletext(it->second));
                }
            }
            if (!into) into = &kept.tablerecords.emplace_back("DIMSTYLE", std::vector<Group>{}).second;
            into->insert(into->end(), record.begin(), record.end());
        }
    }
    for (auto [from, to] : newblocks)
        for (const auto& e : from->entities) {
            Entity* c = addtoblock(*to, std::make_unique<Entity>(*e));
            droplinks(*c);
            renameblocks(*c, renamed);
            relink(*c, records);
        }
    std::vector<Entity*> added;
    for (Entity* e : source->modelspace()) {
        Entity* c = adopt(std::make_unique<Entity>(*e));
        droplinks(*c);
        renameblocks(*c, renamed);
        relink(*c, records);
        c->ScaleEntity({0, 0, 0}, scale);
        c->Move({0, 0, 0}, at);
        added.push_back(c);
    }
    return added;
}

}  // namespace platform
