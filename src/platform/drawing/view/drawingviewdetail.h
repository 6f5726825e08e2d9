#pragma once
// What the display list and the view share: the list made entity by
// entity, and from the model the plane helpers, the kept entities' line
// work (keptdrawing.h) and the boxes (drawingboxes.h).
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/drawing/drawing.h"
#include "platform/drawing/drawingboxes.h"
#include "platform/drawing/keptdrawing.h"
#include "platform/drawing/view/drawingview.h"

namespace platform::viewdetail {

using namespace planedetail;

// A display list made entity by entity in drawing order, as displaylist
// makes it: the inserts share their blocks' items, and the blocks' content
// past the list's limit is left out. A long multi-line text of the model
// space (longmtext) is made of its lines that meet the view (every line
// where none is given) in at most mostlines items: where more lines meet
// it, those about one pixel row (or more, so many are they) stand as one
// bar over their letters.
constexpr std::size_t mostlines = 4096;
// A multi-line text of more lines than mostlines has more than twice as
// many bytes (a character and a break a line at the least): one of more
// bytes is made again at each making, of the lines that meet the view.
constexpr std::size_t longtextbytes = 2 * mostlines;
inline bool longmtext(const Entity& e) { return e.kind == EntityKind::MText && e.text.size() > longtextbytes; }
class Listmaking {
public:
    Listmaking(const Document& doc, double unitsperpixel, const Box3* view = nullptr);
    ~Listmaking();
    Listmaking(const Listmaking&) = delete;
    Listmaking& operator=(const Listmaking&) = delete;
    // Makes the model-space entity's items into out (its former items'
    // memory used again), narrowing steady to where they hold.
    void make(const Entity& e, std::vector<DisplayItem>& out, Steady& steady);
    // Items of the list made before, which count towards its limit.
    void taken(std::size_t items);
    // Whether some blocks' content was left out.
    bool cut() const;
    // Whether some text's lines were shown as bars.
    bool barred() const;
    // Those of another making of the same list (side by side), told here.
    void note(bool cut, bool barred);
    // Items made and taken so far, and whether a making of so many may
    // leave some blocks' content out.
    std::size_t made() const;
    static bool mayleaveout(std::size_t items);

    // A block shown by an insert at a depth in a colour. Its first showing
    // in a making is made in place (as a dot where it lies within a
    // pixel), the later ones placed as it is built once; built says it was
    // built there, showing blocks of its own, whose showings before in the
    // making it took.
    struct Blockshown {
        const BlockRecord* block = nullptr;
        int depth = 0, aci = 0;
        bool built = false;
    };
    // With firsts, each make() lists the blocks it showed first in this
    // making, and those it built that show blocks (made apart, an entity
    // whose firsts another making showed before is made otherwise there,
    // and so may one whose built ones hold blocks shown otherwise).
    void listfirsts(bool on);
    const std::vector<Blockshown>& firsts() const;
    bool shown(const Blockshown& b) const;
    // Counts it shown, as by an entity made in another making.
    void noteshown(const Blockshown& b);

private:
    struct Impl;
    std::unique_ptr<Impl> p_;
};

}  // namespace platform::viewdetail
