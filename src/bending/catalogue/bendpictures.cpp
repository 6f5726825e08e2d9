/*
 * Locates the picture and script files of bend types by testing which files exist, and gathers the
 * picture names a set of bar lines needs. findbendpicture does the testing for pictures;
 * bendpicturefile and bendpcspicturefile use such tests to choose a folder, which they return
 * without the file name. bendpicturefile2 swaps a name for its labour-code variant when that
 * variant exists, and collectbendtypes runs each bent line through it. A missing file is no error:
 * the folder functions fall back to a default and the naming function keeps the name it was given.
 */
#include "bending/catalogue/bendpictures.h"

#include <functional>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "cad/connection/cadconnection.h"
#include "bending/catalogue/bendtypes.h"
#include "bending/marks/linecompare.h"
#include "datafiles/records/names.h"
#include "platform/files/error.h"

namespace bending {

namespace {

// In order of preference: where a type has several pictures in one folder, the .png is taken
// before the .svg and the .wmf.
const char* const pictureextensions[] = {".png", ".svg", ".wmf"};
// Begins with a backslash because it is joined straight onto a drive setting.
const std::string listfolder = "\\ZORVA97\\DATA\\BENDING\\LISTWMF\\";

const app::SettingsState& settings() { return app::state().settings; }

std::string upper(const std::string& text) { return app::uppercase(app::trimnulls(text)); }

// Joined without a separator, so miscfolder has to end in its own backslash.
std::string metafilefolder() { return settings().miscfolder + "bendswmf\\"; }

bool haspicture(const std::string& folder, const std::string& type) {
    return !findbendpicture(folder + type).empty();
}

}  // namespace

// Only a .wmf ending is removed before the extensions are tried: "X.wmf" can find X.png, but
// "X.png" would be looked for as "X.png.png".
std::string findbendpicture(const std::string& path) {
    std::string base = app::trimnulls(path);
    if (base.size() >= 4 && app::sametext(base.substr(base.size() - 4), ".wmf")) base.resize(base.size() - 4);
    if (base.empty()) return "";
    for (const char* extension : pictureextensions) {
        const std::string candidate = base + extension;
        if (app::fileexists(candidate)) return candidate;
    }
    return "";
}

std::string bendpicturefile(const std::string& bendtype, bool uselistfolders) {
    const std::string type = app::trimnulls(bendtype);
    const std::string metafiles = metafilefolder();
    const std::string newmetafiles = metafiles + "new\\";
    const std::string alternate = metafiles + "bendswa2\\";

    std::string folder = metafiles;
    if (!haspicture(metafiles, type) && haspicture(newmetafiles, type)) folder = newmetafiles;
    // Overrides the choice above: with this setting the "new" folder is not used, even when it
    // alone has the picture.
    if (settings().opt289) folder = haspicture(alternate, type) ? alternate : metafiles;

    if (uselistfolders) {
        const std::string datalist = settings().datadrive + listfolder;
        const std::string programlist = settings().programdrive + listfolder;
        // A folder that cannot be made is passed over, so the lookup still goes on.
        platform::skipfailure([&] { app::makefolder(datalist); });
        platform::skipfailure([&] { app::makefolder(programlist); });
        if (haspicture(datalist, type)) return datalist;
        const std::string found = findbendpicture(programlist + type);
        if (!found.empty()) {
            // Copies the picture to the data drive so that later calls can find it there first;
            // this call still answers with the program folder. With both settings naming the same
            // drive there is nothing to copy.
            if (!app::sametext(settings().datadrive, settings().programdrive))
                app::copyfileapi(found, datalist + datafiles::filenameonly(found), 0);
            return programlist;
        }
    }
    return folder;
}

std::string bendpcspicturefile(const std::string& bendtype) {
    const std::string name = "T" + app::trimnulls(bendtype) + ".PCS";
    const std::string scripts = settings().programdrive + "\\ZORVA97\\SYSTEM\\pix\\";
    const std::string newscripts = scripts + "new\\";
    const std::string alternate = scripts + "pixa2\\";

    std::string folder = scripts;
    // The same folder rule as for the metafiles: "new" only fills gaps, and the alternate set
    // bypasses it.
    if (!app::fileexists(scripts + name) && app::fileexists(newscripts + name)) folder = newscripts;
    if (settings().opt289) folder = app::fileexists(alternate + name) ? alternate : scripts;
    return folder;
}

std::string bendpicturefile2(const std::string& name, const std::string& labourcode, int16_t kind) {
    std::string result = name;
    // result already holds the plain name, so an early return or a failure inside leaves the name
    // unchanged.
    platform::skipfailure([&] {
        const std::string labour = upper(labourcode);
        if (!settings().opt564 || app::isblank(labour) || app::isblank(name) || upper(name) == "STR") return;
        std::string variant = app::uppercase(name);
        std::size_t at = variant.find(".WMF");
        if (at == std::string::npos) at = variant.find(".DWG");
        if (at == std::string::npos) at = variant.find(app::uppercase(cad::drawingextension));
        // The labour code goes in before the extension: "S4.WMF" with labour AB becomes
        // "S4-AB.WMF". A name without an extension stays whole here, and the metafile and drawing
        // branches append the code themselves.
        if (at != std::string::npos) variant = variant.substr(0, at) + "-" + labour + variant.substr(at);

        if (kind == bendpicturemetafile) {
            if (!findbendpicture(settings().datadrive + listfolder + variant + "-" + labour).empty())
                result = name + "-" + labour;
        } else if (kind == bendpicturedrawing) {
            if (app::fileexists(settings().miscfolder + "bendsblx\\" + variant + "-" + labour +
                                app::uppercase(cad::drawingextension)))
                result = name + "-" + labour;
        } else if (!findbendpicture(variant).empty()) {
            result = variant;
        }
    });
    return result;
}

void collectbendtypes(const std::vector<datafiles::Barline>& lines, int32_t first, int32_t last,
                      std::vector<std::string>& names, bool metafiles) {
    // names counts from 1 and slot 0 is not used, so two entries are the least it can hold.
    if (names.size() < 2) names.resize(2);
    bool found = false;
    for (int32_t i = first < 1 ? 1 : first; i <= last && i < static_cast<int32_t>(lines.size()); ++i) {
        const datafiles::Barline& line = lines[i];
        if (!linehasbend(line) || line.qty < 1) continue;
        const std::string name = bendpicturefile2(upper(line.typ), line.lab,
                                                  metafiles ? bendpicturemetafile : bendpicturedrawing);
        // The first bent line overwrites slot 1 without a duplicate check; when no line qualifies,
        // slot 1 keeps what the caller had. Lines of types 3, S4 and 3 add "3" and "S4" to an
        // empty list when no labour variants apply.
        if (!found) {
            names[1] = name;
            found = true;
            continue;
        }
        bool listed = false;
        for (std::size_t k = 1; k < names.size() && !listed; ++k) listed = upper(names[k]) == upper(name);
        if (!listed) names.push_back(name);
    }
}

// Adds the notice to the first dimension's text only, for a type bendtypeindex does not know and
// whose sole nonzero dimension is slot 1. A second nonzero dimension, in slots 2 to 12, leaves the
// text as it came.
std::string specialbendtext(const std::string& dimtext, const std::array<int32_t, 13>& dims,
                            const std::string& bendtype, int16_t dimindex) {
    if (dimindex != 1 || !settings().opt363 || app::isblank(bendtype) || bendtypeindex(bendtype)) return dimtext;
    if (dims[1] == 0) return dimtext;
    for (std::size_t slot = 2; slot < dims.size(); ++slot)
        if (dims[slot] != 0) return dimtext;
    return dimtext + "   Special Bend Type - See special sketch";
}

}  // namespace bending
