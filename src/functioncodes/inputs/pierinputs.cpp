// The DRPR prompt list and the unpacking of a drilled pier line.
#include "functioncodes/inputs/pierinputs.h"

#include <vector>

#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/inputs/promptlists.h"

namespace functioncodes {

namespace {

// Each row carries its own prompt number, which is the index into both lists, so gaps in the
// numbering need no filler rows.
struct Pierprompt {
    int16_t prompt;
    const char* label;
    int16_t type;
};

// Prompt 49 is left out because its caption depends on the edition; drprpromptssetup handles it.
// Prompts 66 to 73 have no row and keep what the caller's lists held.
constexpr Pierprompt drprprompts[] = {
    {1, "Drilled Pier Length", 0},  {2, "Clearance Top", 0},        {3, "Clearance Bottom", 0},
    {4, "Pier Diameter", 0},        {5, "Pier Clearance Side", 0},  {6, "Depth of Pier Cap", 0},
    {7, "Vert Bar #1 QTY", 1},      {8, "Vert Bar #1 SIZE", 2},     {9, "VB#1 Dist from Top", 0},
    {10, "VB#1 Stock Length", 0},   {11, "VB#1 Lap", 0},            {12, "VB#1 Coupler=1", 1},
    {13, "VB#1 Len Override", 0},   {14, "VB#1 Cap Projection", 0}, {15, "VB#1 Top Hook LEN", 0},
    {16, "TPhk 90 91 180 181", 1},  {17, "VB#1 Bot Hook LEN", 0},   {18, "BThk 90 91 180 181", 1},
    {19, "Vert Bar #2 QTY", 1},     {20, "Vert Bar #2 SIZE", 2},    {21, "VB#2 Dist from Top", 0},
    {22, "VB#2 Stock Length", 0},   {23, "VB#2 Lap", 0},            {24, "VB#2 Coupler=1", 1},
    {25, "VB#2 Len Override", 0},   {26, "VB#2 Cap Projection", 0}, {27, "VB#2 Top Hook LEN", 0},
    {28, "TPhk 90 91 180 181", 1},  {29, "VB#2 Bot Hook LEN", 0},   {30, "BThk 90 91 180 181", 1},
    {31, "Center Bar QTY", 1},      {32, "Center Bar SIZE", 2},     {33, "C.B. Dist from Top", 0},
    {34, "C.B. Stock Length", 0},   {35, "C.B. Lap", 0},            {36, "C.B. Coupler=1", 1},
    {37, "C.B. Len Override", 0},   {38, "C.B. Cap Projection", 0}, {39, "C.B. Top Hook LEN", 0},
    {40, "C.B. Top Hk 90 180", 1},  {41, "C.B. Bot Hook LEN", 0},   {42, "C.B. Bot Hk 90 180", 1},
    {43, "Ties Spac/Pitch Top", 0}, {44, "T Spa/Pit Top Dist", 0},  {45, "T Spa/Pit Middle", 0},
    {46, "T Spa/Pit Mid Dist", 0},  {47, "T Spa/Pit Bottom", 0},    {48, "T Spa/Pit Bot Dist", 0},
    {50, "-", 1},                   {51, "Tie Spa/Pit Cap", 0},     {52, "Ties QTY Cap", 1},
    {53, "T: 1-3,3A/B,4,12,99", 4}, {54, "If T2/T12, SETS 1,2", 1}, {55, "Tie Bar SIZE", 2},
    {56, "Dowel Bars QTY", 1},      {57, "Dowel Bars SIZE", 2},     {58, "D.B. Total Length", 0},
    {59, "D.B. Projection Len", 0}, {60, "D.B. Top Hook Len", 0},   {61, "D.B. Top Hk 90/180", 1},
    {62, "D.B. Bot Hook Len", 0},   {63, "D.B. Bot Hk 90/180", 1},  {64, "Alignment Bars QTY", 1},
    {65, "Non-std grade ex 75: ", 3}, {74, "See Manual 6.50+.51", 0},
};

}  // namespace

// The lists must reach index 74 before the call, since at() throws on a shorter one.
void drprpromptssetup(std::vector<int16_t>& fpromptypex, std::vector<std::string>& fpromptlabel) {
    for (const Pierprompt& p : drprprompts) {
        fpromptlabel.at(static_cast<std::size_t>(p.prompt)) = p.label;
        fpromptypex.at(static_cast<std::size_t>(p.prompt)) = p.type;
    }
    if (app::state().core.cadedition) fpromptlabel.at(49) = "1=draw, 2=bars also: ";
    fpromptypex.at(49) = prompttypewhole;
    // Padding comes last so that it sees the captions set above, including the one at 49.
    padpromptlabels(fpromptlabel);
}

// Trimming and uppercasing come first so that the comparison can be exact. "3a" becomes "3A" and
// then "T3A", which is listed; "5" becomes "T5", which is not, and gives an empty text.
std::string piertiecode(const std::string& text) {
    std::string t = app::uppercase(app::trimnulls(text));
    // The empty test must stand before front(), which is undefined on an empty string. A blank
    // entry becomes a lone "T" and so ends as an empty code.
    if (t.empty() || t.front() != 'T') t = "T" + t;
    for (const char* known : {"T1", "T2", "T3", "T3A", "T3B", "T4", "T12", "T99"})
        if (t == known) return t;
    return "";
}

// Prompts 1 to 48 come as numbers from dfinputs; 51 to 64 are cut as text from the line's note and
// converted here.
void drprparametersget(const datafiles::Barline& line, Drprparameters& p) {
    const auto& d = line.dfinputs;
    p.pierlength = d[1];
    p.cleartop = d[2];
    p.clearbot = d[3];
    p.diameter = d[4];
    p.clearside = d[5];
    p.capdepth = d[6];
    // The groups lie one after another, twelve answers each, from prompt 7: group 1 starts at 7,
    // group 2 at 6 + 12 + 1 = 19, and group 3 ends at 6 + 24 + 12 = 42. Both loops start at 1 to
    // leave the caller's row 0 and column 0 alone.
    for (std::size_t g = 1; g <= 3; ++g)
        for (std::size_t j = 1; j <= 12; ++j) p.table[j][g] = d[6 + 12 * (g - 1) + j];
    p.tietop = d[43];
    p.tietopdist = d[44];
    p.tiemiddle = d[45];
    p.tiemiddledist = d[46];
    p.tiebottom = d[47];
    p.tiebottomdist = d[48];

    std::string note = app::rtrimnulls(line.commentexpanded.raw());
    if (app::isblank(note)) note.clear();
    // The last field of drprpromptpage ends at column 50. Padding to that width lets substr reach
    // every field of a short note; a longer note is cut there.
    note.resize(50, ' ');
    // Ask only for prompts 51 to 64. For others drprpromptpage leaves the start at 0, and the
    // subtraction below would turn into a huge offset that makes substr throw.
    auto field = [&note](int16_t prompt) {
        int16_t first = 0, width = 0;
        drprpromptpage(prompt, first, width);
        return app::trimnulls(note.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(width)));
    };
    // A blank field is answered with 0 before any conversion, so an unanswered length does not
    // reach texttolength.
    auto length = [&field](int16_t prompt) {
        std::string text = field(prompt);
        return app::isblank(text) ? 0 : app::texttolength(text);
    };
    // Counts, sizes and hook kinds are read as plain numbers, not as lengths, and rounded to a
    // whole number by clng.
    auto number = [&field](int16_t prompt) {
        const std::string text = field(prompt);
        return app::isblank(text) ? 0 : app::clng(app::val(text));
    };
    p.tiecap = length(51);
    p.tiecapqty = number(52);
    // The tie code stays text because entries such as 3A are not numbers; its field is three
    // characters wide, enough for the longest listed code.
    p.tiecode = piertiecode(field(53));
    p.tiesets = number(54);
    p.tiesize = number(55);
    p.dowelqty = number(56);
    p.dowelsize = number(57);
    p.doweltotallength = length(58);
    p.dowelprojection = length(59);
    p.doweltophooklen = length(60);
    p.doweltophookkind = number(61);
    p.dowelbothooklen = length(62);
    p.dowelbothookkind = number(63);
    p.alignmentqty = number(64);
}

}  // namespace functioncodes
