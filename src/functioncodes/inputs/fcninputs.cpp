/*
 * Converts a function line's inputs to grid text and back, and maps prompt numbers to grid cells.
 * fcninputtext reads a value from dfinputs, dim or the note field and formats it by prompt type or
 * by code; storefcninput takes the answer text and puts it in the same place. The two directions
 * rely on the same prompt types, field columns and packing, so a change to one needs its
 * counterpart in the other. The line itself is what carries the values between them, and
 * fprompttype must already be filled for the line's code when either is called.
 */
#include "functioncodes/inputs/fcninputs.h"

#include <limits>

#include "app/units/lengths.h"
#include "app/language/numbers.h"
#include "app/language/numerictexts.h"
#include "app/language/text.h"
#include "app/startup/waits.h"
#include "cad/picks/lengthcalculator.h"
#include "functioncodes/engine/barlinesupport.h"
#include "functioncodes/engine/functionlines.h"
#include "functioncodes/inputs/promptlists.h"
#include "functioncodes/inputs/structuresizes.h"
#include "platform/forms/ui.h"

namespace functioncodes {

namespace {

constexpr std::size_t notewidth = 50;
// Held as 64-bit values so that range tests compare before a result is narrowed to the 32 bits the
// line stores.
constexpr int64_t int32max = std::numeric_limits<int32_t>::max();
constexpr int64_t int32min = std::numeric_limits<int32_t>::min();

std::string codeof(const datafiles::Barline& line) { return app::uppercase(line.code.text()); }

// The note field as the prompt pages read it: trailing NULs and blanks
// gone, padded with blanks to its 50 characters.
std::string pagetext(const datafiles::Barline& line) {
    std::string page = app::rtrimnulls(line.commentexpanded.raw());
    page.resize(notewidth, ' ');
    return page;
}

// Column first counts from 1, so first 7 and width 6 give characters 7 to 12. A start outside the
// page or a width below 1 gives an empty text.
std::string pagefield(const std::string& page, int16_t first, int16_t width) {
    if (first < 1 || width < 1 || static_cast<std::size_t>(first) > page.size()) return "";
    return app::trimnulls(page.substr(static_cast<std::size_t>(first) - 1, static_cast<std::size_t>(width)));
}

// Overwrites the note field from column first with slice, as far as its 50
// characters reach.
void writepage(datafiles::Barline& line, int16_t first, const std::string& slice) {
    // The whole page is taken padded to its full width, so a slice can be placed beyond the end of
    // a short note and the fields around it keep their columns.
    std::string page = pagetext(line);
    for (std::size_t i = 0; i < slice.size(); ++i) {
        const std::size_t at = static_cast<std::size_t>(first) - 1 + i;
        if (at < notewidth) page[at] = slice[i];
    }
    line.commentexpanded = page;
}

int32_t readlength(platform::Form& screen, const std::string& text) {
    std::string work = text;
    return cad::lengthcalculatorentry(screen, work);
}

// Reads the field and formats it anew, so the grid shows the form lengthtotext gives and not the
// characters kept in the note.
std::string lengthfieldtext(platform::Form& screen, const std::string& field) {
    return app::lengthtotext(readlength(screen, field));
}

// A length that may be kept negated to mark a bracketed entry.
bool takesbrackets(const std::string& code, int16_t prompt) {
    return (code == "RANG" && prompt >= 12 && prompt <= 16) || (code == "DNUT" && prompt == 8) ||
           (code == "COLM" && prompt == 12);
}

// A prompt outside the list counts as type 0, so callers may pass prompts the list does not reach.
int16_t prompttypeat(const std::vector<int16_t>& fprompttype, int16_t p) {
    return p >= 0 && static_cast<std::size_t>(p) < fprompttype.size() ? fprompttype[static_cast<std::size_t>(p)] : 0;
}

// Pads and then cuts to the field width. The blanks matter when storing: "5" written over "1200"
// in a six-character field must become "5" and five blanks, or the old digits would remain behind
// it.
std::string withblanks(const std::string& text, std::size_t blanks, int16_t width) {
    return app::leftchars(text + std::string(blanks, ' '), width);
}

// Prompt 51 shows in capitals, at most 7 characters; 53 is a yes/no field where a filled field
// other than N shows as Y; 52 and 54 are lengths. An empty field stays blank.
std::string colmpagetext(platform::Form& screen, const datafiles::Barline& line, int16_t j) {
    if (j < 51 || j > 54) return "";
    int16_t first = 0, width = 0;
    colmpromptpage(j, first, width);
    std::string text = pagefield(pagetext(line), first, width);
    if (!text.empty()) {
        if (j == 51) text = app::leftchars(app::uppercase(app::trimnulls(text)), 7);
        else if (j == 53) text = app::sametext(text, "N") ? "N" : "Y";
        else text = lengthfieldtext(screen, text);
    }
    return withblanks(text, 8, width);
}

std::string drprpagetext(platform::Form& screen, const datafiles::Barline& line, int16_t j) {
    // Prompt 65 is the one DRPR prompt here that lives in dim and not in the note field.
    if (j == 65) return app::numbertocode(line.dim[12]);
    if (j < 51 || j > 64) return "";
    int16_t first = 0, width = 0;
    drprpromptpage(j, first, width);
    std::string text = pagefield(pagetext(line), first, width);
    // These prompts hold lengths and are formatted anew; the others show the characters as kept.
    const bool length = j == 51 || j == 58 || j == 59 || j == 60 || j == 62;
    if (!text.empty() && length) text = lengthfieldtext(screen, text);
    return withblanks(text, 6, width);
}

std::string fconpagetext(platform::Form& screen, const datafiles::Barline& line, int16_t j) {
    if (j < 51 || j > 58) return "";
    // Eight fields of six characters: prompt 53 starts at column 13, and prompt 58 takes columns
    // 43 to 48, which still fits the 50-character note.
    std::string text = pagefield(pagetext(line), static_cast<int16_t>((j - 51) * 6 + 1), 6);
    const bool length = j == 51 || j == 52 || j == 55 || j == 56 || j == 58;
    if (!text.empty() && length) text = lengthfieldtext(screen, text);
    return withblanks(text, 6, 6);
}

std::string beamspantext(const datafiles::Barline& line, int16_t j) {
    if (j < 51 || j > 73) return "";
    // An even prompt and the odd one before it share an element: 51 and 52 both use dim(1). With
    // 1200350 stored there, 51 shows the length 350 and 52 the length 120. Prompt 73 is the low
    // part of dim(12).
    const int32_t packed = line.dim[static_cast<std::size_t>(j % 2 == 1 ? (j - 49) / 2 : (j - 50) / 2)];
    return app::trimnulls(app::lengthtotext(j % 2 == 1 ? packed % 10000 : packed / 10000));
}

std::string panltext(const datafiles::Barline& line, int16_t j) {
    if (j == 59) return app::numbertocode(line.dim[12]);
    if (j == 62) return line.dim[9] > 0 ? app::trimnulls(app::numbertext(line.dim[9])) : "";
    // Prompts 63 to 70 map to dim(1) to dim(8), the same elements storefcninput fills.
    if (j >= 63 && j <= 70) return rightjustifyseven(app::lengthtotext(line.dim[static_cast<std::size_t>(j - 62)]));
    return "";
}

// Only reports the refusal; the caller must return without writing. The prompt's caption is added
// to the message unless it is empty or just "-".
void refusebeamspan(const std::vector<std::string>& fpromptlabel, int16_t p, const std::string& text, int64_t most) {
    std::string name = "BEAM input " + std::to_string(p);
    const std::string caption =
        static_cast<std::size_t>(p) < fpromptlabel.size() ? app::trimnulls(fpromptlabel[static_cast<std::size_t>(p)])
                                                          : std::string();
    if (!caption.empty() && caption != "-") name += " (" + caption + ")";
    const std::string largest = most > 0 ? app::trimnulls(app::lengthtotext(static_cast<int32_t>(most))) : "0";
    app::soundalert();
    platform::msgbox(name + ": " + text + " cannot be stored." + "\r\n\r\n" +
                         "A span length here must lie between 0 and " + largest +
                         ". The span is left as it was.",
                     platform::vbOKOnly + platform::vbExclamation, "Invalid BEAM span");
}

// BEAM prompts 51 to 73 share dim(1..12) in pairs: an even prompt the high
// part (x 10000), an odd one the low part. A value either part cannot hold
// would spill into its neighbour, so it is refused.
void storebeamspan(platform::Form& screen, datafiles::Barline& line, const std::vector<std::string>& fpromptlabel,
                   int16_t p, const std::string& text) {
    // Kept in 64 bits because a large span times 10000 would overflow 32 bits before the test
    // below could refuse it.
    const int64_t v = readlength(screen, text);
    const bool high = p % 2 == 0;
    int32_t& packed = line.dim[static_cast<std::size_t>(high ? (p - 50) / 2 : (p - 49) / 2)];
    const int64_t highpart = packed / 10000;
    const int64_t lowpart = packed % 10000;
    int64_t most = 0;
    int64_t result = 0;
    if (high) {
        // The limit depends on the low part already stored: with a low part up to 3647 the high
        // part may reach 214748, with 3648 or more only 214747.
        most = (int32max - (lowpart > 0 ? lowpart : 0)) / 10000;
        result = v * 10000 + lowpart;
    } else {
        most = 9999;
        // A high part of 214748 leaves room for 3647 only, since 2147483647 is the largest value
        // the pair can hold.
        if (highpart * 10000 + most > int32max) most = int32max - highpart * 10000;
        result = highpart * 10000 + v;
    }
    // Both the span and the packed result are tested before anything is written, so a refusal
    // keeps both spans of the pair.
    if (v < 0 || v > most || result < int32min || result > int32max) {
        refusebeamspan(fpromptlabel, p, text, most);
        return;
    }
    packed = static_cast<int32_t>(result);
}

}  // namespace

bool iswidestructure(int16_t zcode) {
    return zcode == fcnbeam || zcode == fcnpanl || zcode == fcndrpr || zcode == fcncolm || zcode == fcnfcon;
}

bool fcninputcell(bool structurelayout, bool wide, int16_t prompt, int& col, int& row) {
    if (prompt < 1) return false;
    if (!structurelayout) {
        col = prompt;
        row = 1;
        return true;
    }
    // Subtracting 1 first keeps prompt 25 in the first pair: 25 gives column 2, row 25; 26 gives
    // column 4, row 1; 60 gives column 6, row 10.
    const int pair = (prompt - 1) / 25;
    // Narrow structure layouts end at prompt 50 and wide ones at 75; beyond that col and row are
    // left untouched.
    if (pair > (wide ? 2 : 1)) return false;
    col = 2 * pair + 2;
    row = prompt - 25 * pair;
    return true;
}

int16_t fcninputprompt(bool structurelayout, int col, int row) {
    if (!structurelayout) return static_cast<int16_t>(col >= 1 && row == 1 ? col : 0);
    // Odd columns hold labels and give 0. Column 4, row 1 gives 1 + 25 = 26, the reverse of
    // fcninputcell. Column 6 is accepted whatever the code, as the layout's width is not known
    // here.
    if (row < 1 || row > 25 || col < 2 || col > 6 || col % 2 != 0) return 0;
    return static_cast<int16_t>(row + 25 * (col / 2 - 1));
}

int16_t drawchoiceprompt(int16_t zcode) {
    if (zcode == fcnpanl) return 47;
    return isstructurefunction(zcode) ? int16_t{49} : int16_t{0};
}

namespace {

std::string fcninputvaluetext(platform::Form& screen, const datafiles::Barline& line, int16_t zcode,
                              const std::vector<int16_t>& fprompttype, int16_t j, bool& unshown) {
    const std::string code = codeof(line);
    // Prompts above 49 are not kept in dfinputs; each code has its own place for them in dim or
    // the note field.
    if (j > 49) {
        if (code == "COLM") return colmpagetext(screen, line, j);
        if (code == "DRPR") return drprpagetext(screen, line, j);
        if (code == "FCON") return fconpagetext(screen, line, j);
        if (zcode == fcnbeam) return beamspantext(line, j);
        std::string text;
        if (j >= 51 && j <= 58) text = pagefield(pagetext(line), static_cast<int16_t>((j - 51) * 6 + 1), 6);
        // PANL takes prompts 51 to 58 from the note like the general case, but 59 and 62 onwards
        // from dim.
        if (zcode == fcnpanl && (j == 59 || j >= 62)) text = panltext(line, j);
        return text;
    }
    if (j < 1) return "";
    const int32_t v = line.dfinputs[static_cast<std::size_t>(j)];
    switch (prompttypeat(fprompttype, j)) {
        case prompttypelength:
            // A negative value means a bracketed entry: -1200 shows as the length 1200 in
            // brackets. The smallest 32-bit number is left out because its negation does not fit.
            if (v < 0 && v != int32min && takesbrackets(code, j))
                return "[" + app::trimnulls(app::lengthtotext(-v)) + "]";
            return rightjustifyseven(app::lengthtotext(v));
        case prompttypecode:
            // A plain 1 or 2 in this cell is turned into the code T1 or T2 first, so it shows the
            // same as an entry stored as a code.
            if (code == "COLM" && j == 34 && (v == 1 || v == 2))
                return app::numbertocode(textcodestonumber("T" + std::to_string(v)));
            return app::numbertocode(v);
        default: {
            std::string number = app::numbertext(v);
            // Judged from the stored value and not from the resulting text, so the caller can tell
            // a number too large to show from a cell that is really empty.
            unshown = v >= 100000;
            return app::evalqtyproduct(number);
        }
    }
}

}  // namespace

bool isbarsizeinput(int16_t zcode, const std::vector<int16_t>& fprompttype, int16_t p) {
    if (prompttypeat(fprompttype, p) != prompttypesize) return false;
    if (isstructurefunction(zcode)) return true;
    // Elsewhere the small whole-number codes share the prompt type.
    return (zcode == fcngrix && p == 10) || ((zcode == fcnocta || zcode == fcnhexa) && p == 8) ||
           (zcode == fcnrang && p == 8);
}

std::string fcninputtext(platform::Form& screen, const datafiles::Barline& line, int16_t zcode,
                         const std::vector<int16_t>& fprompttype, int16_t j, bool& unshown) {
    unshown = false;
    std::string text = fcninputvaluetext(screen, line, zcode, fprompttype, j, unshown);
    // A size shows as the material table names it.
    if (isbarsizeinput(zcode, fprompttype, j)) {
        std::string named = app::trimnulls(text);
        namestructuresize(named);
        // When naming changes nothing, the text goes back untrimmed, so its alignment is kept.
        text = named == app::trimnulls(text) ? text : named;
    }
    return text;
}

void storefcninput(platform::Form& screen, datafiles::Barline& line, int16_t zcode,
                   const std::vector<int16_t>& fprompttype, const std::vector<std::string>& fpromptlabel, int16_t p,
                   const std::string& text) {
    // A structure already drawn keeps its negative draw choice.
    const int16_t draw = drawchoiceprompt(zcode);
    if (draw != 0 && p == draw && line.dfinputs[static_cast<std::size_t>(p)] < 0) return;

    // A size named as the size/grade column names it is kept as its number.
    int32_t size = 0;
    // A named size is replaced by its digits and stored through a second call. The comparison with
    // the plain number is what stops the recursion: text that already equals its size number goes
    // on to the storing below.
    if (isbarsizeinput(zcode, fprompttype, p) && structuresizenumber(text, size) && size > 0 &&
        app::trimnulls(text) != std::to_string(size))
        return storefcninput(screen, line, zcode, fprompttype, fpromptlabel, p, std::to_string(size));
    if (p >= 1 && p <= 49) {
        int32_t& input = line.dfinputs[static_cast<std::size_t>(p)];
        switch (prompttypeat(fprompttype, p)) {
            case prompttypelength:
                // "[1200]" is read as 1200 and stored as -1200, which fcninputvaluetext shows in
                // brackets again. Brackets at other prompts are passed to the length reader as
                // typed.
                if (takesbrackets(codeof(line), p) && text.size() >= 2 && text.front() == '[' && text.back() == ']') {
                    const int64_t v = readlength(screen, app::replacetext(app::replacetext(text, "[", ""), "]", ""));
                    // The negation is done in 64 bits; a result outside 32 bits leaves the input
                    // as it was.
                    if (-v >= int32min && -v <= int32max) input = static_cast<int32_t>(-v);
                } else {
                    input = readlength(screen, text);
                }
                return;
            case prompttypecode: input = textcodestonumber(text); return;
            default: input = app::clng(app::val(text)); return;
        }
    }
    // BEAM ends here even for a prompt outside 51 to 73, so the note-field rules below never apply
    // to it.
    if (zcode == fcnbeam) {
        if (p >= 51 && p <= 73) storebeamspan(screen, line, fpromptlabel, p, text);
        return;
    }
    if (zcode == fcncolm && p >= 51 && p <= 54) {
        int16_t first = 0, width = 0;
        colmpromptpage(p, first, width);
        // The text is written as typed, padded over the whole field; uppercase, Y/N and length
        // formatting happen when it is shown.
        writepage(line, first, withblanks(text, 8, width));
    } else if (zcode == fcndrpr && p >= 51 && p <= 64) {
        int16_t first = 0, width = 0;
        drprpromptpage(p, first, width);
        writepage(line, first, withblanks(text, 6, width));
    } else if ((zcode == fcnpanl || zcode == fcnfcon) && p >= 51 && p <= 58) {
        writepage(line, static_cast<int16_t>((p - 51) * 6 + 1), withblanks(text, 6, 6));
    } else if (zcode == fcndrpr && p == 65) {
        line.dim[12] = textcodestonumber(text);
    } else if (zcode == fcnpanl && p == 59) {
        line.dim[12] = textcodestonumber(text);
    } else if (zcode == fcnpanl && p == 62) {
        // Kept as a flag: any positive number is stored as 1, so a 3 typed here shows as 1
        // afterwards.
        line.dim[9] = app::val(text) > 0 ? 1 : 0;
    } else if (zcode == fcnpanl && p >= 63 && p <= 70) {
        line.dim[static_cast<std::size_t>(p - 62)] = readlength(screen, text);
    }
}

}  // namespace functioncodes
