/*
 * Opens, saves and closes release drawings and keeps one of them active in the application state.
 * setDDtoactivedocument connects if needed, lets Application::Open find, read or create the file,
 * and passes the model to the drawing window. ddsaveandmaybeclose saves that document later and
 * can close it and copy it to the backup folder. A writable Document tries to lock its file when
 * constructed and gives the lock up when closed or destroyed.
 */
#include "cad/cadconnection.h"

#include <algorithm>

#include "app/files.h"
#include "app/state.h"
#include "app/text.h"
#include "app/waits.h"
#include "cad/releasedrawing.h"
#include "platform/drawinglock.h"
#include "platform/drawingview.h"
#include "platform/error.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "platform/ui.h"

namespace cad {

namespace {

constexpr const char* programappname = "DorozAZU";

void gone() { throw platform::Error(platform::errInvalidCall, "The CAD program has ended"); }

// The drawing the window shows goes with the document.
void unshow(platform::Document* drawing) {
    // The window holds a plain pointer to the model, so it must let go before the model is
    // destroyed. Another drawing on show is left alone.
    platform::DrawingView* view = platform::drawingview();
    if (view && view->document() == drawing) view->setdocument(nullptr, "");
}

std::string filenameof(const std::string& path) {
    const std::size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string drawingfilename(const std::string& relno) { return app::trimnulls(relno) + drawingextension; }

// The parts are joined without a separator, so caddrawingfolder has to end in a backslash.
std::string prototypepath() { return caddrawingfolder() + "DWGPROTO\\PROTOTYPE.DXF"; }

std::unique_ptr<platform::Document> builtinprototype() {
    auto doc = std::make_unique<platform::Document>();
    if (auto* standard = doc->textstyle("Standard")) standard->fontfile = "arial.ttf";
    doc->RegisterApp(programappname);
    doc->SetVariable("DIMASZ", 0.18);
    doc->SetVariable("MIRRTEXT", 0);
    doc->SetVariable("ORTHOMODE", 0);
    doc->SetVariable("OSMODE", 37);
    return doc;
}

void writedefaultprototype(const std::string& drawingfolder) {
    const std::string folder = drawingfolder + "DWGPROTO\\";
    const std::string path = folder + "PROTOTYPE.DXF";
    if (app::fileexists(path)) return;
    if (!app::folderexists(folder)) app::makefolder(folder);
    builtinprototype()->save(platform::hostpath(path));
}

Document::Document(std::unique_ptr<platform::Document> drawing, std::string name, std::string path)
    : drawing_(std::move(drawing)), name_(std::move(name)), path_(std::move(path)) {
    // A lock held elsewhere makes the drawing read-only instead of failing the opening. The lock
    // is taken on drawing_->path, so the caller must set that path before constructing the
    // Document.
    if (!drawing_->readonly) {
        std::string holder;
        locked_ = platform::lockdrawing(drawing_->path, &holder);
        if (!locked_) {
            drawing_->readonly = true;
            drawing_->readonlyreason = "it is open at " + holder;
        }
    }
}

Document::~Document() { release(); }

void Document::release() {
    unshow(drawing_.get());
    if (locked_) platform::unlockdrawing(drawing_->path);
    // The destructor calls release again after a Close; the cleared flag keeps it from unlocking a
    // file that someone else may have locked since.
    locked_ = false;
}

void Document::Save() {
    if (closed_) gone();
    drawing_->save();
    // A save that throws is not counted.
    ++saves_;
}

void Document::Close(bool save) {
    if (closed_) return;
    if (save && !drawing_->readonly) Save();
    // Set only after the save, so a save that throws leaves the document open and still locked.
    closed_ = true;
    release();
}

std::shared_ptr<Document> Application::find(const std::string& filename) const {
    // Folders play no part: two paths ending in the same file name count as the same drawing.
    for (const auto& d : documents_)
        if (!d->closed() && app::sametext(filenameof(d->path()), filename)) return d;
    return nullptr;
}

std::shared_ptr<Document> Application::Open(const std::string& name, bool readonly) {
    if (quit_) gone();
    // Closed documents stay in the list until the next opening; a caller still holding one keeps
    // its object alive.
    std::erase_if(documents_, [](const auto& d) { return d->closed(); });
    const std::string path = releasedrawingpath(name);
    // A drawing already open is returned in the mode it was first opened in; the readonly argument
    // does not change it.
    if (auto open = find(filenameof(path))) return open;
    const std::string host = platform::hostpath(path);
    std::unique_ptr<platform::Document> drawing;
    if (app::fileexists(path)) {
        // A drawing that cannot be read stops here: writing a new one over
        // it would lose the user's work.
        drawing = platform::Document::open(host);
        // A reason already set by the reader is kept.
        if (readonly && !drawing->readonly) {
            drawing->readonly = true;
            drawing->readonlyreason = "it was opened read-only";
        }
    } else if (readonly) {
        // Nothing may be written in a read-only run: an empty drawing to
        // look at, never saved.
        drawing = builtinprototype();
        drawing->readonly = true;
        drawing->readonlyreason = "it was opened read-only";
    } else {
        const std::string proto = prototypepath();
        if (app::fileexists(proto)) drawing = platform::Document::open(platform::hostpath(proto));
        else drawing = builtinprototype();
        // The flag and path that came with the prototype must not carry over, or the new drawing
        // could be read-only or tied to the prototype file.
        drawing->readonly = false;
        drawing->path = host;
        // The trailing backslash is kept: "X\Y\A.dxf" gives "X\Y\".
        const std::string folder = path.substr(0, path.find_last_of('\\') + 1);
        if (!app::folderexists(folder)) app::makefolder(folder);
        drawing->save(host);
    }
    // Needed before the Document is built, because its constructor locks this path.
    drawing->path = host;
    auto document = std::make_shared<Document>(std::move(drawing), app::trimnulls(name), path);
    documents_.push_back(document);
    return document;
}

void Application::Quit() {
    if (quit_) gone();
    // Nothing is saved here, so changes since the last save are dropped. Pointers held elsewhere
    // then report closed().
    for (auto& d : documents_) d->Close(false);
    documents_.clear();
    quit_ = true;
}

std::shared_ptr<Application>& cadapp() {
    auto& cad = app::state().cad;
    // The result is a reference into the state, so callers assign through it. Changing intellicad
    // switches to the other pair and leaves the first as it was.
    return cad.intellicad ? cad.icadapp : cad.acadapp;
}

std::shared_ptr<Document>& caddoc() {
    auto& cad = app::state().cad;
    return cad.intellicad ? cad.icaddoc : cad.acaddoc;
}

platform::Document* activedrawing() {
    auto& document = caddoc();
    // A closed document may still be referenced, so it is tested as well as null. The pointer
    // returned is borrowed and lasts no longer than the document.
    if (!document || document->closed()) return nullptr;
    return &document->drawing();
}

bool Cadconnect() {
    cadapp() = std::make_shared<Application>();
    return true;
}

void cadconnectifneeded() {
    auto& application = cadapp();
    // An application that has quit is replaced by a new one, since its Open would throw.
    if (application && !application->quit()) return;
    if (!Cadconnect()) app::state().cad.cadconnectfailed = true;
}

void setDDtoactivedocument(const std::string& relno) {
    cadconnectifneeded();
    auto& application = cadapp();
    if (!application) return;
    auto& s = app::state();
    const std::string name = app::trimnulls(relno);
    std::shared_ptr<Document> document;
    try {
        document = application->Open(name, s.core.readonlysession);
    } catch (const platform::Error& e) {
        app::soundalert();
        platform::msgbox(std::string("The drawing of ") + name + " cannot be opened; it is left as it is.\r\n" +
                             e.what(),
                         platform::vbExclamation, name);
        // Otherwise the previous release's document would stay active, and the next
        // ddsaveandmaybeclose would save that one.
        caddoc().reset();
        return;
    }
    caddoc() = document;
    platform::Document& drawing = document->drawing();
    // Set at each opening, so drawings whose files lack these settings get them too.
    drawing.RegisterApp(programappname);
    drawing.SetVariable("PLINETYPE", 2);
    drawing.SetVariable("PLINEGEN", 1);
    if (s.cad.intellicad) drawing.SetVariable("PELLIPSE", 1);
    // In a read-only session this state is expected, so the warning is left out.
    if (!s.core.readonlysession && document->ReadOnly()) {
        app::soundalert();
        platform::msgbox("WARNING! This Drawing is Read-Only. Consider Exiting NOW!!", platform::vbCritical, name);
    }
    if (platform::DrawingView* view = platform::drawingview()) {
        view->setdocument(&drawing, drawingfilename(name));
        view->show();
    }
    s.cad.cadquitonclose = true;
}

void ddsaveandmaybeclose(bool tfclose, bool tfdwxsaveconsider) {
    auto& s = app::state();
    if (s.cad.cadconnectfailed) return;
    auto& document = caddoc();
    if (!document || document->closed()) return;
    const bool readonly = s.core.readonlysession || document->ReadOnly();
    if (!readonly) {
        try {
            document->Save();
        } catch (const platform::Error& e) {
            // Closing would lose what was drawn since the last save.
            app::soundalert();
            platform::msgbox("The drawing " + document->path() + " could not be saved:\r\n" + e.what(),
                             platform::vbExclamation, document->name());
            return;
        }
    }
    // Copied now because the reference is dropped before the backup needs them.
    const std::string path = document->path();
    const std::string name = document->name();
    if (!tfclose) return;
    // The save has been dealt with above; closing also gives up the lock before the file is
    // copied.
    document->Close(false);
    document.reset();
    if (readonly || !tfdwxsaveconsider || !app::fileexists(path)) return;
    // The drawing is already saved and closed at this point, so a failed backup does not undo the
    // close.
    platform::skipfailure([&] {
        const std::string folder = caddrawingfolder() + "BACKDWG\\";
        if (!app::folderexists(folder)) app::makefolder(folder);
        const std::string upper = app::uppercase(name);
        platform::copyfile(path, folder + upper + drawingextension, false);
        const std::string dwx = folder + upper + ".DWX";
        const std::int64_t size = platform::filesize(path);
        const std::int64_t dwxsize = app::fileexists(dwx) ? platform::filesize(dwx) : 0;
        // With a .DWX copy of 5000 bytes, a drawing of 5200 leaves it and one of 5201 replaces it.
        // A missing copy counts as 0 bytes. A drawing that shrank therefore keeps its larger
        // earlier copy.
        if (size > dwxsize + 200) platform::copyfile(path, dwx, false);
    });
}

}  // namespace cad
