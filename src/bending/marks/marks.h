#pragma once
// Bar marks: reading the parts of a mark, its sort key, the automatic mark
// a line gets from its own data, and the next free mark of a bar list.
//
// A mark is read as size digits (the leading digits naming the bar size),
// letters, a number and a tail: 5A01 is size 5, letter A, number 01; 501 is
// size 5, number 01; 501E-2 carries the coating letter E and the tail -2,
// both ignored when the number is read. Marks holding GB, CB, EB or DB are
// never numbered. The bar list is indexed from 1 (element 0 unused).
//
// The numeric value of a size/grade text is its leading number; a leading
// "#" is passed over, so the material names #3 ... #18 read as their sizes.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace bending {

// The one-character text lies between "0" and "9".
bool isdigitchar(const std::string& c);
// Characters before the first "-" (the whole length without one); the text
// is not trimmed.
int32_t markbasewidth(const std::string& text);
// Cuts a coating letter (E G S W F, either case) that stands just before a
// dash at position 3 or later, with everything after it: 501E-2 gives 501.
void stripcoatingsuffix(std::string& text);
// One past the last letter before the final character (of the text without
// its coating suffix): 5A01 gives 3, A503 gives 2, 501A gives 0.
int32_t letternumberstart(const std::string& text);
// Trims the text in place and sets the 1-based first and last positions of
// its number (both 0 when it has none). After a letter the number runs to
// the end of the text; otherwise it is the first run of digits.
void marknumberspan(std::string& text, int32_t& start, int32_t& end);
// The mark without its size digits, by the current size mode.
std::string markwithoutsize(const std::string& mark);
// The number of a mark (501 gives 1, 5A01 gives 1, A503 gives 503), 0 when
// none. Throws platform::Error(errOverflow) for a number beyond 32 bits.
int32_t marknumber(const std::string& mark);
// Eight characters: the number after a dash widened with zeros
// (AB-12 gives AB-00012), then blank padded.
std::string marksortkey(const std::string& mark);

// The size number a size/grade text starts with ("5-60" 5, "#10" 10; 0 when
// it starts with none).
double marksizevalue(const std::string& szgr);

// The mark line index gets from its own data under the mark numbering mode
// (settings line 242: 1 straight-bar length marks, 2 stirrup and tie marks)
// and the coating suffix mode; its own mark ("-" counting as none) when it
// does not qualify. At most 8 characters. The list is not changed.
std::string lineautomark(const std::vector<datafiles::Barline>& list, int32_t index, bool imperial);
// The next mark for line index: within its bar size (N) or ignoring it
// (NN). Nothing is stored. Never throws: a step that fails is passed over.
std::string marknextnumber(const std::vector<datafiles::Barline>& list, int32_t index, bool within);

}  // namespace bending
