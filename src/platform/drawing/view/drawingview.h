#pragma once
// The drawing window as the CAD calls see it: the document shown, its zoom,
// the prompt line, and the picks of points, entities and selections with
// their snaps, ortho and typed points. The rules live here; a window (the
// Qt one, or the scripted one of the tests) only paints the display list
// and hands over the user's input one step at a time (nextinput).
//
// A pick that the user ends (right click, Enter on an empty line) or
// cancels (Esc) throws platform::Error whose text never holds "failed", so
// callers that ask again on a failed pick stop asking; a click on nothing
// in GetEntity throws an error that does hold it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/drawing/drawing.h"

namespace platform {

// Error numbers of ended, cancelled and empty picks.
constexpr int errPickEnded = 1101;
constexpr int errPickCancelled = 1102;
constexpr int errPickNothing = 1103;

class ShownEntities;

// One thing to paint, in drawing coordinates.
struct DisplayItem {
    // Fill: an area filled (a solid, a hatch's fill), its outline's loops
    // each closed, one apart from the next by a point whose x is NaN; a
    // point inside an odd number of them is filled.
    enum class Kind { Path, Text, Fill };
    // What a repaint reads of every item first, together.
    Kind kind = Kind::Path;
    unsigned rgb = 0xFFFFFF;
    const Entity* entity = nullptr;  // the model-space entity it belongs to
    std::vector<Point3> points;  // a path's points; closed paths repeat the first
    Box3 box;  // bounds of what is painted
    // Text: its shown string, baseline start, height of a capital H,
    // width factor, rotation (radians), font file.
    std::string text;
    Point3 at;
    double height = 0, widthfactor = 1, rotation = 0;
    std::string fontfile;
};

// A point in the plane, as a window paints it.
struct Point2 {
    double x = 0, y = 0;
};

// A text item's own fields, as the view keeps them apart from its items.
struct Showntext {
    std::string text;
    Point3 at;
    double height = 0, widthfactor = 1, rotation = 0;
    std::string fontfile;
};

// An item as the view keeps it for its window to paint: a DisplayItem in a
// few bytes, its points in one array shared by all items (in the plane: a
// window paints x and y alone), a text's fields apart. A drawing of a
// million short lines is held in a small multiple of its file.
struct Shownitem {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bounds of what is painted
    const Entity* entity = nullptr;
    std::uint32_t first = 0, count = 0;  // its points
    unsigned rgb = 0xFFFFFF;
    std::uint32_t text = 0;  // a Text's fields
    DisplayItem::Kind kind = DisplayItem::Kind::Path;
};

// A kept item with its points and text, good until the view's next making.
struct Shownref {
    const Shownitem* item = nullptr;
    const Point2* points = nullptr;
    const Showntext* text = nullptr;  // a Text's alone
};

// The items a making of the view hands out, in drawing order, good until
// its next making.
class Shownitems {
public:
    std::size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }
    void clear() { index_.clear(); }
    const Shownitem* item(std::size_t i) const {
        const std::uint32_t k = index_[i];
        return sides_[k >> 31].items + (k & 0x7FFFFFFFu);
    }
    Shownref operator[](std::size_t i) const {
        const std::uint32_t k = index_[i];
        const Side& side = sides_[k >> 31];
        const Shownitem& s = side.items[k & 0x7FFFFFFFu];
        return {&s, side.points + s.first, s.kind == DisplayItem::Kind::Text ? side.texts + s.text : nullptr};
    }

private:
    friend class ShownEntities;
    // The view's kept items, and those of the making alone (the high bit
    // of an index).
    struct Side {
        const Shownitem* items = nullptr;
        const Point2* points = nullptr;
        const Showntext* texts = nullptr;
    };
    std::vector<std::uint32_t> index_;
    Side sides_[2];
};

// The item a kept one stands for (its points at z 0).
DisplayItem displayitem(const Shownref& ref);

// The colour index as the screen shows it on its dark ground (7 white).
unsigned colourrgb(int aci);

// The display list of the document's model space: entities visible, on
// layers on and thawed; arcs in segments no more than half a pixel off at
// that many drawing units to the pixel; entities whose boxes miss the view
// (when given) are passed over. Of the kinds kept verbatim, those drawn
// from their groups (keptdrawing.cpp) are in it; the rest are left out.
std::vector<DisplayItem> displaylist(const Document& doc, double unitsperpixel,
                                     const Box3* view = nullptr);
// The same into a list kept from call to call (cleared first): a window
// repainting reuses its items' memory instead of faulting fresh memory in.
// False when some blocks' content was left out: nested past 10,000 deep,
// inserting itself, or past half a million items.
bool displaylist(const Document& doc, double unitsperpixel, const Box3* view, std::vector<DisplayItem>& out);

// A point typed on the prompt line: "x,y", "x,y,z" or "#x,y"; none when the
// text is not a point of finite numbers.
std::optional<Point3> parsetypedpoint(const std::string& text);

// A coordinate as the status line shows it in the drawing's units (LUNITS
// 4: feet and inches to the sixteenth; otherwise decimals).
std::string formatcoordinate(double value, int lunits);

// One step of the user's input.
struct ViewInput {
    enum class Kind { Click, RightClick, Enter, Esc, Text, Box, Key };
    Kind kind = Kind::Click;
    Point3 at;            // click point, or the box's first corner
    Point3 corner;        // the box's other corner
    std::string text;     // typed text, or the key ("F3", "F8")
};

// What the window shows while a pick runs.
struct PickState {
    enum class Mode { None, Point, Entity, Select };
    Mode mode = Mode::None;
    std::string prompt;
    std::optional<Point3> base;  // rubber band from here
    std::vector<const Entity*> highlighted;
};

class DrawingView {
public:
    DrawingView();
    virtual ~DrawingView();

    // The window.
    void show();
    void hide();
    void raise();  // brings it to the front and activates it
    // Whether raise() was asked since the last call: only then does the
    // window take the keys (showing it or changing its caption does not).
    bool takeraise();
    bool visible() const { return visible_; }
    void setcaption(const std::string& text);
    const std::string& caption() const { return caption_; }
    // The caption as the window's title: it says when the drawing holds
    // work not yet saved to its file.
    std::string title() const;
    enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };
    // Places the window (pixels; a width or height of 0 keeps it). The
    // binding moves it once (takeplacement), so the user may move it
    // afterwards; once the user has moved or sized it (noteusergeometry),
    // the program's placements leave it where the user put it.
    void placewindow(int left, int top, int width, int height = 0);
    bool takeplacement(int& left, int& top, int& width, int& height);
    void noteusergeometry() { userplaced_ = true; }
    bool userplaced() const { return userplaced_; }
    int left() const { return left_; }
    int top() const { return top_; }
    void setwindowstate(WindowState s);
    WindowState windowstate() const { return windowstate_; }
    // The state the user gave the window (its maximise or minimise button,
    // the window manager): kept as it is, not applied to the window again.
    void notewindowstate(WindowState s);

    // The document shown; the caption follows its name.
    void setdocument(Document* doc, const std::string& name);
    Document* document() const { return doc_; }

    // The view: the drawing point at the centre and the drawing units to a
    // pixel of a viewport of that many pixels.
    void setviewport(int widthpx, int heightpx);
    int viewwidth() const { return width_; }
    int viewheight() const { return height_; }
    Point3 centre() const { return centre_; }
    double unitsperpixel() const { return upp_; }
    Box3 viewbox() const;
    Point3 topixel(Point3 p) const;
    Point3 fromtopixel(double px, double py) const;
    // The window's rectangle centred and whole, aspect kept; one of no size
    // (or not finite) keeps the view.
    void ZoomWindow(Point3 p1, Point3 p2);
    void ZoomExtents();
    void zoomabout(Point3 about, double factor);  // factor > 1 zooms in
    void pan(double dxpx, double dypx);
    // Repaints and clears the blips.
    void Regen();
    const std::vector<Point3>& blips() const { return blips_; }

    void Prompt(const std::string& text);
    const std::string& promptline() const { return promptline_; }

    // Picks (see the top of the file).
    Point3 GetPoint(const std::string& prompt, const Point3* base = nullptr);
    // GetPoint where typed text that is not a point is handed back (in
    // text, the point then meaningless) for the caller to read: a tool's
    // option letter, a radius, a scale.
    Point3 GetPointOrText(const std::string& prompt, const Point3* base, std::string& text);
    Entity* GetEntity(Point3& picked, const std::string& prompt);
    void SelectOnScreen(SelectionSet& set);
    // The snap of OSMODE-style bits about the point (the point itself when
    // nothing lies within 10 pixels).
    Point3 OSnap(Point3 point, int mode, const Point3* base = nullptr) const;
    // The point a click gives with the drawing's snaps and ortho; the snap
    // found, when one is, for the marker.
    Point3 clickpoint(Point3 raw, const std::optional<Point3>& base, bool* snapped = nullptr) const;
    // The entity painted nearest the point within 5 pixels, the latest
    // drawn on a tie.
    Entity* hittest(Point3 point) const;
    std::vector<Entity*> boxselect(Point3 a, Point3 b) const;
    // F3 and F8.
    void togglesnaps();
    void toggleortho();

    const PickState& pickstate() const { return state_; }
    std::vector<DisplayItem> currentdisplaylist() const;
    void currentdisplaylist(std::vector<DisplayItem>& out) const;
    // The display list of the view as a repaint paints it: kept from one
    // repaint to the next while the document, its edit number, its layers
    // and text styles and the view are as they were, and the program has
    // not asked for a repaint since (refresh, Regen). Made from each
    // entity's items as kept from view to view (drawingshown.h): an entity
    // is read again when the drawing notes its edit, a table changes or
    // the program asks for a repaint.
    const std::vector<DisplayItem>& shownlist() const;
    // The same list (of shownlist's items), good until the next call.
    const std::vector<const DisplayItem*>& shownitems() const;
    // The same list as the kept items themselves, which a window paints
    // without a copy; good until the next call.
    const Shownitems& shownrefs() const;
    // The kept items of the entities whose boxes meet the box (drawing
    // units) at the view's zoom, in drawing order: a window painting the
    // strip a pan uncovers; texts lower than smallesttext (drawing units)
    // may be left out. Good until the next call of either; whole is false
    // when some blocks' content was left out.
    const Shownitems& shownitemsin(const Box3& box, bool& whole, double smallesttext = 0) const;
    // Counts the changes of what the view shows, the view itself apart:
    // another document, an edit, its layers or text styles, the program
    // asking for a repaint. A window keeping its picture from view to
    // view paints it whole again when this moved.
    std::uint64_t shownchanges() const;
    // Of the last making (the list's or a strip's): the entities whose
    // boxes were tested against the view, those that met it, and the
    // drawing's entities.
    struct Showncount {
        std::size_t visited = 0, inview = 0, entities = 0;
    };
    Showncount showncount() const;
    // Of every making of what the view shows since it was made, its
    // extents' among them: the items made, and the times the arrays
    // holding them and the list handed out grew.
    struct Shownwork {
        std::uint64_t items = 0, reallocations = 0;
    };
    Shownwork shownwork() const;
    // False when that list leaves some blocks' content out.
    bool shownwhole() const;
    // Counts the times that list was made or emptied: a window keeping
    // what it painted from it knows when that is stale.
    std::uint64_t shownmakings() const { return shown_.makings; }
    // What the window says once when the last making drew the curves in
    // view coarser to keep within the memory the drawing is given
    // (empty when drawn finely); shownnotes counts the times it started
    // to, so that a window says it once each time.
    const std::string& shownnote() const { return shown_.note; }
    std::uint64_t shownnotes() const { return shown_.notes; }
    // The bytes a window's picture holds for each point of the items it
    // paints, counted within the drawing's memory with the items
    // themselves (none by default).
    void setpicturebytes(std::size_t perpoint);

    // Lets the view repaint after the program changed the drawing; a
    // window's own forgets the list it keeps (forgetshownlist).
    virtual void refresh() {}
    // Lets the view repaint what the drawing noted as changed (its
    // edits, layers and text styles): a window's own keeps its list and
    // reads again only the entities edited, where a pause's repaint read
    // every entity of a large drawing each time.
    virtual void showedits() { refresh(); }

protected:
    // The next step of the user's input while a pick runs.
    virtual ViewInput nextinput() = 0;
    // A pick starts and ends: the window comes to the front and the
    // program's other windows take no input.
    virtual void pickbegins() {}
    virtual void pickends() {}
    virtual void windowchanged() {}
    virtual void viewchanged() { refresh(); }
    virtual void promptchanged() {}
    // Another drawing is shown (or none).
    virtual void documentchanged() {}

    // The program may have changed the drawing: the next repaint reads its
    // entities afresh.
    void forgetshownlist();

private:
    struct PickScope;
    ViewInput takeinput();
    // Runs a step of keys on the prompt line; true when it was one.
    bool handlekey(const ViewInput& in);
    Point3 pointortext(const std::string& prompt, const Point3* base, std::string* text);

    Document* doc_ = nullptr;
    std::string docname_;
    std::string caption_;
    bool visible_ = false;
    int left_ = 0, top_ = 0;
    WindowState windowstate_ = WindowState::Normal;
    WindowState unminimised_ = WindowState::Normal;  // what raise() restores
    int placedwidth_ = 0, placedheight_ = 0;
    bool userplaced_ = false;
    bool placementpending_ = false;
    bool raisepending_ = false;
    int width_ = 1000, height_ = 700;
    Point3 centre_;
    double upp_ = 1;
    std::vector<Point3> blips_;
    std::string promptline_;
    PickState state_;
    struct Shown {
        bool valid = false, whole = true;
        std::uint64_t makings = 0;
        const Document* doc = nullptr;
        std::uint64_t edits = 0, tables = 0;
        double upp = 0;
        Box3 view;
        Shownitems refs, part;
        std::vector<DisplayItem> items;  // refs copied, when asked for
        std::vector<const DisplayItem*> itemrefs;
        std::uint64_t copied = ~std::uint64_t{0};  // the making items were copied from
        std::string note;
        std::uint64_t notes = 0;
    };
    mutable Shown shown_;
    struct Changes {
        const Document* doc = nullptr;
        std::uint64_t edits = 0, tables = 0, count = 0;
    };
    mutable Changes changes_;
    mutable std::unique_ptr<ShownEntities> kept_;
    std::size_t picturebytes_ = 0;
    // The entities' items kept, made at first need.
    ShownEntities& kept() const;
    std::uint64_t extentsitems_ = 0;  // made for the extents alone
    void notecoarse() const;
};

// The view of the program, installed by the window system (nullptr: none,
// and every pick fails at once as on Esc). Not owned.
DrawingView* drawingview();
void setdrawingview(DrawingView* view);

}  // namespace platform

namespace platform {
// Picks through the installed view; with none they fail as on Esc.
Point3 pickpoint(const std::string& prompt, const Point3* base = nullptr);
Entity* pickentity(Point3& picked, const std::string& prompt);
void selectonscreen(SelectionSet& set);
}  // namespace platform
