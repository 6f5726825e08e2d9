#pragma once
// The bend-dimension letters: the twelve dimensions of a bar line are slots
// 1 to 12 named A B C D E F G J O H K R, in that order. A bend type uses some
// of them; its letter text (the letters it uses, in prompt order) drives the
// dimension entry, the validation and the hook fill-in.
//
// Two other numberings meet here: the shape fields of the geometry routines
// hold the dimensions at fields 15 to 26 in the order A B C D E F G H K O J
// R, and the printed bend pictures place them in the same order (places 1
// to 12, R sharing place 11 with J when a printout asks for it).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "datafiles/records/records.h"

namespace bending {

// "ABCDEFGJOHKR": the letters in slot order.
inline constexpr std::string_view dimletterorder = "ABCDEFGJOHKR";

// The letter of slot 1-12, "" for any other slot.
std::string dimletter(int32_t slot);
// The position of the text in the letter order (case-sensitive): a letter's
// slot, 0 when it does not occur.
int16_t dimletterindex(const std::string& letter);
// The shape field of a letter: A-G 15-21, H 22, K 23, O 24, J 25, R 26;
// 0 for anything else.
int16_t dimletterfield(const std::string& letter);

// The letter text of a bend type, never empty: a custom type's own letters,
// a listed code's, a numbered type's, else all twelve.
std::string bendtypedimletters(const std::string& code);

// True when the text, stripped of NULs and blanks and upper-cased, is
// exactly twelve characters holding every dimension letter: an order in
// which the dimension grid may list the letters.
bool isvaliddimorder(const std::string& text);

// A typed bend dimension that is negative ("-" alone asks to work it out):
// fills the title and the message that refuse it, for the letter.
bool negativedimension(const std::string& letter, const std::string& typed, std::string& title,
                       std::string& message);
// A typed bend dimension that is no length and none of the dimension
// cell's entries (a bar size typed in the wrong column, a word): fills the
// title and the message that refuse it, for the letter. Lap and hook codes
// and bar-diameter multiples are read for the line given.
bool unreadabledimension(const std::string& letter, const std::string& typed, const datafiles::Barline& line,
                         std::string& title, std::string& message);
// The same for a length typed into its column ("TagLen", "CutLen",
// "ShipLen"), whose entries are one length read whole, "--", W and a
// weight (TagLen) and bar-diameter multiples (TagLen and CutLen).
bool unreadabletypedlength(const std::string& column, const std::string& typed, const datafiles::Barline& line,
                           std::string& title, std::string& message);
// The title and message that refuse a text typed into a length column: a
// length cell takes one length, and how a formula's length is reached.
void lengthcellrefusal(const std::string& column, const std::string& typed, std::string& title, std::string& message);

// Twelve dimension values at places 1 to 12 (place 0 unused), as a bar
// line holds them.
using Dimvalues = std::array<int32_t, 13>;

// A line's dimensions in the order of the printed bend pictures (places
// 1-12). An R of 1 or more goes to place 12, or with withR false to place
// 11 in place of J.
void dimstoarray(const datafiles::Barline& line, Dimvalues& values, bool withR);

// A line's twelve dimensions by letter, as doubles: sums of 32-bit
// dimensions are exact in them, and a result outside 32 bits is refused
// where it is stored. The shape tables of widths and extents read these.
struct Dimsbyletter {
    double A, B, C, D, E, F, G, J, O, H, K, R;
};
inline Dimsbyletter dimsbyletter(const datafiles::Barline& line) {
    const auto& v = line.dim;
    return {double(v[1]), double(v[2]), double(v[3]), double(v[4]),  double(v[5]),  double(v[6]),
            double(v[7]), double(v[8]), double(v[9]), double(v[10]), double(v[11]), double(v[12])};
}

// True when dimension `dimension` (1 to 12) of the bend type is not a plain
// length (a spiral's turns or pitch, a count): such a dimension is never
// rounded like a length. The type is compared trimmed of NULs and blanks.
bool isspecialtype(const std::string& bendtype, int dimension);

// The listed codes and their letters, as the lookup tries them: for checks
// of the table itself.
struct Listedletters {
    std::string_view letters;
    std::string_view codes;  // blank-separated
};
std::span<const Listedletters> listeddimletters();

}  // namespace bending
