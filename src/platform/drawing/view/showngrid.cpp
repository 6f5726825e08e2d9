// The boxes of the entities shown and the grid of cells over the drawing
// that finds those a view meets without testing every one.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/drawing/view/drawingshown.h"

namespace platform {

using namespace viewdetail;

namespace {

// An entity covering more cells than this stands in the overflow: a
// border or a long line would otherwise be listed in a whole row of them.
constexpr int mostcells = 64;

constexpr double inf = std::numeric_limits<double>::infinity();

}  // namespace

void ShownEntities::setbox(std::uint32_t index) {
    // As the view's test of an entity against it (meetsbox): its extents;
    // none for an entity without extents or whose font cannot be read.
    Record& r = records_[index];
    const Entity& e = *who_[index].entity;
    r.boxed = false;
    boxes_[index] = Box{inf, inf, -inf, -inf};
    try {
        const Box3 b = e.boundingbox();
        boxes_[index] = Box{b.min.x, b.min.y, b.max.x, b.max.y};
        r.boxed = true;
    } catch (const Error&) {
    }
    r.insert = e.kind == EntityKind::Insert || longmtext(e);
    // Rounded up, so that a text is never taken for lower than it is.
    float height = std::numeric_limits<float>::infinity();
    if (e.kind == EntityKind::Text && std::isfinite(e.height)) {
        height = static_cast<float>(e.height);
        if (static_cast<double>(height) < e.height)
            height = std::nextafter(height, std::numeric_limits<float>::infinity());
    }
    r.textheight = height;
}

void ShownEntities::keepbox(std::uint32_t index) {
    // None for a deleted entity: it meets no view.
    if (records_[index].dead) boxes_[index] = Box{inf, inf, -inf, -inf};
}

bool ShownEntities::cellsof(const Box& b, int& x0, int& y0, int& x1, int& y1) const {
    if (nx_ == 0 || !b.finite()) return false;
    const double fx0 = (b.x0 - gx_) / cell_, fy0 = (b.y0 - gy_) / cell_;
    const double fx1 = (b.x1 - gx_) / cell_, fy1 = (b.y1 - gy_) / cell_;
    if (fx0 < 0 || fy0 < 0 || fx1 >= nx_ || fy1 >= ny_) return false;
    x0 = static_cast<int>(fx0);
    y0 = static_cast<int>(fy0);
    x1 = static_cast<int>(fx1);
    y1 = static_cast<int>(fy1);
    return true;
}

void ShownEntities::place(std::uint32_t index) {
    Record& r = records_[index];
    r.gridded = false;
    if (!r.boxed || r.dead) return;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (cellsof(boxes_[index], x0, y0, x1, y1) && (x1 - x0 + 1) * (y1 - y0 + 1) <= mostcells) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) cells_[static_cast<std::size_t>(y) * nx_ + x].push_back(index);
        r.gridded = true;
        return;
    }
    overflow_.push_back(index);
}

void ShownEntities::unplace(std::uint32_t index) {
    const Record& r = records_[index];
    if (!r.boxed || r.dead) return;
    auto drop = [index](std::vector<std::uint32_t>& list) {
        const auto at = std::find(list.begin(), list.end(), index);
        if (at != list.end()) list.erase(at);
    };
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (r.gridded && cellsof(boxes_[index], x0, y0, x1, y1)) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) drop(cells_[static_cast<std::size_t>(y) * nx_ + x]);
    } else {
        drop(overflow_);
    }
}

void ShownEntities::makegrid() {
    Box3 all = nobox();
    std::size_t boxed = 0;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const Record& r = records_[i];
        const Box& b = boxes_[i];
        if (r.dead || !r.boxed || !b.finite()) continue;
        grow(all, {b.x0, b.y0, 0});
        grow(all, {b.x1, b.y1, 0});
        ++boxed;
    }
    cells_.clear();
    overflow_.clear();
    nx_ = ny_ = 0;
    if (boxed > 0) {
        // About two entities a cell; a little room beyond the drawing, so
        // that entities added at its edge still land in cells.
        const double w = all.max.x - all.min.x, h = all.max.y - all.min.y;
        const double target = std::max(1.0, static_cast<double>(boxed) / 2);
        double cell = std::sqrt(w * h / target);
        if (!(cell > 0) || !std::isfinite(cell)) cell = std::max(w, h) / target;
        if (!(cell > 0) || !std::isfinite(cell)) cell = 1;
        cell = std::max({cell, w / 2048, h / 2048});
        gx_ = all.min.x - cell;
        gy_ = all.min.y - cell;
        cell_ = cell;
        nx_ = static_cast<int>(std::ceil(w / cell)) + 3;
        ny_ = static_cast<int>(std::ceil(h / cell)) + 3;
        cells_.resize(static_cast<std::size_t>(nx_) * ny_);
    }
    for (std::uint32_t i = 0; i < records_.size(); ++i) place(i);
}

}  // namespace platform
