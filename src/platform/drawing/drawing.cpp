/*
 * Holds one drawing in memory: its layers, linetypes, text styles, applications, blocks and system
 * variables, and its entities in drawing order. The Add methods build a loose entity and pass it
 * to adopt, which moves it into a slot of the document's own storage, numbers it and enters it in
 * the order and the handle index. Deletion runs the other way through forgetentity, which leaves a
 * gap in the order and lets the slot rest before it is used again. Entities inside blocks go
 * through addtoblock instead and stay out of both order and index. Beside the documents, one
 * shared table counts edits, so that views can catch up and unsaved work is noticed.
 */
#include "platform/drawing/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <numbers>
#include <unordered_map>
#include <utility>

#include "platform/drawing/drawingedits.h"
#include "platform/files/textcodec.h"

namespace platform {

namespace {

constexpr double pi = std::numbers::pi;

// Entity blocks grow to this size at most.
constexpr std::size_t hugeblock = std::size_t{2} << 20;

struct VariableInfo {
    const char* name;
    double initial;
    bool readonly;
};
// A name that is not in this table is refused by GetVariable and SetVariable; a readonly one is
// refused by SetVariable only.
constexpr VariableInfo variableinfo[] = {
    {"BLIPMODE", 0, false}, {"ORTHOMODE", 0, false}, {"OSMODE", 0, false},
    {"MIRRTEXT", 0, false}, {"CMDACTIVE", 0, true},  {"PELLIPSE", 0, false},
    {"PLINETYPE", 2, false}, {"PLINEGEN", 0, false}, {"LUNITS", 2, false},
    {"DIMASZ", 0.18, false}, {"INSUNITS", 0, false},
};

const VariableInfo* findvariable(std::string_view name) {
    for (const auto& v : variableinfo)
        if (samefold1252(name, v.name)) return &v;
    return nullptr;
}

// The scan is linear and ignores case as samefold1252 does. The pointer leads into the vector, so
// adding a record may leave it dangling.
template <class Record>
Record* findnamed(std::vector<Record>& records, std::string_view name) {
    for (auto& r : records)
        if (samefold1252(r.name, name)) return &r;
    return nullptr;
}

// Brings an angle in radians into one turn counted from 0. The remainder keeps the sign of a, so a
// negative one gets a turn added: -pi/2 becomes 3pi/2, and 2pi becomes 0.
double normangle(double a) {
    a = std::fmod(a, 2 * pi);
    if (a < 0) a += 2 * pi;
    return a;
}

}  // namespace

// FNV-1a over the upper-cased bytes. The folding has to agree with samefold1252, which
// FoldedNameEqual uses: two names that compare equal must hash alike, or a look-up misses them.
std::size_t FoldedNameHash::operator()(std::string_view name) const {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (char c : name) h = (h ^ static_cast<unsigned char>(upper1252(c))) * 0x100000001b3ull;
    return static_cast<std::size_t>(h);
}

bool FoldedNameEqual::operator()(std::string_view a, std::string_view b) const { return samefold1252(a, b); }

// Upper-case hex digits; every linked entity asks for its handle.
std::string handletext(std::uint64_t h) {
    // Sixteen digits of four bits each cover all 64 bits. The buffer fills from its end because
    // the lowest digit comes out first: 0x2F writes F, then 2.
    char buf[16];
    char* end = buf + sizeof buf;
    char* p = end;
    // The test comes last so that 0 gives "0" and not an empty text.
    do {
        *--p = "0123456789ABCDEF"[h & 15];
        h >>= 4;
    } while (h != 0);
    return std::string(p, end);
}

// Reads hexadecimal in either case, with spaces and null characters trimmed at both ends. The
// result 0 means no handle: the text was empty, too long or held another character. For example,
// "2f " gives 2 * 16 + 15 = 47.
std::uint64_t handlenumber(std::string_view text) {
    std::uint64_t h = 0;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\0')) ++i;
    std::size_t j = text.size();
    while (j > i && (text[j - 1] == ' ' || text[j - 1] == '\0')) --j;
    // More than 16 digits could overflow the sum below. Leading zeros count towards the 16.
    if (i == j || j - i > 16) return 0;
    for (; i < j; ++i) {
        char c = text[i];
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else return 0;
        h = h * 16 + static_cast<std::uint64_t>(v);
    }
    return h;
}

// ---- Entity ----

std::string Entity::handle() const { return handletext(handle_); }

// Takes the first raw group with code 2, or gives an empty text if there is none.
std::string Entity::attributetag() const {
    for (const auto& g : raw())
        if (g.code == 2) return std::string(g.value);
    return "";
}

// Both polyline kinds share one name, so the name alone does not tell them apart. An unknown kind
// leaves the switch and takes its name from the first raw group with code 0.
std::string Entity::EntityType() const {
    switch (kind) {
    case EntityKind::Line: return "LINE";
    case EntityKind::LwPolyline: return "LWPOLYLINE";
    case EntityKind::Polyline2d:
    case EntityKind::Polyline3d: return "POLYLINE";
    case EntityKind::Circle: return "CIRCLE";
    case EntityKind::Arc: return "ARC";
    case EntityKind::Ellipse: return "ELLIPSE";
    case EntityKind::Text: return "TEXT";
    case EntityKind::MText: return "MTEXT";
    case EntityKind::Leader: return "LEADER";
    case EntityKind::Point: return "POINT";
    case EntityKind::Insert: return "INSERT";
    case EntityKind::Region: return "REGION";
    case EntityKind::Solid3d: return "3DSOLID";
    case EntityKind::Unknown: break;
    }
    for (const auto& g : raw())
        if (g.code == 0) return std::string(g.value);
    return "";
}

// A second call does nothing, nor does a call on an entity without a document. The object is only
// marked here, not destroyed.
void Entity::Delete() {
    if (deleted_ || !doc_) return;
    doc_->forgetentity(this);
}

// Enters the entity in the edit journal, which is how a caller of editedsince learns that it
// changed.
void Entity::Update() {
    updated_ = true;
    if (doc_) noteedit(*this);
}

// The entity must belong to a document. Its copy goes through adopt, so it gets a new handle and
// the last place in the order.
Entity* Entity::Copy() const {
    auto e = std::make_unique<Entity>(*this);
    e->deleted_ = false;
    droplinks(*e);
    Entity* added = doc_->adopt(std::move(e));
    // Remembers which entity was made from which; a second copy of the same source replaces the
    // first one's entry.
    doc_->kept.copies[handle_] = added->handle_;
    return added;
}


// The lengths are all checked before anything is stored, so a text that is too long leaves the
// existing data as it was.
void Entity::SetXData(const std::string& app, const std::vector<std::string>& texts) {
    std::vector<Group> groups;
    for (const auto& t : texts) {
        if (t.size() > 255)
            throw Error(errInvalidCall, "An extended data text holds at most 255 characters");
        groups.push_back({1000, t});
    }
    setxdatagroups(app, std::move(groups));
}

// Replaces the application's groups as a whole and does not add to them. An entity without a
// document fails like an unregistered application. A new entry takes the name as registered, not
// as passed.
void Entity::setxdatagroups(const std::string& app, std::vector<Group> groups) {
    const auto* registered = doc_ ? doc_->appid(app) : nullptr;
    if (!registered) throw Error(errInvalidCall, "The application " + app + " is not registered");
    Xdata* into = nullptr;
    for (auto& x : xdata)
        if (!into && samefold1252(x.app, app)) into = &x;
    if (!into) into = &xdata.emplace_back(registered->name);
    into->groups.assign(std::make_move_iterator(groups.begin()), std::make_move_iterator(groups.end()));
}

const Xdata* Entity::GetXData(std::string_view app) const {
    for (const auto& x : xdata)
        if (samefold1252(x.app, app)) return &x;
    return nullptr;
}

// ---- Document ----

namespace {

// Edits count up from 0, and saved is the count at the last save. Journal entry i belongs to edit
// journalfrom + i and the last one to the latest edit, so journalfrom plus the journal's size must
// stay edits + 1.
struct Editcount {
    std::uint64_t edits = 0, saved = 0;
    // The entities of the latest edits, the first of them edit number
    // journalfrom: a view keeping what it painted takes in just those.
    std::vector<Editedentity> journal;
    std::uint64_t journalfrom = 1;
};

// Edits a view may be behind by and still catch up entity by entity.
constexpr std::size_t journalkept = 4096;

// The program works one drawing at a time: the last one asked for is kept
// at hand, so reading a large drawing costs no look-up per entity.
struct Editcounts {
    std::unordered_map<const Document*, Editcount> bydoc;
    const Document* last = nullptr;
    // Stays valid while the map grows, since an unordered_map does not move its elements; only
    // erasing the entry ends it.
    Editcount* lastcount = nullptr;

    // Asking about a document not met before makes an entry with zero counts.
    Editcount& of(const Document& doc) {
        if (last != &doc) {
            lastcount = &bydoc[&doc];
            last = &doc;
        }
        return *lastcount;
    }
};

// One table serves the whole program and nothing here locks it, so calls that reach it must not
// overlap between threads.
Editcounts& editcounts() {
    static Editcounts counts;
    return counts;
}

void forgetedits(const Document& doc) {
    Editcounts& counts = editcounts();
    counts.bydoc.erase(&doc);
    // A later document may be built at the same address; with the pointer left in place, it would
    // be handed the erased count.
    if (counts.last == &doc) {
        counts.last = nullptr;
        counts.lastcount = nullptr;
    }
}

}  // namespace

// For an edit not tied to one entity. The journal restarts after it: if this is edit 10,
// journalfrom becomes 11, and a view that last saw edit 9 gets false from editedsince.
void noteedit(const Document& doc) {
    Editcount& count = editcounts().of(doc);
    ++count.edits;
    count.journal.clear();
    count.journalfrom = count.edits + 1;
}

void noteedit(const Entity& e) {
    Editcount& count = editcounts().of(e.document());
    ++count.edits;
    // Half the journal goes at once, so the shifting is paid for once in 2048 edits and not at
    // each one. Its starting number moves up by as much.
    if (count.journal.size() >= journalkept) {
        count.journal.erase(count.journal.begin(), count.journal.begin() + journalkept / 2);
        count.journalfrom += journalkept / 2;
    }
    // The pointer does not identify the entity for good, because its slot may later hold another
    // one; the handle noted is the one at the time of this edit.
    count.journal.push_back({&e, e.handlenumber()});
}

// Lists the entities of the edits after since, one entry per edit, so an entity may appear twice.
// It gives false and an empty list if the journal no longer reaches back that far or since is
// ahead of the count. With edits at 10 and journalfrom at 8, since 8 starts at index 1 and gives
// edits 9 and 10; since 6 gives false.
bool editedsince(const Document& doc, uint64_t since, std::vector<Editedentity>& out) {
    const Editcount& count = editcounts().of(doc);
    out.clear();
    if (since > count.edits || since + 1 < count.journalfrom) return false;
    out.assign(count.journal.begin() + static_cast<std::ptrdiff_t>(since + 1 - count.journalfrom), count.journal.end());
    return true;
}

void notesaved(const Document& doc) {
    Editcount& count = editcounts().of(doc);
    count.saved = count.edits;
}

uint64_t editnumber(const Document& doc) { return editcounts().of(doc).edits; }


bool hasunsavededits(const Document& doc) {
    const Editcount& count = editcounts().of(doc);
    return count.edits != count.saved;
}

Document::Document() {
    // GetVariable reads with at, so each name in the table needs its value from here.
    for (const auto& v : variableinfo) variables[v.name] = v.initial;
    addlayer("0");
    addlinetype("ByBlock");
    addlinetype("ByLayer");
    addlinetype("Continuous").description = "Solid line";
    auto& standard = addtextstyle("Standard");
    standard.fontfile = "txt";
    RegisterApp("ACAD");
}

Document::~Document() {
    // The edit table outlives the document, so its entry must be removed here.
    forgetedits(*this);
    sets_.clear();
    for (EntityBlock& b : store_) {
        // The slots below used are all built objects, even the deleted and free ones, because
        // retire rebuilds a slot before freeing it. Each is therefore destroyed exactly once.
        for (std::size_t i = 0; i < b.used; ++i) b.items[i].~Entity();
        freeblock(b.items, b.bytes);
    }
}

void Document::reserveentities(std::size_t count) {
    index_.reserve(index_.size() + count);
    // Still doubling when it grows, so adding one by one stays linear.
    if (entities_.capacity() < entities_.size() + count)
        entities_.reserve(std::max(entities_.size() + count, 2 * entities_.capacity()));
    std::size_t room = free_.size();
    if (!store_.empty()) room += store_.back().capacity - store_.back().used;
    if (room >= count) return;
    EntityBlock b;
    b.capacity = count - room;
    b.bytes = b.capacity * sizeof(Entity);
    b.items = static_cast<Entity*>(takeblock(b.bytes));
    // Worked out again from the bytes after takeblock, so that if the call rounds the size up, the
    // extra room holds entities too.
    b.capacity = b.bytes / sizeof(Entity);
    store_.push_back(b);
}

// Entity blocks count in full, however few of their slots are in use.
std::size_t Document::heldbytes() const {
    std::size_t bytes = memory_.blockbytes();
    for (const EntityBlock& b : store_) bytes += b.bytes;
    return bytes;
}

// Gives a built, empty entity. Slots from free_ were rebuilt by retire already; a slot from a
// block is built here for the first time.
Entity* Document::newslot() {
    if (!free_.empty()) {
        Entity* e = free_.back();
        free_.pop_back();
        return e;
    }
    if (store_.empty() || store_.back().used == store_.back().capacity) {
        // The first block asks for 64 slots. Later ones ask for as many as the order has places,
        // up to a bound, so a growing drawing needs few blocks.
        const std::size_t had = store_.empty() ? 0 : entities_.size();
        reserveentities(std::clamp<std::size_t>(had, 64, hugeblock / sizeof(Entity) * 4));
    }
    EntityBlock& b = store_.back();
    return new (&b.items[b.used++]) Entity(&memory_);
}

// Lets a removed entity rest, so that a pointer still held to it reads the old, deleted entity
// until at least 64 more have been retired.
void Document::retire(Entity* e) {
    resting_.push_back(e);
    // The older half is cleared and handed out again.
    constexpr std::size_t kept = 64;
    if (resting_.size() < 2 * kept) return;
    countscanned(kept);
    for (std::size_t i = 0; i < kept; ++i) {
        Entity* old = resting_[i];
        // Built anew so that what it held goes back to the memory.
        old->~Entity();
        new (old) Entity(&memory_);
        // Whoever still holds the old pointer sees a deleted entity until adopt fills the slot
        // again.
        old->deleted_ = true;
        free_.push_back(old);
    }
    resting_.erase(resting_.begin(), resting_.begin() + kept);
}

// Closes the gaps in place without changing the sequence; n never passes the entry being read.
// Each entity learns its new position, which forgetentity uses to find it without a search. From
// A, gap, B the order becomes A, B, and B moves from position 2 to 1.
void Document::compactorder() {
    countscanned(entities_.size());
    std::size_t n = 0;
    for (Entity* e : entities_)
        if (e) {
            e->orderpos_ = static_cast<std::uint32_t>(n);
            entities_[n++] = e;
        }
    entities_.resize(n);
    holes_ = 0;
}

namespace {
// The record's handle: the one given, else a new one.
template <class Record>
Record& withhandle(Record& r, std::uint64_t handle) {
    if (handle) r.handle = handle;
    return r;
}
}  // namespace

// If the name exists, its record comes back with only the handle changed, and that only when one
// is given. The reference leads into layers_, and adopt and addtoblock add layers too, so do not
// keep it across those calls.
LayerRecord& Document::addlayer(const std::string& name, std::uint64_t handle) {
    if (auto* l = layer(name)) return withhandle(*l, handle);
    reservehandle(handle);
    layers_.push_back({name, 7, true, false, "Continuous", handle ? handle : newhandle()});
    return layers_.back();
}
LayerRecord* Document::layer(std::string_view name) { return findnamed(layers_, name); }

LinetypeRecord& Document::addlinetype(const std::string& name, std::uint64_t handle) {
    if (auto* l = linetype(name)) return withhandle(*l, handle);
    reservehandle(handle);
    linetypes_.push_back({name, "", {}, {}, handle ? handle : newhandle()});
    return linetypes_.back();
}
LinetypeRecord* Document::linetype(std::string_view name) { return findnamed(linetypes_, name); }

TextStyleRecord& Document::addtextstyle(const std::string& name, std::uint64_t handle) {
    if (auto* s = textstyle(name)) return withhandle(*s, handle);
    reservehandle(handle);
    TextStyleRecord s;
    s.name = name;
    s.handle = handle ? handle : newhandle();
    styles_.push_back(s);
    return styles_.back();
}
TextStyleRecord* Document::textstyle(std::string_view name) { return findnamed(styles_, name); }
const TextStyleRecord* Document::textstyle(std::string_view name) const {
    for (const auto& s : styles_)
        if (samefold1252(s.name, name)) return &s;
    return nullptr;
}

AppidRecord& Document::RegisterApp(const std::string& name, std::uint64_t handle) {
    if (auto* a = appid(name)) return withhandle(*a, handle);
    reservehandle(handle);
    appids_.push_back({name, handle ? handle : newhandle()});
    return appids_.back();
}
AppidRecord* Document::appid(std::string_view name) { return findnamed(appids_, name); }

BlockRecord& Document::addblock(const std::string& name, std::uint64_t record, std::uint64_t begin,
                                std::uint64_t end) {
    // An existing block comes back untouched; unlike with the other tables, the handles given are
    // then ignored.
    if (auto* b = block(name)) return *b;
    auto b = std::make_unique<BlockRecord>(&memory_);
    b->name = name;
    for (std::uint64_t h : {record, begin, end}) reservehandle(h);
    b->handle = record ? record : newhandle();
    b->beginhandle = begin ? begin : newhandle();
    b->endhandle = end ? end : newhandle();
    // The index holds a plain pointer, which stays right as blocks_ grows because blocks_ owns
    // each record through a unique_ptr.
    blockindex_.emplace(b->name, b.get());
    blocks_.push_back(std::move(b));
    return *blocks_.back();
}
BlockRecord* Document::block(std::string_view name) {
    const auto it = blockindex_.find(name);
    return it == blockindex_.end() ? nullptr : it->second;
}
const BlockRecord* Document::block(std::string_view name) const {
    const auto it = blockindex_.find(name);
    return it == blockindex_.end() ? nullptr : it->second;
}

double Document::GetVariable(std::string_view name) const {
    const auto* v = findvariable(name);
    if (!v) throw Error(errInvalidCall, "No system variable " + std::string(name));
    // The values are kept under the table's spelling, so the name found is used and not the one
    // passed.
    return variables.at(v->name);
}

void Document::SetVariable(std::string_view name, double value) {
    const auto* v = findvariable(name);
    if (!v) throw Error(errInvalidCall, "No system variable " + std::string(name));
    if (v->readonly) throw Error(errInvalidCall, "The system variable " + std::string(v->name) + " is read-only");
    // Infinities and NaN are refused; there is no range check for the single variable.
    if (!std::isfinite(value)) throw Error(errInvalidCall, "Invalid value for " + std::string(v->name));
    variables[v->name] = value;
}

namespace {

// An insert taken in anew: its attributes' handles as read are not its.
void forgetattributehandles(Entity& e) {
    if (e.kind != EntityKind::Insert || std::as_const(e).attributes().empty()) return;
    for (Entity& a : e.attributes()) a.keepfileattributehandle(0);
}

}  // namespace

Entity* Document::adopt(std::unique_ptr<Entity> e, std::uint64_t handle) { return adopt(std::move(*e), handle); }

// The source is moved from, and the entity returned is the document's own. A handle of 0, or one
// already in the index, gives way to a new one.
Entity* Document::adopt(Entity&& e, std::uint64_t handle) {
    if (handle == 0 || index_.contains(handle)) handle = newhandle();
    reservehandle(handle);
    // An entity naming an unknown layer brings that layer into being, so its name can be looked up
    // afterwards.
    if (!layer(e.layer)) addlayer(e.layer);
    Entity* raw = newslot();
    *raw = std::move(e);
    raw->rare_.settle(&memory_);
    // The move brought the source's own bookkeeping along, so whatever ties an entity to its place
    // in a document is set anew from here.
    raw->doc_ = this;
    raw->handle_ = handle;
    raw->subhandle_ = 0;
    raw->subcount_ = 0;
    forgetattributehandles(*raw);
    raw->insets_ = 0;
    raw->deleted_ = false;
    raw->updated_ = true;
    // Must follow the lines that set the document and handle, as noteedit reads both.
    noteedit(*raw);
    // The size before the push is the index the entity is about to get.
    raw->orderpos_ = static_cast<std::uint32_t>(entities_.size());
    entities_.push_back(raw);
    index_.insert(handle, raw);
    return raw;
}

// Shifts the handles from made upwards so that they start at next, keeping their distances. With
// made 100 and next 500, 103 becomes 503 and 99 stays.
void Document::movehandles(std::uint64_t made, std::uint64_t next) {
    auto moved = [&](std::uint64_t& h) {
        if (h >= made) h = h - made + next;
    };
    for (auto& l : layers_) moved(l.handle);
    for (auto& l : linetypes_) moved(l.handle);
    for (auto& s : styles_) moved(s.handle);
    for (auto& a : appids_) moved(a.handle);
    for (auto& b : blocks_) {
        moved(b->handle);
        moved(b->beginhandle);
        moved(b->endhandle);
        // Entities in blocks are not in the index, so changing the number is enough.
        for (auto& e : b->entities) moved(e->handle_);
    }
    for (Entity* e : entities_) {
        if (!e || e->handle_ < made) continue;
        // The index is keyed by handle: the entry has to leave under the old number before it
        // returns under the new one.
        index_.erase(e->handle_);
        moved(e->handle_);
        index_.insert(e->handle_, e);
    }
    // The seed moves with the handles if it lies in the shifted range; otherwise it is only raised
    // to at least next.
    if (handseed_ >= made) handseed_ = handseed_ - made + next;
    else handseed_ = std::max(handseed_, next);
}

void BlockEntityDelete::operator()(Entity* e) const noexcept {
    // Made in that memory (addtoblock), which its vertices take all its life.
    std::pmr::memory_resource* memory = e->vertices.get_allocator().resource();
    // The memory was fetched first because vertices cannot be asked once the entity is destroyed.
    e->~Entity();
    // Size and alignment must match the allocation in addtoblock.
    memory->deallocate(e, sizeof(Entity), alignof(Entity));
}

Entity* Document::addtoblock(BlockRecord& b, std::unique_ptr<Entity> e, std::uint64_t handle) {
    return addtoblock(b, std::move(*e), handle);
}

// The block owns the result, which modelspace and HandleToObject do not return. Unlike adopt, a
// nonzero handle is taken as given, without a look in the index.
Entity* Document::addtoblock(BlockRecord& b, Entity&& from, std::uint64_t handle) {
    if (handle == 0) handle = newhandle();
    reservehandle(handle);
    if (!layer(from.layer)) addlayer(from.layer);
    if (b.entities.size() == b.entities.capacity()) b.entities.reserve(std::max<std::size_t>(8, 2 * b.entities.size()));
    void* place = memory_.allocate(sizeof(Entity), alignof(Entity));
    // From here the BlockEntity owns the place, so an exception in a later step gives it back to
    // the memory.
    BlockEntity e(new (place) Entity(&memory_));
    *e = std::move(from);
    e->rare_.settle(&memory_);
    e->doc_ = this;
    e->handle_ = handle;
    e->subhandle_ = 0;
    e->subcount_ = 0;
    forgetattributehandles(*e);
    e->insets_ = 0;
    // Noted against the whole drawing, which empties the journal: a view cannot catch up on a
    // changed block entity by entity.
    noteedit(*this);
    b.entities.push_back(std::move(e));
    return b.entities.back().get();
}

// Takes the entity out of the index and the order. The order is compacted only with more than 64
// gaps that also fill over half of it: with 200 places, the 101st gap sets it off.
void Document::forgetentity(Entity* e) {
    e->deleted_ = true;
    noteedit(*e);
    index_.erase(e->handle_);
    if (e->orderpos_ < entities_.size() && entities_[e->orderpos_] == e) {
        if (e->orderpos_ + 1 == entities_.size()) {
            // The latest one (a temporary entity, mostly): the order shortens.
            entities_.pop_back();
            // Gaps left at the end go too, so a non-empty order ends in an entity. Deleting B from
            // A, gap, B leaves just A and one hole fewer.
            while (!entities_.empty() && !entities_.back()) {
                entities_.pop_back();
                --holes_;
            }
        } else {
            // A gap instead of an erase keeps the positions stored in the later entities right.
            entities_[e->orderpos_] = nullptr;
            ++holes_;
        }
    }
    // The sets that hold it drop it when next read; the place is used again
    // once none does.
    if (e->insets_ > 0) ++setdeletions_;
    else retire(e);
    // The order closes up its gaps in bulk so its scan stays short.
    if (holes_ > 64 && holes_ > entities_.size() / 2) compactorder();
}

namespace {
// The entity starts outside the document's storage; adopt moves its content into a slot and the
// shell is then freed.
std::unique_ptr<Entity> make(EntityKind k) {
    auto e = std::make_unique<Entity>();
    e->kind = k;
    return e;
}
}  // namespace

Entity* Document::AddLine(Point3 a, Point3 b) {
    auto e = make(EntityKind::Line);
    e->p1 = a;
    e->p2 = b;
    return adopt(std::move(e));
}

Entity* Document::AddLightWeightPolyline(const std::vector<Vertex>& vertices, bool closed) {
    auto e = make(EntityKind::LwPolyline);
    e->vertices.assign(vertices.begin(), vertices.end());
    e->closed = closed;
    return adopt(std::move(e));
}

Entity* Document::AddPolyline2d(const std::vector<Vertex>& vertices, bool closed) {
    auto e = make(EntityKind::Polyline2d);
    e->vertices.assign(vertices.begin(), vertices.end());
    e->closed = closed;
    return adopt(std::move(e));
}

Entity* Document::Add3DPoly(const std::vector<Point3>& points, bool closed) {
    auto e = make(EntityKind::Polyline3d);
    for (auto p : points) e->vertices.push_back({p.x, p.y, p.z});
    e->closed = closed;
    return adopt(std::move(e));
}

Entity* Document::AddCircle(Point3 centre, double radius, Point3 normal) {
    // Written as a negated test so that NaN is refused as well.
    if (!(radius > 0)) throw Error(errInvalidCall, "A circle's radius must be above 0");
    auto e = make(EntityKind::Circle);
    e->p1 = centre;
    e->radius = radius;
    e->normal = normal;
    return adopt(std::move(e));
}

Entity* Document::AddArc(Point3 centre, double radius, double startangle, double endangle) {
    if (!(radius > 0)) throw Error(errInvalidCall, "An arc's radius must be above 0");
    auto e = make(EntityKind::Arc);
    e->p1 = centre;
    e->radius = radius;
    // Both angles are brought into one turn, so the start may be the larger: from -pi/2 to pi/2 is
    // stored as 3pi/2 and pi/2.
    e->startangle = normangle(startangle);
    e->endangle = normangle(endangle);
    return adopt(std::move(e));
}

Entity* Document::AddEllipse(Point3 centre, Point3 majoraxis, double ratio) {
    if (!(ratio > 0 && ratio <= 1) || (majoraxis.x == 0 && majoraxis.y == 0 && majoraxis.z == 0))
        throw Error(errInvalidCall, "An ellipse needs a major axis and a ratio from 0 to 1");
    auto e = make(EntityKind::Ellipse);
    e->p1 = centre;
    // For an ellipse p2 holds the major axis as a vector, not a second point.
    e->p2 = majoraxis;
    e->ratio = ratio;
    e->startangle = 0;
    // Set directly, since normangle would turn a full turn into 0.
    e->endangle = 2 * pi;
    return adopt(std::move(e));
}

Entity* Document::AddText(const std::string& text, Point3 at, double height) {
    if (!(height > 0)) throw Error(errInvalidCall, "A text's height must be above 0");
    auto e = make(EntityKind::Text);
    e->text = text;
    e->p1 = e->p2 = at;
    e->height = height;
    e->style = activetextstyle;
    // A missing active style is no error: the width factor then keeps its default and no height is
    // remembered.
    if (const auto* s = textstyle(activetextstyle)) e->widthfactor = s->widthfactor;
    if (auto* s = textstyle(activetextstyle)) s->lastheight = height;
    return adopt(std::move(e));
}

Entity* Document::AddMText(const std::string& text, Point3 at, double height, double width) {
    if (!(height > 0)) throw Error(errInvalidCall, "A text's height must be above 0");
    auto e = make(EntityKind::MText);
    e->text = text;
    e->p1 = at;
    e->height = height;
    // For this kind the radius field holds the text's width.
    e->radius = width;
    e->style = activetextstyle;
    return adopt(std::move(e));
}

Entity* Document::AddLeader(const std::vector<Point3>& points, double arrowsize, bool spline) {
    if (points.size() < 2) throw Error(errInvalidCall, "A leader needs two points");
    auto e = make(EntityKind::Leader);
    for (auto p : points) e->vertices.push_back({p.x, p.y, p.z});
    // A size of 0 or less means the drawing's current DIMASZ, which is 0.18 until it is set.
    e->arrowsize = arrowsize > 0 ? arrowsize : GetVariable("DIMASZ");
    e->spline = spline;
    return adopt(std::move(e));
}

Entity* Document::AddPoint(Point3 at) {
    auto e = make(EntityKind::Point);
    e->p1 = at;
    return adopt(std::move(e));
}

Entity* Document::InsertBlock(Point3 at, const std::string& blockname, double scale, double rotation) {
    return InsertBlock(at, blockname, Point3{scale, scale, scale}, rotation);
}

Entity* Document::InsertBlock(Point3 at, const std::string& blockname, Point3 scale, double rotation) {
    const BlockRecord* b = block(blockname);
    if (!b) throw Error(errInvalidCall, "No block " + blockname);
    auto e = make(EntityKind::Insert);
    e->p1 = at;
    // Stores the name as the block record spells it, whatever case the caller used.
    e->block() = b->name;
    e->scale = scale;
    e->rotation = rotation;
    return adopt(std::move(e));
}

// Gives null for a deleted entity, as forgetentity takes it out of the index. Text that cannot be
// read becomes handle 0, which adopt does not accept as an entity's own.
Entity* Document::HandleToObject(std::string_view handle) const {
    Entity* const* e = index_.find(handlenumber(handle));
    return e ? *e : nullptr;
}

// The list is a copy in drawing order without the gaps, so adding or deleting while walking it
// does not change it; entities deleted meanwhile remain in it.
std::vector<Entity*> Document::modelspace() const {
    std::vector<Entity*> out;
    out.reserve(index_.size());
    for (Entity* e : entities_)
        if (e) out.push_back(e);
    return out;
}

}  // namespace platform
