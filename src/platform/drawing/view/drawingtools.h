#pragma once
// The few drawing tools of the drawing window, with which users draw the
// outlines the program later picks (a wall run, a slab and its openings, a
// panel): line, polyline, rectangle, circle, erase, move, copy, undo and
// redo of these, and inserting another DXF drawing on a layer of its own.
// Every point is taken through the view's picks, so snaps, ortho and typed
// coordinates work as in the program's own picks. Each tool makes ordinary
// entities of the document shown, saved with it.
//
// A tool ends on Enter, a right click or Esc; what it drew until then
// stays (one undo step). The undo history belongs to the document shown
// and is dropped when another is shown.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/drawing/view/drawingview.h"

namespace platform {

class DrawingTools {
public:
    explicit DrawingTools(DrawingView& view);
    ~DrawingTools();

    // Runs a typed command: LINE (L), PLINE (PL), RECTANG (REC), CIRCLE
    // (C), ERASE (E), MOVE (M), COPY (CO, CP), UNDO (U), REDO, INSERT (I)
    // optionally followed by the drawing file. False, with the prompt line
    // saying so, for any other text or when no drawing is shown.
    bool run(const std::string& command);

    void line();
    // Typed "A" switches to arc segments (each tangent to the one before),
    // "L" back to straight ones, "C" closes the polyline and ends.
    void polyline();
    void rectangle();
    // The radius as a second point or a typed number.
    void circle();
    void erase();
    void move();
    void copy();
    // The drawing file (a host path) at a picked point and a typed scale
    // (Enter: 1), on a layer named after the file. The prompt line names a
    // file that cannot be read.
    void insert(const std::string& hostpath);
    bool undo();
    bool redo();
    bool canundo() const;
    bool canredo() const;

private:
    struct Step;
    Document* document();
    void record(std::unique_ptr<Step> step);
    void apply(Step& step, bool forward);
    void movecopy(bool copying);

    DrawingView& view_;
    Document* doc_ = nullptr;
    std::vector<std::unique_ptr<Step>> undo_, redo_;
};

}  // namespace platform
