#pragma once
// What the store of a view's shown items and its makings share: how the
// items made are counted and written into it, and how its arrays grow.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/drawing/view/drawingshown.h"

namespace platform::viewdetail {

// The room a vector holds once it has grown by add: grown as a vector
// grows, to twice what it held.
template <class V>
std::size_t grown(const V& v, std::size_t add) {
    const std::size_t need = v.size() + add;
    return need <= v.capacity() ? v.capacity() : std::max(need, 2 * v.capacity());
}

template <class V>
std::int64_t bytesof(const V&, std::size_t capacity) {
    return static_cast<std::int64_t>(capacity * sizeof(typename V::value_type));
}

// Writes the items made into the store from those places on.
inline void writemade(std::span<const DisplayItem> made, Shownitem* items, Point2* points, Showntext* texts,
                      std::size_t item, std::size_t point, std::size_t text) {
    for (const DisplayItem& d : made) {
        Shownitem& s = items[item++];
        s.x0 = d.box.min.x;
        s.y0 = d.box.min.y;
        s.x1 = d.box.max.x;
        s.y1 = d.box.max.y;
        s.entity = d.entity;
        s.first = static_cast<std::uint32_t>(point);
        s.count = static_cast<std::uint32_t>(d.points.size());
        s.rgb = d.rgb;
        s.kind = d.kind;
        for (const Point3& p : d.points) points[point++] = {p.x, p.y};
        if (d.kind != DisplayItem::Kind::Text) continue;
        s.text = static_cast<std::uint32_t>(text);
        Showntext& t = texts[text++];
        t.text = d.text;
        t.at = d.at;
        t.height = d.height;
        t.widthfactor = d.widthfactor;
        t.rotation = d.rotation;
        t.fontfile = d.fontfile;
    }
}

inline void counts(std::span<const DisplayItem> made, std::size_t& points, std::size_t& texts) {
    points = texts = 0;
    for (const DisplayItem& d : made) {
        points += d.points.size();
        if (d.kind == DisplayItem::Kind::Text) ++texts;
    }
}

}  // namespace platform::viewdetail

namespace platform {

template <class V>
void ShownEntities::reserve(V& v, std::size_t capacity) {
    if (capacity <= v.capacity()) return;
    ++reallocations_;
    v.reserve(capacity);
}

}  // namespace platform
