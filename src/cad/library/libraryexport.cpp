#include "cad/library/libraryexport.h"

#include <exception>
#include <functional>
#include <utility>

#include "app/language/text.h"
#include "app/startup/files.h"
#include "app/startup/waits.h"
#include "app/state/state.h"
#include "cad/callouts/text/labelnumbers.h"
#include "cad/connection/cadconnection.h"
#include "cad/connection/pleasewait.h"
#include "cad/connection/releasedrawing.h"
#include "cad/library/libraryitem.h"
#include "cad/picks/selectionscans.h"
#include "cad/sidefiles/drawnitemfiles.h"
#include "datafiles/records/names.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/forms/ui.h"

namespace cad {

namespace automation = platform::automation;
using platform::skipfailure;

namespace {

const std::string crlf = "\r\n";
std::function<void(int)> renamehook;

automation::Document* opendocument() {
    auto& document = caddoc();
    return document && !document->closed() ? document.get() : nullptr;
}

// The four files go to staged names of this writer first; once all are
// written the go-ahead is, and only then are they renamed over the item
// (cad/library/libraryitem.h), so an item is never left with a new drawing
// beside an old bar list whose handles no longer match it, even when the
// program is killed between the renames.
void writelibraryitem(const automation::Document& document, const automation::SelectionSet& all,
                      const std::string& detpath, const std::string& folder, const std::string& title) {
    if (app::isblank(detpath)) throw platform::Error(platform::errFileNotFound, "No bar list file is open");
    // What writers killed earlier left: finished when whole, else removed.
    skipfailure([&] { tidylibraryfolder(folder); });
    const std::string staged = stagedlibrarybase(folder, title);
    const std::string base = folder + title;
    const char* const sides[] = {".DET", ".DEE", ".DEC"};
    const std::string goahead = staged + ".GO";
    try {
        document.Export(staged, "DXF", all);
        app::retryfilestep([&] { platform::copyfile(detpath, staged + ".DET", false); });
        saveextrasfile(staged + ".DEE");
        savecalloutsfile(staged + ".DEC");
        if (renamehook) renamehook(0);
        platform::writewholefile(goahead, "");
    } catch (...) {
        skipfailure([&] { platform::removefile(staged + ".dxf"); });
        for (const char* ext : sides) skipfailure([&] { platform::removefile(staged + ext); });
        throw;
    }
    // From here the new item is whole on disk: a rename that fails leaves
    // the go-ahead, and the next import or export of the item finishes it.
    int step = 0;
    auto putinplace = [&](const std::string& from, const std::string& to) {
        if (renamehook) renamehook(++step);
        try {
            platform::renamefile(from, to);
        } catch (const platform::Error&) {
            // An import on another station may have finished it first.
            if (platform::pathexists(from)) throw;
        }
    };
    for (const char* ext : sides) putinplace(staged + ext, base + ext);
    putinplace(staged + ".dxf", base + ".DXF");
    if (renamehook) renamehook(++step);
    skipfailure([&] { platform::removefile(goahead); });
}

}  // namespace

void setlibraryrenamehook(std::function<void(int)> hook) { renamehook = std::move(hook); }

bool exportlibrarydrawing(std::vector<datafiles::Barline>& lines, const std::string& detpath) {
    bool exported = false;
    std::string base, reason;
    try {
        automation::Document* document = opendocument();
        if (!document) throw platform::Error(platform::errInvalidCall, "No drawing is open");
        deleteselectionsets();
        zassigncallnumberinDarrayifzero(lines);

        const std::string prompt = crlf + "Library drawing Export" + crlf + crlf + crlf +
                                   "EXPORT this drawing, saving it to the Library" + crlf + crlf +
                                   "Please enter the TITLE of this Library Drawing below" + crlf + crlf;
        const std::string offered = app::replacetext(app::uppercase(datafiles::filenameonly(detpath)), ".DET", "");
        const std::string answer = platform::inputbox(prompt, "DorozAZU Library Export", offered);
        // A title that cleans to nothing (a reserved device name, told by
        // the cleaning) would write an item with no name.
        const std::string title = app::isblank(answer) ? "" : app::stripinvalidnamechars(answer);
        if (!title.empty()) {
            showpleasewait();
            std::vector<Entity> marked;
            try {
                for (const Entity& entity : linkedentities(*document, "SX")) {
                    std::string mark;
                    if (Coval(entity, mark) <= 0) continue;
                    writexdata(entity, "", 0, false, false, title);
                    marked.push_back(entity);
                }
                const std::string folder = app::uppercase(dwglibraryfolder());
                base = folder + title;
                automation::SelectionSet all = libraryselectionset(*document, "SXALL");
                all.Select(automation::selectallmode(document->program()));
                if (all.Count() == 0) {
                    app::soundalert();
                    platform::msgbox("No Drawing Objects found!", platform::vbExclamation,
                                     "Drawing Empty! Library Drawing NOT EXPORTED");
                } else {
                    writelibraryitem(*document, all, detpath, folder, title);
                    exported = true;
                }
            } catch (...) {
                // The source drawing never keeps the marks.
                removelibrarymarks(marked);
                throw;
            }
            removelibrarymarks(marked);
            if (exported) app::soundfinished();
        }
    } catch (const std::exception& e) {
        exported = false;
        reason = e.what();
    }
    if (exported) {
        platform::msgbox(base + crlf + crlf + "Library drawing successfully Exported", platform::vbOKOnly,
                         "Successful Library Export");
    } else {
        app::soundalert();
        // A failure says why, so the user can mend it.
        platform::msgbox("Library drawing NOT EXPORTED" + (reason.empty() ? "" : crlf + crlf + reason),
                         platform::vbExclamation, "Library Drawing NOT EXPORTED");
    }
    deleteselectionsets();
    return exported;
}

}  // namespace cad
