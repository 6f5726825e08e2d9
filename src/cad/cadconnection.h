#pragma once
// The connection to the CAD program. The program's own drawing engine
// stands in for the CAD program: connecting always reaches it, and it holds
// the release drawing the detailing screen works on. The references
// icadapp/acadapp and icaddoc/acaddoc of state().cad are the application
// and its open drawing, one pair for each CAD program the preferences may
// name (CAD preference line 24); both branches reach the same engine.
//
// A release drawing is a DXF file (releasedrawingpath). Opening it shows
// it in the drawing window; a drawing that exists but cannot be read is
// never written over. While open for writing, a lock file beside it keeps
// other stations to reading it.
#include <memory>
#include <string>
#include <vector>

#include "platform/drawing.h"

namespace cad {

// The extension of drawing files, and the drawing file name of a release.
inline constexpr const char* drawingextension = ".dxf";
std::string drawingfilename(const std::string& relno);

// The drawing a new release drawing starts from when no prototype file is
// there: layer 0, style Standard on arial.ttf, the program's extended-data
// name registered, OSMODE 37.
std::unique_ptr<platform::Document> builtinprototype();
// The prototype drawing of the installation (DWGPROTO\PROTOTYPE.DXF).
std::string prototypepath();
// Lays the built-in prototype down as the installation's prototype in the
// drawing folder given, unless one is there.
void writedefaultprototype(const std::string& drawingfolder);

// One drawing open in the engine.
class Document {
public:
    Document(std::unique_ptr<platform::Document> drawing, std::string name, std::string path);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // The release the drawing belongs to, and its file (program path).
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    platform::Document& drawing() { return *drawing_; }
    // Opened read-only: a read-only run, a file that cannot be written or
    // a drawing another station has open.
    bool ReadOnly() const { return drawing_->readonly; }
    // Writes the drawing to its file whole (an error when read-only or the
    // write fails; the file is then as it was).
    void Save();
    // Closes it, saving first when asked; a failed save throws and leaves
    // it open.
    void Close(bool save = true);
    int saves() const { return saves_; }
    bool closed() const { return closed_; }

private:
    void release();

    std::unique_ptr<platform::Document> drawing_;
    std::string name_;
    std::string path_;
    bool locked_ = false;
    int saves_ = 0;
    bool closed_ = false;
};

// The CAD program.
class Application {
public:
    // The drawing of the release: the one open already, else its file
    // opened (read-only when asked), else a new one from the prototype
    // saved under the release's drawing path. Throws platform::Error with
    // the reader's message for a drawing that exists but cannot be read.
    std::shared_ptr<Document> Open(const std::string& name, bool readonly = false);
    // The open drawing of that file name (any case), or null.
    std::shared_ptr<Document> find(const std::string& filename) const;
    // Ends the program; a second call fails (errInvalidCall), as a
    // program already gone does.
    void Quit();
    bool quit() const { return quit_; }
    const std::vector<std::shared_ptr<Document>>& documents() const { return documents_; }

private:
    std::vector<std::shared_ptr<Document>> documents_;
    bool quit_ = false;
};

// Reaches the CAD program and sets the application reference of the
// program in use. True when connected; the engine is part of the program,
// so it is always reached.
bool Cadconnect();
// Connects unless connected already; sets cadconnectfailed when the
// connection fails.
void cadconnectifneeded();
// The application and document references of the CAD program in use
// (intellicad chooses).
std::shared_ptr<Application>& cadapp();
std::shared_ptr<Document>& caddoc();
// The open release drawing's model, or null.
platform::Document* activedrawing();
// Opens the drawing of the release, makes it the active document and shows
// it in the drawing window; the CAD program is then quit when the program
// closes (cadquitonclose). A drawing that cannot be read is reported,
// titled with the release, and left as it is; none is then active.
void setDDtoactivedocument(const std::string& relno);
// Saves the open drawing and, with tfclose, closes it and drops the
// document reference; with both flags the drawing is copied to the backup
// folder (and to its .DWX copy when it grew by more than 200 bytes). A
// failed save names the file and the reason once and keeps the drawing open.
// Nothing without an open drawing.
void ddsaveandmaybeclose(bool tfclose, bool tfdwxsaveconsider);

}  // namespace cad
