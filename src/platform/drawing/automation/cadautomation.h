#pragma once
// The CAD automation interface the CAD layer calls, served by the program's
// own drawing engine (drawing.h) and drawing window (drawingview.h).
//
// An Application speaks for one of the two CAD programs the preferences may
// name, chosen by the program identifier it was made for. The two share one
// engine and differ only in their conventions: the entity-type codes, the
// first index of collections, vertices and segments (0 or 1), the selection
// modes, the leader types they take, and IntelliCAD's Length answering for
// an arc too. Everything else has one path.
//
// Objects are references into their document, as automation objects are:
// an Entity stays usable while its document is open; a deleted entity, a
// closed document or an application that has quit make every later call
// fail. Every failure is a platform::Error with a number and a clear text,
// and a call that fails leaves the drawing as it was.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drawing/drawing.h"
#include "platform/files/error.h"

namespace platform::automation {

enum class Program { AutoCAD, IntelliCAD };

// Error numbers of the automation calls beyond the runtime's own.
constexpr int errCannotCreate = 429;  // no program has that identifier
constexpr int errProgramGone = 462;   // the program has quit

// The program identifiers: IntelliCAD's, and AutoCAD's stem (any suffix,
// such as a version, follows it directly).
inline constexpr const char* intellicadidentifier = "ICAD.application";
inline constexpr const char* autocadidentifier = "AutoCAD.Application";
// The program an identifier names (letter case aside); error 429 for
// another identifier.
Program programof(std::string_view identifier);

// Entity-type codes, by the entries of the program's table (1 to 15).
enum TypeEntry {
    typeLine = 1,
    typeArc,
    typeLwPolyline,
    typePolyline,
    type3dPolyline,
    typeCircle,
    typeEllipse,
    typeText,
    typeMText,
    typeExternalReference,
    typeBlockReference,
    typeLeader,
    typeAttribute,
    typeFixedOne,
    typeFixedZero,
};
inline constexpr int typeentries = 15;
// The code of a table entry for the program; error 9 outside 1-15.
int entitytypecode(Program program, int entry);
// The code EntityType gives for an engine entity of that kind.
int entitytypecode(Program program, EntityKind kind);

// The first index of collections, vertices and segments: 0 or 1.
int indexbase(Program program);

// Selection modes of SelectionSet::Select and SelectByPolygon.
int selectwindowmode(Program program);  // 0 or 8
int selectallmode(Program program);     // 5 or 11
inline constexpr int selectcrossingmode = 1;          // AutoCAD only
inline constexpr int selectcrossingpolygonmode = 7;   // both

// Leader types of AddLeader: 0 lines, 1 spline, 2 lines with arrow, 3
// spline with arrow (AutoCAD takes all four, IntelliCAD lines only).
inline constexpr int leaderlinewitharrow = 2;
inline constexpr int leadersplinewitharrow = 3;

// One point type serves both programs.
using Point = Point3;

class Application;
class Document;

// An entity of a document's model space.
class Entity {
public:
    Entity() = default;
    Entity(platform::Entity* entity, std::weak_ptr<platform::Document> owner, Program program)
        : e_(entity), owner_(std::move(owner)), program_(program) {}
    explicit operator bool() const { return e_ != nullptr; }
    bool operator==(const Entity& other) const { return e_ == other.e_; }
    // The engine entity (the CAD layer's own reads and the window use it).
    platform::Entity* engine() const { return e_; }

    int EntityType() const;
    std::string EntityName() const;
    std::string Handle() const;
    int color() const;
    void setcolor(int colour);  // 0-256
    std::string Layer() const;
    void setLayer(const std::string& name);  // a layer of the drawing
    bool Visible() const;
    void setVisible(bool visible);
    void Update();
    void Delete();
    Entity Copy() const;
    Entity Mirror(Point a, Point b) const;
    void Move(Point from, Point to);
    void Rotate(Point base, double radians);
    void ScaleEntity(Point base, double factor);
    void GetBoundingBox(Point& lower, Point& upper) const;
    // Crossings with another entity; extend 0 none, 1 this, 2 the other, 3
    // both. Flat x, y, z.
    std::vector<double> IntersectWith(const Entity& other, int extend) const;
    // Extended data of one registered application: group codes and values
    // (1001 and the application first); both empty when it has none.
    void GetXData(const std::string& app, std::vector<int>& codes, std::vector<std::string>& values) const;
    // Replaces the application's data: codes[0] must be 1001 with the
    // application's name.
    void SetXData(const std::vector<int>& codes, const std::vector<std::string>& values);

    // Vertices: flat x, y (lightweight polyline) or x, y, z (polylines,
    // 3D polylines, leaders); one vertex by its index from the program's
    // base.
    std::vector<double> Coordinates() const;
    void setCoordinates(const std::vector<double>& flat);
    Point Coordinate(int index) const;
    void setCoordinate(int index, Point p);
    bool Closed() const;
    void setClosed(bool closed);
    double ConstantWidth() const;
    void setConstantWidth(double width);
    // Segment widths and bulges, by segment index from the program's base.
    void SetWidth(int segment, double startwidth, double endwidth);
    void GetWidth(int segment, double& startwidth, double& endwidth) const;
    void SetBulge(int segment, double bulge);
    double GetBulge(int segment) const;

    // Lines and polylines; IntelliCAD also an arc's length along the arc.
    double Length() const;
    double Area() const;
    double ArcLength() const;
    double Circumference() const;
    Point Center() const;
    void setCenter(Point p);
    double Radius() const;
    void setRadius(double radius);
    Point Normal() const;
    // A circle's plane, by its normal (any length but 0).
    void setNormal(Point normal);

    // Texts, inserts and leaders.
    std::string TextString() const;
    void setTextString(const std::string& text);
    Point InsertionPoint() const;
    void setInsertionPoint(Point p);
    Point TextAlignmentPoint() const;
    void setTextAlignmentPoint(Point p);
    double Height() const;
    void setHeight(double height);
    double Rotation() const;
    void setRotation(double radians);
    std::string StyleName() const;
    void setStyleName(const std::string& name);  // a style of the drawing
    double ScaleFactor() const;                  // text width factor
    void setScaleFactor(double factor);
    std::string Name() const;  // an insert's block
    double ArrowheadSize() const;
    void setArrowheadSize(double size);

private:
    platform::Entity& live() const;
    int base() const { return indexbase(program_); }
    platform::Entity* e_ = nullptr;
    std::weak_ptr<platform::Document> owner_;  // expired once the drawing is gone
    Program program_ = Program::AutoCAD;
};

class ModelSpace {
public:
    explicit ModelSpace(Document& doc) : doc_(doc) {}
    int Count() const;
    Entity Item(int index) const;
    Entity AddLine(Point a, Point b);
    // Flat x, y pairs.
    Entity AddLightWeightPolyline(const std::vector<double>& xy);
    // Flat x, y, z triples.
    Entity AddPolyline(const std::vector<double>& xyz);
    Entity Add3DPoly(const std::vector<double>& xyz);
    Entity AddCircle(Point centre, double radius);
    Entity AddArc(Point centre, double radius, double startangle, double endangle);
    Entity AddEllipse(Point centre, Point majoraxis, double ratio);
    Entity AddText(const std::string& text, Point at, double height);
    // Flat x, y, z; the annotation text is not kept (the program passes none).
    Entity AddLeader(const std::vector<double>& xyz, const std::string& annotation, int type);
    Entity AddPoint(Point at);
    // One region for each closed boundary.
    std::vector<Entity> AddRegion(const std::vector<Entity>& boundaries);
    Entity AddExtrudedSolidAlongPath(const Entity& region, const Entity& path);
    // A block of the drawing, or a drawing file (path with an extension)
    // defined as a block named after it; each scale above 0.
    Entity InsertBlock(Point at, const std::string& name, double xscale, double yscale, double zscale,
                       double rotation);

private:
    Document& doc_;
};

// A layer, found again by its name at each call (the table may grow).
class Layer {
public:
    Layer(Document* doc, std::string name) : doc_(doc), name_(std::move(name)) {}
    std::string Name() const { return live().name; }
    int color() const { return live().color; }
    void setcolor(int colour);  // 1-255
    bool LayerOn() const { return live().on; }
    void setLayerOn(bool on) { live().on = on; }
    bool Freeze() const { return live().frozen; }
    void setFreeze(bool frozen) { live().frozen = frozen; }

private:
    LayerRecord& live() const;
    Document* doc_;
    std::string name_;
};

class Layers {
public:
    explicit Layers(Document& doc) : doc_(doc) {}
    int Count() const;
    Layer Item(int index) const;
    Layer Item(const std::string& name) const;  // an error when there is none
    // Adds the layer (or gives the one of that name); names holding
    // < > / \ " : ; ? * | = ` or blank are refused.
    Layer Add(const std::string& name);

private:
    Document& doc_;
};

// A text style, found again by its name at each call.
class TextStyle {
public:
    TextStyle(Document* doc, std::string name) : doc_(doc), name_(std::move(name)) {}
    std::string Name() const { return live().name; }
    void setName(const std::string& name);  // IntelliCAD's styles take a new name
    std::string FontFile() const { return live().fontfile; }
    void setFontFile(const std::string& font) { live().fontfile = font; }
    double Height() const { return live().height; }
    void setHeight(double h);
    double LastHeight() const { return live().lastheight; }
    void setLastHeight(double h);
    double ObliqueAngle() const { return live().oblique; }
    void setObliqueAngle(double degrees);
    int TextGenerationFlag() const { return live().generation; }
    void setTextGenerationFlag(int flag);
    double Width() const { return live().widthfactor; }
    void setWidth(double factor);

private:
    TextStyleRecord& live() const;
    Document* doc_;
    std::string name_;
};

class TextStyles {
public:
    explicit TextStyles(Document& doc) : doc_(doc) {}
    int Count() const;
    TextStyle Item(int index) const;
    TextStyle Item(const std::string& name) const;
    TextStyle Add(const std::string& name);

private:
    Document& doc_;
};

class RegisteredApplications {
public:
    explicit RegisteredApplications(Document& doc) : doc_(doc) {}
    int Count() const;
    std::string Item(int index) const;  // its name
    void Add(const std::string& name);

private:
    Document& doc_;
};

// A named selection set, found again by its name at each call (a deleted
// set is gone).
class SelectionSet {
public:
    SelectionSet(Document* doc, std::string name) : doc_(doc), name_(std::move(name)) {}
    std::string Name() const { return name_; }
    int Count() const;
    Entity Item(int index) const;
    void Clear();
    void Delete();
    void AddItems(const std::vector<Entity>& entities);
    // Window (0 or 8), crossing (1, AutoCAD) or all (5 or 11); a filter of
    // group 1001 keeps entities holding that application's data.
    void Select(int mode, Point p1 = {}, Point p2 = {}, const std::vector<int>& filtercodes = {},
                const std::vector<std::string>& filtervalues = {});
    // Crossing polygon (7): flat x, y, z.
    void SelectByPolygon(int mode, const std::vector<double>& xyz, const std::vector<int>& filtercodes = {},
                         const std::vector<std::string>& filtervalues = {});
    void SelectOnScreen();
    std::vector<Entity> entities() const;

private:
    friend class Document;
    platform::SelectionSet& live() const;
    Document* doc_;
    std::string name_;
};

class SelectionSets {
public:
    explicit SelectionSets(Document& doc) : doc_(doc) {}
    int Count() const;
    SelectionSet Item(int index) const;
    SelectionSet Item(const std::string& name) const;  // an error when there is none
    SelectionSet Add(const std::string& name);          // an error when it exists

private:
    Document& doc_;
};

// The user's picks on the drawing window.
class Utility {
public:
    explicit Utility(Document& doc) : doc_(doc) {}
    void Prompt(const std::string& text);
    // Throws the window's pick errors (drawingview.h) on Esc, end or a miss.
    Entity GetEntity(Point& picked, const std::string& prompt);
    Point GetPoint(const std::string& prompt);
    Point GetPoint(Point base, const std::string& prompt);
    // The point snapped by the object-snap modes (OSMODE bits).
    Point OSnap(Point point, int mode);

private:
    Document& doc_;
};

class Document {
public:
    // A drawing read from a file or made new; FullName is the program path
    // given (empty until saved), the engine document's path its host path.
    Document(Application& app, std::unique_ptr<platform::Document> drawing, std::string fullname);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    std::string Name() const;
    const std::string& FullName() const { return fullname_; }
    platform::Document& drawing() const;  // the engine document
    Program program() const;
    bool closed() const { return closed_; }

    ModelSpace& modelspace() { check(); return modelspace_; }
    Layers& layers() { check(); return layers_; }
    TextStyles& textstyles() { check(); return textstyles_; }
    RegisteredApplications& registeredapplications() { check(); return registered_; }
    SelectionSets& selectionsets() { check(); return selectionsets_; }
    Utility& utility() { check(); return utility_; }
    TextStyle ActiveTextStyle() const;
    void setActiveTextStyle(const TextStyle& style);

    Entity HandleToObject(const std::string& handle) const;  // an error for no entity
    double GetVariable(std::string_view name) const;
    void SetVariable(std::string_view name, double value);
    // Escape characters only: they end the command under way.
    void SendCommand(const std::string& text);
    void Regen(int which = 0);
    bool Active() const;
    void Activate();
    // Opened read-only, a file that cannot be written, or a drawing another
    // station has open.
    bool ReadOnly() const;
    int WindowState() const;
    void setWindowState(int state);
    // Writes the drawing to its file whole; an error when read-only, never
    // saved, or the write fails (the file is then as it was).
    void Save();
    // Writes a DXF drawing at the path whatever the type asked, and works on
    // that file from then on.
    void SaveAs(const std::string& path, int type = 0);
    // A failed save throws and keeps the document open.
    void Close(bool save = true);
    void Export(const std::string& pathnoext, const std::string& kind, const SelectionSet& set) const;
    std::vector<Entity> Import(const std::string& path, Point at, double scale);
    void ZoomWindow(Point a, Point b);
    void ZoomExtents();

    int saves() const { return saves_; }

private:
    friend class Documents;
    friend class ModelSpace;
    friend class Layers;
    friend class TextStyles;
    friend class RegisteredApplications;
    friend class SelectionSet;
    friend class SelectionSets;
    friend class Utility;
    friend class Layer;
    friend class TextStyle;
    friend class Application;
    void check() const;
    void lock();
    void unlock();
    Entity wrap(platform::Entity* e) const { return Entity(e, drawing_, program()); }
    int base() const { return indexbase(program()); }

    Application* app_;  // null once the program is gone
    Program program_;
    std::string station_;
    std::shared_ptr<platform::Document> drawing_;
    std::string fullname_;
    bool locked_ = false;
    bool closed_ = false;
    int saves_ = 0;
    ModelSpace modelspace_{*this};
    Layers layers_{*this};
    TextStyles textstyles_{*this};
    RegisteredApplications registered_{*this};
    SelectionSets selectionsets_{*this};
    Utility utility_{*this};
};

class Documents {
public:
    explicit Documents(Application& app) : app_(app) {}
    int Count() const;
    std::shared_ptr<Document> Item(int index) const;
    // By file name (any case), with or without its folder.
    std::shared_ptr<Document> Item(const std::string& name) const;
    // A new drawing from the prototype file given; from the built-in
    // drawing (the application's prototype maker) when none is given.
    std::shared_ptr<Document> Add(const std::string& prototype = "");
    // Reads the drawing file (program path); an error with the reader's
    // message for a file that cannot be read.
    std::shared_ptr<Document> Open(const std::string& path, bool readonly = false);
    // Closes every drawing (saving first when asked).
    void Close(bool save = false);

private:
    friend class Application;
    friend class Document;
    std::shared_ptr<Document> adopt(std::unique_ptr<platform::Document> drawing, const std::string& fullname);
    Application& app_;
    std::vector<std::shared_ptr<Document>> docs_;
    int made_ = 0;
};

class Application {
public:
    explicit Application(Program program, std::string identifier = "");
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Program program() const { return program_; }
    const std::string& identifier() const { return identifier_; }
    bool intellicad() const { return program_ == Program::IntelliCAD; }

    Documents& documents();
    std::shared_ptr<Document> ActiveDocument() const;  // an error when none is open
    bool Visible() const;
    void setVisible(bool visible);
    std::string Caption() const;
    int WindowState() const;  // 1 normal, 2 minimised, 3 maximised
    void setWindowState(int state);
    int WindowTop() const;
    void setWindowTop(int top);
    int WindowLeft() const;
    void setWindowLeft(int left);
    // The width the CAD layer asked for (the window keeps its own size).
    int Width() const;
    void setWidth(int width);
    void ZoomWindow(Point a, Point b);
    // Ends the program: every drawing closes unsaved; later calls fail.
    void Quit();
    bool quit() const { return quit_; }
    Point CreatePoint(double x, double y, double z) const;

    // The drawing new documents start from when no prototype file is given.
    std::function<std::unique_ptr<platform::Document>()> builtindrawing;

    // The station named in the locks of its drawings (empty: this host).
    std::string station;
    // What CMDACTIVE reads (a command under way); tests set it.
    int cmdactive = 0;
    // Texts given to SendCommand, in order.
    std::vector<std::string> sentcommands;

private:
    friend class Document;
    friend class Documents;
    void check() const;

    Program program_;
    std::string identifier_;
    Documents documents_{*this};
    std::weak_ptr<Document> active_;
    bool quit_ = false;
    bool visible_ = false;
    int windowstate_ = 1;
    int top_ = 0, left_ = 0, width_ = 1024;
};

// The one factory that makes Applications. It records every identifier
// asked for; a test may make its next calls fail with a number and text.
struct ApplicationFactory {
    std::vector<std::string> asked;
    int failnumber = 0;
    std::string failtext;
    int failcalls = 0;  // how many calls still fail (-1: all)
    void failwith(int number, const std::string& text, int calls = -1) {
        failnumber = number;
        failtext = text;
        failcalls = calls;
    }
    void reset() { *this = ApplicationFactory(); }
};
ApplicationFactory& applicationfactory();

// Starts the program the identifier names (error 429 for an unknown one).
std::shared_ptr<Application> CreateObject(const std::string& identifier);
// The running program the identifier names, made by CreateObject and not
// quit; error 429 when none runs.
std::shared_ptr<Application> GetObject(const std::string& identifier);

}  // namespace platform::automation
