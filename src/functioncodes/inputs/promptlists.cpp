/*
 * Builds the captions and answer types of a function's prompts and answers questions about where
 * things lie in them. A function code selects either a constant table, copied position by
 * position, or a longer list filled with dashes that a setup routine for that function then
 * overwrites. Both lists belong to the caller and are indexed by prompt number, with index 0
 * unused. The caption searches work on the finished list, so the wording of a caption decides what
 * they find. The last two functions give the fixed columns where COLM and DRPR keep the answers of
 * prompts from 51 up as text.
 */
#include "functioncodes/inputs/promptlists.h"

#include <initializer_list>

#include "app/language/text.h"
#include "functioncodes/engine/functionlines.h"

namespace functioncodes {

namespace {

// An entry carries no number: its place in the table is its prompt position, so inserting one
// moves all those after it.
struct Prompt {
    const char* caption;
    int16_t type;
};

constexpr int16_t L = prompttypelength;
constexpr int16_t W = prompttypewhole;
constexpr int16_t S = prompttypesize;
constexpr int16_t C = prompttypecode;

// A fixed list: its count (the closing position included) and its inputs
// from position 1.
struct Fixedlist {
    // For instance, twelve inputs give a count of 13. The count may also be larger than the inputs
    // need, as with RANG's 35 inputs and count of 50, and the positions between stay blank.
    int16_t count;
    std::initializer_list<Prompt> inputs;
};

// "StkRnd" and "HkStk=1" also contain STK, but stockorlapposition returns the first match, so
// "Stock" at position 4 must stay ahead of them.
const Fixedlist linelist{13, {{"Length", L}, {"Span", L}, {"Spacing", L}, {"Stock", L}, {"Lap", L}, {"Qty", W},
                              {"Hook #1", L}, {"Hook #2", L}, {"Clrance", L}, {"Hk=0to2", W}, {"StkRnd", L},
                              {"HkStk=1", W}}};
const Fixedlist gridlist{13, {{"Length", L}, {"Width", L}, {"Spacing", L}, {"Stock", L}, {"Lap", L},
                              {"LenHk#1", L}, {"LenHk#2", L}, {"WidHk#1", L}, {"WidHk#2", L}, {"Clrance", L},
                              {"Hk=0to2", W}, {"Layers ", W}}};
const Fixedlist varylist{12, {{"Length1", L}, {"Length2", L}, {"Span", L}, {"Spacing", L}, {"Stock", L},
                              {"Lap", L}, {"Qty", W}, {"Clrance", L}, {"Hook #1", L}, {"Hook #2", L},
                              {"Hk=0to2", W}}};
const Fixedlist dnutlist{10, {{"Radius1", L}, {"Radius2", L}, {"Spacing", L}, {"Stock", L}, {"Lap", L},
                              {"Clrance", L}, {"Deg<360", W}, {"Clr<360", L}, {"BndALL1", W}}};
const Fixedlist circlist{11, {{"Diametr", L}, {"Spacing", L}, {"Stock", L}, {"Lap", L}, {"Clrance", L},
                              {"Hook", L}, {"Hk=0to2", W}, {"E.W.= 2", W}, {"Layers ", W}, {"CtrBar1", W}}};
const Fixedlist radilist{10, {{"Radius", L}, {"Spacing", L}, {"Stock", L}, {"Lap", L}, {"Clrance", L},
                              {"InRad#1", L}, {"InRad#2", L}, {"InRad#3", L}, {"Deg<360", W}}};
const Fixedlist sprllist{8, {{"Diametr", L}, {"Height", L}, {"Pitch", L}, {"Turns", W}, {"Stock", L},
                             {"Clrance", L}, {"+-Turns", C}}};
const Fixedlist meshlist{5, {{"Length", L}, {"Width", L}, {"Scrap", W}, {"Clrance", L}}};
const Fixedlist rtilist{11, {{"Length", L}, {"Width", L}, {"Span", L}, {"Spacing", L}, {"Qty", W},
                             {"Clrance", L}, {"LS Clr", L}, {"RS Clr", L}, {"Top Clr", L}, {"Bot Clr", L}}};
const Fixedlist ctilist{8, {{"Diametr", L}, {"Span", L}, {"Spacing", L}, {"Stock", L}, {"Lap", L}, {"Qty", W},
                            {"Clrance", L}}};
const Fixedlist threertlist{7, {{"Length", L}, {"Width", L}, {"Span", L}, {"Spacing", L}, {"Qty", W},
                                {"Clrance", L}}};
const Fixedlist colvlist{8, {{"Length", L}, {"Span", L}, {"Spacing", L}, {"Stock", L}, {"Lap", L}, {"Qty", W},
                             {"Clrance", L}}};
// The spacing captions are shortened to "LenSpac" and "WidSpac", so spanspacingqtypositions finds
// no "Spacing" here. Stock and lap searches give the length direction, positions 4 and 5, because
// it comes before the width direction.
const Fixedlist grixlist{17, {{"Length", L}, {"Width", L}, {"LenSpac", L}, {"LenStk", L}, {"LenLap", L},
                              {"LenHk#1", L}, {"LenHk#2", L}, {"WidHk#1", L}, {"WidHk#2", L}, {"WidSize", S},
                              {"WidSpac", L}, {"WidStk", L}, {"WidLap", L}, {"Clrance", L}, {"Hk=0to2", W},
                              {"Layers ", W}}};
const Fixedlist mlenlist{13, {{"Span", L}, {"Spacing", L}, {"Qty", W}, {"Len 1", L}, {"Len 2", L}, {"Len 3", L},
                              {"Len 4", L}, {"Len 5", L}, {"Len 6", L}, {"Clrance", L}, {"Hook", L},
                              {"L=2,H=3", S}}};
// HEXA takes OCTA's list with 12 positions: its closing position falls on
// OCTA's twelfth input, which it then does not show.
const Fixedlist octalist{14, {{"Radi-OR", L}, {"LenSide", L}, {"Clrance", L}, {"Spacing", L}, {"Stock", L},
                              {"Lap", L}, {"MatLayrs", W}, {"EdgSize", S}, {"EdgLayrs", W}, {"EdgLap", L},
                              {"Out-Out", L}, {"Typ14=1", W}, {"CtrBar1", W}}};
const Fixedlist cmuvlist{11, {{"WallHt", L}, {"Clr-top", L}, {"Span", L}, {"Spacing", L}, {"Qty", W},
                              {"LiftHt", L}, {"Lap", L}, {"1or2bar", W}, {"TopHook", L}, {"Hk=0to2", W}}};
const Fixedlist macrlist{13, {{"Span", L}, {"Spacing", L}, {"Qty", W}, {"Mac ID", C}, {"L1 or ?", L},
                              {"L2 Len", L}, {"L3 Len", L}, {"L4 Len", L}, {"L5 Len", L}, {"L6 Len", L},
                              {"L7 Len", L}, {"L8 Len", L}}};
const Fixedlist ellilist{8, {{"RadLong", L}, {"RadShrt", L}, {"Span", L}, {"Spacing", L}, {"Stock", L},
                             {"Lap", L}, {"Clrance", L}}};
// RANG's captions are fixed-width, trailing blanks included; positions 28,
// 31 and 36 to 49 have none.
const Fixedlist ranglist{50, {{"Horz bars SPACING  : ", L}, {"Horz STOCK Length  : ", L},
                              {"Horz LAP Length    : ", L}, {"Hor Hk#1 (left) Len: ", L},
                              {"Hor Hk#2 (rt)   Len: ", L}, {"Vrt Hk#1 (bot)  Len: ", L},
                              {"Vrt Hk#2 (top)  Len: ", L}, {"Vrt Size, if differ: ", S},
                              {"Vrt SPAC, if differ: ", L}, {"Vert STOCK Length  : ", L},
                              {"Vert LAP Length    : ", L}, {"Clr (L,R,B,T,Opgs) : ", L},
                              {"Clr Left, Optional : ", L}, {"Clr Rt,   Optional : ", L},
                              {"Clr Bot,  Optional : ", L}, {"Clr Top,  Optional : ", L},
                              {"1=V only, 2=H only : ", S}, {"Horz Lap Max Length: ", L},
                              {"Vert Lap Max Length: ", L}, {"Hk:0=90 1=180 2=135: ", S},
                              {"Opg Hook Horz, Len : ", L}, {"Opg Hk Horz, 0 1 2 : ", S},
                              {"Opg Hook Vert, Len : ", L}, {"Opg Hk Vert, 0 1 2 : ", S},
                              {"BendTyp: 1 2 8 etc.: ", S}, {"1=R-L  2=T-B  3=BOTH: ", S},
                              {"1= Ship Stock only  : ", W}, {"", L},
                              {"Hor shortbar Len MAX: ", L}, {"Vrt shortbar Len MAX: ", L},
                              {"", L}, {"Sym H=1 V=2 both=3  : ", W},
                              {"1=draw hks as circle: ", W}, {"1=allow hk on stock : ", W},
                              {"1=Qtr inch precision: ", W}}};

// Returns a pointer to one of the constant tables above, which the caller must not free. Null
// means the code has no fixed table and sends zgridfcnsetupprompts on to the long lists. Codes
// grouped on one line share a table, so a change to it reaches all of them.
const Fixedlist* fixedlist(int16_t zcode) {
    switch (zcode) {
        case 2: return &linelist;
        case 3: return &gridlist;
        case 4: return &varylist;
        case 5: return &dnutlist;
        case 6: return &circlist;
        case 7: return &radilist;
        case 8: return &sprllist;
        case 9: return &meshlist;
        case 10: case 11: return &rtilist;
        case 12: case 13: return &ctilist;
        case 14: case 15: case 16: case 17: return &threertlist;
        case 18: return &colvlist;
        case 21: return &grixlist;
        case 22: return &mlenlist;
        case 23: case 27: return &octalist;
        case 24: return &cmuvlist;
        case 25: return &macrlist;
        case 28: return &ranglist;
        case 29: return &ellilist;
        default: return nullptr;
    }
}

// One element more than the count is allocated so that positions 1 to count can be used as indexes
// directly. Using assign drops everything an earlier function left in the lists; each type starts
// at 0 and each caption empty.
void makelists(int16_t count, int16_t& questioncount, std::vector<int16_t>& fpromptypex,
               std::vector<std::string>& fpromptlabel) {
    questioncount = count;
    fpromptypex.assign(static_cast<std::size_t>(count) + 1, 0);
    fpromptlabel.assign(static_cast<std::size_t>(count) + 1, std::string());
}

}  // namespace

// Codes below 2, codes above functioncodecount and the comment code have no prompts.
bool haspromptlist(int16_t zcode) { return zcode >= 2 && zcode <= functioncodecount && zcode != fcncomment; }

void zgridfcnsetupprompts(int16_t zcode, int16_t& questioncount, std::vector<int16_t>& fpromptypex,
                          std::vector<std::string>& fpromptlabel) {
    // For a code without prompts the count and both lists stay exactly as the caller passed them,
    // so they may still describe an earlier function.
    if (!haspromptlist(zcode)) return;
    if (const Fixedlist* list = fixedlist(zcode)) {
        // With 12 for code 27 the copy below ends after position 11, "Out-Out", though the shared
        // table goes on to 13.
        const int16_t count = zcode == 27 ? int16_t{12} : list->count;
        makelists(count, questioncount, fpromptypex, fpromptlabel);
        std::size_t p = 1;
        // The closing position takes nothing from the list.
        for (const Prompt& prompt : list->inputs) {
            // The test comes before the write, so the closing position keeps an empty caption and
            // type 0 even when the table has more entries.
            if (p >= static_cast<std::size_t>(count)) break;
            fpromptlabel[p] = prompt.caption;
            fpromptypex[p] = prompt.type;
            ++p;
        }
        return;
    }
    // The count must cover the highest index the setup routine writes: PANL and DRPR both write
    // position 74, which 75 allows for.
    const int16_t count = (zcode == fcnstif || zcode == fcnfpad) ? int16_t{50} : int16_t{75};
    makelists(count, questioncount, fpromptypex, fpromptlabel);
    // The dashes go in before the setup routine runs, so a position it does not caption still
    // shows one. The closing position is left empty.
    for (std::size_t p = 1; p < static_cast<std::size_t>(count); ++p) fpromptlabel[p] = "-";
    switch (zcode) {
        case fcnbeam: beampromptssetup(fpromptypex, fpromptlabel); break;
        // PANL begins with the captions of openings 5 and 6. Calling panlmorepromptssetup with
        // zoneson true changes positions 63 to 70 to the zone captions without rebuilding the
        // list.
        case fcnpanl: panlpromptssetup(fpromptypex, fpromptlabel, false); break;
        case fcndrpr: drprpromptssetup(fpromptypex, fpromptlabel); break;
        case fcncolm: colmpromptssetup(fpromptypex, fpromptlabel); break;
        case fcnfcon: fconpromptssetup(fpromptypex, fpromptlabel); break;
        case fcnstif: stifpromptssetup(fpromptypex, fpromptlabel); break;
        case fcnfpad: fpadpromptssetup(fpromptypex, fpromptlabel); break;
        default: break;
    }
}

// The search does not stop at a match, so the last one stands: PANL has "Spacing" at 8, 9 and 51
// and yields 51. Case counts, so RANG's "SPACING" is not found. A position with no matching
// caption keeps the caller's value, which should therefore be set before the call.
void spanspacingqtypositions(const std::vector<std::string>& fpromptlabel, int16_t questioncount, int16_t& spanptr,
                             int16_t& spacingptr, int16_t& qtyptr) {
    // The second condition guards against a count larger than the list, since the captions are
    // read without a bounds check.
    for (int16_t p = 1; p <= questioncount && static_cast<std::size_t>(p) < fpromptlabel.size(); ++p) {
        const std::string& caption = fpromptlabel[static_cast<std::size_t>(p)];
        if (caption.find("Span") != std::string::npos) spanptr = p;
        if (caption.find("Spacing") != std::string::npos) spacingptr = p;
        if (caption.find("Qty") != std::string::npos) qtyptr = p;
    }
}

// Unlike the search above, this one ignores case and stops at the first match. On the linelist
// table it gives 4 for stock and 5 for lap. The result 0 means none was found, which cannot be
// confused with a prompt because positions start at 1.
int16_t stockorlapposition(const std::vector<std::string>& fpromptlabel, int16_t questioncount, bool stocknotlap) {
    for (int16_t p = 1; p <= questioncount && static_cast<std::size_t>(p) < fpromptlabel.size(); ++p) {
        const std::string caption = app::uppercase(fpromptlabel[static_cast<std::size_t>(p)]);
        const bool found = stocknotlap
                               ? caption.find("STOCK") != std::string::npos || caption.find("STK") != std::string::npos
                               : caption.find("LAP") != std::string::npos;
        if (found) return p;
    }
    return 0;
}

// The first column counts from 1, so a caller using substr must subtract 1. Prompt 53, for
// example, is the single character at column 14. Other prompts leave both outputs unchanged, so
// the caller's starting values show that nothing was found.
void colmpromptpage(int16_t prompt, int16_t& first, int16_t& width) {
    static constexpr int16_t pages[][2] = {{1, 7}, {8, 6}, {14, 1}, {15, 6}};
    if (prompt < 51 || prompt > 54) return;
    first = pages[prompt - 51][0];
    width = pages[prompt - 51][1];
}

// The fourteen fields follow each other without gaps from column 1 to 50: prompt 53 takes columns
// 9 to 11 and prompt 64 the last two. Widening one moves all later fields, changes how stored
// notes are read, and requires the 50-character padding in drprparametersget to grow as well.
void drprpromptpage(int16_t prompt, int16_t& first, int16_t& width) {
    static constexpr int16_t pages[][2] = {{1, 6},  {7, 2},  {9, 3},  {12, 1}, {13, 2}, {15, 2}, {17, 2},
                                           {19, 6}, {25, 6}, {31, 6}, {37, 3}, {40, 6}, {46, 3}, {49, 2}};
    if (prompt < 51 || prompt > 64) return;
    first = pages[prompt - 51][0];
    width = pages[prompt - 51][1];
}

}  // namespace functioncodes
