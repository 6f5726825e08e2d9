#pragma once
// The connection to the CAD program. The program's own drawing engine
// stands in for the CAD program: connecting always reaches it, and it holds
// the release drawing the detailing screen works on. The references
// icadapp/acadapp and icaddoc/acaddoc of state().cad are the application
// and its open drawing, one pair for each CAD program the preferences may
// name (CAD preference line 24); both branches reach the same engine.
//
// Drawings are kept in memory; nothing is written to disk yet.
#include <memory>
#include <string>

namespace cad {

// One drawing open in the engine.
class Document {
public:
    explicit Document(std::string name) : name_(std::move(name)) {}

    // The release the drawing belongs to.
    const std::string& name() const { return name_; }
    void Save() { ++saves_; }
    void Close() { closed_ = true; }
    int saves() const { return saves_; }
    bool closed() const { return closed_; }

private:
    std::string name_;
    int saves_ = 0;
    bool closed_ = false;
};

// The CAD program.
class Application {
public:
    // Opens the drawing of a release (a new one when it has none).
    std::shared_ptr<Document> Open(const std::string& name);
    // Ends the program; a second call fails (errInvalidCall), as a
    // program already gone does.
    void Quit();
    bool quit() const { return quit_; }

private:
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
// Opens the drawing of the release and makes it the active document; the
// CAD program is then quit when the program closes (cadquitonclose).
void setDDtoactivedocument(const std::string& relno);
// Saves the open drawing and, with tfclose, closes it and drops the
// document reference. tfdwxsaveconsider asks for its backup copy in the
// drawing backup folder, which comes with drawing files. Nothing without
// an open drawing.
void ddsaveandmaybeclose(bool tfclose, bool tfdwxsaveconsider);

}  // namespace cad
