#include "cad/library/libraryexport.h"

#include <sys/stat.h>

#include <exception>
#include <optional>
#include <utility>
#include <vector>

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
#include "platform/files/paths.h"
#include "platform/forms/ui.h"

namespace cad {

namespace automation = platform::automation;
using platform::skipfailure;

namespace {

const std::string crlf = "\r\n";

automation::Document* opendocument() {
    auto& document = caddoc();
    return document && !document->closed() ? document.get() : nullptr;
}

// The item went in part: its new files are committed (the go-ahead is
// written) but not all in place yet. what says what is on disk.
struct Notinplace {
    std::string reason, what;
};

// The item files as the user knows them, "MYLIB.DET", joined with commas and "and".
std::string filelist(const std::string& title, const std::vector<const char*>& exts) {
    std::string text;
    for (std::size_t i = 0; i < exts.size(); ++i) {
        if (i > 0) text += i + 1 == exts.size() ? " and " : ", ";
        text += title + exts[i];
    }
    return text;
}

// A file as the system knows it, the same under any name it is renamed to.
struct Fileid {
    dev_t device;
    ino_t inode;
};

std::optional<Fileid> fileid(const std::string& winpath) {
    struct stat st;
    if (::stat(platform::hostpath(winpath).c_str(), &st) != 0) return std::nullopt;
    return Fileid{st.st_dev, st.st_ino};
}

bool sameid(const std::optional<Fileid>& a, const std::optional<Fileid>& b) {
    return a && b && a->device == b->device && a->inode == b->inode;
}

// The four files go to staged names of this writer first; once all are
// written the go-ahead is, and only then are they renamed over the item
// (cad/library/libraryitem.h), so an item is never left with a new drawing
// beside an old bar list whose handles no longer match it, even when the
// program is killed between the renames. Throws platform::Error when the
// item was not exported, Notinplace when it was but is not all in place.
void writelibraryitem(const automation::Document& document, const automation::SelectionSet& all,
                      const std::string& detpath, const std::string& folder, const std::string& title) {
    if (app::isblank(detpath)) throw platform::Error(platform::errFileNotFound, "No bar list file is open");
    // What writers killed earlier left: finished when whole, else removed.
    skipfailure([&] { tidylibraryfolder(folder); });
    const std::string staged = stagedlibrarybase(folder, title);
    const std::string base = folder + title;
    // In the order they are put in place, each with its staged name.
    const std::vector<std::pair<const char*, std::string>> files = {
        {".DET", staged + ".DET"}, {".DEE", staged + ".DEE"}, {".DEC", staged + ".DEC"}, {".DXF", staged + ".dxf"}};
    const std::string goahead = staged + ".GO";
    std::vector<std::optional<Fileid>> ids;  // of each staged file, to know it again in place
    auto dropstaged = [&] {
        for (const auto& file : files) skipfailure([&] { platform::removefile(file.second); });
    };
    try {
        document.Export(staged, "DXF", all);
        app::retryfilestep([&] { platform::copyfile(detpath, staged + ".DET", false); });
        saveextrasfile(staged + ".DEE");
        savecalloutsfile(staged + ".DEC");
        // The go-ahead promises every staged file: one removed already
        // (taken for a dead writer's) stops the export while the old item
        // is still whole.
        for (const auto& file : files) {
            ids.push_back(fileid(file.second));
            if (!ids.back())
                throw platform::Error(platform::errFileNotFound,
                                      "Its new file " + file.second + " was removed before it could be put in place. " +
                                          "The Library drawing " + title + " is as it was.");
        }
        platform::writewholefile(goahead, "");
    } catch (...) {
        dropstaged();
        throw;
    }
    // From here the new item is whole on disk: a rename that fails leaves
    // the go-ahead, and the next import or export of the item finishes it.
    std::string failure;
    for (std::size_t k = 0; k < files.size(); ++k) {
        const auto& [ext, from] = files[k];
        try {
            platform::renamefile(from, base + ext);
            continue;
        } catch (const platform::Error& e) {
            if (platform::pathexists(from)) {
                failure = e.what();
                break;
            }
        }
        // Gone: an import on another station finishing this export put it
        // in place (and removes the go-ahead once through); else it was
        // removed, and the item cannot be what the go-ahead promised.
        if (sameid(fileid(base + ext), ids[k]) || !platform::pathexists(goahead)) continue;
        const std::string gone = "Its new file " + from + " was removed before it could be put in place. ";
        bool anyplaced = false;
        for (std::size_t j = 0; j < k; ++j) anyplaced = anyplaced || sameid(fileid(base + files[j].first), ids[j]);
        if (!anyplaced) {
            skipfailure([&] { platform::removefile(goahead); });
            dropstaged();
            throw platform::Error(platform::errFileNotFound, gone + "The Library drawing " + title + " is as it was.");
        }
        // The files after it go in place as the go-ahead promised.
        std::string unfinished;
        try {
            tidylibraryfolder(folder, title);
        } catch (const platform::Error& e) {
            unfinished = std::string(" ") + e.what() + ".";
        }
        throw platform::Error(platform::errFileNotFound, gone + "The Library drawing " + title + " is not whole: " +
                                                             title + ext + " is still the old one." + unfinished +
                                                             " Export the drawing again.");
    }
    if (failure.empty()) {
        skipfailure([&] { platform::removefile(goahead); });
        return;
    }
    // Tried once more at once: what stopped it may have passed.
    try {
        tidylibraryfolder(folder, title);
        if (!platform::pathexists(goahead)) return;
    } catch (const platform::Error&) {
        // Told below, with what is on disk.
    }
    std::vector<const char*> done, waiting;
    for (const auto& [ext, from] : files) (platform::pathexists(from) ? waiting : done).push_back(ext);
    const bool one = waiting.size() == 1;
    std::string what;
    if (!done.empty())
        what += filelist(title, done) + (done.size() == 1 ? " is the new one; " : " are the new ones; ");
    what += filelist(title, waiting) + (one ? " is still the old one. " : " are still the old ones. ") +
            (one ? "Its new file waits beside it and replaces it" : "Their new files wait beside them and replace them") +
            " at the next library import or export, or the next start of DorozAZU.";
    throw Notinplace{failure, what};
}

}  // namespace

bool exportlibrarydrawing(std::vector<datafiles::Barline>& lines, const std::string& detpath) {
    bool exported = false;
    std::optional<Notinplace> notinplace;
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
                    try {
                        writelibraryitem(*document, all, detpath, folder, title);
                        exported = true;
                    } catch (const Notinplace& n) {
                        notinplace = n;
                    }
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
    } else if (notinplace) {
        // Not "NOT EXPORTED": the new item is kept and every reader finishes it first.
        app::soundalert();
        platform::msgbox(base + crlf + crlf + "Library drawing Exported, but not yet all in place:" + crlf + crlf +
                             notinplace->reason + crlf + crlf + notinplace->what,
                         platform::vbExclamation, "Library Drawing Not Yet In Place");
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
