// The COLM prompt list and the unpacking of a column line.
#include "functioncodes/inputs/columninputs.h"

#include <cmath>
#include <vector>

#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "functioncodes/inputs/promptlists.h"

namespace functioncodes {

namespace {

struct Columnprompt {
    int16_t prompt;
    const char* label;
    int16_t type;
};

// Prompts 51 to 54 are answered in the note text, not in dfinputs; colmparametersget cuts them out
// again.
constexpr Columnprompt colmprompts[] = {
    {1, "Col dimension x", 0},      {2, "Col dimension y", 0},      {3, "Tie Clearance", 0},
    {4, "NEXT col dim x", 0},       {5, "NEXT col dim y", 0},       {6, "NEXT col offset RT", 0},
    {7, "NEXT col offset LT", 0},   {8, "NEXT col offset TOP", 0},  {9, "NEXT col offset BOT", 0},
    {10, "Dist FIN FL-FIN FL", 0},  {11, "Vert bar #1 SIZE", 2},    {12, "VB1start abv FIN FL", 0},
    {13, "VB1 Lap Loc abv NFF", 0}, {14, "VB1Crnk T below NFF", 0}, {15, "VB1 LapLen .001=cpl", 0},
    {16, "NEXT vb #1 bar SIZE", 2}, {17, "VB placement N*x,N=", 1}, {18, "VB placement M*y,M=", 1},
    {19, "Vert bar #2 QTY", 1},     {20, "Vert bar #2 SIZE", 2},    {21, "VB2start abv FIN FL", 0},
    {22, "VB2 Lap Loc abv NFF", 0}, {23, "VB2 LapLen .001=cpl", 0}, {24, "NEXT vb #2 bar SIZE", 2},
    {25, "NEXT VB, N*x,N=", 1},     {26, "NEXT VB, M*y,M=", 1},     {27, "NEXT vb #2 QTY", 1},
    {28, "DWL embed below FF", 0},  {29, "Vert Clearance Top", 0},  {30, "Vert term. hk 90,91", 1},
    {31, "Vert Proj ABV FF", 0},    {32, "V term Bot hk 90,91", 1}, {33, "Tie Bar SIZE", 2},
    {34, "Tie Typ/Arrang CODE", 3}, {35, "First Tie DIST Bot", 0},  {36, "Tie Spacing Bottom", 0},
    {37, "T Bottom Distance", 0},   {38, "T Spacing Remainder", 0}, {39, "Tie Spa over Lap", 0},
    {40, "Tie Spa Lap Length", 0},  {41, "Tie Spa Below Crank", 0}, {42, "Tie Below Crank QTY", 1},
    {43, "Tie Spacing Crank", 0},   {44, "Tie Crank QTY", 1},       {45, "T Spa Bm/Slab Above", 0},
    {46, "Bm/Slab Above Depth", 0}, {47, "Alignment Ties QTY", 1},  {48, "Non-std grade ex 75: ", 3},
    {51, "W-beam Designation", 4},  {52, "W-beam VB Clr Dist", 0},  {53, "     Vert Crank Y/N", 4},
    {54, "Zone Tie Sp Lap NFF", 4}, {74, "See Manual 6.60+.61", 0},
};

}  // namespace

// Both vectors must reach index 74, or at() throws.
void colmpromptssetup(std::vector<int16_t>& fpromptypex, std::vector<std::string>& fpromptlabel) {
    for (const Columnprompt& p : colmprompts) {
        fpromptlabel.at(static_cast<std::size_t>(p.prompt)) = p.label;
        fpromptypex.at(static_cast<std::size_t>(p.prompt)) = p.type;
    }
    if (app::state().core.cadedition) fpromptlabel.at(49) = "1=draw, 2=bars also: ";
    fpromptypex.at(49) = prompttypewhole;
    // Comes last so that the prompt 49 label is passed on for padding too.
    padpromptlabels(fpromptlabel);
}

// Copies prompts 1 to 47 from dfinputs, then reads the note, and only then works out the alignment
// ties, which need values from both.
void colmparametersget(const datafiles::Barline& line, Colmparameters& p) {
    const auto& d = line.dfinputs;
    // Position decides here: entry k receives prompt k + 1, so a field inserted or moved shifts
    // the later prompts into the wrong fields. Prompts 32 to 34 are assigned singly, outside the
    // two runs.
    int32_t* const first31[] = {
        &p.dimx,           &p.dimy,         &p.tieclearance,    &p.nextdimx,        &p.nextdimy,
        &p.nextoffsetright, &p.nextoffsetleft, &p.nextoffsettop, &p.nextoffsetbottom, &p.floortofloor,
        &p.bar1size,       &p.bar1start,    &p.bar1laplocation, &p.bar1cranktop,    &p.bar1laplength,
        &p.nextbar1size,   &p.n,            &p.m,               &p.bar2qty,         &p.bar2size,
        &p.bar2start,      &p.bar2laplocation, &p.bar2laplength, &p.nextbar2size,   &p.nextn,
        &p.nextm,          &p.nextbar2qty,  &p.dowelembedment,  &p.topclearance,    &p.tophook,
        &p.projection,
    };
    for (std::size_t k = 0; k < std::size(first31); ++k) *first31[k] = d[k + 1];
    p.tiesize = d[33];
    p.tiecode = app::numbertocode(d[34]);
    // Works the same way for prompts 35 to 47: the first entry takes d[35], the thirteenth d[47].
    int32_t* const ties[] = {
        &p.firsttiedist,  &p.tiespacingbottom,     &p.tiebottomdist,     &p.tiespacingrest,  &p.tiespacinglap,
        &p.tielaplength,  &p.tiespacingbelowcrank, &p.tiesbelowcrankqty, &p.tiespacingcrank, &p.tiescrankqty,
        &p.tiespacingabove, &p.beamdepthabove,     &p.alignmentties,
    };
    for (std::size_t k = 0; k < std::size(ties); ++k) *ties[k] = d[k + 35];
    p.bottomhook = d[32];

    std::string note = app::rtrimnulls(line.commentexpanded.raw());
    if (app::isblank(note)) note.clear();
    // Padding lets a short note be cut at fixed columns, as substr throws when it starts past the
    // end.
    if (note.size() < 50) note.resize(50, ' ');
    auto field = [&note](int16_t prompt) {
        int16_t first = 0, width = 0;
        // The first column counts from 1, hence the first - 1 in substr.
        colmpromptpage(prompt, first, width);
        return app::trimnulls(note.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(width)));
    };
    auto length = [&field](int16_t prompt) {
        std::string text = field(prompt);
        // A blank field gives 0 without asking texttolength.
        return app::isblank(text) ? 0 : app::texttolength(text);
    };
    const std::string designation = field(51);
    if (!app::isblank(designation)) p.wbeam = app::uppercase(designation).substr(0, 7);
    const std::string crank = field(53);
    // Only the first letter counts, in either case: "no" sets the flag, and other text clears it
    // even when the caller had set it.
    if (!app::isblank(crank)) p.nocrank = app::sametext(app::uppercase(crank.substr(0, 1)), "N");
    p.wbeamclear = length(52);
    p.zonetiespacing = length(54);

    // Without cranks the ties over the lap zone stand at the zone spacing.
    if (p.nocrank && p.zonetiespacing >= 1) {
        // The zone is the projection, or the lap length when no projection is given. The - 1
        // leaves out a tie falling exactly at the zone's end: a zone of 30 at spacing 6 gives
        // floor(29 / 6) + 1 = 5 ties, a zone of 31 gives 6. An empty zone gives 0. The result
        // replaces the answer to prompt 47.
        const double zone = p.projection > 0 ? p.projection : p.bar1laplength;
        p.alignmentties = app::clng(std::floor((zone - 1) / p.zonetiespacing) + 1);
    }
}

}  // namespace functioncodes
