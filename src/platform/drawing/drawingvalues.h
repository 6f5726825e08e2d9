#pragma once
// The values a drawing's entities are made of: points, boxes, the kinds
// the engine models, polyline vertices, and the groups of extended data
// and of what is kept as read.
#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct Point3 {
    double x = 0, y = 0, z = 0;
};

struct Box3 {
    Point3 min, max;
};

enum class EntityKind : std::uint8_t {
    Line,
    LwPolyline,
    Polyline2d,
    Polyline3d,
    Circle,
    Arc,
    Ellipse,
    Text,
    MText,
    Leader,
    Point,
    Insert,
    Region,
    Solid3d,
    Unknown,
};

// One polyline vertex: bulge = tan(included angle / 4) of the arc to the
// next vertex; widths of the segment that starts here.
struct Vertex {
    double x = 0, y = 0, z = 0;
    double bulge = 0;
    double startwidth = 0, endwidth = 0;
};

// Extended data lives in its document's memory (drawingmemory.h) when its
// entity does; the allocator-taking constructors let the containers pass
// that memory on to what they hold.
struct Group {
    using allocator_type = std::pmr::polymorphic_allocator<>;
    int code = 0;
    std::pmr::string value;  // verbatim, as read or as the writer will write it

    Group() = default;
    explicit Group(const allocator_type& a) : value(a) {}
    Group(int c, std::string_view v, const allocator_type& a = {}) : code(c), value(v, a) {}
    Group(const Group& o, const allocator_type& a) : code(o.code), value(o.value, a) {}
    Group(Group&& o, const allocator_type& a) : code(o.code), value(std::move(o.value), a) {}
    Group(const Group&) = default;
    Group(Group&&) = default;
    Group& operator=(const Group&) = default;
    Group& operator=(Group&&) = default;
};

// Extended data of one registered application: every group after 1001.
struct Xdata {
    using allocator_type = std::pmr::polymorphic_allocator<>;
    std::pmr::string app;
    std::pmr::vector<Group> groups;

    Xdata() = default;
    explicit Xdata(const allocator_type& a) : app(a), groups(a) {}
    explicit Xdata(std::string_view name, const allocator_type& a = {}) : app(name, a), groups(a) {}
    Xdata(const Xdata& o, const allocator_type& a) : app(o.app, a), groups(o.groups, a) {}
    Xdata(Xdata&& o, const allocator_type& a) : app(std::move(o.app), a), groups(std::move(o.groups), a) {}
    Xdata(const Xdata&) = default;
    Xdata(Xdata&&) = default;
    Xdata& operator=(const Xdata&) = default;
    Xdata& operator=(Xdata&&) = default;
};

// The groups an entity keeps as read (EntityRare::raw): in its
// document's memory when the entity is.
using Keptgroups = std::pmr::vector<Group>;

}  // namespace platform
