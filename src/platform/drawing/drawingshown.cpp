#include "platform/drawing/drawingshown.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace platform {

using namespace viewdetail;

namespace {

// An entity covering more cells than this stands in the overflow: a
// border or a long line would otherwise be listed in a whole row of them.
constexpr int mostcells = 64;

bool meets(const ShownEntities::Box& b, const Box3& view) {
    return b.x0 <= view.max.x && view.min.x <= b.x1 && b.y0 <= view.max.y && view.min.y <= b.y1;
}

bool finite(const Box3& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.max.x) && std::isfinite(b.max.y);
}

}  // namespace

void ShownEntities::setbox(Record& r) {
    // As the view's test of an entity against it (meetsbox): its extents;
    // none for an entity without extents or whose font cannot be read.
    r.boxed = false;
    try {
        r.box = r.entity->boundingbox();
        r.boxed = true;
    } catch (const Error&) {
    }
    r.insert = r.entity->kind == EntityKind::Insert;
    r.textheight = r.entity->kind == EntityKind::Text && std::isfinite(r.entity->height)
                       ? r.entity->height
                       : std::numeric_limits<double>::infinity();
}

void ShownEntities::keepbox(std::uint32_t index) {
    const Record& r = records_[index];
    // None for a deleted entity or one without extents: it meets no view.
    constexpr double inf = std::numeric_limits<double>::infinity();
    boxes_[index] = !r.dead && r.boxed ? Box{r.box.min.x, r.box.min.y, r.box.max.x, r.box.max.y} : Box{inf, inf, -inf, -inf};
}

bool ShownEntities::cellsof(const Box3& b, int& x0, int& y0, int& x1, int& y1) const {
    if (nx_ == 0 || !finite(b)) return false;
    const double fx0 = (b.min.x - gx_) / cell_, fy0 = (b.min.y - gy_) / cell_;
    const double fx1 = (b.max.x - gx_) / cell_, fy1 = (b.max.y - gy_) / cell_;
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
    if (cellsof(r.box, x0, y0, x1, y1) && (x1 - x0 + 1) * (y1 - y0 + 1) <= mostcells) {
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
    if (r.gridded && cellsof(r.box, x0, y0, x1, y1)) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) drop(cells_[static_cast<std::size_t>(y) * nx_ + x]);
    } else {
        drop(overflow_);
    }
}

void ShownEntities::makegrid() {
    Box3 all = nobox();
    std::size_t boxed = 0;
    for (const Record& r : records_) {
        if (r.dead || !r.boxed || !finite(r.box)) continue;
        grow(all, r.box.min);
        grow(all, r.box.max);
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

void ShownEntities::rebuild(const Document& doc) {
    records_.clear();
    byhandle_.clear();
    dead_ = 0;
    const std::vector<Entity*>& order = doc.drawingorder();
    records_.reserve(order.size());
    byhandle_.reserve(order.size());
    for (const Entity* e : order) {
        if (!e || e->deleted()) continue;
        Record& r = records_.emplace_back();
        r.entity = e;
        r.handle = e->handlenumber();
        setbox(r);
        byhandle_.emplace(r.handle, static_cast<std::uint32_t>(records_.size() - 1));
    }
    makegrid();
    stamps_.assign(records_.size(), 0);
    boxes_.resize(records_.size());
    for (std::uint32_t i = 0; i < records_.size(); ++i) keepbox(i);
    stamp_ = 0;
    doc_ = &doc;
    edits_ = editnumber(doc);
}

bool ShownEntities::catchup(const Document& doc) {
    const std::uint64_t now = editnumber(doc);
    if (now == edits_) return true;
    if (!editedsince(doc, edits_, edited_)) return false;
    for (const Editedentity& edit : edited_) {
        const Entity* e = edit.entity;
        const auto known = byhandle_.find(edit.handle);
        const bool same = e->handlenumber() == edit.handle;  // its place not taken by another since
        if (same && !e->deleted()) {
            // Only entities of the model space are kept; one of a block
            // changes what its inserts show and where.
            if (doc.HandleToObject(handletext(edit.handle)) != e) return false;
            if (known != byhandle_.end()) {
                Record& r = records_[known->second];
                unplace(known->second);
                setbox(r);
                r.steady = {1, 0};
                place(known->second);
                keepbox(known->second);
            } else {
                // Added since: the latest in drawing order.
                Record& r = records_.emplace_back();
                r.entity = e;
                r.handle = edit.handle;
                setbox(r);
                const auto index = static_cast<std::uint32_t>(records_.size() - 1);
                byhandle_.emplace(r.handle, index);
                stamps_.push_back(0);
                boxes_.emplace_back();
                place(index);
                keepbox(index);
            }
        } else if (known != byhandle_.end()) {
            // Deleted (an entity added and deleted since was never kept).
            unplace(known->second);
            Record& r = records_[known->second];
            r.dead = true;
            keepbox(known->second);
            r.items.clear();
            byhandle_.erase(known);
            ++dead_;
        }
    }
    edits_ = now;
    // Many deleted, or many off the grid: laid out anew.
    if (dead_ > 1024 && dead_ > records_.size() / 4) return false;
    if (overflow_.size() > 256 && overflow_.size() > records_.size() / 8) makegrid();
    return true;
}

bool ShownEntities::make(const Document& doc, std::uint64_t tables, double unitsperpixel, const Box3& view,
                         std::vector<const DisplayItem*>& out, double smallesttext) {
    if (doc_ != &doc || tables != tables_ || !catchup(doc)) rebuild(doc);
    tables_ = tables;
    out.clear();
    hits_.clear();
    visited_ = 0;
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0);
        stamp_ = 1;
    }
    const auto test = [&](std::uint32_t i) {
        if (stamps_[i] == stamp_) return;
        stamps_[i] = stamp_;
        ++visited_;
        if (meets(boxes_[i], view)) hits_.push_back(i);
    };
    // The cells the view covers; most of the grid: every entity in order.
    bool scanall = true;
    if (nx_ > 0 && finite(view)) {
        const auto clampx = [&](double v) { return std::clamp(std::floor((v - gx_) / cell_), -1.0, double(nx_)); };
        const auto clampy = [&](double v) { return std::clamp(std::floor((v - gy_) / cell_), -1.0, double(ny_)); };
        const int x0 = std::max(0, static_cast<int>(clampx(view.min.x)));
        const int x1 = std::min(nx_ - 1, static_cast<int>(clampx(view.max.x)));
        const int y0 = std::max(0, static_cast<int>(clampy(view.min.y)));
        const int y1 = std::min(ny_ - 1, static_cast<int>(clampy(view.max.y)));
        const double covered = x1 < x0 || y1 < y0 ? 0.0 : double(x1 - x0 + 1) * double(y1 - y0 + 1);
        if (covered * 2 < double(nx_) * double(ny_)) {
            scanall = false;
            for (int y = y0; y <= y1 && x0 <= x1; ++y)
                for (int x = x0; x <= x1; ++x)
                    for (std::uint32_t i : cells_[static_cast<std::size_t>(y) * nx_ + x]) test(i);
            for (std::uint32_t i : overflow_) test(i);
            if (hits_.size() < records_.size() / 64) {
                std::sort(hits_.begin(), hits_.end());
            } else {
                // Many: put in drawing order by a bit an entity, cheaper
                // than sorting them.
                hitbits_.assign((records_.size() + 63) / 64, 0);
                for (std::uint32_t i : hits_) hitbits_[i / 64] |= std::uint64_t{1} << (i % 64);
                hits_.clear();
                for (std::size_t w = 0; w < hitbits_.size(); ++w)
                    for (std::uint64_t bits = hitbits_[w]; bits != 0; bits &= bits - 1)
                        hits_.push_back(static_cast<std::uint32_t>(w * 64 + std::countr_zero(bits)));
            }
        }
    }
    if (scanall)
        for (std::uint32_t i = 0; i < records_.size(); ++i) test(i);
    inview_ = hits_.size();
    Listmaking making(doc, unitsperpixel);
    for (std::size_t h = 0; h < hits_.size(); ++h) {
        // The records lie apart in memory: asked for a few ahead.
        if (h + 8 < hits_.size()) __builtin_prefetch(&records_[hits_[h + 8]]);
        Record& r = records_[hits_[h]];
        if (r.insert) {
            Steady steady;
            making.make(*r.entity, r.items, steady);
        } else if (!r.steady.holds(unitsperpixel)) {
            r.steady = {};
            making.make(*r.entity, r.items, r.steady);
        } else {
            making.taken(r.items.size());
            // A text lower than asked for is not read: a window leaves
            // out text under a pixel high, thousands of them at extents.
            if (r.textheight < smallesttext) continue;
        }
        for (const DisplayItem& item : r.items) out.push_back(&item);
    }
    return !making.cut();
}

}  // namespace platform
