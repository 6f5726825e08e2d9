/*
 * Maps the text of a line's code field to a fixed function index and answers questions about a
 * line from that index or from the code itself. Lookups share one table, upper-cased on first use,
 * and a gate that hides RANG outside the CAD edition. For three characters or more the whole code
 * is tried first, then abbreviations, where the first entry in table order wins unless a fixed
 * short form overrides it. The tests on an index expect a code already looked up.
 */
#include "functioncodes/engine/functionlines.h"

#include <array>
#include <string_view>

#include "app/state/state.h"
#include "app/language/text.h"

namespace functioncodes {

namespace {

// Entries 1 to 34 in index order (element 0 unused).
constexpr std::array<std::string_view, functioncodecount + 1> entries = {
    "",
    "NONE: YOU ENTER THE LENGTH OF THE BAR",
    "Line: BARS COVER A RECTANGLE IN ONE DIRECTION",
    "Grid: BARS COVER A RECTANGLE IN BOTH DIRECTIONS",
    "Vary: VARIABLE LENGTH BARS BETWEEN TWO LENGTHS",
    "Dnut: DONUT SHAPE (CONCENTRIC CIRCLES)",
    "CIrc: CIRCULAR AREA SPANNED 1-WAY BY PARALLEL BARS",
    "RAdi: BARS RADIATE OUT FROM THE CENTER OF A CIRCLE",
    "Sprl: SPIRAL BARS COMPUTATION",
    "Mesh: WIRE MESH COMPUTATION FOR SHEETS OR ROLLS",
    "RTi : RECTANGULAR TIE (NOT SEISMIC)",
    "RTIS: RECTANGULAR TIE (SEISMIC)",
    "CTi : CIRCULAR TIE (NOT SEISMIC)",
    "CTIS: CIRCULAR TIE (SEISMIC)",
    "3rt : 3 RECTANGULAR TIES IN COMBINATION",
    "3RTS: 3 RECTANGULAR TIES IN COMBINATION (SEISMIC)",
    "BDt : BOX AND DIAMOND TIE (NOT SEISMIC)",
    "BDTS: BOX AND DIAMOND TIE (SEISMIC)",
    "COLv: COLUMN VERTICAL WITH LAP",
    "Beam: GRADE BEAM DETAILING",
    "Panl: TILT-UP WALLS WITH OPENING(S)",
    "GRix: LIKE GRID BUT 2 SIZES OR SPACINGS",
    "MLen: MULTIPLE LENGTHS ARE ADDED TOGETHER",
    "Octa: RECTANGULAR GRID OVER OCTAGON W/EDGE BARS",
    "CMuv: CONCRETE MASONRY WALL VERTICAL BARS",
    "MAcr: MACRO FORMULA COMPUTATION (1-900)",
    "C   : COMMENT LINE ONLY (OTHERWISE, LINE IS EMPTY)",
    "Hexa: RECTANGULAR GRID OVER HEXAGON W/EDGE BARS",
    "Rang: RECTANGULAR GRID OVER ANY SHAPE (LWPLINE)",
    "Elli: CONCENTRIC ELLIPSES (OVAL RUNS OF BARS)",
    "DRpr: DRILLED PIER (CAISSON)",
    "COlm: COLUMN VERTS,DOWELS,TIES",
    "FCon: FTG CONT, W/CONT BARS, TRANSV, DWL, STANDEE",
    "STif: STIFFENER CAGES FOR TILT-WALL PANELS",
    "FPad: SPREAD FOOTING (FTG PAD) WITH STANDEE",
};

// The entry is in this edition's list.
bool listed(int16_t index) {
    // The range check must come first, since the callers use the index on the tables once this
    // returns true. The CAD flag is read again at each call, so it is not frozen into the cached
    // table.
    if (index < 1 || index > functioncodecount) return false;
    // RANG works on drawings only: listed in the CAD edition alone.
    return index != fcnrang || app::state().core.cadedition;
}

// The entries upper-cased, and their codes proper: the first four
// characters trimmed ("RTI", "C"). Cased once, not per lookup.
struct Uppercodes {
    std::array<std::string, functioncodecount + 1> texts;
    std::array<std::string_view, functioncodecount + 1> propers;  // views of texts
    Uppercodes() {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            texts[i] = app::uppercase(std::string(entries[i]));
            // The view is taken from the stored upper-cased text, so texts[i] has to be filled
            // first and must not change afterwards.
            propers[i] = app::trimmedview(std::string_view(texts[i]).substr(0, 4));
        }
    }
    // A copy would carry views that still point into the strings of the object it was copied from.
    Uppercodes(const Uppercodes&) = delete;
};

const Uppercodes& uppercodes() {
    // Holds all 34 entries whatever the edition; upperentry and codeproper apply the gate before
    // they read it.
    static const Uppercodes codes;
    return codes;
}

// functioncodetext(index) upper-cased.
std::string_view upperentry(int16_t index) {
    // An unlisted entry gives an empty view, which a search can still cut with substr(0, n) and
    // which matches no typed text that has characters.
    return listed(index) ? std::string_view(uppercodes().texts[static_cast<std::size_t>(index)]) : std::string_view();
}

// The code proper of functioncodetext(index).
std::string_view codeproper(int16_t index) {
    return listed(index) ? uppercodes().propers[static_cast<std::size_t>(index)] : std::string_view();
}

}  // namespace

std::string functioncodetext(int16_t index) {
    if (!listed(index)) return "";
    return std::string(entries[static_cast<std::size_t>(index)]);
}

void fcncodelist() {
    auto& list = app::state().functioncodes.functioncodes;
    list.assign(functioncodecount + 1, std::string());
    // A hidden RANG leaves an empty string in its slot instead of being left out, so that
    // positions in the list stay equal to the function indexes.
    for (int16_t i = 1; i <= functioncodecount; ++i) list[static_cast<std::size_t>(i)] = functioncodetext(i);
}

int16_t functioncodefromabbrev(const std::string& text) {
    const std::string typed = app::uppercase(app::trimnulls(text));
    int16_t result = 0;
    std::string matched;
    for (int16_t i = 1; i <= functioncodecount; ++i) {
        // The entry is cut to the length typed, so "RT" meets "RT" of entry 10 and stops there,
        // before RTIS at 11. A blank text cuts every entry to nothing and so matches entry 1.
        const std::string_view cut = upperentry(i).substr(0, typed.size());
        if (app::trimmedview(cut) == typed) {
            result = i;
            matched = cut;
            break;
        }
    }
    // "3" may be kept for something else by settings line 130.
    if (result != 0 && matched == "3" && app::state().settings.opt130) return 0;
    // These run after the search because they replace its first match: "CO" would give COLV (18)
    // but means COLM (31), "GR" would give GRID (3) but means GRIX (21), and "B" would give BDT
    // (16) but means BEAM (19).
    if (typed == "FC") result = 32;
    else if (typed == "CO") result = 31;
    else if (typed == "GR") result = 21;
    else if (typed == "B") result = 19;
    else if (typed == "C") result = fcncomment;
    else if (typed == "R" && app::state().core.cadedition) result = fcnrang;
    else if (typed == "E") result = 29;
    return result;
}

void findfunctioncode(std::string& code, int16_t& index) {
    code = app::uppercase(app::trimnulls(code));
    index = 0;
    if (code.size() >= 3) {
        for (int16_t i = 1; i <= functioncodecount; ++i) {
            const std::string_view proper = codeproper(i);
            if (!proper.empty() && proper == code) {
                index = i;
                break;
            }
        }
        // A partial code of three letters follows table order, not the fixed short forms: "COL"
        // gives COLV (18), although "CO" gives COLM (31).
        if (index == 0) index = functioncodefromabbrev(code);
    } else {
        index = functioncodefromabbrev(code);
    }
    // RANG keeps its index in every edition, though the table hides it outside CAD. Returning here
    // matters: the last step would then read an empty entry and blank the code.
    if (code == "RANG") {
        index = fcnrang;
        return;
    }
    // The four characters keep their padding, so "RTI" becomes "RTI ". A blank code has index 1
    // but is not rewritten to NONE.
    if (!code.empty() && index != 0) code = upperentry(index).substr(0, 4);
}

bool isfunctionline(const datafiles::Barline& line) {
    // A plain bar line's code, blank or NONE, is entry 1 without the search.
    const std::string_view trimmed = app::trimmedview(line.code.view());
    if (trimmed.empty() || app::samecaseless(trimmed, "NONE")) return false;
    // Worked on as a copy, because findfunctioncode rewrites the code it is given.
    std::string code = line.code.raw();
    int16_t index = 0;
    findfunctioncode(code, index);
    // Leaves out 0, a code that names no entry, and 1, which an abbreviation such as "NO" still
    // reaches.
    return index >= 2;
}

bool iscommentline(const datafiles::Barline& line) {
    const std::string code = app::uppercase(line.code.text());
    // Tested before the expanded comment, so that these lines are not taken for comments even when
    // they carry one.
    if (code == "PANL" || code == "DRPR" || code == "COLM" || code == "FCON" || code == "STIF") return false;
    return !line.commentexpanded.isblank() || code == "C";
}

bool functioninputsempty(const datafiles::Barline& line) {
    for (std::size_t k = 1; k <= 49; ++k)
        if (line.dfinputs[k] != 0) return false;
    return true;
}

namespace {

// Only case and surrounding blanks are evened out; an abbreviation is not resolved, so "CO" does
// not count as COLM in the tests that use this.
std::string codeof(const std::string& code) { return app::uppercase(app::trimnulls(code)); }

}  // namespace

bool iscolmline(const std::string& code) { return codeof(code) == "COLM"; }
bool isdrprline(const std::string& code) { return codeof(code) == "DRPR"; }

bool isbeamfunction(int16_t index) { return index == fcnbeam; }
bool ispanlfunction(int16_t index) { return index == fcnpanl; }
bool isbeamorpanlfunction(int16_t index) { return index == fcnbeam || index == fcnpanl; }
bool isdrprfunction(int16_t index) { return index == fcndrpr; }
bool iscolmfunction(int16_t index) { return index == fcncolm; }
bool isfconfunction(int16_t index) { return index == fcnfcon; }
bool isstiffunction(int16_t index) { return index == fcnstif; }
bool isfpadfunction(int16_t index) { return index == fcnfpad; }

bool isstructurefunction(int16_t index) {
    // The range relies on DRPR, COLM, FCON, STIF and FPAD keeping the neighbouring indexes 30 to
    // 34; BEAM and PANL lie apart at 19 and 20.
    return isbeamorpanlfunction(index) || (index >= fcndrpr && index <= fcnfpad);
}

bool isstructureorrang(int16_t index) { return isstructurefunction(index) || index == fcnrang; }

void clearlinelinks(datafiles::Barline& line, bool withfab) {
    line.callno = 0;
    line.calloutondrawing = 0;
    line.functiongroup = 0;
    line.cadentityhandle = "";
    if (withfab) {
        line.fab = "";
        line.relcode = 0;
    }
    const std::string upper = codeof(line.code.raw());
    if (upper == "BEAM" || upper == "STIF" || upper == "FCON" || upper == "FPAD" || upper == "DRPR" ||
        upper == "COLM")
        line.dfinputs[49] = 0;
    else if (upper == "PANL")
        line.dfinputs[47] = 0;
}

}  // namespace functioncodes
