/*
 * Answers CAD automation calls from a drawing engine inside the process. CreateObject makes an
 * Application, its Documents list owns the open Documents, and each Document wraps one engine
 * drawing together with the lock on its file. Calls that need a live program go through check,
 * which throws once the application has quit, and for a Document also once it is closed. View
 * calls reach the one shared drawing window, and a Document touches it only while it shows that
 * Document's drawing. The lock follows the drawing's path: taken at construction, moved by SaveAs,
 * released on close, quit or destruction.
 */
#include "platform/drawing/automation/cadautomation.h"

#include <algorithm>
#include <cmath>

#include <unistd.h>

#include "platform/drawing/drawinglock.h"
#include "platform/drawing/view/drawingview.h"
#include "platform/files/paths.h"
#include "platform/drawing/automation/cadautomationdetail.h"

namespace platform::automation {

using namespace detail;

namespace {

// The running program of each kind (the engine is in the process).
std::weak_ptr<Application> running[2];

}  // namespace

// IntelliCAD's identifier must match in full, while AutoCAD's need only begin with the stem, so a
// suffix is accepted for AutoCAD and refused for IntelliCAD.
Program programof(std::string_view identifier) {
    const std::string id = lower(identifier);
    if (id == lower(intellicadidentifier)) return Program::IntelliCAD;
    if (id.rfind(lower(autocadidentifier), 0) == 0) return Program::AutoCAD;
    throw Error(errCannotCreate, "No CAD program has the identifier \"" + std::string(identifier) + "\"");
}

// Entries count from 1 and the table's rows from 0, so entry 1 reads row 0; the range test keeps
// the index inside the table.
int entitytypecode(Program program, int entry) {
    if (entry < 1 || entry > typeentries)
        throw Error(errSubscript, "The entity-type table has no entry " + std::to_string(entry));
    return typetable[entry - 1][column(program)];
}

// The TypeEntry names passed below convert to int, which picks the table overload above and not
// this one again.
int entitytypecode(Program program, EntityKind kind) {
    const bool icad = program == Program::IntelliCAD;
    switch (kind) {
    case EntityKind::Line: return entitytypecode(program, typeLine);
    case EntityKind::Arc: return entitytypecode(program, typeArc);
    case EntityKind::LwPolyline: return entitytypecode(program, typeLwPolyline);
    case EntityKind::Polyline2d: return entitytypecode(program, typePolyline);
    case EntityKind::Polyline3d: return entitytypecode(program, type3dPolyline);
    case EntityKind::Circle: return entitytypecode(program, typeCircle);
    case EntityKind::Ellipse: return entitytypecode(program, typeEllipse);
    case EntityKind::Text: return entitytypecode(program, typeText);
    case EntityKind::MText: return entitytypecode(program, typeMText);
    case EntityKind::Leader: return entitytypecode(program, typeLeader);
    case EntityKind::Insert: return entitytypecode(program, typeBlockReference);
    // Kinds the table does not give: codes no entry of it holds.
    case EntityKind::Point: return icad ? 24 : 22;
    case EntityKind::Region: return icad ? 27 : 28;
    case EntityKind::Solid3d: return icad ? 4 : 3;
    case EntityKind::Unknown: break;
    }
    // Reached for Unknown and for any kind without a case.
    return -1;
}

int indexbase(Program program) { return program == Program::IntelliCAD ? 1 : 0; }
int selectwindowmode(Program program) { return program == Program::IntelliCAD ? 8 : 0; }
int selectallmode(Program program) { return program == Program::IntelliCAD ? 11 : 5; }

// ---- Document ----

Document::Document(Application& app, std::unique_ptr<platform::Document> drawing, std::string fullname)
    : app_(&app), program_(app.program()), station_(app.station), drawing_(std::move(drawing)), fullname_(std::move(fullname)) {
    // A lock held elsewhere does not make construction fail; the document opens read-only instead.
    lock();
}

// After Close or Quit locked_ is already false, so this second unlock releases nothing.
Document::~Document() { unlock(); }

// Read-only drawings and drawings without a file take no lock, so they do not keep other stations
// out.
void Document::lock() {
    if (drawing_->readonly || drawing_->path.empty() || locked_) return;
    std::string holder;
    locked_ = lockdrawing(drawing_->path, &holder, station_);
    if (!locked_) {
        drawing_->readonly = true;
        // SaveAs recognises this case by the words "it is open at" at the start of the reason, so
        // the two texts must change together.
        drawing_->readonlyreason = "it is open at " + holder;
    }
}

// Detaches the window first, so it does not keep a pointer to a drawing that may soon be freed.
// The lock is released by path, so drawing_->path must still be the path that was locked.
void Document::unlock() {
    DrawingView* view = drawingview();
    if (view && view->document() == drawing_.get()) view->setdocument(nullptr, "");
    if (locked_) unlockdrawing(drawing_->path, station_);
    locked_ = false;
}

// The null test must come first, since a document held by a caller can outlive its application.
void Document::check() const {
    if (!app_) throw Error(errProgramGone, "The CAD program has ended");
    app_->check();
    if (closed_) throw Error(errInvalidCall, "The drawing " + Name() + " is closed");
}

// Needs no check, so error texts can name a closed drawing. The program path wins over the host
// path, and a drawing with neither gets a fixed name.
std::string Document::Name() const {
    if (!fullname_.empty()) return filenameof(fullname_);
    return drawing_->path.empty() ? std::string("Drawing.dxf") : filenameof(drawing_->path);
}

platform::Document& Document::drawing() const { return *drawing_; }
Program Document::program() const { return app_ ? app_->program() : program_; }

TextStyle Document::ActiveTextStyle() const {
    check();
    return TextStyle(const_cast<Document*>(this), drawing_->activetextstyle);
}

void Document::setActiveTextStyle(const TextStyle& style) {
    check();
    drawing_->activetextstyle = style.Name();
}

Entity Document::HandleToObject(const std::string& handle) const {
    check();
    platform::Entity* e = drawing_->HandleToObject(handle);
    // A deleted entity that the engine still finds by its handle is treated as missing.
    if (!e || e->deleted()) throw Error(errInvalidCall, "No entity has the handle \"" + handle + "\"");
    return wrap(e);
}

double Document::GetVariable(std::string_view name) const {
    check();
    // Belongs to the application, not the drawing, so every open document reads the same value.
    if (same(name, "CMDACTIVE")) return app_->cmdactive;
    return drawing_->GetVariable(name);
}

void Document::SetVariable(std::string_view name, double value) {
    check();
    if (same(name, "CMDACTIVE")) throw Error(errInvalidCall, "The system variable CMDACTIVE is read-only");
    drawing_->SetVariable(name, value);
}

void Document::SendCommand(const std::string& text) {
    check();
    // Recorded before the test, so refused texts appear in sentcommands as well.
    app_->sentcommands.push_back(text);
    // Empty text needs its own test because the search finds nothing in it and would let it pass.
    // Two Escapes pass and end the command; an Escape followed by LINE throws and leaves cmdactive
    // alone.
    if (text.empty() || text.find_first_not_of('\x1b') != std::string::npos)
        throw Error(errInvalidCall, "Only Escape is taken as a command");
    app_->cmdactive = 0;
}

void Document::Regen(int /*which*/) {
    check();
    DrawingView* view = drawingview();
    // The window may be showing another drawing, which must not be redrawn on behalf of this one;
    // the call then does nothing.
    if (view && view->document() == drawing_.get()) view->Regen();
}

bool Document::Active() const {
    check();
    return app_->active_.lock().get() == this;
}

void Document::Activate() {
    check();
    // active_ is a weak pointer and needs a shared owner to be set from, so the document looks
    // itself up in the list.
    for (const auto& d : app_->documents_.docs_)
        if (d.get() == this) app_->active_ = d;
}

bool Document::ReadOnly() const {
    check();
    return drawing_->readonly;
}

int Document::WindowState() const {
    check();
    return app_->WindowState();
}

void Document::setWindowState(int state) {
    check();
    app_->setWindowState(state);
}

void Document::Save() {
    check();
    if (drawing_->path.empty()) throw Error(errInvalidCall, "The drawing " + Name() + " has no file yet");
    drawing_->save();
    // Reached only when the save did not throw, so failed saves are not counted.
    ++saves_;
}

// Takes the new file's lock, writes, and only then gives up the old lock and path. A failure at
// either step leaves the document on its old file with its read-only state restored.
void Document::SaveAs(const std::string& path, int /*type*/) {
    check();
    if (path.empty()) throw Error(errBadFileName, "No file name was given");
    const std::string host = hostpath(path);
    // The same file again is an ordinary Save, so no second lock is asked for.
    if (host == drawing_->path) {
        Save();
        return;
    }
    std::string holder;
    // Kept so that both failure paths below can put the state back.
    const bool wasreadonly = drawing_->readonly;
    const std::string wasreason = drawing_->readonlyreason;
    // A drawing held read-only for another station's lock may still be
    // written under a new name; one that holds content a save would drop may not.
    if (wasreadonly && !locked_ && drawing_->readonlyreason.rfind("it is open at", 0) == 0) {
        drawing_->readonly = false;
        drawing_->readonlyreason.clear();
    }
    if (!lockdrawing(host, &holder, station_)) {
        drawing_->readonly = wasreadonly;
        drawing_->readonlyreason = wasreason;
        throw Error(errPermissionDenied, "The drawing " + path + " is open at " + holder);
    }
    try {
        drawing_->save(host);
    } catch (...) {
        // The new lock is released here because the document never moved to that file.
        unlockdrawing(host, station_);
        drawing_->readonly = wasreadonly;
        drawing_->readonlyreason = wasreason;
        throw;
    }
    // Must come before path changes, as the old lock is found by the old path. locked_ is false
    // here for a drawing that had no file or was read-only.
    if (locked_) unlockdrawing(drawing_->path, station_);
    locked_ = true;
    drawing_->path = host;
    fullname_ = path;
}

// Closing twice is harmless: the second call returns before check, even after the program has
// quit. Read-only drawings and those without a file close unsaved and without an error.
void Document::Close(bool save) {
    if (closed_) return;
    check();
    if (save && !drawing_->readonly && !drawing_->path.empty()) Save();
    // Set after the save for two reasons: Save calls check, which refuses a closed document, and a
    // save that throws must leave this one open.
    closed_ = true;
    unlock();
    auto& docs = app_->documents_.docs_;
    // Drops the list's ownership while the lines below still use app_, so the caller must hold its
    // own shared pointer during the call.
    std::erase_if(docs, [this](const auto& d) { return d.get() == this; });
    // With A, B and C open, closing the active C makes B active, the last one left; closing A
    // leaves C active.
    if (app_->active_.expired() || app_->active_.lock().get() == this)
        app_->active_ = docs.empty() ? std::weak_ptr<Document>() : std::weak_ptr<Document>(docs.back());
}

void Document::Export(const std::string& pathnoext, const std::string& kind, const SelectionSet& set) const {
    check();
    std::string k = lower(kind);
    // ".DXF" and "dxf" are taken alike. "dwg" is accepted too, but the file written is still a DXF
    // with that extension.
    if (!k.empty() && k[0] == '.') k.erase(0, 1);
    if (k != "dxf" && k != "dwg") throw Error(errInvalidCall, "Drawings are exported as DXF only");
    drawing_->Export(hostpath(pathnoext) + ".dxf", "DXF", set.live());
}

std::vector<Entity> Document::Import(const std::string& path, Point at, double scale) {
    check();
    // Tested before the engine is called, so a bad point leaves the drawing untouched.
    needfinite(at);
    std::vector<Entity> out;
    for (platform::Entity* e : drawing_->Import(hostpath(path), at, scale)) out.push_back(wrap(e));
    return out;
}

void Document::ZoomWindow(Point a, Point b) {
    check();
    needfinite(a);
    needfinite(b);
    DrawingView* view = drawingview();
    if (view && view->document() == drawing_.get()) view->ZoomWindow(a, b);
}

void Document::ZoomExtents() {
    check();
    DrawingView* view = drawingview();
    if (view && view->document() == drawing_.get()) view->ZoomExtents();
}

// ---- Documents ----

int Documents::Count() const {
    app_.check();
    return static_cast<int>(docs_.size());
}

// The first drawing is Item(0) for AutoCAD and Item(1) for IntelliCAD; position turns the index
// into a place in docs_.
std::shared_ptr<Document> Documents::Item(int index) const {
    app_.check();
    return docs_[position("The documents", index, indexbase(app_.program()), Count())];
}

// Folders are ignored, so of two open drawings with the same file name the one opened first is
// given.
std::shared_ptr<Document> Documents::Item(const std::string& name) const {
    app_.check();
    const std::string wanted = filenameof(name);
    for (const auto& d : docs_)
        if (same(d->Name(), wanted)) return d;
    throw Error(errInvalidCall, "No open drawing is named " + name);
}

// The document is built, and its lock tried, before the list changes, so a throw from the
// constructor leaves the list and the active drawing as they were.
std::shared_ptr<Document> Documents::adopt(std::unique_ptr<platform::Document> drawing, const std::string& fullname) {
    auto doc = std::make_shared<Document>(app_, std::move(drawing), fullname);
    docs_.push_back(doc);
    app_.active_ = doc;
    return doc;
}

std::shared_ptr<Document> Documents::Add(const std::string& prototype) {
    app_.check();
    std::unique_ptr<platform::Document> drawing;
    if (!prototype.empty()) drawing = platform::Document::open(hostpath(prototype));
    else if (app_.builtindrawing) drawing = app_.builtindrawing();
    else drawing = std::make_unique<platform::Document>();
    // A new drawing has no file until SaveAs names one.
    drawing->path.clear();
    drawing->readonly = false;
    drawing->readonlyreason.clear();
    // The path is empty by now, so the constructor takes no lock on the prototype file, and a
    // read-only prototype still gives a drawing that can be saved.
    auto doc = adopt(std::move(drawing), "");
    doc->fullname_.clear();
    ++made_;
    return doc;
}

// A file already open is made active and given back as it is, whatever readonly asks, so one file
// never has two documents in this list.
std::shared_ptr<Document> Documents::Open(const std::string& path, bool readonly) {
    app_.check();
    const std::string host = hostpath(path);
    for (const auto& d : docs_)
        if (d->drawing().path == host) {
            app_.active_ = d;
            return d;
        }
    auto drawing = platform::Document::open(host);
    // The flag is set before adopt, so the constructor takes no lock for a read-only opening. The
    // reason does not start with "it is open at", so SaveAs will not lift it.
    if (readonly && !drawing->readonly) {
        drawing->readonly = true;
        drawing->readonlyreason = "it was opened read-only";
    }
    if (!drawing->readonly && ::access(host.c_str(), W_OK) != 0) {
        drawing->readonly = true;
        drawing->readonlyreason = "its file cannot be written";
    }
    return adopt(std::move(drawing), path);
}

void Documents::Close(bool save) {
    app_.check();
    // Each Close takes the document out of the list; a failed save stops here
    // with that drawing and the ones after it still open.
    while (!docs_.empty()) {
        // A copy, not a reference: it keeps the document alive while Close removes it from the
        // list.
        auto d = docs_.front();
        d->Close(save);
    }
}

// ---- Application ----

Application::Application(Program program, std::string identifier)
    : program_(program), identifier_(std::move(identifier)) {}

// Callers may still hold these documents, so their back pointer is cleared and later calls report
// that the program has ended.
Application::~Application() {
    for (auto& d : documents_.docs_) {
        d->unlock();
        d->app_ = nullptr;
    }
}

void Application::check() const {
    if (quit_) throw Error(errProgramGone, "The CAD program has ended");
}

Documents& Application::documents() {
    check();
    return documents_;
}

std::shared_ptr<Document> Application::ActiveDocument() const {
    check();
    // active_ does not keep a drawing open, so it can be empty here once the last owner has gone.
    auto d = active_.lock();
    if (!d || d->closed()) throw Error(errInvalidCall, "No drawing is open");
    return d;
}

bool Application::Visible() const {
    check();
    // When a window exists its own state is the answer; visible_ serves only while there is none.
    // The window's state and position are read the same way.
    if (DrawingView* view = drawingview()) return view->visible();
    return visible_;
}

void Application::setVisible(bool visible) {
    check();
    visible_ = visible;
    if (DrawingView* view = drawingview()) visible ? view->show() : view->hide();
}

std::string Application::Caption() const {
    check();
    if (DrawingView* view = drawingview()) return view->caption();
    return "DorozAZU Drawing";
}

int Application::WindowState() const {
    check();
    // The window's states count from 0 and the automation's from 1, so 3 here is 2 there;
    // setWindowState takes the 1 off again.
    if (DrawingView* view = drawingview()) return static_cast<int>(view->windowstate()) + 1;
    return windowstate_;
}

void Application::setWindowState(int state) {
    check();
    if (state < 1 || state > 3) throw Error(errInvalidCall, "The window state is 1, 2 or 3");
    windowstate_ = state;
    if (DrawingView* view = drawingview()) view->setwindowstate(static_cast<DrawingView::WindowState>(state - 1));
}

int Application::WindowTop() const {
    check();
    if (DrawingView* view = drawingview()) return view->top();
    return top_;
}

void Application::setWindowTop(int top) {
    check();
    top_ = top;
    // The window's own left is passed back, so only the top moves.
    if (DrawingView* view = drawingview()) view->placewindow(view->left(), top, 0);
}

int Application::WindowLeft() const {
    check();
    if (DrawingView* view = drawingview()) return view->left();
    return left_;
}

void Application::setWindowLeft(int left) {
    check();
    left_ = left;
    if (DrawingView* view = drawingview()) view->placewindow(left, view->top(), 0);
}

int Application::Width() const {
    check();
    return width_;
}

void Application::setWidth(int width) {
    check();
    if (width < 1) throw Error(errInvalidCall, "The window width must be above 0");
    width_ = width;
    // The window takes the width; its drawing area follows the window.
    if (DrawingView* view = drawingview()) view->placewindow(view->left(), view->top(), width);
}

void Application::ZoomWindow(Point a, Point b) { ActiveDocument()->ZoomWindow(a, b); }

// Closes each drawing by hand because Close would remove entries from the list during the loop,
// and could save. Nothing is written, but every lock is released.
void Application::Quit() {
    check();
    for (auto& d : documents_.docs_) {
        d->closed_ = true;
        d->unlock();
    }
    documents_.docs_.clear();
    active_.reset();
    quit_ = true;
}

Point Application::CreatePoint(double x, double y, double z) const {
    check();
    Point p{x, y, z};
    needfinite(p);
    return p;
}

// ---- Factory ----

ApplicationFactory& applicationfactory() {
    // Made at the first call and shared from then on, so a failure set through one reference
    // reaches every later CreateObject.
    static ApplicationFactory factory;
    return factory;
}

std::shared_ptr<Application> CreateObject(const std::string& identifier) {
    ApplicationFactory& f = applicationfactory();
    // Noted before anything can throw, so failed requests are listed too.
    f.asked.push_back(identifier);
    // With failcalls at 2 the next two calls throw and the third goes through; a negative count is
    // never lowered and fails until it is reset.
    if (f.failcalls != 0) {
        if (f.failcalls > 0) --f.failcalls;
        throw Error(f.failnumber, f.failtext);
    }
    const Program program = programof(identifier);
    auto app = std::make_shared<Application>(program, identifier);
    // Held weakly, so the caller's pointer keeps the program alive. A second CreateObject for the
    // same program takes this place, while the first Application goes on working for whoever holds
    // it.
    running[column(program)] = app;
    return app;
}

// Looks up by program and not by exact identifier, so AutoCAD made with a suffix is also found
// without it.
std::shared_ptr<Application> GetObject(const std::string& identifier) {
    const Program program = programof(identifier);
    auto app = running[column(program)].lock();
    if (!app || app->quit()) throw Error(errCannotCreate, "The CAD program \"" + identifier + "\" is not running");
    return app;
}

}  // namespace platform::automation
