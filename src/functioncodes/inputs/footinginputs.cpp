// The FCON and FPAD prompt lists and the unpacking of a footing line.
#include "functioncodes/inputs/footinginputs.h"

#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "bending/weights/standardlengths.h"
#include "functioncodes/inputs/promptlists.h"

namespace functioncodes {

namespace {

// One row of a prompt list: the slot it fills, its caption and its type number. The types go
// unchanged into the list the grid reads, so they must agree with the prompttype constants. In the
// tables below 0 is used for lengths and for lines of plain text, 1 for whole numbers, 2 for bar
// sizes and 3 for codes.
struct Footingprompt {
    int16_t prompt;
    const char* label;
    int16_t type;
};

// The inch mark makes it 20 characters; the padding rule shows its first 19.
constexpr const char* dimdoverride = "D dim 8\"def OVERRIDE";
constexpr const char* drawprompt = "1=draw, 2=bars also: ";

// Prompts 1 to 48 are dfinputs indexes and 51 to 58 the six-character fields of the note, so
// renumbering a row also means changing fconparametersget. Rows 62 to 73 are explanatory text
// beside the inputs and hold no value.
constexpr Footingprompt fconprompts[] = {
    {1, "Style A,B,C (1,2,3)", 1},  {2, "Footing ID number  ", 3},  {3, "Footing Width", 0},
    {4, "Footing Depth", 0},        {6, "Top bars Cont  QTY", 1},   {7, "Top bars Cont  SIZE", 2},
    {8, "Top bars Cont STOCK", 0},  {9, "Top bars Cont   LAP", 0},  {11, "Bot bars Cont  QTY", 1},
    {12, "Bot bars Cont  SIZE", 2}, {13, "Bot bars Cont STOCK", 0}, {14, "Bot bars Cont   LAP", 0},
    {15, "Piece off round LEN", 0}, {16, "If Ties, T?  1 or 2", 1}, {17, "Tie or Top Trans SZ", 2},
    {18, "Tie or Top Tran SPA", 0}, {19, "Bot bars Trans SIZE", 2}, {20, "Bot bars Trans SPAC", 0},
    {22, "Clearance at Top", 0},    {23, "Clearance at Sides", 0},  {24, "Clearance at Bot", 0},
    {26, "Dowels 1 face or 2", 1},  {27, "Dowel bars     SIZE", 2}, {28, "Dowel bars     SPAC", 0},
    {29, "Dwl hk A dim LENGTH", 0}, {30, "Dwl B dim  OVERRIDE", 0}, {31, "Optional Wall THICK", 0},
    {32, "Length of Wall     ", 0}, {33, "Length of Footing  ", 0}, {34, "Wall Dist from Rt  ", 0},
    {35, "*A Top of Slab ELEV", 0}, {36, "*A Top of Ftg  ELEV", 0}, {37, "Optional:   Wall HT", 0},
    {38, "*B*C dowel Project", 0},  {39, "Dwl hk G dim LENGTH", 0}, {40, "Dwl bnd typ (1,2,8)", 1},
    {41, "Standee        SIZE", 2}, {42, "Standee        SPAC", 0}, {43, "25,26,26A   (1,2,3)", 1},
    {44, "Type 25 Enter K dim", 0}, {45, "Height     OVERRIDE", 0}, {46, "B,F Dim    OVERRIDE", 0},
    {47, dimdoverride, 0},          {48, "Non-std grade ex 75: ", 3},
    {51, "Keyway Dist from Rt", 0}, {52, "Keywy  Depth       ", 0}, {53, "Keywy bars Cont QTY", 1},
    {54, "Keywy bars Cont  SZ", 2}, {55, "Keywy  Cont   STOCK", 0}, {56, "Keywy  Cont     LAP", 0},
    {57, "Keywy  DOWEL bar SZ", 2}, {58, "Keywy  DOWEL   SPAC", 0}, {62, "For the purpose of", 0},
    {63, "DRAWING the slab,", 0},   {64, "Top of Slab ELEV &", 0},  {65, "Top of Ftg EL apply", 0},
    {66, "to all styles A,B,C", 0}, {69, "*A = for style A", 0},    {70, "*B = for style B", 0},
    {71, "*C = for style C", 0},    {73, "See Manl. 6.70-6.72", 0},
};

// The numbering is FPAD's own: standee size is prompt 26 here but 41 in FCON. The rows stop at 34,
// so nothing is kept in the note field.
constexpr Footingprompt fpadprompts[] = {
    {1, "Name, ex A or F4,0", 3},   {3, "Footing Width", 0},        {4, "Footing Length", 0},
    {5, "Footing Depth", 0},        {7, "Top bars       QTY", 1},   {8, "Top bars       SIZE", 2},
    {9, "Bot bars       QTY", 1},   {10, "Bot bars       SIZE", 2}, {12, "Top bars       SPAC", 0},
    {13, "Bot bars       SPAC", 0}, {14, "1st Mat Bar Clr + ?", 0}, {15, "Top Hk Type= 0 to 2", 1},
    {16, "Bot Hk Type= 0 to 2", 1}, {17, "Top hk       LENGTH", 0}, {18, "Bot hk       LENGTH", 0},
    {20, "Clearance at Top", 0},    {21, "Clearance at Sides", 0},  {22, "Clearance at Bot", 0},
    {26, "Standee        SIZE", 2}, {27, "Standee        SPAC", 0}, {28, "25,26,26A   (1,2,3)", 1},
    {29, "Type 25 Enter K dim", 0}, {30, "Height     OVERRIDE", 0}, {31, "B,F Dim    OVERRIDE", 0},
    {32, dimdoverride, 0},          {34, "Non-std grade ex 75: ", 3},
};

// Slots the table does not name keep what the lists held before. The at() calls throw when a list
// is too short, so the caller must size both first: at least 74 elements for FCON, whose last row
// is 73, and 50 for FPAD because of the draw prompt.
template <std::size_t N>
void writeprompts(const Footingprompt (&prompts)[N], std::vector<int16_t>& fpromptypex,
                  std::vector<std::string>& fpromptlabel) {
    for (const Footingprompt& p : prompts) {
        fpromptlabel.at(static_cast<std::size_t>(p.prompt)) = p.label;
        fpromptypex.at(static_cast<std::size_t>(p.prompt)) = p.type;
    }
    // The draw prompt is the CAD edition's; it keeps its type either way.
    if (app::state().core.cadedition) fpromptlabel.at(49) = drawprompt;
    fpromptypex.at(49) = prompttypewhole;
    // Padding comes last so that it also covers the draw prompt's caption.
    padpromptlabels(fpromptlabel);
}

// One 6-character keyway field of an FCON note: prompts 53, 54 and 57 are
// whole numbers, the others lengths; a blank field is 0.
int32_t keywayvalue(const std::string& note, int prompt) {
    // Prompt 53 reads six characters from offset 12. The note must already be padded, since substr
    // throws when the offset lies beyond its end.
    std::string field = app::trimnulls(note.substr(static_cast<std::size_t>(prompt - 51) * 6, 6));
    if (app::isblank(field)) return 0;
    if (prompt == 53 || prompt == 54 || prompt == 57) return app::clng(app::val(field));
    return app::texttolength(field);
}

}  // namespace

void fconpromptssetup(std::vector<int16_t>& fpromptypex, std::vector<std::string>& fpromptlabel) {
    writeprompts(fconprompts, fpromptypex, fpromptlabel);
}

void fpadpromptssetup(std::vector<int16_t>& fpromptypex, std::vector<std::string>& fpromptlabel) {
    writeprompts(fpadprompts, fpromptypex, fpromptlabel);
}

// Unpacks into a separate structure and leaves the line as it is. The defaults set at the end
// exist only in the result, so the grid goes on showing those inputs as entered.
Fconparameters fconparametersget(const datafiles::Barline& line) {
    const auto& d = line.dfinputs;
    Fconparameters f;
    f.style = d[1];
    // The ID is stored as a number packed from its characters and is turned back into text here.
    f.footingid = app::numbertocode(d[2]);
    f.width = d[3];
    f.depth = d[4];
    f.topqty = d[6];
    f.topsize = d[7];
    f.topstock = d[8];
    f.toplap = d[9];
    f.botqty = d[11];
    f.botsize = d[12];
    f.botstock = d[13];
    f.botlap = d[14];
    f.pieceoffround = d[15];
    f.tietype = d[16];
    f.tiesize = d[17];
    f.tiespacing = d[18];
    f.bottranssize = d[19];
    f.bottransspacing = d[20];
    f.cleartop = d[22];
    f.clearsides = d[23];
    f.clearbot = d[24];
    f.dowelfaces = d[26];
    f.dowelsize = d[27];
    f.dowelspacing = d[28];
    f.dowelhooka = d[29];
    f.dowelboverride = d[30];
    f.wallthick = d[31];
    f.walllength = d[32];
    f.footinglength = d[33];
    f.walldistfromright = d[34];
    f.topslabelev = d[35];
    f.topfootingelev = d[36];
    f.wallheight = d[37];
    f.dowelproject = d[38];
    f.dowelhookg = d[39];
    f.dowelbendtype = d[40];
    f.standeesize = d[41];
    f.standeespacing = d[42];
    f.standeechoice = d[43];
    f.standeek = d[44];
    f.standeeheight = d[45];
    f.standeebf = d[46];
    f.standeed = d[47];

    std::string note = app::rtrimnulls(line.commentexpanded.raw());
    if (app::isblank(note)) note.clear();
    // Brings a short or blank note to full width so that every field can be cut from it; the last
    // one read, prompt 58, ends at column 48.
    note.resize(50, ' ');
    // The order must follow prompts 51 to 58, because the loop picks the target by position:
    // prompt 54 fills the fourth entry, keywaysize.
    int32_t* const keyway[] = {&f.keywaydist,  &f.keywaydepth,    &f.keywayqty,       &f.keywaysize,
                               &f.keywaystock, &f.keywaylap,      &f.keywaydowelsize, &f.keywaydowelspacing};
    for (int p = 51; p <= 58; ++p) *keyway[p - 51] = keywayvalue(note, p);

    // Any bend type other than 1, 2 or 8, including none given, becomes 2. This has to come before
    // the hook length below, which is looked up by bend type.
    if (f.dowelbendtype != 1 && f.dowelbendtype != 2 && f.dowelbendtype != 8) f.dowelbendtype = 2;
    // With no style given the slab elevation decides: zero or less gives 3 (C), a positive one
    // gives 1 (A).
    if (f.style == 0) f.style = f.topslabelev <= 0 ? 3 : 1;
    // Dowels count only with both a size and a spacing; without them the face count and hook
    // length stay as entered.
    const bool dowels = f.dowelsize > 0 && f.dowelspacing > 0;
    if (dowels && f.dowelfaces == 0) f.dowelfaces = 1;
    // An entered hook length is kept; a zero is replaced by the standard length for this bend type
    // and bar size.
    if (dowels && f.dowelhooka == 0)
        f.dowelhooka = bending::standardlength(1, std::to_string(f.dowelbendtype), f.dowelsize, false);
    // Choice 1 is the first one the prompt lists, type 25.
    if (f.standeesize > 0 && f.standeespacing > 0 && f.standeechoice == 0) f.standeechoice = 1;
    // A wall with no length runs the full length of the footing; if that is zero too, it stays
    // zero.
    if (f.walllength == 0) f.walllength = f.footinglength;
    return f;
}

// Unlike the FCON unpacking, this one can change the line: the default clearances are written back
// into its inputs, so a caller should expect the line to differ afterwards.
Fpadparameters fpadparametersget(datafiles::Barline& line) {
    auto& d = line.dfinputs;
    // One inch in the unit lengths are stored in: 4 quarter inches, or 25 millimetres.
    const int32_t u = app::state().core.lengthimperial ? 4 : 25;
    Fpadparameters f;
    f.name = app::numbertocode(d[1]);
    f.width = d[3];
    f.length = d[4];
    f.depth = d[5];
    f.topqty = d[7];
    f.topsize = d[8];
    f.botqty = d[9];
    f.botsize = d[10];
    f.topspacing = d[12];
    f.botspacing = d[13];
    f.firstmatclear = d[14];
    f.tophooktype = d[15];
    f.bothooktype = d[16];
    f.tophooklength = d[17];
    f.bothooklength = d[18];
    // Estimating mode, or a footing without both width and length, keeps zero clearances as they
    // are.
    if (!app::state().core.modeestimating && f.width > 0 && f.length > 0) {
        // A zero counts as not given. The top gets 2 inches (8 quarter inches or 50 mm), the sides
        // and bottom 3 inches (12 or 75 mm).
        if (d[20] == 0) d[20] = 2 * u;
        if (d[21] == 0) d[21] = 3 * u;
        if (d[22] == 0) d[22] = 3 * u;
    }
    // Read only after the defaults are in place, so the result and the line agree.
    f.cleartop = d[20];
    f.clearsides = d[21];
    f.clearbot = d[22];
    f.standeesize = d[26];
    f.standeespacing = d[27];
    // No default is set here: a choice of 0 is passed on as 0, while FCON turns it into 1 when a
    // standee size and spacing are given.
    f.standeechoice = d[28];
    f.standeek = d[29];
    f.standeeheight = d[30];
    f.standeebf = d[31];
    f.standeed = d[32];
    return f;
}

}  // namespace functioncodes
