#include "cad/connection/cadconnection.h"

#include <unistd.h>

#include <algorithm>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "cad/connection/releasedrawing.h"
#include "platform/drawing/drawingedits.h"
#include "platform/drawing/drawinglock.h"
#include "platform/drawing/view/drawingview.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/filewriter.h"
#include "platform/files/paths.h"
#include "platform/files/regularfile.h"
#include "platform/forms/ui.h"

namespace cad {

namespace {

constexpr const char* programappname = "DorozAZU";

std::string filenameof(const std::string& path) {
    const std::size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The release a drawing file belongs to: its name without the extension.
std::string releaseofdrawing(const std::string& filename) {
    const std::size_t dot = filename.find_last_of('.');
    return dot == std::string::npos ? filename : filename.substr(0, dot);
}

}  // namespace

std::string drawingfilename(const std::string& relno) { return app::trimnulls(relno) + drawingextension; }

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
    if (app::installedfileexists(path)) return;
    if (!app::folderexists(folder)) app::makefolder(folder);
    builtinprototype()->save(platform::hostpath(path));
}

std::string cadprogramidentifier() {
    if (app::state().cad.intellicad) return platform::automation::intellicadidentifier;
    // The suffix follows directly, blanks and all but the line's own padding.
    const auto& lines = app::state().cad.parmscadlines;
    std::string suffix = lines.size() > 50 && lines[50].size() > 40 ? lines[50].substr(40) : std::string();
    suffix = app::trimnulls(suffix);
    while (!suffix.empty() && (suffix.back() == ' ' || suffix.back() == '\r' || suffix.back() == '\n'))
        suffix.pop_back();
    while (!suffix.empty() && suffix.front() == ' ') suffix.erase(0, 1);
    return platform::automation::autocadidentifier + suffix;
}

void Ddappactivate() {
    auto& application = cadapp();
    if (!application) return;
    platform::skipfailure([&] { application->setVisible(true); });
    platform::skipfailure([&] { platform::activatewindow(application->Caption()); });
}

std::shared_ptr<Application>& cadapp() {
    auto& cad = app::state().cad;
    return cad.intellicad ? cad.icadapp : cad.acadapp;
}

std::shared_ptr<Document>& caddoc() {
    auto& cad = app::state().cad;
    return cad.intellicad ? cad.icaddoc : cad.acaddoc;
}

platform::Document* activedrawing() {
    auto& document = caddoc();
    if (!document || document->closed()) return nullptr;
    return &document->drawing();
}

bool Cadconnect() {
    namespace automation = platform::automation;
    auto& s = app::state();
    const std::string identifier = cadprogramidentifier();
    std::string remembered;
    std::shared_ptr<Application> application;
    for (int failed = 0; failed < 6 && !application;) {
        std::shared_ptr<Application> obtained;
        try {
            obtained = automation::GetObject(identifier);
        } catch (const platform::Error&) {
            try {
                obtained = automation::CreateObject(identifier);
            } catch (const platform::Error& e) {
                ++failed;
                if (e.number() == platform::errTypeMismatch) {
                    remembered = "Invalid CAD Version Identifier";
                    break;
                }
                remembered = e.what();
                continue;
            }
        }
        // The object must be the program the preferences name.
        if (obtained->intellicad() != s.cad.intellicad) {
            remembered = "Invalid CAD Version Identifier";
            break;
        }
        application = obtained;
    }
    if (!application) {
        platform::msgbox(remembered, platform::vbOKOnly, "");
        platform::msgbox("Must Terminate DorozAZU.\r\nIf you repeatedly get this error,\r\nplease call Morvick Works Inc. "
                         "for assistance.",
                         platform::vbOKOnly, "");
        return false;
    }
    application->builtindrawing = [] { return builtinprototype(); };
    cadapp() = application;
    platform::skipfailure([&] { application->setVisible(true); });
    return true;
}

void cadconnectifneeded() {
    auto& application = cadapp();
    if (application && !application->quit()) return;
    app::soundfinished();
    app::showdisplaybox(app::state().cad.intellicad ? "Starting ICAD" : "Starting ACAD", 0.4f);
    if (!Cadconnect()) app::state().cad.cadconnectfailed = true;
}

void zcadcancelcmd() {
    auto& s = app::state();
    if (!s.cad.intellicad) return;
    platform::skipfailure([&] {
        auto& document = caddoc();
        if (document && document->GetVariable("CMDACTIVE") != 0) document->SendCommand("\x1b\x1b\x1b");
    });
}

namespace {

// More copies of one release's unsaved closes than anyone keeps: past
// them a close says that its work could not be kept.
constexpr int maxunsavedcopies = 9999;

// A read-only drawing whose reason is content the engine cannot keep (the
// reader's words), not a lock or a file that cannot be written.
bool unkeptcontent(const std::string& why) { return why.rfind("it holds ", 0) == 0; }

// Keeps a close's unsaved work in the first of <release>-UNSAVED.DXF,
// -UNSAVED-2.DXF, -3 ... that is free; the name taken. The work goes whole
// into a hidden file of this process first, then is copied to the name,
// which the copy takes only while nothing is there, in one step: two
// stations closing copies of one release at once never take one name, and
// no close's work is written over by another's.
std::string keepunsavedcopy(const std::string& folder, const std::string& name, const std::string& dxf) {
    const std::string base = folder + app::uppercase(name) + "-UNSAVED";
    const std::string own = platform::hostpath(folder + "." + app::uppercase(name) + "-UNSAVED." +
                                               platform::thisstation() + "-" + std::to_string(::getpid()) + ".DXF");
    struct Removed {
        const std::string& path;
        ~Removed() { ::unlink(path.c_str()); }
    } removed{own};
    platform::writefileatomic(own, dxf);
    for (int n = 1; n <= maxunsavedcopies; ++n) {
        const std::string path = n == 1 ? base + ".DXF" : base + "-" + std::to_string(n) + ".DXF";
        try {
            platform::copyfileatomic(own, platform::hostpath(path), true);
            return path;
        } catch (const platform::Error& e) {
            if (e.number() != platform::errFileExists) throw;
        }
    }
    throw platform::Error(platform::errFileExists, "all of " + base + ".DXF to -" +
                                                       std::to_string(maxunsavedcopies) + ".DXF are there already");
}

// The release closes with work in a drawing that cannot be saved: the work
// goes to a copy of its own in the drawing backups, and the user is told
// once where.
void keepunsavedwork(Document& document, const std::string& name) {
    bool edited = false;
    std::string why, dxf;
    platform::skipfailure([&] {
        edited = platform::hasunsavededits(document.drawing());
        why = document.drawing().readonlyreason;
    });
    if (!edited) return;
    const std::string folder = caddrawingfolder() + "BACKDWG\\";
    std::string copy = folder + app::uppercase(name) + "-UNSAVED.DXF";
    std::string failure;
    try {
        if (!app::folderexists(folder)) app::makefolder(folder);
        copy = keepunsavedcopy(folder, name, document.drawing().dxftext());
    } catch (const platform::Error& e) {
        failure = e.what();
    }
    app::soundalert();
    platform::skipfailure([&] {
        platform::msgbox("The drawing of " + name + " could not be saved" +
                             (app::isblank(why) ? std::string(".") : ": it is read-only because " + why + ".") +
                             (failure.empty() ? "\r\nThe work drawn in it since it was opened is kept in " + copy +
                                                    "; it can take the drawing's place once the drawing may be written."
                                              : "\r\nIts work could not be kept either: " + failure),
                         platform::vbExclamation, name);
    });
}

// The open drawing of the file, or the file opened; null when there is no
// such file. Throws the reader's error for a file that exists but cannot
// be read.
std::shared_ptr<Document> openexisting(Application& application, const std::string& path, bool readonly) {
    auto& documents = application.documents();
    const std::string filename = filenameof(path);
    for (int i = 0; i < documents.Count(); ++i) {
        auto d = documents.Item(i + platform::automation::indexbase(application.program()));
        if (app::sametext(d->Name(), filename)) return d;
    }
    if (!app::fileexists(path)) return nullptr;
    // A FIFO, a device or a huge file under the drawing's name is refused
    // before it is opened (the engine's open refuses it too, but names the
    // file by its host path): reading it would wait, or run, for ever.
    platform::checkregularfile(path, platform::maxdrawingbytes);
    return documents.Open(path, readonly);
}

// A new drawing made from the installation's prototype (or the built-in
// one) and saved at the path.
std::shared_ptr<Document> newdrawing(Application& application, const std::string& path) {
    auto& documents = application.documents();
    const std::string proto = prototypepath();
    auto d = documents.Add(app::fileexists(proto) ? proto : std::string());
    d->Activate();
    const std::string folder = path.substr(0, path.find_last_of('\\') + 1);
    if (!app::folderexists(folder)) app::makefolder(folder);
    try {
        d->SaveAs(path, application.intellicad() ? 9 : 12);
    } catch (...) {
        platform::skipfailure([&] { d->Close(false); });
        throw;
    }
    return documents.Item(filenameof(path));
}

// The drawing of the release: found open, opened, copied from a prototype
// the user chooses, or made new. Null, with dwgmustexit set, when a
// read-only run has no drawing.
std::shared_ptr<Document> releasedocument(Application& application, const std::string& name,
                                          const std::string& path) {
    auto& s = app::state();
    if (auto d = openexisting(application, path, s.core.readonlysession)) return d;
    if (s.core.readonlysession) {
        // Nothing may be written in a read-only run, not even a new drawing.
        app::soundalert();
        s.cad.dwgmustexit = true;
        platform::msgbox("Read Only Mode: Drawing not found, Must now exit DorozAZU", platform::vbOKOnly,
                         "Must Exit DorozAZU");
        return nullptr;
    }
    platform::skipfailure([&] { application.setVisible(false); });
    const bool copied = browseforprototype(name, path);
    platform::skipfailure([&] { application.setVisible(true); });
    if (copied)
        if (auto d = openexisting(application, path, false)) return d;
    return newdrawing(application, path);
}

}  // namespace

void setDDtoactivedocument(const std::string& relno) {
    cadconnectifneeded();
    auto& application = cadapp();
    if (!application || application->quit()) return;
    auto& s = app::state();
    const std::string name = app::trimnulls(relno);
    const std::string path = releasedrawingpath(name);
    // IntelliCAD works on one drawing at a time.
    if (s.cad.intellicad)
        platform::skipfailure([&] {
            auto& documents = application->documents();
            for (int i = documents.Count(); i >= 1; --i) {
                auto d = documents.Item(i);
                if (!app::sametext(d->Name(), filenameof(path))) d->Close(!d->ReadOnly());
            }
        });
    std::shared_ptr<Document> document;
    try {
        document = releasedocument(*application, name, path);
    } catch (const platform::Error& e) {
        app::soundalert();
        platform::msgbox(std::string("The drawing of ") + name + " cannot be opened; it is left as it is.\r\n" +
                             e.what(),
                         platform::vbExclamation, name);
        caddoc().reset();
        return;
    }
    if (!document) {
        caddoc().reset();
        return;
    }
    caddoc() = document;
    if (!document->Active()) document->Activate();
    platform::skipfailure([&] { document->registeredapplications().Add(programappname); });
    std::string why, damage;
    platform::skipfailure([&] {
        why = document->drawing().readonlyreason;
        damage = document->drawing().damage;
    });
    if (!app::isblank(damage)) {
        app::soundalert();
        platform::msgbox("The drawing of " + name + " is damaged. What could be read is open; this was passed over:\r\n" +
                             damage + ".\r\n\r\nIts file stays as it is until work drawn in it is saved.",
                         platform::vbExclamation, name);
    }
    if (!s.core.readonlysession && document->ReadOnly() && unkeptcontent(why)) {
        // Content this program cannot keep: no lock, nothing to exit for.
        app::soundalert();
        platform::msgbox("The drawing of " + name + " cannot be saved: " + why +
                             ".\r\nIt is open to look at and to work in; at the release's close the work drawn in it "
                             "is kept in a copy without what cannot be kept, in the drawing backups (BACKDWG).",
                         platform::vbExclamation, name);
    } else if (!s.core.readonlysession && document->ReadOnly()) {
        app::soundalert();
        // Why, so that a drawing another station holds is told from one
        // whose file cannot be written.
        platform::msgbox("WARNING! This Drawing is Read-Only. Consider Exiting NOW!!" +
                             (app::isblank(why) ? std::string() : "\r\n\r\nIt is read-only because " + why + "."),
                         platform::vbCritical, name);
    }
    if (s.cad.intellicad) platform::skipfailure([&] { document->SetVariable("PELLIPSE", 1); });
    platform::skipfailure([&] { document->SetVariable("PLINETYPE", 2); });
    platform::skipfailure([&] { document->SetVariable("PLINEGEN", 1); });
    if (platform::DrawingView* view = platform::drawingview()) {
        view->setdocument(&document->drawing(), drawingfilename(name));
        view->show();
    }
    s.cad.cadquitonclose = true;
}

bool ddsaveandmaybeclose(bool tfclose, bool tfdwxsaveconsider) {
    auto& s = app::state();
    if (s.cad.cadconnectfailed) return true;
    auto& document = caddoc();
    if (!document || document->closed()) return true;
    const bool readonly = s.core.readonlysession || document->ReadOnly();
    if (!s.core.readonlysession) zcadcancelcmd();
    const std::string path = document->FullName();
    // A damaged drawing's file stays as it was until there is work to save.
    bool unchanged = false;
    platform::skipfailure([&] {
        unchanged = !document->drawing().damage.empty() && !platform::hasunsavededits(document->drawing());
    });
    if (!readonly && !path.empty() && !unchanged) {
        try {
            document->Save();
        } catch (const platform::Error& e) {
            // Closing would lose what was drawn since the last save.
            app::soundalert();
            platform::msgbox("The drawing " + path + " could not be saved:\r\n" + e.what(), platform::vbExclamation,
                             releaseofdrawing(document->Name()));
            return false;
        }
    }
    if (!tfclose) return true;
    ddclosesaved(tfdwxsaveconsider);
    return true;
}

void ddclosesaved(bool tfdwxsaveconsider) {
    auto& s = app::state();
    auto& document = caddoc();
    if (s.cad.cadconnectfailed || !document || document->closed()) return;
    const bool readonly = s.core.readonlysession || document->ReadOnly();
    const std::string path = document->FullName();
    const std::string name = releaseofdrawing(document->Name());
    if (!s.core.readonlysession && readonly) keepunsavedwork(*document, name);
    platform::skipfailure([&] { document->Close(false); });
    document.reset();
    if (readonly || !tfdwxsaveconsider || path.empty() || !app::fileexists(path)) return;
    platform::skipfailure([&] {
        const std::string folder = caddrawingfolder() + "BACKDWG\\";
        if (!app::folderexists(folder)) app::makefolder(folder);
        const std::string upper = app::uppercase(name);
        platform::copyfile(path, folder + upper + drawingextension, false);
        const std::string dwx = folder + upper + ".DWX";
        const std::int64_t size = platform::filesize(path);
        const std::int64_t dwxsize = app::fileexists(dwx) ? platform::filesize(dwx) : 0;
        if (size > dwxsize + 200) platform::copyfile(path, dwx, false);
    });
}

std::string drawingtosave() {
    const auto& s = app::state();
    if (s.cad.cadconnectfailed || s.core.readonlysession) return "";
    const auto& document = caddoc();
    if (!document || document->closed() || document->ReadOnly() || document->FullName().empty()) return "";
    return document->drawing().path;
}

}  // namespace cad
