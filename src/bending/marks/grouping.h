#pragma once
// Work on whole arrays of bar lines (indexed from 1, element 0 unused):
// gathering the groups that stand under group headers so that groups of one
// header follow one another, merging lines that differ only in quantity,
// copying an array; and the small digit and range tests their callers use.
//
// A group header is a line whose structure field has ">" or "<" in its very
// first column (a blank before it makes no header); header texts are
// compared with sametext (case and surrounding blanks ignored).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace bending {

// The groups found in a range: row g holds the first (column 0) and the
// last line (column 1) of group g; row 0 is unused. At least 2000 rows, all
// zeros beyond the groups in use; more when a range holds more headers.
using Grouptable = std::vector<std::array<int32_t, 2>>;
constexpr int32_t grouptablerows = 2000;

// Reorders lines first..last so that the groups of each header text follow
// the first group of that text, in their old order; lines before the first
// header stay in front. Repeated headers are then cleared, so the gathered
// groups read as one, and groupcount and groups describe the merged groups.
// A range without a header is left untouched with a group count of 0.
void sortlines(std::vector<datafiles::Barline>& lines, int32_t first, int32_t last, int32_t& groupcount,
               Grouptable& groups);
// Collapses each set of lines that differ only in quantity (samebarline)
// into its first line, which carries the sum of their quantities, and drops
// every line left with quantity 0. When no line would remain, all stay, each
// with its summed quantity (0).
void combinelikelines(std::vector<datafiles::Barline>& lines);
// destination becomes a copy of source's lines 1..n, with at least one
// (cleared) line.
void copylinearray(const std::vector<datafiles::Barline>& source, std::vector<datafiles::Barline>& destination);

// The text with every character other than 0 to 9 removed.
std::string stripnondigits(const std::string& text);
// Not blank and nothing but 0 to 9 (a blank at either end fails).
bool isalldigits(const std::string& text);
// Between the bounds, both included, given in either order.
bool isbetween(double value, double bound1, double bound2);
// The divisor is not 0 and divides the value without remainder (-6 by 3 is
// divisible).
bool isdivisible(int32_t value, int32_t divisor);

}  // namespace bending
