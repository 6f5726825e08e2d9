#pragma once
// The one sort of bar lines by the user's sort options.
//
// The lines are never moved while they are compared: one small key record
// per line is built and the keys are Shell-sorted; each line then moves
// once to the place its key reached. A first pass in the grouping order
// brings identical lines together so that they can be accumulated into one
// line; a second pass puts the distinct lines in the final order the
// options ask for. Line arrays are indexed from 1 (element 0 unused).
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace printing {

// One line's place in a sort, made once per pass. Texts are trimmed,
// left-justified and blank-filled to their widths (mark 8; size group,
// function field and coating 2, 4 and 2) and held as their bytes in one
// number each, so that comparing the numbers compares the texts by
// character code.
struct Sortkey {
    uint64_t markkey = 0;
    uint64_t marksort = 0;  // marksortkey of the mark key, for "by mark"
    uint64_t labfep = 0;    // size group, function field and coating
    int32_t sizekey = 0;
    int32_t sortlength = 0;
    int32_t lineindex = 0;  // the line's position in the array the keys describe
    int32_t varygroup = 0;
    int16_t bentorder = 0;  // 1 bent, 0 straight, 2 or -2 mesh and accessories
    bool blankmark = false;
};

// The cut length when sorting by cut length and the line has one, else the
// tag length.
int32_t linesortlength(const datafiles::Barline& line);
// The same with the sort by cut length (sortopt12) known.
inline int32_t linesortlength(const datafiles::Barline& line, bool bycut) {
    return bycut && line.cutlen > 0 ? line.cutlen : line.taglen;
}
// The size's rank: sizes are taken in descending key order. Rows of the
// material table rank by category, rebar after the other categories; an
// "ACC" size or one only in the materials list ranks below by its position.
int32_t sizesortkey(const std::string& size, int32_t position);
// The trimmed text up to its first digit (all of it when it has none).
std::string beforefirstdigit(const std::string& text);
// Trims the text in place and, when all after its first dash are digits,
// fills zeros after the dash to eight characters (AB-12 gives AB-00012).
std::string padafterdash(std::string& text);

// The mark key of a DOT sort: the number after the letter prefix filled
// with zeros to six places (A12 gives A000012).
std::string dotmarkkey(const std::string& mark);

// Keys of lines 1..n of the array for a pass (1 or 2); allnumeric is the
// all-numeric-marks flag of the sort.
std::vector<Sortkey> buildsortkeys(const std::vector<datafiles::Barline>& lines, int pass, bool allnumeric);
// Shell sort of keys 1..n (element 0 unused), gaps n/2 down to 1, in the
// grouping order (pass 1, or every pass of a DOT sort) or the final order.
// By rank it sorts small numbers that compare as the keys do (the same
// permutation, cheaper); byrank false sorts the keys themselves.
void shellsortkeys(std::vector<Sortkey>& keys, int pass, bool byrank = true);
// The comparisons of keys the sorts on this thread have made: a count of
// the sort's work that the machine's speed and load do not move, for the
// benchmarks.
int64_t sortcomparisons();

// Merges runs of identical lines taken in the order of the sorted keys and
// returns the distinct lines (from 1) in that order.
std::vector<datafiles::Barline> accumulatelines(const std::vector<datafiles::Barline>& lines,
                                                const std::vector<Sortkey>& keys);

// Sorts and accumulates the bar lines by the sort options. Mode 1 (and any
// mode outside 89 to 99) asks the user on the sort options screen; 96, 97
// and 99 apply their presets for good, 97 keeping the quantities as they
// are; the other modes take the options as they stand. The array is
// replaced only by a finished sort: when the user cancels, a size is on no
// material file, or a step fails, it is left as it was.
void sortbarlist(std::vector<datafiles::Barline>& lines, int16_t& mode);

}  // namespace printing
