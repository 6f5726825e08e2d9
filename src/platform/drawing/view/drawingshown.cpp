#include "platform/drawing/view/drawingshown.h"

#include "platform/drawing/view/shownstoredetail.h"
#include "platform/drawing/view/viewworkers.h"

#include <malloc.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <span>

namespace platform {

using namespace viewdetail;

namespace {

// Entities past which a making reads them in parts side by side: below,
// the threads' meeting costs more than it saves.
constexpr std::size_t manyentities = 50'000;

// Entities past which their boxes are worked out side by side.
constexpr std::size_t manyboxes = 2'048;

// Entities in view past which those whose items are made again (a zoom
// changing their arcs' segments) are made side by side, so many at a
// round that the items waiting to be kept take little memory.
constexpr std::size_t manymade = 2'048;
constexpr std::size_t roundhits = 32'768;

// Of the items made handed out by a making: those of the store of that
// making alone.
constexpr std::uint32_t onceitem = std::uint32_t{1} << 31;

}  // namespace

void ShownEntities::rebuild(const Document& doc) {
    records_.clear();
    places_.clear();
    store_.clear();
    waste_ = 0;
    who_.clear();
    boxes_.clear();
    byhandle_.clear();
    dead_ = 0;
    const std::vector<Entity*>& order = doc.drawingorder();
    records_.reserve(order.size());
    places_.reserve(order.size());
    who_.reserve(order.size());
    boxes_.reserve(order.size());
    byhandle_.reserve(order.size());
    for (const Entity* e : order) {
        if (!e || e->deleted()) continue;
        const auto index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
        places_.emplace_back();
        who_.push_back({e, e->handlenumber()});
        boxes_.emplace_back();
        byhandle_.emplace(who_.back().handle, index);
    }
    // The boxes side by side: the texts laid out and the blocks' boxes
    // worked out for them took a third of a large drawing's first view.
    ViewWorkers& workers = ViewWorkers::shared();
    const std::size_t count = records_.size();
    const std::size_t parts = count < manyboxes ? 1 : 4 * workers.threads();
    // Its edit number found here first, not by the threads at once.
    editnumber(doc);
    const auto boxpart = [&](std::size_t p) {
        for (std::size_t i = count * p / parts; i < count * (p + 1) / parts; ++i) setbox(static_cast<std::uint32_t>(i));
    };
    if (parts == 1) boxpart(0);
    else workers.run(parts, boxpart);
    makegrid();
    stamps_.assign(records_.size(), 0);
    stamp_ = 0;
    doc_ = &doc;
    edits_ = editnumber(doc);
    coarse_ = 1;
    coarseat_ = 0;
    // The file it was read from sizes the budget; a drawing made here, of
    // no file, the memory its entities hold (reckoned at each making, as
    // it grows), which its file would take about as much of: else a large
    // one made here would have its items let go and made again at every
    // zoom.
    std::error_code err;
    const auto size = doc.path.empty() ? 0 : std::filesystem::file_size(doc.path, err);
    fileless_ = doc.path.empty() || err;
    filebytes_ = fileless_ ? 0 : static_cast<std::int64_t>(size);
    bookkept_ = -1;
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
                setbox(known->second);
                r.steady = {1, 0};
                place(known->second);
            } else {
                // Added since: the latest in drawing order.
                const auto index = static_cast<std::uint32_t>(records_.size());
                records_.emplace_back();
                places_.emplace_back();
                who_.push_back({e, edit.handle});
                boxes_.emplace_back();
                stamps_.push_back(0);
                setbox(index);
                byhandle_.emplace(edit.handle, index);
                place(index);
            }
        } else if (known != byhandle_.end()) {
            // Deleted (an entity added and deleted since was never kept).
            unplace(known->second);
            Record& r = records_[known->second];
            r.dead = true;
            keepbox(known->second);
            Place& at = places_[known->second];
            waste_ += r.count + at.room;
            r.count = at.room = at.textcount = 0;
            byhandle_.erase(known);
            ++dead_;
        }
    }
    edits_ = now;
    bookkept_ = -1;
    // Many deleted, or many off the grid: laid out anew.
    if (dead_ > 1024 && dead_ > records_.size() / 4) return false;
    if (overflow_.size() > 256 && overflow_.size() > records_.size() / 8) makegrid();
    return true;
}

bool ShownEntities::makewithin(const Document& doc, std::uint64_t tables, double unitsperpixel, const Box3& view,
                               Shownitems& out) {
    prepare(doc, tables, unitsperpixel, out);
    bool whole = true;
    if (pass(doc, unitsperpixel, view, out, 0, whole)) return true;
    letgo(out);
    return false;
}

Box3 ShownEntities::boxesspan(const Document& doc, std::uint64_t tables) {
    keepup(doc, tables);
    Box3 all = nobox();
    for (const Box& b : boxes_)
        if (b.finite()) {
            grow(all, {b.x0, b.y0, 0});
            grow(all, {b.x1, b.y1, 0});
        }
    return all;
}

void ShownEntities::keepup(const Document& doc, std::uint64_t tables) {
    if (doc_ != &doc || tables != tables_ || !catchup(doc)) rebuild(doc);
    tables_ = tables;
}

void ShownEntities::prepare(const Document& doc, std::uint64_t tables, double unitsperpixel, Shownitems& out) {
    keepup(doc, tables);
    if (fileless_) filebytes_ = static_cast<std::int64_t>(doc.heldbytes());
    budget_ = shownperbyte * filebytes_ + drawinglimits().base;
    // The records and the grid change only with the drawing: reckoned once
    // for each change, not at every pan's strip or click.
    if (bookkept_ < 0) bookkept_ = bookkeeping();
    storebudget_ = budget_ - bookkept_;
    // Items made again larger leave their places behind: once those are
    // half the store, it is laid out anew.
    if (waste_ > 4096 && waste_ > (store_.items.size() + store_.points.size()) / 2) sweep(out);
    // Another zoom starts as coarse as the last one ended, in drawing
    // units: the curves' items made then hold, and a step neither makes
    // every curve again nor tries finely first what just passed the
    // budget (each try filling it, a wheel step of many curves took a
    // second or two). Finely where it was not coarser.
    if (unitsperpixel != coarseat_) {
        const double was = coarseat_ * coarse_;
        coarse_ = coarse_ > 1 ? std::max(1.0, was / unitsperpixel) : 1;
        coarseat_ = unitsperpixel;
        barred_ = false;
    }
}

std::size_t ShownEntities::meeting(const Box3& view) const {
    return static_cast<std::size_t>(
        std::count_if(boxes_.begin(), boxes_.end(), [&](const Box& b) { return b.meets(view); }));
}

bool ShownEntities::make(const Document& doc, std::uint64_t tables, double unitsperpixel, const Box3& view,
                         Shownitems& out, double smallesttext) {
    prepare(doc, tables, unitsperpixel, out);
    bool whole = true;
    // Half the entities in view or fewer since the curves were last found
    // too many to draw finely: tried finely again.
    if (coarse_ > 1 && 2 * meeting(view) <= coarsecount_) coarse_ = 1;
    // The items of entities out of view let go (none held, none to let go).
    bool fresh = store_.items.empty() && once_.items.empty();
    bool over = false;  // some pass went over the budget
    while (!pass(doc, unitsperpixel * coarse_, view, out, smallesttext, whole)) {
        over = true;
        // Past the budget: every entity's items let go and those in view
        // made again, then the curves in view made coarser, as if zoomed
        // out four times more at each step. Far enough out each curve
        // takes its fewest segments; should even that pass, the store is
        // let grow rather than leave entities out.
        letgo(out);
        if (fresh) {
            // A pixel larger than the drawing draws no curve coarser than
            // the one before: each took its fewest segments already.
            const double span = std::max(nx_, ny_) * cell_;
            if (coarse_ > 1e15 || !(unitsperpixel * coarse_ <= span))
                storebudget_ = std::numeric_limits<std::int64_t>::max();
            else coarse_ *= 4;
        }
        fresh = true;
    }
    if (over) coarsecount_ = inview_;
    return whole;
}

bool ShownEntities::pass(const Document& doc, double unitsperpixel, const Box3& view, Shownitems& out,
                         double smallesttext, bool& whole) {
    out.index_.clear();
    once_.clear();
    hits_.clear();
    visited_ = 0;
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0);
        stamp_ = 1;
    }
    const auto test = [&](std::uint32_t i) {
        // An entity in many cells is met once.
        if (stamps_[i] == stamp_) return;
        stamps_[i] = stamp_;
        ++visited_;
        if (boxes_[i].meets(view)) hits_.push_back(i);
    };
    // The cells the view covers; most of the grid: every entity in order.
    bool scanall = true;
    if (nx_ > 0 && Box{view.min.x, view.min.y, view.max.x, view.max.y}.finite()) {
        const auto clampx = [&](double v) { return std::clamp(std::floor((v - gx_) / cell_), -1.0, double(nx_)); };
        const auto clampy = [&](double v) { return std::clamp(std::floor((v - gy_) / cell_), -1.0, double(ny_)); };
        const int x0 = std::max(0, static_cast<int>(clampx(view.min.x)));
        const int x1 = std::min(nx_ - 1, static_cast<int>(clampx(view.max.x)));
        const int y0 = std::max(0, static_cast<int>(clampy(view.min.y)));
        const int y1 = std::min(ny_ - 1, static_cast<int>(clampy(view.max.y)));
        const double covered = x1 < x0 || y1 < y0 ? 0.0 : double(x1 - x0 + 1) * double(y1 - y0 + 1);
        // Past an eighth of the grid the boxes are read straight through,
        // side by side, faster than cell by cell.
        if (covered * 8 < double(nx_) * double(ny_)) {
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
    Listmaking making(doc, unitsperpixel, &view);
    // The entity's items kept hand out.
    const auto handout = [&](std::uint32_t index) -> bool {
        const Record& r = records_[index];
        if (out.index_.size() + r.count > out.index_.capacity() && !room(once_, 0, 0, 0, r.count, out)) return false;
        reserve(out.index_, grown(out.index_, r.count));
        for (std::uint32_t k = 0; k < r.count; ++k) out.index_.push_back(r.first + k);
        return true;
    };
    // The entity's items made again kept, holding where steady does, and
    // handed out; false when the store would pass its budget.
    const auto kept = [&](std::uint32_t index, const Madeitems& made, Steady steady) -> bool {
        Record& r = records_[index];
        r.steady = steady;
        if (!keep(index, made, out)) {
            r.steady = {1, 0};
            return false;
        }
        return handout(index);
    };
    // An insert's items made into the store of this making alone (its
    // blocks' items are shared within a making alone); false when the
    // store would pass its budget.
    const auto makeonce = [&](std::uint32_t index, Once& once) -> bool {
        Steady steady;
        making.make(*who_[index].entity, made_, steady);
        std::size_t points = 0, texts = 0;
        counts(made_, points, texts);
        if (!room(once_, made_.size(), points, texts, made_.size(), out)) return false;
        once.first = once_.items.size();
        once.count = made_.size();
        once_.items.resize(once.first + made_.size());
        once_.points.resize(once_.points.size() + points);
        once_.texts.resize(once_.texts.size() + texts);
        writemade(made_, once_.items.data(), once_.points.data(), once_.texts.data(), once.first,
              once_.points.size() - points, once_.texts.size() - texts);
        itemsadded_ += made_.size();
        return true;
    };
    const auto handonce = [&](const Once& once) {
        reserve(out.index_, grown(out.index_, once.count));
        for (std::size_t k = once.first; k < once.first + once.count; ++k)
            out.index_.push_back(static_cast<std::uint32_t>(k) | onceitem);
    };
    // False when the store would pass its budget.
    const auto show = [&](std::uint32_t index) -> bool {
        Record& r = records_[index];
        if (r.insert) {
            Once once;
            if (!makeonce(index, once)) return false;
            handonce(once);
            return true;
        }
        if (!r.steady.holds(unitsperpixel)) {
            r.steady = {};
            making.make(*who_[index].entity, made_, r.steady);
            single_.clear();
            return kept(index, append(made_, single_), r.steady);
        }
        making.taken(r.count);
        // A text lower than asked for is not read: a window leaves out
        // text under a pixel high, thousands of them at extents.
        if (r.textheight < smallesttext) return true;
        return handout(index);
    };
    ViewWorkers& workers = ViewWorkers::shared();
    // The parts of this reading or round: the first of those kept.
    std::span<Part> inuse;
    // Many entities are read in parts side by side.
    const auto inparts = [&](std::size_t count, const auto& job) {
        const std::size_t parts = count < manyentities ? 1 : 4 * workers.threads();
        inuse = partsinuse(parts);
        const auto one = [&](std::size_t p) { job(count * p / parts, count * (p + 1) / parts, inuse[p]); };
        if (parts == 1) one(0);
        else workers.run(parts, one);
    };
    // Whether each entity's items made before hold at this zoom, with the
    // items each part hands out: when all hold (no insert, whose items are
    // made at each making) they are handed out side by side.
    const auto holds = [&](Part& part, std::uint32_t index) {
        if (!part.held) return;
        const Record& r = records_[index];
        part.held = !r.insert && r.steady.holds(unitsperpixel);
        part.taken += r.count;
        if (r.textheight >= smallesttext) part.refs += r.count;
    };
    const auto start = [](Part& part) {
        part.held = true;
        part.taken = part.refs = 0;
    };
    if (scanall) {
        // Every entity's box, in drawing order, and whether those in view
        // hold, in one reading.
        visited_ = records_.size();
        inparts(records_.size(), [&](std::size_t from, std::size_t to, Part& part) {
            start(part);
            part.hits.clear();
            for (std::size_t i = from; i < to; ++i)
                if (boxes_[i].meets(view)) {
                    part.hits.push_back(static_cast<std::uint32_t>(i));
                    holds(part, static_cast<std::uint32_t>(i));
                }
        });
        for (Part& part : inuse) {
            part.begin = hits_.size();
            hits_.insert(hits_.end(), part.hits.begin(), part.hits.end());
            part.end = hits_.size();
        }
    } else {
        inparts(hits_.size(), [&](std::size_t from, std::size_t to, Part& part) {
            start(part);
            part.begin = from;
            part.end = to;
            for (std::size_t h = from; h < to && part.held; ++h) {
                if (h + 8 < to) __builtin_prefetch(&records_[hits_[h + 8]]);
                holds(part, hits_[h]);
            }
        });
    }
    inview_ = hits_.size();
    const bool held = std::all_of(inuse.begin(), inuse.end(), [](const Part& p) { return p.held; });
    if (held) {
        std::size_t refs = 0, taken = 0;
        for (Part& part : inuse) {
            part.from = refs;
            refs += part.refs;
            taken += part.taken;
        }
        making.taken(taken);
        if (refs > out.index_.capacity() && !room(once_, 0, 0, 0, refs, out)) return false;
        reserve(out.index_, grown(out.index_, refs));
        out.index_.resize(refs);
        const auto handpart = [&](std::size_t p) {
            const Part& part = inuse[p];
            std::size_t at = part.from;
            for (std::size_t h = part.begin; h < part.end; ++h) {
                const Record& r = records_[hits_[h]];
                if (r.textheight < smallesttext) continue;
                for (std::uint32_t k = 0; k < r.count; ++k) out.index_[at++] = r.first + k;
            }
        };
        if (inuse.size() == 1) handpart(0);
        else workers.run(inuse.size(), handpart);
    } else if (hits_.size() < manymade) {
        for (std::size_t h = 0; h < hits_.size(); ++h) {
            // The records lie apart in memory: asked for a few ahead.
            if (h + 8 < hits_.size()) __builtin_prefetch(&records_[hits_[h + 8]]);
            if (!show(hits_[h])) return false;
        }
    } else {
        // A round of hits at a time: those to be made again are made side
        // by side, but for inserts; then the rest, with those made side by
        // side that would have shown a block otherwise, one by one in
        // drawing order; then the store grows once for all the round's
        // items, and each entity's are kept, or handed out as they were,
        // in drawing order. The items made side by side take at most a
        // quarter of the room the budget leaves (as much again at most in
        // what their arrays leave in the heap as they grow, counted with
        // them), those made one by one another quarter, and all are let go
        // after each round; past its quarter a part leaves the rest of its
        // entities to be made one by one, and the round those past its own
        // to be made and kept one by one. The store grows within the
        // budget, counting them.
        const auto letgoscratch = [&] {
            // What the round left in the threads' own heaps (past the
            // scratch memory), which keep it once freed.
            std::int64_t heaped = static_cast<std::int64_t>(scratchmemory_->spilled());
            for (Part& part : parts_) {
                heaped += part.moved;
                part.moved = 0;
                // Their stores kept empty for the next round: freed here,
                // they went to this thread's heap, and the part's next
                // thread took fresh pages for them.
                for (std::unique_ptr<Store>& store : part.made) {
                    *store = Store{};
                    part.spare.push_back(std::move(store));
                }
                part.made.clear();
                part.entities.clear();
                part.firsts.clear();
            }
            chunks_.clear();
            serial_.entities.clear();
            onces_.clear();
            scratchmemory_->restart();
            // Handed back, so that the store growing next does not come on
            // top of it.
            if (heaped > (std::int64_t{8} << 20)) ::malloc_trim(0);
            // Their lists stay for the next round, as its memory does: a
            // list taken afresh on another thread found pages of its heap
            // handed back.
            scratch_ = scratchlists();
        };
        // The items made side by side, entity by entity in drawing order.
        struct Cursor {
            std::span<Part> parts;
            std::size_t p = 0, k = 0;
            Made* at(std::size_t h) {
                while (p < parts.size() && k == parts[p].entities.size()) {
                    ++p;
                    k = 0;
                }
                if (p < parts.size() && parts[p].entities[k].hit == h) return &parts[p].entities[k++];
                return nullptr;
            }
        };
        for (std::size_t begin = 0; begin < hits_.size(); begin += roundhits) {
            const std::size_t end = std::min(hits_.size(), begin + roundhits);
            const std::size_t parts = std::min<std::size_t>(4 * workers.threads(), (end - begin + 255) / 256);
            inuse = partsinuse(parts);
            const std::int64_t left =
                storebudget_ - heldby(store_) - heldby(once_) - bytesof(out.index_, out.index_.capacity()) -
                picturebytes_ * static_cast<std::int64_t>(store_.points.capacity() + once_.points.capacity());
            const std::int64_t most = std::max<std::int64_t>(0, left / 4) / static_cast<std::int64_t>(parts);
            for (Part& part : inuse) part.made.clear();
            keepscratch(workers.threads());
            workers.run(parts, [&](std::size_t p) {
                // Past that, in the heap, which each thread takes from and
                // gives back to on its own. What its arrays leave there as
                // they grow, held until the heap is trimmed (as much again
                // at most), counts with what it made against the store's
                // room.
                const Heapalone heap;
                const Scratchuse scratch(scratchmemory_.get());
                Part& part = inuse[p];
                part.entities.clear();
                part.firsts.clear();
                part.moved = 0;
                part.wrong = false;
                const auto bytes = [&] {
                    return heldby(part.made) + bytesof(part.entities, part.entities.capacity()) +
                           bytesof(part.firsts, part.firsts.capacity());
                };
                const auto moved = [&](const auto& v, std::size_t capacity) {
                    if (v.capacity() != capacity) part.moved += bytesof(v, capacity);
                };
                Listmaking own(doc, unitsperpixel, &view);
                own.listfirsts(true);
                for (std::size_t h = begin + (end - begin) * p / parts;
                     h < begin + (end - begin) * (p + 1) / parts && bytes() < most; ++h) {
                    const Record& r = records_[hits_[h]];
                    if (r.insert || r.steady.holds(unitsperpixel)) continue;
                    Steady steady;
                    own.make(*who_[hits_[h]].entity, part.one, steady);
                    const std::size_t entities = part.entities.capacity(), firsts = part.firsts.capacity(),
                                      chunks = part.made.capacity();
                    const std::size_t from = part.firsts.size();
                    part.firsts.insert(part.firsts.end(), own.firsts().begin(), own.firsts().end());
                    // Chunks of a quarter of a megabyte: what the last of each
                    // part leaves unfilled lies on pages taken all the same.
                    part.entities.push_back(
                        {h, append(part.one, chunk(part.made, part.one, std::size_t{256} << 10, &part.spare)), steady, from,
                         own.firsts().size()});
                    moved(part.entities, entities);
                    moved(part.firsts, firsts);
                    moved(part.made, chunks);
                }
                part.cut = own.cut();
                part.barred = own.barred();
                part.madeitems = own.made();
                part.bytes = bytes();
            });
            scratch_ = 0;
            for (const Part& part : inuse) scratch_ += part.bytes + part.moved;
            // Each part made its entities as if the first in view: where
            // the items of a making may reach the count past which a
            // block's content is left out, by the order they come in, all
            // are made again here in drawing order.
            std::size_t madeitems = making.made();
            for (const Part& part : inuse) madeitems += part.madeitems;
            const bool fewitems = !Listmaking::mayleaveout(madeitems);
            for (Part& part : inuse) {
                if (fewitems) making.note(part.cut, part.barred);
                else part.wrong = true;
            }
            // Whether an entity made side by side is taken as made: none
            // before it in drawing order showed the blocks it showed first,
            // which it would have placed as built; and it built no block
            // showing blocks of its own, which took what they showed before
            // in its part alone (then neither is the rest of its part).
            // The blocks it showed first are counted as shown here.
            const auto takes = [&](Made& m, Part& part) {
                if (part.wrong) return false;
                const auto firsts = std::span(part.firsts).subspan(m.firsts, m.firstcount);
                bool again = false;
                for (const Listmaking::Blockshown& b : firsts) {
                    part.wrong = part.wrong || b.built;
                    again = again || b.built || making.shown(b);
                }
                if (again) return false;
                for (const Listmaking::Blockshown& b : firsts) making.noteshown(b);
                return true;
            };
            // The rest made, the items that hold counted; from stop on
            // (past the room for them) made and kept one by one.
            const std::int64_t serialmost = std::max<std::int64_t>(0, left / 4);
            const auto serialbytes = [&] {
                return bytesof(serial_.entities, serial_.entities.capacity()) + heldby(chunks_);
            };
            chunks_.clear();
            serial_.entities.clear();
            onces_.clear();
            std::size_t stop = end, items = 0, points = 0, texts = 0, refs = 0;
            // What the entity's items made take at the store's end, and
            // those handed out.
            const auto tally = [&](std::size_t h, const Madeitems& m) {
                const Record& r = records_[hits_[h]];
                const Place& at = places_[hits_[h]];
                if (m.items != r.count || m.points > at.room || m.texts != at.textcount) {
                    items += m.items;
                    points += m.points;
                    texts += m.texts;
                }
                refs += m.items;
            };
            Cursor first{inuse};
            for (std::size_t h = begin; h < end; ++h) {
                const std::uint32_t index = hits_[h];
                if (Made* m = first.at(h)) {
                    if (takes(*m, inuse[first.p])) {
                        making.taken(m->items.items);
                        tally(h, m->items);
                        continue;
                    }
                    m->again = true;
                }
                if (h + 8 < end) __builtin_prefetch(&records_[hits_[h + 8]]);
                const Record& r = records_[index];
                if (r.insert) {
                    Once& once = onces_.emplace_back();
                    once.hit = h;
                    if (!makeonce(index, once)) {
                        letgoscratch();
                        return false;
                    }
                    refs += once.count;
                    continue;
                }
                if (r.steady.holds(unitsperpixel)) {
                    making.taken(r.count);
                    if (r.textheight >= smallesttext) refs += r.count;
                    continue;
                }
                if (serialbytes() >= serialmost) {
                    stop = h;
                    break;
                }
                Made& made = serial_.entities.emplace_back();
                made.hit = h;
                making.make(*who_[index].entity, made_, made.steady);
                // Chunks of some megabytes, in the scratch memory past the
                // parts' pieces.
                Store* into = nullptr;
                {
                    const Scratchuse scratch(scratchmemory_.get());
                    into = &chunk(chunks_, made_, std::size_t{8} << 20);
                }
                made.items = append(made_, *into);
                tally(h, made.items);
            }
            scratch_ += serialbytes();
            // The store grows once for them all; should that pass the
            // budget, each is kept within it as it comes.
            if (room(store_, items, points, texts, refs, out)) reserve(out.index_, grown(out.index_, refs));
            Cursor second{inuse};
            std::size_t serial = 0, once = 0;
            for (std::size_t h = begin; h < end; ++h) {
                const std::uint32_t index = hits_[h];
                bool shown = true;
                Made* m = second.at(h);
                if (m && h >= stop && !m->again && !takes(*m, inuse[second.p])) m->again = true;
                if (m && !m->again) {
                    if (h >= stop) making.taken(m->items.items);
                    shown = kept(index, m->items, m->steady);
                } else if (h >= stop) {
                    shown = show(index);
                } else if (serial < serial_.entities.size() && serial_.entities[serial].hit == h) {
                    const Made& m = serial_.entities[serial++];
                    shown = kept(index, m.items, m.steady);
                } else if (once < onces_.size() && onces_[once].hit == h) {
                    handonce(onces_[once++]);
                } else if (records_[index].textheight >= smallesttext) {
                    // Its items hold.
                    shown = handout(index);
                }
                if (!shown) {
                    letgoscratch();
                    return false;
                }
            }
            letgoscratch();
        }
    }
    // The stores grow no more within this making.
    out.sides_[0] = {store_.items.data(), store_.points.data(), store_.texts.data()};
    out.sides_[1] = {once_.items.data(), once_.points.data(), once_.texts.data()};
    whole = !making.cut();
    barred_ = barred_ || making.barred();
    return true;
}

}  // namespace platform
