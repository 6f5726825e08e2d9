/*
 * Answers which dimension letters a bend type uses, and judges the texts typed for dimensions and
 * lengths. The letter lookup tries a custom type's own text, then the listed codes and families,
 * then the number the code begins with, and falls back on all twelve letters. The numbered table
 * is held in the application state and built by the first lookup that gets past the custom types,
 * so later lookups share it. The entry checks return true when a text is refused, and only then
 * fill the title and message.
 */
#include "bending/dimensions/dimletters.h"
#include "bending/catalogue/codelists.h"

#include <array>

#include "app/state/state.h"
#include "app/language/text.h"
#include "app/units/lengths.h"
#include "bending/lengths/lengthentry.h"
#include "bending/catalogue/bendtypes.h"

namespace bending {

namespace {

// A letter's place here plus one is its slot number, so J is slot 8 and R slot 12. Reordering the
// text would renumber the dimensions in the lookups below.
constexpr std::string_view allletters = "ABCDEFGJOHKR";

// Letter texts of the listed codes, in the order they are tried. T3 and 46
// depend on settings and are answered apart; 3A 3B 3C 3F 15 and 37A 37B
// 37C are also found by their family tests, whatever their case.
constexpr Listedletters listedtable[] = {
    {"A", "CB DAB DB DPB DT DTB DTF DTT LK9 LKX LKY LKZ NC NCB NLT U UA UP"},
    {"C", "C"},
    {"D", "D DA DP"},
    {"AB", "112 555 A AA AP DTH N UX"},
    {"AG", "G GP GT"},
    {"BC", "E W"},
    {"HO", "S11"},
    {"ABC", "CX"},
    {"ABG", "2A 2B M MT T9 T9A T17"},
    {"ABJ", "111"},
    {"BCD", "S10"},
    {"OHK", "T42"},
    {"ABCD", "2D 2E 12B 20A SP SR T27 T99"},
    {"ABCG", "T32"},
    {"ABCO", "DTS S19"},
    {"ABGJ", "1A 1B T5"},
    {"ABHK", "OL"},
    {"AGHO", "T15"},
    {"AGOK", "T3A T3B T3G T3H"},
    {"BCDE", "43 72"},
    {"BCDH", "44"},
    {"BHOR", "9A"},
    {"CDHK", "RL RR RT"},
    {"ABCDE", "72B"},
    {"ABCDG", "S4 S5 S6"},
    {"ABCDR", "49"},
    {"ABCEJ", "T5A"},
    {"ACGHK", "T3C T3D T3E T3J"},
    {"BCDEF", "26A 42 45"},
    {"BCDHK", "36A P"},
    {"CDEHK", "RLX"},
    {"ABCDEF", "72C HJ S5A SPS"},
    {"ABCDEG", "41 B5 T2 T6 T10 T21 T28 T54"},
    {"ABCDEJ", "47"},
    {"ABCDGH", "S1 S2 S2A S3"},
    {"ABCDGJ", "S7A S7B T5B"},
    {"ABCDGK", "T24"},
    {"ABCDGR", "T60"},
    {"ABCDHK", "83 S23"},
    {"ABCDRO", "40"},
    {"ABCGHK", "T3M"},
    {"ABCGJH", "24A"},
    {"ABCHKR", "10C"},
    {"ABCOHK", "12C"},
    {"ABGHOR", "9B 9E 9G 9H 9L 37A 37B 37C"},
    {"ACDEGJ", "26C"},
    {"ACDGHK", "S9J T3N"},
    {"ACDHKJ", "T29"},
    {"ACGHKO", "T3F"},
    {"BCDEFG", "75"},
    {"BCDEFK", "71"},
    {"BCDEHK", "74 74A 74B"},
    {"BCDOHR", "81"},
    {"BCEFHK", "GU"},
    {"ABCDEFG", "45A B4 B7 B8 B9 T1A T1B T30 T31 T33"},
    {"ABCDEGH", "T1"},
    {"ABCDEGJ", "B14 S9R"},
    {"ABCDEGK", "ST"},
    {"ABCDEGR", "T36 T59"},
    {"ABCDEHK", "H12 H13 H14 S2D S32"},
    {"ABCDGHK", "S2B S3B S9A S9D S9F S9K S9L S9M S9Q S20 S21 T12 T13 T22 T23 T25"},
    {"ABCDGJH", "S7 S8 S9"},
    {"ABCDHKO", "RLY"},
    {"ABCDHKR", "S31"},
    {"ABCDJHK", "12A"},
    {"ABCGHKO", "T3K"},
    {"ABCGJHK", "T9B"},
    {"ABCGOHR", "80"},
    {"ABGJHKR", "9C 9D"},
    {"ABGOHKR", "S12 S16"},
    {"BCDEFGK", "S4D"},
    {"BCDEFHK", "26B 48 72A 82 82A S5B"},
    {"BCDEHKO", "TR1"},
    {"BCDEJHK", "T61"},
    {"BCDFJHK", "CU"},
    {"BCDOHKR", "SP1"},
    {"ABCDEFGH", "39 B11 B16 B19"},
    {"ABCDEFGJ", "B6 S4E T20"},
    {"ABCDEFGK", "B5A"},
    {"ABCDEFHK", "S9N T41"},
    {"ABCDEFJG", "T34 T55"},
    {"ABCDEGHK", "S9B S9S T4 T4A T7 T7B T7C T7G T8 T35"},
    {"ABCDEHKO", "TR2"},
    {"ABCDEHOR", "9F"},
    {"ABCDEJHK", "T51"},
    {"ABCDEOKR", "13B"},
    {"ABCDFJHK", "T52"},
    {"ABCDGHKJ", "T26"},
    {"ABCDGHKO", "T3L T3P"},
    {"ABCDGJHK", "T56 T66"},
    {"ABCDGOHK", "6B 6C 6F"},
    {"ABCDGOHR", "10A 80A"},
    {"ABCDHKJR", "S9T S9U"},
    {"ABCDHKRJ", "48A 48B"},
    {"ABCEFGHK", "T89 T92"},
    {"ABCGJHKR", "74C 74D 74E"},
    {"ABCGJOHK", "5B"},
    {"ABDEGHOR", "9M"},
    {"ACDEGOHK", "7A 7B"},
    {"BCDEFGHK", "36B S5C"},
    {"BCDEHKRJ", "48C"},
    {"BCDEJHKR", "S26"},
    {"BCDEOHKR", "S33"},
    {"BCDGHOKR", "13A"},
    {"BCDJOHKR", "S24 S25"},
    {"ABCDEFGHJ", "B1 B2"},
    {"ABCDEFGHK", "B12 S9C T11 T38 T64 T87"},
    {"ABCDEFGJH", "T19"},
    {"ABCDEFGJK", "B17"},
    {"ABCDEFJHK", "T48"},
    {"ABCDEFOHK", "6D 6E"},
    {"ABCDEGJHK", "H15 H16 S9G T7A T14 T37 T57 T63 T67"},
    {"ABCDEJHKR", "84 T43 T45 T58"},
    {"ABCDEJOKR", "10B"},
    {"ABCDEOHKR", "13C"},
    {"ABCDGJHKR", "S2C"},
    {"ABCDGJOHK", "5A 6A"},
    {"ABCJOHKRG", "T44"},
    {"ACDEGJOHK", "7C 7D"},
    {"BCDEFJHKR", "25B"},
    {"BCDEJOHKR", "S22 S30"},
    {"ABCDEFGHJK", "B3"},
    {"ABCDEFGJHK", "B13"},
    {"ABCDEFGJOR", "S4A S4B S4C"},
    {"ABCDEFGOHK", "3E 4B 14X 23A T88"},
    {"ABCDEGHKJR", "T7E T7F"},
    {"ABCDEGJHKR", "S9P S28 S29"},
    {"ABCDEJOHKR", "9FX 46B 46C"},
    {"ABCDEKJOHR", "T62"},
    {"ABCDFJOHKR", "T46"},
    {"ACDEFGJHKR", "T40"},
    {"BCDEFJOHKR", "33A 33B"},
    {"ABCDEFGHJOK", "22A"},
    {"ABCDEFGHKJR", "S27 T7D"},
    {"ABCDEFGJHKR", "B10 S9H T39 T47 T90"},
    {"ABCDEFGJOHK", "3D B2A B15 SPR T18"},
    {"ABCDEFGOHKR", "4A"},
    {"ABCDEFJOHKR", "35A 35B T50"},
    {"ABCDEGJOHKR", "T53"},
    {"ABCDEFGJOHKR", "2C 3A 3B 3C 3F 4C 15 B18 S9E S34 T91 T93"},
};


// Numbered types 1 to 37 (index 0 and the gaps empty). Three entries follow
// settings; the table is made once a run, so they keep the values of the
// first call.
std::vector<std::string> makenumberedtable() {
    const auto& s = app::state().settings;
    // Indices run to 40, though the lookup stops at 37. An entry left empty, such as 28, makes the
    // lookup fall back on all twelve letters.
    std::vector<std::string> t(41);
    t[1] = "ABGJ";
    t[2] = "ABG";
    t[3] = "ABCDEFGJOHK";
    t[4] = "ABCDEFGOHK";
    t[5] = "ABCDGJOHK";
    t[6] = "ABCDGOHK";
    t[7] = "ACDEGJOHK";
    t[8] = "ABG";
    t[9] = "BHOR";
    t[10] = "ABCOR";
    t[11] = "ABCDJOHR";
    t[12] = "ABCDEJOHK";
    t[13] = "BCDGJHOKR";
    t[14] = "ABCDEHOK";
    t[16] = "ABCDHK";
    t[17] = "BCD";
    t[18] = "ABCJ";
    t[19] = s.variant101 ? "BCDHOK" : "BCDFHJOK";
    t[20] = "BCD";
    t[21] = "ABCDJHK";
    t[22] = "ABCDEFGHJOK";
    t[23] = "ABCDEFGOHK";
    t[24] = "ABGJ";
    t[25] = "BCDEFHK";
    t[26] = "BCDEF";
    t[27] = "ABCDGOHK";
    t[32] = "ABCDHJOKR";
    t[33] = "BCDOHK";
    t[34] = "BCDFJHK";
    t[35] = s.opt289 ? "ABCDEJOHKR" : "ABCDEFJOHKR";
    t[36] = s.opt287 ? "BCHK" : "ABCHK";
    t[37] = "BHOR";
    return t;
}

// Returns the first match, or an empty text that sends the caller on to the numbered types. T3 and
// 46 read their settings on each call, unlike the numbered table, so a changed setting shows here
// at once.
std::string listedletters(const std::string& code) {
    const auto& s = app::state().settings;
    if (code == "T3") return s.opt290 ? "OK" : "GOK";
    if (code == "46") return s.opt289 ? "ABCDGHK" : "BCDEFHK";
    for (const Listedletters& row : listedtable) {
        if (namedin(row.codes, code)) return std::string(row.letters);
    }
    // Reached only by codes the table does not name. The 37 test comes first, so a code that both
    // tests accept gets the shorter letter text.
    if (is37family(code)) return "ABGHOR";
    if (is3family(code)) return std::string(allletters);
    return "";
}

}  // namespace

std::string dimletter(int32_t slot) {
    if (slot < 1 || slot > 12) return "";
    return std::string(1, allletters[slot - 1]);
}

// The search counts from 0, so one is added and 0 is left to mean not found. A longer text is
// looked up as a run: HK gives 10, the slot of H.
int16_t dimletterindex(const std::string& letter) {
    const std::size_t at = allletters.find(letter);
    return at == std::string_view::npos ? 0 : static_cast<int16_t>(at + 1);
}

int16_t dimletterfield(const std::string& letter) {
    if (letter.size() != 1) return 0;
    const char c = letter[0];
    // A to G follow each other in both numberings, so an offset is enough: C gives 15 + 2 = 17.
    // The other letters need the switch because their order differs from the slots: J is slot 8
    // but field 25.
    if (c >= 'A' && c <= 'G') return static_cast<int16_t>(15 + (c - 'A'));
    switch (c) {
        case 'H': return 22;
        case 'K': return 23;
        case 'O': return 24;
        case 'J': return 25;
        case 'R': return 26;
        default: return 0;
    }
}

std::string bendtypedimletters(const std::string& rawcode) {
    // Codes are three characters: anything past the third is not looked at.
    std::string code = app::leftchars(app::trimnulls(rawcode) + "   ", 3);
    while (!code.empty() && code.back() == ' ') code.pop_back();

    std::string letters;
    // A custom type is asked first, so its letters win over a built-in code of the same name. When
    // its letter text is empty, the search goes on as for any other code.
    if (const int32_t custom = findbendcode(code); custom != 0) {
        letters = app::state().datafiles.shapemaster[custom].dimletters.text();
        if (!letters.empty()) return letters;
    }
    auto& numbered = app::state().bending.numbereddimletters;
    if (numbered.empty()) numbered = makenumberedtable();

    // Listed codes go before the leading number because a code with a suffix can use other letters
    // than its number: 5B gives ABCGJOHK, while type 5 has ABCDGJOHK.
    letters = listedletters(code);
    // An unlisted code holding a capital A is kept away from the numbered types and gets all
    // twelve letters. The code is not upper-cased here, so a small a does not count.
    if (letters.empty() && code.find('A') == std::string::npos) {
        const double n = leadingnumber(code);
        // The cast drops any fraction, and the limits keep the index inside the table.
        if (n >= 1 && n <= 37) letters = numbered[static_cast<std::size_t>(n)];
    }
    return letters.empty() ? std::string(allletters) : letters;
}

bool isvaliddimorder(const std::string& text) {
    const std::string order = app::uppercase(app::trimnulls(text));
    // The length test has to stand beside the loop, which alone would accept a longer text with
    // repeated or foreign characters.
    if (order.size() != 12) return false;
    // Twelve characters holding all twelve letters hold each exactly once.
    for (char letter : allletters) {
        if (order.find(letter) == std::string::npos) return false;
    }
    return true;
}

// Slots 8 to 11 (J O H K) are reordered to places 11, 10, 8 and 9. Place 12 is cleared first so
// that no earlier R survives in a reused array; place 0 is not touched. With withR false, J 300
// and R 500 leave 500 in place 11, while an R of 0 leaves J there.
void dimstoarray(const datafiles::Barline& line, Dimvalues& values, bool withR) {
    for (int i = 1; i <= 7; ++i) values[i] = line.dim[i];
    values[11] = line.dim[8];
    values[10] = line.dim[9];
    values[8] = line.dim[10];
    values[9] = line.dim[11];
    values[12] = 0;
    if (line.dim[12] >= 1) values[withR ? 12 : 11] = line.dim[12];
}

// The dimension is a slot number, so 4 is D and 8 is J. The comparison is case-sensitive: a type
// in small letters is taken as having plain lengths only.
bool isspecialtype(const std::string& bendtype, int dimension) {
    const std::string type = app::trimnulls(bendtype);
    if (type == "9FX") return dimension == 8;
    if (type == "T99" || type == "SP" || type == "SPS") return dimension == 4;
    if (type == "SPR")
        return dimension == 1 || dimension == 2 || dimension == 4 || dimension == 6 || dimension == 8;
    return false;
}

// The span views a constant table that lasts for the whole run, so a caller may keep it. A check
// made through it does not cover T3, 46 or the numbered table.
std::span<const Listedletters> listeddimletters() { return listedtable; }

namespace {

// What a dimension cell takes, the end of every refusal of one.
std::string dimensionentries(const std::string& letter) {
    return letter +
           " takes a length of 0 or more (such as 2-06, or 0-05 for inches alone), P to pick it, - to work it "
           "out, = for a 45-degree leg or an angle such as 30<.";
}

}  // namespace

bool negativedimension(const std::string& letter, const std::string& typed, std::string& title,
                       std::string& message) {
    const std::string t = app::trimnulls(typed);
    // Only a leading minus counts, so the dash inside 0-05 passes, and the size test lets a lone
    // minus through.
    if (t.size() < 2 || t.front() != '-') return false;
    title = letter + ": " + t + " is a negative length";
    message = letter + " can not be " + t + ": a bend dimension is never negative.\r\n\r\n" + dimensionentries(letter);
    return true;
}

namespace {

// A typed text, upper-cased, that no length cell reads as a length.
bool isnolength(const std::string& body, const datafiles::Barline& line) {
    // When the expansion changes the text, it was recognised as an entry such as a hook code or a
    // bar-diameter multiple, and it is not refused. An empty text is not refused either.
    if (body.empty() || expandlengthentry(body, line, 1) != body) return false;
    // E and D would be read as an exponent; the reader refuses them.
    if (body.find_first_of("ED") != std::string::npos) return true;
    // The reader would take a first part alone: 10-0*2 as 10-00 1/2.
    if (!app::iswholelength(body)) return true;
    std::string text = body;
    // A text of zeros alone is the length 0.
    return app::texttolength(text) == 0 && body.find_first_not_of("0 -.+'\"/") != std::string::npos;
}

}  // namespace

bool unreadabledimension(const std::string& letter, const std::string& typed, const datafiles::Barline& line,
                         std::string& title, std::string& message) {
    const std::string t = app::trimnulls(typed);
    const std::string upper = app::uppercase(t);
    // The cell's own commands are let through before any reading as a length. The empty test must
    // stay first, because back() needs at least one character.
    if (upper.empty() || upper == "P" || upper == "-" || upper == "=" || upper == "+" || upper.back() == '<' ||
        upper.find("--") != std::string::npos)
        return false;
    // A held dimension's mark.
    std::string body = upper;
    // Only one mark is dropped, so 2-06H is judged as 2-06. A lone H or K becomes empty, which the
    // length test does not refuse.
    if (body.back() == 'H' || body.back() == 'K') body.pop_back();
    if (!isnolength(app::trimnulls(body), line)) return false;
    title = letter + ": " + t + " is not a length";
    message = letter + " can not be " + t + ": it is not a length.\r\n\r\n" + dimensionentries(letter);
    return true;
}

bool unreadabletypedlength(const std::string& column, const std::string& typed, const datafiles::Barline& line,
                           std::string& title, std::string& message) {
    const std::string t = app::trimnulls(typed);
    const std::string upper = app::uppercase(t);
    // W and a weight, and the length calculator, are read elsewhere.
    const bool tag = column == "TagLen";
    // Only the tag and cut lengths read bar diameters.
    const bool diameters = tag || column == "CutLen";
    // The tag and cut columns use the test that first expands bar-diameter multiples; another
    // column must read as a whole length directly. A blank cell is not refused in either case.
    const bool unread = diameters ? isnolength(upper, line) : !upper.empty() && !app::iswholelength(upper);
    // The W exception holds for TagLen alone, and what follows the W is not examined here.
    if ((tag && upper.starts_with("W")) || upper.find("--") != std::string::npos || !unread) return false;
    lengthcellrefusal(column, t, title, message);
    return true;
}

// Builds the texts without testing the entry, so the caller must already have decided to refuse
// it. The column name is compared exactly and chooses which extra entries the message offers.
void lengthcellrefusal(const std::string& column, const std::string& typed, std::string& title, std::string& message) {
    const bool tag = column == "TagLen";
    const bool diameters = tag || column == "CutLen";
    const std::string example = app::state().core.lengthimperial ? "10-06" : "5600";
    title = column + ": " + typed + " is not a length";
    // Empty for the other columns, so a CutLen message goes straight from the length calculator to
    // the bar diameters.
    const std::string weight = tag ? ", W and a weight for the length of that weight (W50)" : "";
    message = column + " can not be " + typed + ": a length cell takes one length, such as " + example +
              ".\r\n\r\nA bar of a length worked out by a formula is made by typing MA in the "
              "Qty cell; a function line's length input takes L for the Length Formula Entry.\r\n\r\n" + column +
              " also takes -- for the length calculator" +
              (diameters ? weight + " or a number of bar diameters (48D)." : ".");
}

}  // namespace bending
