/*
 * Fills two parallel tables in the shared printing state, with one row number for each bend code.
 * A build blanks every row, writes each code alone, then lays the rows of three constant tables
 * over that. Row numbers come from a code's place in rowcodes, counted from 1, so the label table,
 * the erase table and findlabelrow agree on them. A build must come before a search can find a
 * row, and again when the R dimension changes between given and blank. Between builds,
 * chooseeraserow35 renews a single erase row.
 */
#include "printing/pictures/labeltable.h"

#include <string_view>

#include "app/state/state.h"
#include "app/language/text.h"
#include "printing/pictures/dotpictures.h"

namespace printing {

namespace {

// The bend codes in row order; row 57 is blank.
constexpr std::string_view rowcodes[labeltablerows] = {
    "4", "3", "10", "1", "2", "5", "6", "7", "8", "9", "11", "12", "13", "14", "16", "17", "18", "19", "20",
    "22", "23", "24", "26", "25", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9", "S11", "T1", "T2",
    "T4", "T5", "T6", "T7", "T8", "T9", "T3", "S12", "21", "27", "33", "34", "35", "36", "37", "S10", "T10",
    "T11", "T12", "T99", "", "SP", "41", "42", "43", "44", "45", "5A", "6A", "7A", "3A", "S9A", "S4A", "12A",
    "T17", "T7A", "T18", "46", "47", "48", "T19", "71", "72", "4A", "13A", "P", "RR", "RL", "W", "A", "C", "D",
    "E", "G", "U", "M", "N", "DA", "AA", "UA", "DP", "AP", "UP", "80", "81", "T20", "82", "T22", "T23", "T24",
    "T21", "T26", "74", "S19", "32", "T88", "T30", "DT", "CB", "DAB", "DTB", "NC", "NCB", "NLT", "DPB", "DB",
    "T27", "T3A", "T3B", "26A", "T7B", "T4A", "2A", "2B", "SP1", "T31", "DTT", "9A", "15", "T14", "9L", "39",
    "40", "T15", "49", "T32", "CU", "HJ", "SR", "GU", "CX", "UX", "OL", "ST", "T7C", "10A", "6B", "6C", "6D",
    "T3C", "T3D", "T3E", "T3F", "75", "T28", "4B", "74A", "T1A", "33A", "82A", "83", "B1", "B2", "B3", "14X",
    "T33", "B4", "T3G", "74B", "B5", "20A", "48A", "S9B", "12B", "1A", "1B", "12C", "S2A", "72A", "T29", "35A",
    "7B", "S20", "T9A", "T34", "T35", "T36", "DTH", "72B", "T5A", "45A", "S9C", "T3H", "T3J", "S9D", "H12",
    "555", "111", "33B", "S21", "T25", "24A", "T37", "S9E", "T89", "36A", "S9F", "B6", "S4B", "S4C", "B7",
    "B8", "B9", "T38", "T39", "T40", "S22", "B10", "22A", "3B", "7C", "2D", "2E", "T41", "T42", "T43", "T44",
    "B11", "S23", "T3K", "72C", "S24", "S25", "S9G", "S9H", "35B", "7D", "6E", "S9J", "37A", "37B", "37C",
    "3C", "T45", "5B", "T87", "T1B", "48B", "T7D", "9B", "3D", "80A", "S3B", "S7A", "25B", "26B", "B12", "T3L",
    "T46", "T47", "T13", "48C", "S26", "S27", "S16", "T90", "3E", "B13", "T7E", "S2B", "T3M", "4C", "3F",
    "T48", "9C", "9D", "S9K", "S4D", "46B", "46C", "T7F", "T3N", "6F", "S28", "S29", "S2C", "T50", "B5A",
    "B2A", "T3P", "S5A", "H13", "T51", "RT", "TR1", "23A", "H14", "T52", "74C", "74D", "S9M", "S2D", "GT",
    "S30", "13B", "T5B", "S4E", "TR2", "26C", "B14", "S5B", "S9N", "10B", "S31", "13C", "S9P", "S9Q", "H15",
    "B15", "SPR", "84", "9E", "LK9", "LKX", "S5C", "DTF", "S9L", "B16", "S9R", "T53", "T91", "B17", "S32",
    "T54", "10C", "B18", "S33", "T55", "9F", "MT", "S34", "T57", "T56", "T9B", "T58", "36B", "LKY", "LKZ",
    "9G", "9H", "RLX", "T59", "T60", "RLY", "T92", "T61", "T62", "T93", "9FX", "GP", "H16", "SPS", "112",
    "74E", "S7B", "T63", "9M", "T64", "T67", "T66", "S9S", "B19", "DTS", "S9T", "S9U", "T7G"
};

// The code only finds the row and is not written by setrow. The labels must therefore begin with
// the same code in its three columns, or findlabelrow would no longer find the row.
struct Fixedrow {
    std::string_view code;
    // Read by fixed columns: in "  4010306E" the code is "  4", and 01 03 06 E puts dimension A at
    // grid row 3, column 6, with placement letter E. A dropped leading zero would shift all later
    // groups.
    std::string_view labels;
    // In "0101041006-" dimension A covers bands 1 to 10 and column units 4 to 6. A dimension made
    // of several rectangles has a group for each, as G has in row 35. An empty text gives a blank
    // row.
    std::string_view erase;
};

// The rows whose places are fixed whatever the state; every other code
// holds its code alone and erases nothing.
constexpr Fixedrow fixedrows[] = {
    {"4", "  4010306E020108R030314S040516S050321E060126D070426E080401T090712S100916S",
     "0101041006-0201041009-0201040410-0301041014-1001010128-0401131016-0501161028-0601211028-0701251028-"},
    {"80", " 80010104S020208S030320S070703S080828E100814E000518E", "0101010303-0201010312-0704011007-"},
    {"17", " 17020308E030915S040324S", "0201011010-0401211028-"},
    {"19", " 19020504D030416D040624R060806G080308T090721D100114S110324D",
     "0201011008-0401171028-0607011010-1001010128-1001100228-1102150428-"},
    {"T20", "T20010107S020807E030909S040113S050423S060413S070306E110606E", ""},
    {"SP", " SP010115S020606E031013S041020S", ""},
    {"T99", "T99010115S020606E031013S041020S", ""},
    {"SPS", "SPS010112S020501S031006S050225F060327R041019D020927D", "0504230524-0604240525-"},
    {"SPR", "SPR031004T051012T071019T100110S080528S090925R", ""},
    {"9FX", "9FX110314E010903S101008S020705D000808R030308S080514T040914S020713S050924S090113S",
     "0101010204-0108011004-0108010805-0508221028-0508201028-0501220228-"},
    {"S4E", "S4E010101S020507S030613F041016S050622U060523S070128D110307R110324D",
     "0101010405-0101010306-0201010413-0701221028-0601180428-"},
    {"T5B", "T5B010100R020509S030716E041022T070829S110308Q110722G",
     "0101010406-0203010428-0706200921-0701180828-0701241028-0409011028-"},
    {"26C", "26C010504C030411S040316Q050524C070819E111006S", ""},
    {"TR1", "TR1020207P030412R040517R050424S080406F090710R100913R", "0201010307-0201011002-0208011007-"},
    {"MT", " MT010606E020913Q070623S", ""},
    {"DTS", "DTS010114Q020608S030621E100915E", ""},
    {"DA", " DA040515S", ""},
};

// Rows chosen by the alternate picture set: its row, then the other.
struct Alternaterow {
    // The row number is looked up from this code, not from the chosen row's own, so the three
    // codes of an entry must agree.
    std::string_view code;
    Fixedrow alternate;
    Fixedrow standard;
};

// Type 35 must stay first: chooseeraserow35 takes element 0 without looking at its code.
constexpr Alternaterow alternaterows[] = {
    {"35",
     {"35", " 35010911S020407E030209S040413E050716E000218S070922S110423S100114S090823S",
      "0108011013-0706181028-0710011028-"},
     {"35", " 35010911S020407E030209S040413E050717E060119S070922S080427E090114S101012S110922S000827E",
      "0108011013-0201011007-0301011011-1108201028-0503131020-"}},
    {"36",
     {"36", " 36010710E020916S030528E090124S080705E090109S080518S", "0101011013-0301171028-"},
     {"36", " 36010507S020613S030522S080628E090220S", "0101011011-"}},
    {"T11",
     {"T11", "T11070105E060505E050811S040822S030420E020112S010309S080325S090123S", "0701010110-0103060610-"},
     {"T11", "T11010105E020505E030811S040822S050420E060112S070309S080325S090122C",
      "0101010110-0201031006-0308011028-0407191022-0602080618-0702050508-"}},
    {"46",
     {"46", " 46010209S020323E030921E040714S070705S080811E091012S", "0101010228-0201211028-0405011013-0705010609-"},
     {"46", " 46020215E030323E040921E050613S060405S080711E091012S",
      "0201010228-0301211028-0505011013-0605010609-0408131028-"}},
};

// Rows whose erase row depends on the bar's R dimension: label row, erase
// row with R given, erase row with R blank.
struct Radiusrow {
    // Only the erase text varies with R; the labels are the same in both cases.
    std::string_view code;
    std::string_view labels;
    // For S4A the group of dimension G is 0703191028 here and 0703231028 with R blank, so its
    // rectangle starts at column unit 19 instead of 23.
    std::string_view erasegiven;
    // May be empty, as for S4B, where no leg is then erased.
    std::string_view eraseblank;
};

constexpr Radiusrow radiusrows[] = {
    {"3A", " 3A010601T020303Q030505S040707U050310Q060325Q070628F080620C091020T100214Q110906S",
     "0104010401-0105011002-0106011003-0701221028-0702221022-0201011003-0201010404-0601241028-",
     "0104010401-0105011002-0106011003-0704251028-0705241028-0201011003-0201010404-0601241028-"},
    {"S4A", "S4A010404E020204S030605E040808E050210E060222E070523S100912S110107S",
     "0103011003-0104011004-0703191028-", "0103011003-0104011004-0703231028-"},
    {"15", " 15010701S020303S030505S040707S050309S060325S070728E080616S090915S100214S110907S",
     "0105011003-0701211028-", "0105011003-0705251028-"},
    {"S4B", "S4B010404S020601F030613S040804T050407S060628S070826T100314Q111005R", "0601231028-0605220728-", ""},
    {"S4C", "S4C010805T020604E030612S040405R050808T060628S070826T100214S111007S",
     "0108010805-0708230828-0601221028-", "0108010805-0708230828-"},
    {"3B", " 3B010203S020404Q030506S040706U050409Q060426C070228E110906S100113Q080527U090924E",
     "0102010303-0101011001-0702250328-0701250428-0601221028-", "0102010303-0101011001-0702250328-0701250428-"},
    {"3C", " 3C010701U020303R030506G040706S050309R060325R070728U080614R091019S100213R111007S",
     "0104010401-0104011002-0106011003-0704251028-0705241028-0201011003-0201010404-0601221028-0602210328-",
     "0104010401-0104011002-0106011003-0704251028-0705241028-0201011003-0201010404-0601241028-0602210328-"},
};

// The resize also cuts: text beyond bandwidth is lost. Every row written thus has the same length
// and can be read by fixed columns.
std::string padded(std::string_view text) {
    std::string row(text);
    row.resize(bandwidth, ' ');
    return row;
}

// "4" becomes "  4", "S1" becomes " S1" and "S10" stays as it is. A code longer than three
// characters would run into the columns of the first group.
std::string codeonly(std::string_view code) {
    std::string row(code);
    if (row.size() < 3) row.insert(0, 3 - row.size(), ' ');
    return padded(row);
}

// Searches from row 1 up, so the first of two equal codes would win: "4" gives 1 and "10" gives 3.
// Inserting a code in the middle of rowcodes renumbers all rows after it.
int16_t rowof(std::string_view code) {
    for (int16_t k = 1; k <= labeltablerows; ++k)
        if (rowcodes[k - 1] == code) return k;
    // Index 0 exists in both tables as the unused row, so setrow for an unlisted code writes
    // there, where findlabelrow does not look.
    return 0;
}

// Replaces both rows whole and does not check k, so the tables must already have been sized by
// buildlabeltables.
void setrow(int16_t k, const Fixedrow& row) {
    app::PrintingState& p = app::state().printing;
    p.labelrows[static_cast<std::size_t>(k)] = padded(row.labels);
    p.eraserows[static_cast<std::size_t>(k)] = padded(row.erase);
}

// Reads the setting at each call, so a change of it reaches the tables only by a new build or, for
// the erase row of 35, by chooseeraserow35.
const Fixedrow& alternatechoice(const Alternaterow& row) {
    return app::state().settings.opt289 ? row.alternate : row.standard;
}

}  // namespace

void buildlabeltables(bool rblank) {
    app::PrintingState& p = app::state().printing;
    p.labelrowcount = labeltablerows;
    // One row more than there are codes, so that row k sits at index k. Assigning anew also drops
    // the rows of an earlier build made with other choices.
    p.labelrows.assign(labeltablerows + 1, padded(""));
    p.eraserows.assign(labeltablerows + 1, padded(""));
    // Must run before the three loops below: run after them, it would wipe their label groups and
    // leave the codes alone.
    for (int16_t k = 1; k <= labeltablerows; ++k)
        if (!rowcodes[k - 1].empty()) p.labelrows[static_cast<std::size_t>(k)] = codeonly(rowcodes[k - 1]);
    for (const Fixedrow& row : fixedrows) setrow(rowof(row.code), row);
    for (const Alternaterow& row : alternaterows) setrow(rowof(row.code), alternatechoice(row));
    // The row put together in the call lives until setrow returns, which is enough because padded
    // copies its texts.
    for (const Radiusrow& row : radiusrows)
        setrow(rowof(row.code), {row.code, row.labels, rblank ? row.eraseblank : row.erasegiven});
    p.labelrowsbuilt = 1;
}

// The label row of 35 is left as the last build chose it.
void chooseeraserow35() {
    app::PrintingState& p = app::state().printing;
    const int16_t k = rowof("35");
    // Before a build the table is empty, the test fails and nothing is written.
    if (static_cast<std::size_t>(k) < p.eraserows.size())
        p.eraserows[static_cast<std::size_t>(k)] = padded(alternatechoice(alternaterows[0]).erase);
}

// Compares the first three columns of the built rows, not rowcodes, so it sees what a build has
// written. The bend type must come without padding: "4" matches the row that begins "  4", while "
// 4" does not.
int16_t findlabelrow(const std::string& bendtype) {
    const app::PrintingState& p = app::state().printing;
    // Both limits are needed: the count and the vector are separate state, and the size test keeps
    // the index inside the vector if they differ.
    for (int16_t k = 1; k <= p.labelrowcount && static_cast<std::size_t>(k) < p.labelrows.size(); ++k)
        if (app::trimnulls(p.labelrows[static_cast<std::size_t>(k)].substr(0, 3)) == bendtype) return k;
    return 0;
}

}  // namespace printing
