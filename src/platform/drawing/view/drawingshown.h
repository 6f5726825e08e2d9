#pragma once
// What a view shows of a drawing, kept from one view to the next: each
// model-space entity's items in drawing units, made once and made again
// only when the entity is edited or a zoom changes the segments of its
// arcs, and a grid over the entities' boxes, so that a pan or a zoom reads
// the entities it shows and passes over the rest without reading them.
// The items are kept compact (Shownitem), in drawing order in one array
// with their points in another, so that a view of most of a large drawing
// reads them in the order they lie in memory.
// The grid follows the drawing's edits entity by entity (noteedit); an
// edit that does not say which entity, or a table changed, starts it anew.
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/drawing/drawingedits.h"
#include "platform/drawing/drawingmemory.h"
#include "platform/drawing/view/drawingview.h"
#include "platform/drawing/view/drawingviewdetail.h"

namespace platform {

class ShownEntities {
public:
    // Everything is read anew at the next making.
    void forget() { doc_ = nullptr; }
    // The items of the entities whose boxes meet the view, in drawing
    // order, as displaylist makes them for that view: pointers into what
    // is kept, good until the next call. tables tells a change of the
    // layers and text styles; texts (of the model space) lower than
    // smallesttext, their items made before, are left out. False when some
    // blocks' content was left out.
    bool make(const Document& doc, std::uint64_t tables, double unitsperpixel, const Box3& view,
              Shownitems& out, double smallesttext = 0);
    // The same at that zoom, finely, texts of every height, or nothing:
    // false, every entity's items let go, where they would pass the
    // memory the drawing is given.
    bool makewithin(const Document& doc, std::uint64_t tables, double unitsperpixel, const Box3& view,
                    Shownitems& out);
    // What the entities' boxes span, those without extents left out: about
    // what their items span, known before any is made.
    Box3 boxesspan(const Document& doc, std::uint64_t tables);
    // Of the last making: the entities whose boxes were tested against the
    // view, and those whose boxes met it.
    std::size_t visited() const { return visited_; }
    std::size_t inview() const { return inview_; }
    // Entities kept (deleted ones not yet swept out among them).
    std::size_t kept() const { return records_.size(); }
    // The memory the kept items may take: shownperbyte times the drawing's
    // file and the base of the drawing limits, less what the records and
    // the grid take. Past it the items of entities out of view are let go,
    // then the curves in view are made in fewer segments; coarse() tells
    // the last making was (or showed a text's lines as bars at that zoom),
    // budget() what it would have passed.
    bool coarse() const { return coarse_ > 1 || barred_; }
    std::int64_t budget() const { return budget_; }
    // The bytes a window's picture of the items holds for each of their
    // points, counted with the store's.
    void setpicturebytes(std::size_t perpoint) { picturebytes_ = static_cast<std::int64_t>(perpoint); }
    // Of every making so far: the items made into the store and the times
    // its arrays (and the list handed out) moved to larger memory.
    std::uint64_t itemsadded() const { return itemsadded_; }
    std::uint64_t reallocations() const { return reallocations_; }

    // An entity's box as tested against a view.
    struct Box {
        double x0, y0, x1, y1;
        bool meets(const Box3& view) const {
            return x0 <= view.max.x && view.min.x <= x1 && y0 <= view.max.y && view.min.y <= y1;
        }
        bool finite() const {
            return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
        }
    };

private:
    // What a making reads of an entity, apart from what only an edit
    // reads, so that a view of most of a large drawing reads little.
    struct Record {
        std::uint32_t first = 0, count = 0;  // its items in the store
        Steady steady{1, 0};  // the items made hold for no zoom yet
        float textheight = 0;  // a text's height, rounded up; infinite for other kinds
        bool boxed = false;  // has extents
        bool dead = false;
        // Made again at each making: an insert, its blocks' items shared
        // within a making, or a long multi-line text, of the lines in view.
        bool insert = false;
        bool gridded = false;  // in the grid's cells rather than its overflow
    };
    struct Who {
        const Entity* entity = nullptr;
        std::uint64_t handle = 0;
    };
    // Where its points and texts lie in the store, and the room it holds
    // there for its points.
    struct Place {
        std::uint32_t points = 0, room = 0, texts = 0, textcount = 0;
    };
    // Items made into a store: the kept one, the one of a single making
    // (an insert's, made again each time), or those made to be kept.
    // Its arrays lie on huge pages once large: a first view of a large
    // drawing fills tens of megabytes of them at once.
    template <class T>
    using Array = std::vector<T, Blockallocator<T>>;
    struct Store {
        Array<Shownitem> items;
        Array<Point2> points;
        Array<Showntext> texts;
        void clear();
    };
    // Items made, in a store of their own: so many from each place on.
    struct Madeitems {
        const Store* store = nullptr;
        std::size_t item = 0, items = 0, point = 0, points = 0, text = 0, texts = 0;
    };
    // Adds the items made to the store.
    static Madeitems append(std::span<const DisplayItem> made, Store& to);
    // Keeps the record's items as made in the store; false, the store
    // left as it was, when that would pass the budget.
    bool keep(std::uint32_t index, const Madeitems& made, Shownitems& out);
    // Whether the store may grow by so many items, points and texts, and
    // the list handed out by so many, within the budget, counting the old
    // memory of an array while it moves to larger; if so they hold room
    // for them.
    bool room(Store& store, std::size_t items, std::size_t points, std::size_t texts, std::size_t refs,
              Shownitems& out);
    static std::int64_t heldby(const Store& store);
    // Grows the array to hold so many, counting the times it grew.
    template <class V>
    void reserve(V& v, std::size_t capacity);
    // Before a making: the records brought up to the drawing, the budget
    // reckoned.
    // Read anew, or brought up to the drawing's edits, as the drawing and
    // its tables need.
    void keepup(const Document& doc, std::uint64_t tables);
    void prepare(const Document& doc, std::uint64_t tables, double unitsperpixel, Shownitems& out);
    // The entities whose boxes meet the view, counted.
    std::size_t meeting(const Box3& view) const;
    // One making at upp; false when it stopped short at the budget.
    bool pass(const Document& doc, double upp, const Box3& view, Shownitems& out, double smallesttext,
              bool& whole);
    // Every entity's items let go, to be made again when next in view.
    void letgo(Shownitems& out);
    std::int64_t bookkeeping() const;
    void sweep(Shownitems& out);
    void rebuild(const Document& doc);
    bool catchup(const Document& doc);
    void setbox(std::uint32_t index);
    void keepbox(std::uint32_t index);
    void place(std::uint32_t index);
    void unplace(std::uint32_t index);
    void makegrid();
    // The cells a box covers, clamped to the grid; false when it lies off it.
    bool cellsof(const Box& b, int& x0, int& y0, int& x1, int& y1) const;

    const Document* doc_ = nullptr;
    std::uint64_t edits_ = 0, tables_ = 0;
    std::vector<Record> records_;  // in drawing order
    std::vector<Who> who_;  // the records' entities
    std::vector<Place> places_;
    std::unordered_map<std::uint64_t, std::uint32_t> byhandle_;
    std::size_t dead_ = 0;
    // The grid: square cells from (x0_, y0_), each listing the entities
    // whose boxes meet it; entities off the grid or covering many cells
    // stand in the overflow, tested at every making.
    double gx_ = 0, gy_ = 0, cell_ = 1;
    int nx_ = 0, ny_ = 0;
    std::vector<std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> overflow_;
    // Per entity, the making that last tested it.
    std::vector<std::uint32_t> stamps_;
    // Per entity, its box (none for a deleted one or one without
    // extents), apart from the records so that a view's test reads only
    // the boxes.
    std::vector<Box> boxes_;
    std::uint32_t stamp_ = 0;
    std::vector<std::uint32_t> hits_;
    // Those whose items are made again, made side by side, wait in
    // their part's store (made).
    struct Made {
        std::size_t hit = 0;
        Madeitems items;
        Steady steady;
        // The blocks it showed first in its part's making, in firsts.
        std::size_t firsts = 0, firstcount = 0;
        bool again = false;  // made again in drawing order instead
    };
    // What each part of a making read side by side finds: the entities in
    // view, whether their items hold, the items they count and hand out,
    // and where its own go; of those it made, the blocks they showed first
    // and what its making tells.
    struct Part {
        std::vector<std::uint32_t> hits;
        bool held = true;
        std::size_t taken = 0, refs = 0, from = 0;
        std::size_t begin = 0, end = 0;  // its hits among all
        std::vector<DisplayItem> one;  // an entity's items as made
        std::vector<std::unique_ptr<Store>> made;  // in chunks that stay where they are
        std::vector<std::unique_ptr<Store>> spare;  // chunks emptied, for the next round
        std::vector<Made> entities;
        std::int64_t bytes = 0;  // what made and entities take
        std::int64_t moved = 0;  // what they left in the heap as they grew
        std::vector<viewdetail::Listmaking::Blockshown> firsts;
        bool cut = false, barred = false;
        std::size_t madeitems = 0;
        // From an entity on that built a block showing blocks of its own,
        // all are made again in drawing order.
        bool wrong = false;
    };
    // Where the parts' items made, and those made one by one, lie for a
    // round: kept for the next rounds and makings, counted against the
    // budget, let go where the store needs its pages.
    std::unique_ptr<Scratchmemory> scratchmemory_;
    // One of room for any round at this budget with so many threads.
    void keepscratch(std::size_t threads);
    // What the lists of the items made side by side hold between rounds.
    std::int64_t scratchlists() const;
    std::vector<Part> parts_;
    // The first so many of them, made where there are fewer.
    std::span<Part> partsinuse(std::size_t count);
    // Of a round: the items made one by one, in chunks that stay where
    // they are as more are made, and the inserts' made into the store of
    // the making alone, waiting to be handed out.
    Part serial_;
    std::vector<std::unique_ptr<Store>> chunks_;
    // The last of the chunks, or a fresh one of about so many bytes (an
    // emptied one of spare where there is one), with room for the items
    // made.
    static Store& chunk(std::vector<std::unique_ptr<Store>>& chunks, std::span<const DisplayItem> made,
                        std::size_t bytes, std::vector<std::unique_ptr<Store>>* spare = nullptr);
    static std::int64_t heldby(const std::vector<std::unique_ptr<Store>>& chunks);
    struct Once {
        std::size_t hit = 0, first = 0, count = 0;
    };
    std::vector<Once> onces_;
    std::vector<std::uint64_t> hitbits_;
    std::vector<Editedentity> edited_;
    Store store_, once_;
    std::size_t waste_ = 0;  // items and points of the store no record holds
    std::vector<DisplayItem> made_;  // an entity's items as made
    Store single_;  // the same, to be kept
    // What the items made side by side and waiting to be kept take;
    // between rounds, what their lists hold.
    std::int64_t scratch_ = 0;
    std::size_t visited_ = 0, inview_ = 0;
    std::int64_t filebytes_ = 0, budget_ = 0, storebudget_ = 0;
    std::int64_t picturebytes_ = 0;
    bool fileless_ = false;  // made here: its entities' memory sizes the budget
    std::int64_t bookkept_ = -1;  // bookkeeping() since the last change; -1 to reckon
    std::uint64_t itemsadded_ = 0, reallocations_ = 0;
    // The segments of curves made coarser as if zoomed out so many times,
    // at the zoom of coarseat_.
    double coarse_ = 1, coarseat_ = 0;
    std::size_t coarsecount_ = 0;  // the entities in view when last made coarser
    bool barred_ = false;  // a text's lines shown as bars at that zoom
};

}  // namespace platform
