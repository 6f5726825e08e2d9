#pragma once
// The connection to the CAD program. The program's own drawing engine
// serves the CAD program through the automation façade: connecting makes
// its Application for the program the preferences name (CAD preference
// line 24), and it holds the release drawing the detailing screen works
// on. The references icadapp/acadapp and icaddoc/acaddoc of state().cad are
// the application and its open drawing, one pair for each CAD program.
//
// A release drawing is a DXF file (releasedrawingpath). Opening it shows
// it in the drawing window; a drawing that exists but cannot be read is
// never written over. While open for writing, a lock file beside it keeps
// other stations to reading it.
#include <memory>
#include <string>
#include <vector>

#include "platform/drawing/automation/cadautomation.h"
#include "platform/drawing/drawing.h"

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

// The CAD program and its drawings: the automation façade over the engine.
using Application = platform::automation::Application;
using Document = platform::automation::Document;

// The program identifier Cadconnect asks for: IntelliCAD's, or AutoCAD's
// followed directly by CAD preference line 50.
std::string cadprogramidentifier();

// Reaches the CAD program (the running one, else a new one) and sets the
// application reference of the program in use; a failed attempt is
// repeated up to six times (once for error 13), then the failure is shown
// with "Must Terminate DorozAZU." and false returned.
bool Cadconnect();
// Connects unless connected already; sets cadconnectfailed when the
// connection fails.
void cadconnectifneeded();
// Ends a command still running in the CAD program (IntelliCAD: Escapes
// when CMDACTIVE is not 0).
void zcadcancelcmd();
// Shows the CAD program and brings its window to the front.
void Ddappactivate();
// The application and document references of the CAD program in use
// (intellicad chooses).
std::shared_ptr<Application>& cadapp();
std::shared_ptr<Document>& caddoc();
// The open release drawing's model, or null.
platform::Document* activedrawing();
// Opens the drawing of the release, makes it the active document and shows
// it in the drawing window; the CAD program is then quit when the program
// closes (cadquitonclose). A release without a drawing is offered a
// prototype (browseforprototype), else gets a new drawing; in a read-only
// run it gets none and dwgmustexit is set. A drawing that cannot be read
// is reported, titled with the release, and left as it is; none is then
// active.
void setDDtoactivedocument(const std::string& relno);
// Saves the open drawing and, with tfclose, closes it and drops the
// document reference; with both flags the drawing is copied to the backup
// folder (and to its .DWX copy when it grew by more than 200 bytes). A
// failed save names the file and the reason once and keeps the drawing open.
// Nothing without an open drawing. False only when the save failed.
bool ddsaveandmaybeclose(bool tfclose, bool tfdwxsaveconsider);
// Its closing half, for a drawing saved by it without tfclose: closes the
// drawing, with tfdwxsaveconsider making the backup copies.
void ddclosesaved(bool tfdwxsaveconsider);
// The host path of the file the open drawing's save would write; empty
// when nothing would be saved (no drawing, never saved, read-only).
std::string drawingtosave();

}  // namespace cad
