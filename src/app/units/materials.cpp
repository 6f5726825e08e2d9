#include "app/units/materials.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "app/language/arrays.h"
#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "bending/catalogue/smoothbarnames.h"
#include "datafiles/records/damagedfiles.h"
#include "datafiles/records/readcopy.h"
#include "datafiles/records/zipmode.h"
#include "exchange/sqlmirror.h"
#include "platform/files/clock.h"
#include "platform/files/filesystem.h"
#include "platform/files/paths.h"
#include "platform/forms/ui.h"

namespace app {

namespace {

constexpr const char* crlf = "\r\n";
// How long the loader keeps reading a file that yields no material: the
// bound of the file routines' retries.
constexpr double emptyfilebound = 2.0;

std::string repeat(const char* text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

void showexpandedmessage() {
    std::string prompt = std::string("Important: Your Materials File has just been expanded to") +
                         " 1500" + " lines." + repeat(crlf, 3) +
                         "For category R (Rebar items), enter them in the Material file using any "
                         "line #, 1 thru 99." +
                         repeat(crlf, 2) +
                         "For all other categories (Mesh, Accessories, Labor codes), you can use "
                         "any line #, 1 thru 1498." +
                         repeat(crlf, 3) +
                         "This is the only time you'll see this message on your screen, so please "
                         "make a note to" +
                         repeat(crlf, 2) +
                         "tell the other ZORVA 97 users in your company about this improvement!" +
                         repeat(crlf, 2) +
                         "IMPORTANT: ALL OTHER ZORVA 97 USERS IN YOUR COMPANY MUST UPGRADE NOW!!!!";
    platform::msgbox(prompt, platform::vbOKOnly + platform::vbExclamation,
                     "Materials File Now Expanded to 1500 Lines");
}

void shownomaterialsmessage(const std::string& path) {
    platform::msgbox("No materials could be read from " + path + "." + repeat(crlf, 2) +
                         "The file is missing, empty or in use. The program goes on with an "
                         "empty materials table; restore the Materials File and start again.",
                     platform::vbOKOnly + platform::vbExclamation, "Materials File Not Found");
}

// The daily copy MATERIAL.BAK, and MATERIAL.BAC when it is missing or more
// than a day older than the file. A step that fails is skipped.
void keepmaterialbackups(const std::string& path) {
    if (!datafiles::copyablefile(path, datafiles::maxrecordfilebytes)) return;
    const std::string bak = replacetext(path, ".TXT", ".BAK");
    const std::string bac = replacetext(path, ".TXT", ".BAC");
    const double today = vbint(platform::clock().now());
    try {
        if (vbint(platform::filedatetime(path)) < today) {
            copyfileapi(path, bak, 0);
            waitseconds(0.01f);
        }
    } catch (const platform::Error&) {
    }
    try {
        if (!fileexists(bac) ||
            vbint(platform::filedatetime(path)) - vbint(platform::filedatetime(bac)) > 1) {
            copyfileapi(path, bac, 0);
            waitseconds(0.01f);
        }
    } catch (const platform::Error&) {
    }
}

constexpr const char* materialfilekind = "Materials File";

// Fills the table (its entries cleared) with the whole records the file
// holds, as far as the table reaches; one ending in a partial record is
// kept as a damaged copy before anything is written over it. A file that
// is there but could not be read gives its failure (the table stays empty);
// a missing or unreadable file is read again by the caller.
std::optional<platform::Error> readmaterialrecords(const std::string& path) {
    auto& table = state().core.materialtable;
    for (int32_t i = 1; i <= ubound(table); ++i) table[i].clear();
    std::optional<platform::Error> failure;
    std::string copy;
    try {
        copy = datafiles::zipreadcopy(path, false);
        const std::string bytes = platform::readwholefile(copy, datafiles::maxrecordfilebytes);
        datafiles::notereadable(path);
        const std::string_view all(bytes);
        const int32_t n = std::min<int32_t>(static_cast<int32_t>(bytes.size() / Materialrecord::size),
                                            ubound(table));
        for (int32_t i = 1; i <= n; ++i)
            table[i].decode(all.substr((i - 1) * Materialrecord::size, Materialrecord::size));
        const std::string problem = datafiles::recordfileproblem(bytes.size(), Materialrecord::size);
        if (!problem.empty()) datafiles::keepdamagedfile(path, materialfilekind, problem);
    } catch (const platform::Error& e) {
        if (fileexists(copy.empty() ? path : copy)) failure = e;
    }
    // A local read copy is not kept.
    if (!copy.empty() && copy != trimnulls(path)) deletefile(copy);
    return failure;
}

// Rebar entries named 2S to 12S take their diameter text as short name
// (and as long name when that is blank). True when any entry changed.
bool translatesmoothbarnames() {
    bool changed = false;
    auto& table = state().core.materialtable;
    const auto& names = state().bending.smoothbarnames;
    for (int32_t i = 1; i <= ubound(table); ++i) {
        Materialrecord& m = table[i];
        if (m.mathashcode == 0 || uppercase(m.category.text()) != "R") continue;
        for (int j = 2; j <= 12; ++j) {
            if (!sametext(names[j][1], m.mat6.raw())) continue;
            changed = true;
            m.mat6 = names[j][2];
            if (m.mat12.isblank()) m.mat12 = names[j][2];
            break;
        }
    }
    return changed;
}

double secondssince(double start) {
    double elapsed = platform::clock().secondsSinceMidnight() - start;
    return elapsed < 0 ? elapsed + 86400.0 : elapsed;  // passed midnight
}

}  // namespace

std::string materialfilepath() {
    return state().settings.datadrive + "\\ZORVA97\\DATA\\MATERIAL\\MATERIAL.TXT";
}

void loadmaterialfile() {
    CoreState& core = state().core;
    if (exchange::edbactive() && !state().settings.edbreadflatfiles) {
        const bool read = exchange::EDBfgetahmaterials();
        countmaterials();
        if (core.materialcount > 0) {
            // A table the mirror gave only in part is never stored back.
            if (!read) datafiles::leavefilealone(materialfilepath());
            bending::buildsmoothbarnames();
            if (state().settings.smoothbardiameters && translatesmoothbarnames()) {
                setmaterialhashcodes();
                countmaterials();
                writematerialfile();
            }
            countmaterials();
            return;
        }
        waitseconds(0.1f);
    }
    const double start = platform::clock().secondsSinceMidnight();
    bool expansionshown = false;
    for (;;) {
        const std::string path = materialfilepath();
        redim(core.materialtable, materialentries);
        bool grown = false;
        bool changed = false;
        if (!state().settings.zipmode) {
            // The older layouts of 100 and 900 records are grown once.
            try {
                if (fileexists(path)) {
                    const int32_t length = filelength(path);
                    if (length == 100 * static_cast<int32_t>(Materialrecord::size)) {
                        redim(core.materialtable, 100);
                        grown = changed = true;
                    } else if (length == 900 * static_cast<int32_t>(Materialrecord::size)) {
                        redim(core.materialtable, 900);
                        grown = changed = true;
                    }
                }
            } catch (const platform::Error&) {
            }
            keepmaterialbackups(path);
        }
        if (const auto failure = readmaterialrecords(path)) {
            // A file that is there but cannot be read (a FIFO or a huge file
            // at once, else after the retries) is left as it was: the table
            // stays empty and is never written over it.
            if (!datafiles::copyablefile(path, datafiles::maxrecordfilebytes) ||
                secondssince(start) >= emptyfilebound) {
                datafiles::noteunreadablefile(path, materialfilekind, *failure);
                countmaterials();
                return;
            }
            waitseconds(0.1f);
            continue;
        }
        if (grown) {
            // A read-only run cannot write the grown file: it has not been
            // expanded, so it does not say so.
            if (!expansionshown && !core.readonlysession) showexpandedmessage();
            expansionshown = true;
            redimpreserve(core.materialtable, materialentries);
        }
        bending::buildsmoothbarnames();
        if (state().settings.smoothbardiameters && translatesmoothbarnames()) changed = true;
        if (changed) {
            setmaterialhashcodes();
            countmaterials();
            writematerialfile();
        }
        countmaterials();
        if (core.materialcount > 0) return;
        // Missing, busy, empty or all blank: another station may be writing
        // it, so read again for a while, then go on with the empty table.
        if (secondssince(start) >= emptyfilebound) {
            shownomaterialsmessage(path);
            return;
        }
        waitseconds(0.1f);
    }
}

bool writematerialfile() {
    CoreState& core = state().core;
    if (core.readonlysession) return false;
    countmaterials();
    // An empty table never overwrites the file.
    if (core.materialcount == 0) return false;
    const std::string path = materialfilepath();
    // Nor does a table that was not read from it (the user was told).
    if (datafiles::wasunreadable(path)) return false;
    if (exchange::edbactive()) {
        const bool stored = exchange::EDBfputahmaterials();
        if (!state().settings.edbdualwrite) return stored;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(ubound(core.materialtable)) * Materialrecord::size);
    for (int32_t i = 1; i <= ubound(core.materialtable); ++i) bytes += core.materialtable[i].encode();
    bool seen = false;
    if (state().settings.zipmode && datafiles::zipfilekind(path, seen)) {
        // Zip mode: through a local copy packed into the file's archive. A
        // failure has been reported there; the archive keeps its contents.
        try {
            std::string localcopy;
            datafiles::zipspeedupsubjustbeforeput(path, bytes, localcopy);
            datafiles::zipspeedupsubjustafterput(path, localcopy);
            return true;
        } catch (const platform::Error&) {
            return false;
        }
    }
    try {
        makefolder(platform::splitlastname(path).folder);
        retryfilestep([&] { platform::writewholefile(path, bytes); });
        return true;
    } catch (const platform::Error&) {
        platform::msgbox("The Materials File " + path + " could not be written." + repeat(crlf, 2) +
                             "The file on disk is unchanged.",
                         platform::vbOKOnly + platform::vbExclamation, "Materials File Not Saved");
        return false;
    }
}

void countmaterials() {
    CoreState& core = state().core;
    ++core.materialtableversion;
    for (int32_t n = ubound(core.materialtable); n >= 1; --n) {
        if (!core.materialtable[n].mat6.isblank()) {
            core.materialcount = n + 1;
            return;
        }
    }
    core.materialcount = 0;
}

int32_t lastmaterialindex() {
    const CoreState& core = state().core;
    return std::min(core.materialcount, ubound(core.materialtable));
}

void setmaterialhashcodes() {
    auto& table = state().core.materialtable;
    for (int32_t i = 1; i <= ubound(table); ++i) table[i].mathashcode = materialhashcode(table[i].mat6.raw());
}

int32_t materialhashcode(const std::string& text) {
    if (isblank(text)) return 0;
    const std::string t = trimnulls(text);
    double sum = 0;
    double power = 1;
    for (unsigned char c : t) {
        power *= 10;
        const double next = roundhalfeven(sum + c * power);
        // A term that would leave the Long range is skipped.
        if (!(next >= -2147483648.0 && next <= 2147483647.0)) continue;
        sum = next;
    }
    return sum == 0 ? 1 : static_cast<int32_t>(sum);
}

bool samematerial(const Materialrecord& a, const Materialrecord& b) {
    return sametext(a.category.raw(), b.category.raw()) && sametext(a.ish.raw(), b.ish.raw()) &&
           sametext(a.mat6.raw(), b.mat6.raw()) && sametext(a.mat12.raw(), b.mat12.raw()) &&
           sametext(a.wtfactor.raw(), b.wtfactor.raw()) &&
           sametext(a.priceunits.raw(), b.priceunits.raw()) &&
           sametext(a.fabcode.raw(), b.fabcode.raw()) && sametext(a.keycode.raw(), b.keycode.raw()) &&
           sametext(a.Tagsizetoprint.raw(), b.Tagsizetoprint.raw()) &&
           sametext(a.Taggradetoprint.raw(), b.Taggradetoprint.raw()) &&
           sametext(a.Millcerttoprint.raw(), b.Millcerttoprint.raw()) &&
           a.lbsperunit == b.lbsperunit && a.price1 == b.price1 && a.price2 == b.price2 &&
           a.price3 == b.price3 && a.sqftper == b.sqftper && a.qtyperbag == b.qtyperbag &&
           a.tagqtyperbundle == b.tagqtyperbundle && a.Qbiitemname.raw() == b.Qbiitemname.raw();
}

}  // namespace app
