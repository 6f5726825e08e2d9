#include "app/startup/freshinstall.h"

#include <filesystem>
#include <initializer_list>
#include <system_error>
#include <utility>

#include "app/language/arrays.h"
#include "app/units/defaultmaterials.h"
#include "app/startup/files.h"
#include "app/startup/waits.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/catalogue/pinsizes.h"
#include "cad/bars/bendblockfiles.h"
#include "cad/connection/cadconnection.h"
#include "cad/preferences/cadsetup.h"
#include "cad/preferences/defaultcadprefs.h"
#include "datafiles/jobfiles/barlistfiles.h"
#include "datafiles/jobfiles/bundling.h"
#include "datafiles/settings/defaultsettings.h"
#include "datafiles/jobfiles/jobmaster.h"
#include "datafiles/settings/lastused.h"
#include "datafiles/records/lockfiles.h"
#include "datafiles/jobfiles/macrofiles.h"
#include "datafiles/jobfiles/releasefiles.h"
#include "datafiles/settings/settings.h"
#include "datafiles/jobfiles/stocklap.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/filewriter.h"
#include "platform/files/textcodec.h"
#include "printing/pictures/dotpictures.h"
#include "tools/macros/fcnmanual.h"

namespace app {

namespace {

using datafiles::Barline;
using datafiles::Jobrecord;
using datafiles::Releaserecord;

// Quarter inches of feet and inches.
constexpr int32_t ftin(int feet, int inches) { return feet * 48 + inches * 4; }

// Bend dimension slots of the letters used here.
constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, G = 7;

struct Samplebar {
    int32_t qty;
    const char* size;  // "" for a heading
    const char* mark;
    const char* typ;   // "" for a straight bar
    int32_t length;    // straight bars
    std::initializer_list<std::pair<int, int32_t>> dims;
    const char* note;  // the heading's text on a heading
};

// A foundation package of a small warehouse. Tag lengths of bent bars are
// the sums of their dimensions; cut lengths equal them.
const Samplebar samplebars[] = {
    {0, "", "", "", 0, {}, "SPREAD FOOTINGS F1 - 12 REQD"},
    {192, "#5", "", "", ftin(7, 6), {}, "BOTT EW"},
    {48, "#6", "6A1", "17", 0, {{B, ftin(1, 6)}, {C, ftin(7, 0)}, {D, ftin(1, 6)}}, "TOP"},
    {0, "", "", "", 0, {}, "PIERS P1 - 12 REQD"},
    {96, "#8", "8A1", "2", 0, {{A, ftin(1, 0)}, {B, ftin(4, 6)}, {G, ftin(1, 0)}}, "VERTS"},
    {72, "#3", "3T1", "T1", 0,
     {{A, ftin(0, 4)}, {B, ftin(1, 1)}, {C, ftin(1, 1)}, {D, ftin(1, 1)}, {E, ftin(1, 1)}, {G, ftin(0, 4)}},
     "TIES"},
    {0, "", "", "", 0, {}, "CONTINUOUS WALL FOOTINGS"},
    {24, "#5", "", "", ftin(20, 0), {}, "LONG BARS"},
    {12, "#5", "", "", ftin(12, 4), {}, "LONG BARS"},
    {310, "#4", "", "", ftin(2, 6), {}, "TRANSVERSE"},
    {16, "#5", "5A1", "17", 0, {{B, ftin(2, 6)}, {C, ftin(2, 6)}}, "CORNER BARS"},
    {0, "", "", "", 0, {}, "FOUNDATION WALLS"},
    {180, "#5", "", "", ftin(9, 4), {}, "VERTS"},
    {180, "#5", "5A2", "17", 0, {{B, ftin(1, 0)}, {C, ftin(3, 9)}}, "DOWELS"},
    {64, "#4", "", "", ftin(20, 0), {}, "HORIZ EF"},
    {32, "#4", "", "", ftin(14, 8), {}, "HORIZ EF"},
    {24, "#4", "4A1", "17", 0, {{B, ftin(2, 0)}, {C, ftin(2, 0)}}, "CORNER BARS"},
    {40, "#6", "", "", ftin(20, 0), {}, "TOP AND BOTT"},
    {10, "#6", "", "", ftin(8, 2), {}, "TOP AND BOTT"},
    {0, "", "", "", 0, {}, "GRADE BEAMS GB1 - 6 REQD"},
    {24, "#7", "", "", ftin(18, 0), {}, "TOP"},
    {24, "#7", "", "", ftin(18, 0), {}, "BOTT"},
    {12, "#7", "7A1", "2", 0, {{A, ftin(1, 3)}, {B, ftin(17, 6)}, {G, ftin(1, 3)}}, "HOOKED TOP"},
    {120, "#4", "4T1", "T1", 0,
     {{A, ftin(0, 5)}, {B, ftin(0, 10)}, {C, ftin(1, 10)}, {D, ftin(0, 10)}, {E, ftin(1, 10)}, {G, ftin(0, 5)}},
     "STIRRUPS"},
    {0, "", "", "", 0, {}, "SLAB ON GRADE"},
    {400, "#4", "", "", ftin(20, 0), {}, "EW"},
    {60, "#4", "", "", ftin(11, 3), {}, "EW"},
    {36, "#5", "", "", ftin(6, 0), {}, "RE-ENTRANT CORNERS"},
    {80, "#3", "", "", ftin(4, 0), {}, "JOINT DOWELS"},
    {0, "", "", "", 0, {}, "COLUMNS C1 - 8 REQD"},
    {64, "#8", "", "", ftin(14, 6), {}, "VERTS"},
    {16, "#8", "8A2", "2", 0, {{A, ftin(1, 4)}, {B, ftin(13, 0)}, {G, ftin(1, 4)}}, "CORNER VERTS"},
    {112, "#3", "3T2", "T1", 0,
     {{A, ftin(0, 4)}, {B, ftin(1, 1)}, {C, ftin(1, 1)}, {D, ftin(1, 1)}, {E, ftin(1, 1)}, {G, ftin(0, 4)}},
     "TIES"},
    {0, "", "", "", 0, {}, "STAIR S1"},
    {14, "#5", "5A3", "2", 0, {{A, ftin(1, 0)}, {B, ftin(9, 6)}, {G, ftin(1, 0)}}, "LONGIT"},
    {10, "#4", "", "", ftin(4, 0), {}, "TRANSVERSE"},
    {12, "#4", "4A2", "17", 0, {{B, ftin(1, 0)}, {C, ftin(3, 0)}, {D, ftin(1, 0)}}, "NOSING"},
    {18, "#6", "", "", ftin(10, 0), {}, "LANDING"},
};

// Pounds per foot of a size in the default material table (0 for none).
double poundsperfoot(const std::vector<Materialrecord>& table, const std::string& size) {
    for (int32_t i = 1; i <= ubound(table); ++i) {
        if (table[i].mat6.text() == size && table[i].ish.text() == "I") return table[i].lbsperunit;
    }
    return 0.0;
}

Barline sampleline(const Samplebar& bar, int32_t number, const std::vector<Materialrecord>& table) {
    Barline line;
    line.line = number;
    line.req = 1;
    line.times = 1;
    if (*bar.size == '\0') {
        line.code = "C";
        line.commentexpanded = bar.note;
        return line;
    }
    line.qty = bar.qty;
    line.szgr = bar.size;
    line.mark = bar.mark;
    line.typ = bar.typ;
    line.comment = bar.note;
    int32_t length = bar.length;
    if (bar.dims.size() > 0) {
        length = 0;
        for (const auto& [slot, value] : bar.dims) {
            line.dim[static_cast<std::size_t>(slot)] = value;
            length += value;
        }
    }
    line.taglen = length;
    line.cutlen = length;
    line.lineweightlbs =
        static_cast<int32_t>(roundhalfeven(bar.qty * (length / 48.0) * poundsperfoot(table, bar.size)));
    return line;
}

// Writes a file only when it is missing (or empty: installedfileexists).
void writeifmissing(const std::string& path, const std::string& bytes) {
    if (installedfileexists(path)) return;
    platform::writewholefile(path, bytes);
}

void failed(const std::string& what) {
    throw platform::Error(platform::errPathFileAccess, "The sample " + what + " could not be written.");
}

// The sample job with its release and bar list, each only where it is
// missing; the job master last, so that the job is listed once the rest is
// in place: the batch is brought to the disk first, and the job master
// written on its own. Nothing when there is a job master already, even an
// empty one: its jobs are the site's own, and a job of the sample's number
// may be among them.
void laydownsamplejob(platform::Writebatch& batch) {
    const SettingsState& s = state().settings;
    const std::string jobmaster = datafiles::radazudivpath(s.datadrive);
    if (fileexists(jobmaster)) return;

    // No settings file and no job master: the root is being laid down.
    Skippauses quick;
    Jobrecord job = samplejob();
    Releaserecord release = samplerelease();
    const std::string barlist = datafiles::barlistpath(samplereleasenumber);
    if (!installedfileexists(barlist)) {
        // An empty one a crash left would be read as a damaged bar list.
        if (fileexists(barlist)) platform::removefile(barlist);
        datafiles::writebarlist(barlist, samplebarlines(), true, job, release);
    }

    const std::string releasefile = datafiles::releasefilepath(samplejobnumber);
    if (!installedfileexists(releasefile)) {
        if (fileexists(releasefile)) platform::removefile(releasefile);
        std::vector<Releaserecord> releases;
        redim(releases, 1);
        releases[1] = release;
        if (!datafiles::writerelease(samplejobnumber, releases)) failed("release file");
    }
    datafiles::writelastjob(samplejobnumber);
    datafiles::writelastlist(samplereleasenumber);
    batch.finish();

    std::vector<Jobrecord> jobs;
    redim(jobs, 1);
    jobs[1] = job;
    if (!datafiles::writeradazudiv(jobs, s.datadrive)) failed("job master");
}

// The interpretation of the default settings, so that the writers below
// find the drives and folders the settings file will name.
void interpretdefaultsettings() {
    SettingsState& s = state().settings;
    const std::vector<std::string> filelines = platform::splitlines(datafiles::defaultsettingsbytes());
    std::vector<std::string> lines(1, std::string(100, ' '));
    for (const std::string& line : filelines) lines.push_back(line);
    lines.resize(801, std::string(100, ' '));  // lines 1 to 800, whatever the last line break gives
    s.parmslines = std::move(lines);
    datafiles::initsettings();
}

// The program modes the writers consult, set for the installation and put
// back afterwards: the CAD edition's production data, writable.
class Installmodes {
public:
    Installmodes() : saved_(state().core) {
        CoreState& c = state().core;
        c.cadedition = true;
        c.modebarlisting = false;
        c.modedetailing = false;
        c.modeestimating = false;
        c.readonlysession = false;
    }
    ~Installmodes() {
        CoreState& c = state().core;
        c.cadedition = saved_.cadedition;
        c.modebarlisting = saved_.modebarlisting;
        c.modedetailing = saved_.modedetailing;
        c.modeestimating = saved_.modeestimating;
        c.readonlysession = saved_.readonlysession;
    }
    Installmodes(const Installmodes&) = delete;
    Installmodes& operator=(const Installmodes&) = delete;

private:
    struct Modes {
        explicit Modes(const CoreState& c)
            : cadedition(c.cadedition),
              modebarlisting(c.modebarlisting),
              modedetailing(c.modedetailing),
              modeestimating(c.modeestimating),
              readonlysession(c.readonlysession) {}
        bool cadedition, modebarlisting, modedetailing, modeestimating, readonlysession;
    } saved_;
};

}  // namespace

Jobrecord samplejob() {
    Jobrecord job;
    job.Jobnumber = samplejobnumber;
    job.Jobname = "SAMPLE WAREHOUSE";
    job.customer = "SAMPLE CONSTRUCTION CO";
    job.szish = "I";
    job.lenim = "I";
    job.location1 = "100 INDUSTRIAL PARKWAY";
    job.Citystzip = "SAMPLE CITY";
    job.contact = "SITE OFFICE";
    return job;
}

Releaserecord samplerelease() {
    Releaserecord release;
    release.Releasenumber = samplereleasenumber;
    release.relno8 = samplereleasenumber;
    release.Materialusage = "FOUNDATIONS";
    release.grade = "60";
    release.dwgno = "S-101";
    return release;
}

std::vector<Barline> samplebarlines() {
    const std::vector<Materialrecord> table = defaultmaterialtable();
    std::vector<Barline> lines;
    redim(lines, static_cast<int32_t>(std::size(samplebars)));
    int32_t number = 0;
    for (const Samplebar& bar : samplebars) {
        ++number;
        lines[static_cast<std::size_t>(number)] = sampleline(bar, number, table);
    }
    return lines;
}

bool ensuredefaultinstallation() {
    if (fileexists(datafiles::parmsfile())) return false;

    Installmodes modes;
    interpretdefaultsettings();
    // Hundreds of files: each still complete before it takes its name, all
    // brought to the disk at once before the settings file marks the
    // installation done. A crash before then may leave a name with nothing
    // in it, which the next run writes again.
    platform::Writebatch batch;
    const SettingsState& s = state().settings;

    const std::string data = s.datadrive + "\\ZORVA97\\DATA\\";
    for (const char* folder : {"BARLISTS", "REL", "ESTIMATE", "MATERIAL", "BENDING", "MACROS", "UNITPRIC",
                               "BUNDLING", "STOCKLAP", "DELETED", "CADDWGS"})
        makefolder(data + folder);
    makefolder(s.miscfolder);
    makefolder(s.calloutfolder);

    cad::writedefaultcadprefs();
    cad::writedefaultprototype(data + "CADDWGS\\");
    cad::writedefaultbendblocks();
    cad::laydownshownnotices();
    writeifmissing(s.miscfolder + "lockfile.txt", datafiles::defaultlockfiletext());
    writedefaultmaterialfile();
    datafiles::writedefaultstocklap();
    datafiles::writedefaultmacrofile();
    datafiles::writedefaultbundling();
    bending::writedefaultpinsizes();
    printing::writedefaultdotpictures();
    tools::writedefaultfcnmanual();

    // The estimating job master starts empty: no record at all.
    state().core.modeestimating = true;
    const std::string estimatejobs = datafiles::radazudivpath(s.datadrive);
    state().core.modeestimating = false;
    writeifmissing(estimatejobs, "");
    laydownsamplejob(batch);
    batch.finish();

    datafiles::writedefaultsettingsfile();
    return true;
}

std::string newrootnotice(const std::string& root) {
    std::error_code ec;
    std::filesystem::path where = std::filesystem::absolute(root, ec);
    if (ec) where = root;
    where = where.lexically_normal();
    if (!where.has_filename() && where != where.root_path()) where = where.parent_path();
    return "A new DorozAZU data root was laid down in " + where.string();
}

}  // namespace app
