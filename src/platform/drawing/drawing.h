#pragma once
// The drawing engine's model: one document per drawing, its tables, its
// entities and its named selection sets, as the CAD automation calls use
// them. Drawings are kept as DXF files (dxfread.cpp, dxfwrite.cpp).
//
// Handles. Every entity and table record carries a handle, a number shown
// in upper-case hexadecimal without leading zeros. A handle read from a file
// is kept through save and load; new objects take the next number above
// every handle the drawing has ever held ($HANDSEED), so a handle is never
// reused in its drawing, not even after its entity is deleted. Callers keep
// handles to find entities again (entityfromhandle).
//
// Owners. Entities belong to the document's model space; the writer gives
// each object its owner's handle (model space block record, table, root
// dictionary). Entities inside a block definition belong to that block.
//
// Drawing order. Entities are kept in the order they were added (or read);
// that is the order the file lists them and the order of selections.
// Deleting an entity marks it and takes it out of every selection set; it
// is no longer found or written.
//
// Storage. A document keeps its entities in large blocks, so reading a
// drawing allocates a few times rather than once per entity, and a
// deleted entity's place is used again by a later one (after some more
// deletions, so that a pointer to a just-deleted entity still reads it as
// deleted). A selection set drops its deleted entities when it is next
// read, so a delete costs the same whatever the sets hold.
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/drawing/drawingmemory.h"
#include "platform/drawing/drawingvalues.h"
#include "platform/drawing/handletable.h"
#include "platform/files/error.h"

namespace platform {

// The longest drawing file read: far more than a drawing holds. A save
// that would write more is refused before anything is written.
inline constexpr std::int64_t maxdrawingbytes = std::int64_t{256} << 20;

// The memory a drawing may take while it is read: memoryperbyte times its
// file's size and memorybase more. Past that it is refused, so a file whose
// few bytes ask for much (a great many tiny entities of a kind kept as
// read) cannot take the machine's memory.
inline constexpr std::int64_t memoryperbyte = 16;
inline constexpr std::int64_t memorybase = std::int64_t{64} << 20;
// Shown in the drawing window, a drawing takes at most shownperbyte times
// its file's size and the base above more (the view's items, their points,
// boxes and grid; a drawing made here, of no file, the memory its entities
// hold for its file's size): one of a great many short lines, the most for
// its size, takes 7 times. Curves
// take a point for each segment they are drawn in, more as they are
// zoomed larger (up to 720 a curve); past the bound the items of entities
// out of view are let go, then the curves in view drawn in fewer segments,
// and the window says so.
inline constexpr std::int64_t shownperbyte = 10;

// The limits the reader and the save apply: those above, unless a test
// lowers them (setdrawinglimits({}) restores them).
struct DrawingLimits {
    std::int64_t filebytes = maxdrawingbytes;
    std::int64_t perbyte = memoryperbyte;
    std::int64_t base = memorybase;
};
DrawingLimits drawinglimits();
void setdrawinglimits(const DrawingLimits& limits);
// "12 MB" (rounded up; to a tenth below 10 MB), as the refusals say a size.
std::string megabytes(std::int64_t bytes);

class Document;

struct EntityRare;  // what few kinds of entity hold (below)

// Holds an EntityRare when there is one, in the memory its entity's
// vertices take (its document's, or the heap); a copy takes the heap, as
// the entity's other parts do, so that it never points into the memory
// of a document that may close before it.
class RarePart {
public:
    RarePart() = default;
    RarePart(const RarePart& o);
    RarePart(RarePart&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    RarePart& operator=(const RarePart& o);
    RarePart& operator=(RarePart&&) noexcept;
    ~RarePart() { release(); }
    EntityRare& get(std::pmr::memory_resource* memory);
    const EntityRare& get() const;
    // Taken into the memory given where it lies in another document's.
    void settle(std::pmr::memory_resource* memory);

private:
    static EntityRare* make(const EntityRare* from, std::pmr::memory_resource* memory);
    void release() noexcept;
    EntityRare* p_ = nullptr;
};

class Entity {
public:
    // An entity of a document takes its vertices and extended data from the
    // document's memory; one made alone (or copied) from the heap.
    Entity() = default;
    explicit Entity(std::pmr::memory_resource* memory) : vertices(memory), xdata(memory) {}
    Entity(const Entity&) = default;
    Entity(Entity&&) = default;
    Entity& operator=(const Entity&) = default;
    Entity& operator=(Entity&&) = default;

    // The small fields first (the private ones among them), so that they
    // pack together: a large drawing's entities are most of its memory.
    EntityKind kind = EntityKind::Unknown;
    bool Visible = true;
    bool closed = false;
    bool arrow = true, spline = false;  // leader

private:
    bool deleted_ = false;
    bool updated_ = false;

public:
    int color = 256;  // 0 by block, 1-255, 256 by layer
    int halign = 0, valign = 0;

private:
    std::uint32_t subcount_ = 0;
    std::uint32_t orderpos_ = 0;  // place in the document's drawing order
    std::uint32_t insets_ = 0;    // selection sets holding it

public:
    std::string layer = "0";

    // Geometry; which fields count depends on the kind.
    Point3 p1;        // start, centre, insertion point, point
    Point3 p2;        // end (line), alignment point (text), major axis (ellipse, relative)
    Point3 normal{0, 0, 1};
    double radius = 0;
    double startangle = 0, endangle = 0;  // radians (arc; ellipse parameters)
    double ratio = 1;                     // ellipse minor/major
    double height = 0;                    // text height
    double rotation = 0;                  // radians
    double widthfactor = 1;
    double constwidth = 0;  // LW polyline constant width
    double arrowsize = 0;   // leader (0: the drawing's DIMASZ)
    std::string text;   // TextString
    std::string style = "Standard";
    Point3 scale{1, 1, 1};
    std::pmr::vector<Vertex> vertices;  // polylines, leader points
    std::pmr::vector<Xdata> xdata;

    std::vector<std::vector<int>>& faces();
    const std::vector<std::vector<int>>& faces() const;
    Keptgroups& raw();
    const Keptgroups& raw() const;
    std::string& block();
    const std::string& block() const;
    // An insert's attributes, in the order of the file: each a text whose
    // raw() holds the attribute's own groups (its tag 2, flags 70 and what
    // else follows them), kept and moved with its insert; read with links
    // (reactors, an extension dictionary), those first, closed by a group
    // of code -1.
    std::vector<Entity>& attributes();
    const std::vector<Entity>& attributes() const;
    // An attribute's tag (its group 2); "" for anything else.
    std::string attributetag() const;

    std::string handle() const;
    std::uint64_t handlenumber() const { return handle_; }
    std::string EntityType() const;
    bool deleted() const { return deleted_; }
    Document& document() const { return *doc_; }

    void Delete();
    void Update();  // marks the entity for repainting
    bool updated() const { return updated_; }
    void clearupdated() { updated_ = false; }

    Entity* Copy() const;
    Entity* Mirror(Point3 a, Point3 b) const;
    void Move(Point3 from, Point3 to);
    void Rotate(Point3 base, double radians);
    void ScaleEntity(Point3 base, double factor);

    // Lower-left and upper-right corners.
    void GetBoundingBox(Point3& lower, Point3& upper) const;
    Box3 boundingbox() const;
    // Crossing points; extend: 0 none, 1 this, 2 the other, 3 both.
    std::vector<Point3> IntersectWith(const Entity& other, int extend) const;
    double Area() const;
    double Length() const;
    double ArcLength() const;
    double Circumference() const;

    // Extended data. SetXData replaces the application's data; the
    // application must be registered (an error otherwise); texts of more
    // than 255 bytes are refused.
    void SetXData(const std::string& app, const std::vector<std::string>& texts);
    void setxdatagroups(const std::string& app, std::vector<Group> groups);
    const Xdata* GetXData(std::string_view app) const;

    // The handles a polyline's vertices and sequence end (and a mesh's
    // faces) had in the file it was read from, first and count, so that
    // saving it again gives the same file; 0 when it has none.
    std::uint64_t filesubhandle() const { return subhandle_; }
    std::uint32_t filesubcount() const { return subcount_; }
    void keepfilesubhandles(std::uint64_t first, std::uint32_t count) {
        subhandle_ = first;
        subcount_ = count;
    }
    // An insert's attribute: the handle it was read with (0 for none), kept
    // while it stays its insert's; an insert adopted anew (a copy) gives
    // its attributes new ones. An insert whose attributes were read with
    // handles apart keeps its sequence end's alone (count 1).
    std::uint64_t fileattributehandle() const { return kind == EntityKind::Text ? subhandle_ : 0; }
    void keepfileattributehandle(std::uint64_t h) { keepfilesubhandles(h, 0); }

private:
    friend class Document;
    friend class SelectionSet;
    Document* doc_ = nullptr;
    std::uint64_t handle_ = 0;
    std::uint64_t subhandle_ = 0;
    RarePart rare_;
};

// What few kinds of entity hold, kept apart so that every entity stays
// small: a large drawing is mostly lines, polylines, texts and arcs.
struct EntityRare {
    using allocator_type = std::pmr::polymorphic_allocator<>;
    explicit EntityRare(const allocator_type& a = {}) : raw(a) {}
    EntityRare(const EntityRare& o, const allocator_type& a)
        : faces(o.faces), raw(o.raw, a), block(o.block), attributes(o.attributes) {}

    std::vector<std::vector<int>> faces;  // 3D solid mesh: vertex indices from 0
    // Kinds the engine does not know: every group but the handle and the
    // owner, kept verbatim. Kinds it knows, read from a file: the groups it
    // does not model, written back as read, in three runs each closed by a
    // group of code -1: the links to reactors and extension dictionaries
    // (102 groups), the entity's common groups, the kind's own.
    Keptgroups raw;
    std::string block;                    // insert's block name
    std::vector<Entity> attributes;       // insert's attributes
};

inline EntityRare* RarePart::make(const EntityRare* from, std::pmr::memory_resource* memory) {
    void* at = memory->allocate(sizeof(EntityRare), alignof(EntityRare));
    try {
        return from ? new (at) EntityRare(*from, memory) : new (at) EntityRare(memory);
    } catch (...) {
        memory->deallocate(at, sizeof(EntityRare), alignof(EntityRare));
        throw;
    }
}
inline void RarePart::release() noexcept {
    if (!p_) return;
    // Its groups' memory is where it lies itself.
    std::pmr::memory_resource* memory = p_->raw.get_allocator().resource();
    p_->~EntityRare();
    memory->deallocate(p_, sizeof(EntityRare), alignof(EntityRare));
    p_ = nullptr;
}
inline RarePart::RarePart(const RarePart& o) : p_(o.p_ ? make(o.p_, std::pmr::get_default_resource()) : nullptr) {}
inline RarePart& RarePart::operator=(const RarePart& o) {
    if (this == &o) return *this;
    if (!o.p_) release();
    else if (p_) *p_ = *o.p_;  // into the memory it lies in
    else p_ = make(o.p_, std::pmr::get_default_resource());
    return *this;
}
inline RarePart& RarePart::operator=(RarePart&& o) noexcept {
    if (this != &o) {
        release();
        p_ = std::exchange(o.p_, nullptr);
    }
    return *this;
}
inline EntityRare& RarePart::get(std::pmr::memory_resource* memory) {
    if (!p_) p_ = make(nullptr, memory);
    return *p_;
}
inline const EntityRare& RarePart::get() const {
    static const EntityRare none;
    return p_ ? *p_ : none;
}
inline void RarePart::settle(std::pmr::memory_resource* memory) {
    if (!p_) return;
    std::pmr::memory_resource* at = p_->raw.get_allocator().resource();
    if (at == memory || !dynamic_cast<DrawingMemory*>(at)) return;
    EntityRare* moved = make(p_, memory);
    release();
    p_ = moved;
}

inline std::vector<std::vector<int>>& Entity::faces() { return rare_.get(vertices.get_allocator().resource()).faces; }
inline const std::vector<std::vector<int>>& Entity::faces() const { return rare_.get().faces; }
inline Keptgroups& Entity::raw() { return rare_.get(vertices.get_allocator().resource()).raw; }
inline const Keptgroups& Entity::raw() const { return rare_.get().raw; }
inline std::string& Entity::block() { return rare_.get(vertices.get_allocator().resource()).block; }
inline const std::string& Entity::block() const { return rare_.get().block; }
inline std::vector<Entity>& Entity::attributes() { return rare_.get(vertices.get_allocator().resource()).attributes; }
inline const std::vector<Entity>& Entity::attributes() const { return rare_.get().attributes; }

// Whether an extrusion points down the drawing's Z axis, as a mirror in
// most CAD programs leaves it: what lies in its plane is seen from
// behind, so its angles turn the other way and a text's letters read
// mirrored.
inline bool frombehind(Point3 n) {
    return n.z < 0 && std::abs(n.x) <= 1e-12 * -n.z && std::abs(n.y) <= 1e-12 * -n.z;
}

// The groups of a kind the engine knows that it keeps from the file
// without modelling them: run 0 the links, 1 the common groups, 2 the
// kind's own (see EntityRare::raw); empty for an entity made here.
std::span<const Group> keptgroups(const Entity& e, int run);
// An insert's attribute keeps these of its text's groups with its own.
inline bool attributetextgroup(int code) { return code == 39 || code == 51 || code == 71; }
// The groups a text keeps as read: a text's own run, an attribute's own
// groups past its links.
std::span<const Group> textkeptgroups(const Entity& e);
// What the writer puts for a group of the kind's own that the engine does
// not model, where nothing was kept from the file ("" where it writes
// none): a group read with just that value is not kept, so a drawing this
// program wrote is read back without a kept part for each of its leaders.
std::string_view writtendefault(EntityKind k, int code);
// The arrow size a leader's dimension style gives it (DIMASZ of the style
// it names, the drawing's for Standard): what it has without an override.
double leaderstylearrow(const Document& doc, const Entity& leader);
// Where a multi-line text hangs from its insertion point, as read: 1 to 3
// the top row (left, centre, right), 4 to 6 the middle, 7 to 9 the
// bottom; 1 for one made here or one whose value makes no sense.
int mtextattachment(const Entity& e);
// The groups of a paper-space layout's LAYOUT object as the writer makes
// one: its handle, owner (the layouts' dictionary), name, tab order and
// block record.
std::vector<Group> layoutgroups(std::uint64_t handle, std::uint64_t owner, std::string_view name, int order,
                                std::uint64_t record);
// Forgets the entity's links to the file's reactors and extension
// dictionaries: a copy is not theirs.
void droplinks(Entity& e);

// What a drawing holds that the engine keeps without editing it, each
// written back as read with the handles it was read with: the classes,
// the objects it does not write itself, the dictionary entries naming
// them, the further table records, the paper-space layouts and their
// entities, and the sections it does not know.
struct KeptObject {
    std::vector<Group> groups;       // from its 0 group on
    std::uint64_t handle = 0;
    std::uint64_t entityowner = 0;   // the entity it belongs to (gone with it)
    std::vector<std::uint64_t> entitylinks;  // model-space entities it names
};
struct KeptLayout {                  // a paper-space layout's block beyond the first
    std::vector<Group> record;       // its BLOCK_RECORD, whole
    std::vector<Group> block;        // BLOCK, its entities and ENDBLK, whole
};
struct KeptContent {
    std::vector<Group> classes;
    std::vector<KeptObject> objects;
    std::vector<Group> rootentries, groupentries, layoutentries;  // name (3) and handle (350, 360) each
    std::vector<std::pair<std::string, std::vector<Group>>> tablerecords;  // by table name
    std::vector<Group> paperentities;    // of the first paper layout, with their sub-objects
    bool paperinblock = false;           // they stood in its block, not in ENTITIES
    std::uint64_t paperrecordlayout = 0; // the layout *Paper_Space names
    std::vector<KeptLayout> layouts;
    std::vector<Group> sections;         // whole, from SECTION to ENDSEC
    // A block record's own groups past its name and layout, by its handle.
    std::vector<std::pair<std::uint64_t, std::vector<Group>>> recordgroups;
    // The copy made here of an entity, by the original's handle: where the
    // original is gone, the copy takes its place in a draw-order table.
    std::unordered_map<std::uint64_t, std::uint64_t> copies;
    bool empty() const;
};

struct LayerRecord {
    std::string name;
    int color = 7;
    bool on = true;
    bool frozen = false;
    std::string linetype = "Continuous";
    std::uint64_t handle = 0;
};

struct LinetypeRecord {
    std::string name;
    std::string description;
    std::vector<double> pattern;
    // Each dash's shape or text, as read (its 74 on; none for a plain dash).
    std::vector<std::vector<Group>> elements;
    std::uint64_t handle = 0;
    double length = -1;  // the pattern's length as read (-1: its dashes')
};

struct TextStyleRecord {
    std::string name;
    std::string fontfile = "txt";
    double height = 0;
    double lastheight = 2.5;
    double widthfactor = 1;
    double oblique = 0;  // degrees
    int generation = 0;  // 2 backwards, 4 upside down
    std::uint64_t handle = 0;
};

struct AppidRecord {
    std::string name;
    std::uint64_t handle = 0;
};

// A block's entity lies in its document's memory, as its parts do, and
// goes back there.
struct BlockEntityDelete {
    void operator()(Entity* e) const noexcept;
};
using BlockEntity = std::unique_ptr<Entity, BlockEntityDelete>;

// The boxes of a block's entities in its own coordinates as last worked
// out, and the edit number they hold for; gone with the block. Beside
// them, the block's box as turned inserts place it (by the linear part of
// their placement, from the base point), for the edit number turnedat.
struct Placementhash {
    std::size_t operator()(const std::array<double, 9>& m) const {
        std::size_t h = 0;
        for (double v : m) h = h * 1000003u ^ std::hash<double>{}(v);
        return h;
    }
};
struct Keptboxes {
    std::uint64_t at = ~std::uint64_t{0};
    std::vector<Box3> boxes;
    std::uint64_t turnedat = ~std::uint64_t{0};
    std::unordered_map<std::array<double, 9>, Box3, Placementhash> turned;
};

struct BlockRecord {
    // Its list of entities in the document's memory too.
    explicit BlockRecord(std::pmr::memory_resource* memory = std::pmr::get_default_resource()) : entities(memory) {}
    std::string name;
    Point3 base;
    std::pmr::vector<BlockEntity> entities;
    std::uint64_t handle = 0;       // block record
    std::uint64_t beginhandle = 0;  // BLOCK
    std::uint64_t endhandle = 0;    // ENDBLK
    mutable Keptboxes kept;  // worked out and read by drawingboxes.cpp
};

// Names of table records, hashed and compared regardless of letter case.
struct FoldedNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
};
struct FoldedNameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};
template <class T>
using FoldedNameMap = std::unordered_map<std::string, T, FoldedNameHash, FoldedNameEqual>;

// The entities the documents on this thread have looked through to keep
// their order and sets (a set dropping those deleted since it was read, the
// order closing up its gaps, deleted places cleared for use again): a count
// of an edit's work that the machine's speed and load do not move, for the
// benchmarks.
std::uint64_t entitiesscanned();

class SelectionSet {
public:
    ~SelectionSet();
    enum Mode { Window = 0, Crossing = 1, All = 5 };
    const std::string& Name() const { return name_; }
    int Count() const;
    Entity* Item(int index) const;  // from 0; an error past the end
    void Clear();
    void AddItems(const std::vector<Entity*>& entities);
    // Window: wholly inside; Crossing: inside or crossing; All: everything.
    // With a filter application only entities holding its data are taken.
    void Select(Mode mode, Point3 p1 = {}, Point3 p2 = {}, const std::string& xdataapp = "");
    // Crossing polygon: inside the polygon or crossing its edges.
    void SelectByPolygon(const std::vector<Point3>& polygon, const std::string& xdataapp = "");
    const std::vector<Entity*>& entities() const {
        sweep();
        return items_;
    }

private:
    friend class Document;
    // Drops entities deleted since the set was last read.
    void sweep() const;
    void release(Entity* e) const;
    Document* doc_ = nullptr;
    std::string name_;
    mutable std::vector<Entity*> items_;
    mutable std::uint64_t swept_ = 0;  // the document's set deletions when last swept
};

class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    std::string path;       // host path of its file
    bool readonly = false;  // holds content a save would drop
    std::string readonlyreason;
    // What the reader passed over in a damaged file (empty when none): the
    // rest is read, and the file is left as it was until an edit is saved.
    std::string damage;
    // The DXF version it was read in ($ACADVER; "" for one made here): a
    // save writes 2000 (AC1015) or the newer one read (dxfwrite.cpp).
    std::string dxfversion;

    // Tables. Names match regardless of letter case. A handle given (by the
    // reader: the record's handle in the file) is taken instead of a new one.
    LayerRecord& addlayer(const std::string& name, std::uint64_t handle = 0);
    LayerRecord* layer(std::string_view name);
    LinetypeRecord& addlinetype(const std::string& name, std::uint64_t handle = 0);
    LinetypeRecord* linetype(std::string_view name);
    TextStyleRecord& addtextstyle(const std::string& name, std::uint64_t handle = 0);
    TextStyleRecord* textstyle(std::string_view name);
    std::string activetextstyle = "Standard";
    AppidRecord& RegisterApp(const std::string& name, std::uint64_t handle = 0);
    AppidRecord* appid(std::string_view name);
    BlockRecord& addblock(const std::string& name, std::uint64_t record = 0, std::uint64_t begin = 0,
                          std::uint64_t end = 0);
    BlockRecord* block(std::string_view name);
    // Defines a block from the model space of a drawing file, named after
    // the file (without folder and extension).
    BlockRecord& addblockfromfile(const std::string& hostpath);
    std::vector<LayerRecord>& layers() { return layers_; }
    std::vector<LinetypeRecord>& linetypes() { return linetypes_; }
    std::vector<TextStyleRecord>& textstyles() { return styles_; }
    std::vector<AppidRecord>& appids() { return appids_; }
    std::vector<std::unique_ptr<BlockRecord>>& blocks() { return blocks_; }
    const std::vector<LayerRecord>& layers() const { return layers_; }
    const std::vector<LinetypeRecord>& linetypes() const { return linetypes_; }
    const std::vector<TextStyleRecord>& textstyles() const { return styles_; }
    const std::vector<AppidRecord>& appids() const { return appids_; }
    const std::vector<std::unique_ptr<BlockRecord>>& blocks() const { return blocks_; }
    const TextStyleRecord* textstyle(std::string_view name) const;
    const BlockRecord* block(std::string_view name) const;

    // System variables, by name in any case; another name is an error.
    double GetVariable(std::string_view name) const;
    void SetVariable(std::string_view name, double value);

    // Entities.
    Entity* AddLine(Point3 a, Point3 b);
    Entity* AddLightWeightPolyline(const std::vector<Vertex>& vertices, bool closed = false);
    Entity* AddPolyline2d(const std::vector<Vertex>& vertices, bool closed = false);
    Entity* Add3DPoly(const std::vector<Point3>& points, bool closed = false);
    Entity* AddCircle(Point3 centre, double radius, Point3 normal = {0, 0, 1});
    Entity* AddArc(Point3 centre, double radius, double startangle, double endangle);
    Entity* AddEllipse(Point3 centre, Point3 majoraxis, double ratio);
    Entity* AddText(const std::string& text, Point3 at, double height);
    Entity* AddMText(const std::string& text, Point3 at, double height, double width);
    Entity* AddLeader(const std::vector<Point3>& points, double arrowsize = 0, bool spline = false);
    Entity* AddPoint(Point3 at);
    Entity* InsertBlock(Point3 at, const std::string& blockname, double scale = 1,
                        double rotation = 0);
    // The same with a scale of its own along each axis.
    Entity* InsertBlock(Point3 at, const std::string& blockname, Point3 scale, double rotation);
    // A region from a closed polyline or circle (the source stays).
    Entity* AddRegion(const Entity& boundary);
    // A 12-sided tube swept along the path (a line or polyline); the
    // region's normal must not be at right angles to the first segment.
    Entity* AddExtrudedSolidAlongPath(const Entity& region, const Entity& path);
    // Takes an entity built by a reader or a transform; gives it a handle.
    Entity* adopt(std::unique_ptr<Entity> e, std::uint64_t handle = 0);
    Entity* adopt(Entity&& e, std::uint64_t handle = 0);
    // Takes an entity into a block definition; one built in the
    // document's memory moves in without a copy.
    Entity* addtoblock(BlockRecord& b, std::unique_ptr<Entity> e, std::uint64_t handle = 0);
    Entity* addtoblock(BlockRecord& b, Entity&& e, std::uint64_t handle = 0);

    Entity* HandleToObject(std::string_view handle) const;  // nullptr when none
    std::vector<Entity*> modelspace() const;                // live, drawing order
    // The drawing order without a copy: nullptr where one was deleted.
    const std::vector<Entity*>& drawingorder() const { return entities_; }
    std::size_t entitycount() const { return index_.size(); }

    // Handles.
    std::uint64_t newhandle() { return handseed_++; }
    std::uint64_t handseed() const { return handseed_; }
    void reservehandle(std::uint64_t h) {
        if (h >= handseed_) handseed_ = h + 1;
    }
    // The handles given from made on (while a file is read, where they
    // cannot meet one the file gives later) move to next on, in order.
    void movehandles(std::uint64_t made, std::uint64_t next);

    // Named selection sets.
    SelectionSet& AddSelectionSet(const std::string& name);
    SelectionSet& SelectionSetItem(std::string_view name);
    SelectionSet& SelectionSetItem(int index);
    int SelectionSetCount() const { return static_cast<int>(sets_.size()); }
    void DeleteSelectionSet(std::string_view name);

    // Export writes the set's entities with the tables, blocks and
    // applications they use; Import adds a drawing's entities at
    // point + scale x coordinates with new handles.
    void Export(const std::string& hostpath, const std::string& kind, const SelectionSet& set) const;
    std::vector<Entity*> Import(const std::string& hostpath, Point3 at, double scale);

    // Reading and writing (DXF). A path naming anything but a regular
    // file (a FIFO, a device, a link to one) or a file longer than
    // maxdrawingbytes is refused at once, the file named.
    static std::unique_ptr<Document> open(const std::string& hostpath);
    void save(const std::string& hostpath) const;
    void save() const { save(path); }
    std::string dxftext(const std::vector<Entity*>* only = nullptr) const;

    void forgetentity(Entity* e);

    std::map<std::string, double> variables;  // upper-case names
    std::vector<std::string> headerextra;     // kept for nothing; reserved

    // Handles of the file's own structure (dictionaries, layouts, tables,
    // the model and paper space records and blocks) as read, so that
    // saving again gives them back; 0 where the writer takes new ones.
    struct FileHandles {
        std::uint64_t root = 0, groups = 0, layouts = 0, modellayout = 0, paperlayout = 0;
        std::uint64_t vporttable = 0, ltypetable = 0, layertable = 0, styletable = 0, viewtable = 0,
                      ucstable = 0, appidtable = 0, dimstyletable = 0, blockrecordtable = 0;
        std::uint64_t vport = 0, dimstyle = 0, modelrecord = 0, paperrecord = 0;
        std::uint64_t modelbegin = 0, modelend = 0, paperbegin = 0, paperend = 0;
    };
    FileHandles filehandles;
    KeptContent kept;

    // Room for that many more entities, taken in one block.
    void reserveentities(std::size_t count);
    // Where its entities' vertices, extended data and groups kept as read
    // live (and its blocks' entities themselves); an entity built with it
    // moves into the document without a copy.
    DrawingMemory& memory() { return memory_; }
    // The memory its entities hold: their slots, vertices, extended data
    // and kept groups, and its blocks' entities.
    std::size_t heldbytes() const;

private:
    friend class SelectionSet;
    Entity* newslot();
    void retire(Entity* e);
    void compactorder();

    struct EntityBlock {
        Entity* items = nullptr;
        std::size_t capacity = 0, used = 0;
        std::size_t bytes = 0;
    };

    DrawingMemory memory_;  // first: it outlives every entity
    std::vector<LayerRecord> layers_;
    std::vector<LinetypeRecord> linetypes_;
    std::vector<TextStyleRecord> styles_;
    std::vector<AppidRecord> appids_;
    std::vector<std::unique_ptr<BlockRecord>> blocks_;
    FoldedNameMap<BlockRecord*> blockindex_;  // blocks_ by name
    std::vector<EntityBlock> store_;
    std::vector<Entity*> free_;     // cleared places ready for new entities
    std::vector<Entity*> resting_;  // deleted entities kept a while before their places are used
    std::vector<Entity*> entities_;  // drawing order; nullptr where one was deleted
    std::size_t holes_ = 0;
    HandleTable<Entity*> index_;
    std::vector<std::unique_ptr<SelectionSet>> sets_;
    std::uint64_t setdeletions_ = 0;  // deletions of entities some set held
    std::uint64_t handseed_ = 0x20;
};

// "<hex>" of a handle number; and back (0 when not a handle).
std::string handletext(std::uint64_t h);
std::uint64_t handlenumber(std::string_view text);

// The text a CAD program shows for a text entity's string: %%c, %%d, %%p,
// %%%, %%nnn, %%u, %%o resolved, and \U+nnnn as the character where
// Windows-1252 has it, else "?".
std::string displaytext(std::string_view text);
// Whether displaytext gives the text back as it stands: most texts, which
// are then shown without a copy.
bool showsasis(std::string_view text);

// Width, bottom and top of a one-line text in its style's font at the
// height (width factor applied, before rotation).
struct TextExtent {
    double width = 0, bottom = 0, top = 0;
};
TextExtent measuretext(std::string_view text, const std::string& fontfile, double height,
                       double widthfactor);

// The lines a multi-line text shows: its paragraph breaks split it, its
// format codes and braces are passed over, "\~" is a space, "\U+nnnn" the
// character where Windows-1252 has it (else "?"), a stacked fraction reads
// "a/b", and the "%%" codes are resolved.
std::vector<std::string> mtextlines(std::string_view text);
// Each shown line of a multi-line text with where its baseline starts, by
// the text's attachment point and line spacing, and its extent in the
// style's font.
struct MTextLine {
    std::string text;
    Point3 at;                      // the baseline's start, in drawing units
    double cosine = 1, sine = 0;    // the text's direction
    TextExtent extent;
    double up = 1;  // -1 where the text is seen from behind: its lines run down the other side
    // A point given along and across the line from its baseline's start.
    Point3 point(double along, double across) const {
        across *= up;
        return {at.x + along * cosine - across * sine, at.y + along * sine + across * cosine, at.z};
    }
};
// Of a run of empty lines only the last is given (the first line always):
// they show nothing but their place.
std::vector<MTextLine> mtextlayout(const Entity& e, const std::string& fontfile);
// The same a line at a time, so that a text of a great many lines is never
// held whole: made, it has counted the lines (holding those of a short
// text); each() gives take each line as mtextlayout does, with its number
// among all the text's lines: line k's baseline stands first() - k pitch()
// across from the insertion point, along origin()'s direction.
class MTextLayout {
public:
    MTextLayout(const Entity& e, const std::string& fontfile);
    std::size_t lines() const { return lines_; }
    double pitch() const { return pitch_; }
    double first() const { return first_; }
    const MTextLine& origin() const { return origin_; }  // at the insertion point, of no text
    void each(const std::function<void(MTextLine&, std::size_t)>& take) const;

private:
    void place(MTextLine& l, std::size_t at) const;
    const Entity& e_;
    std::string fontfile_;
    std::size_t lines_ = 0;
    double pitch_ = 0, first_ = 0;
    int attachment_ = 0;
    MTextLine origin_;
    bool whole_ = true;  // its lines held
    std::vector<MTextLine> held_;
    std::vector<std::size_t> places_;
};

// Parses a DXF file's bytes into a document; errors name the line.
std::unique_ptr<Document> readdxf(std::string_view bytes, const std::string& name);

}  // namespace platform
