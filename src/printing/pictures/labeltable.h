#pragma once
// The bend label table and its erase table: for every bend type with a dot
// picture of its own, where each dimension's text goes on the picture and
// which rectangles of the picture draw each dimension's leg, so that the
// leg of a dimension the bar does not have can be erased. Both are built in
// memory (state().printing.labelrows and eraserows, rows 1 to 382 of 160
// characters) from values that go with the installation's dot pictures.
//
// A label row: the bend code right-aligned in 3 characters, then groups of
// 7: dimension number (00 R, 01 A ... 08 H, 09 K, 10 O, 11 J), grid row,
// grid column, placement letter. An erase row: groups of 11: dimension
// number, first band, first column unit, last band, last column unit, "-".
// The rows of types 35, 36, T11 and 46 follow the alternate picture set
// (settings line 289) and the erase rows of 3A, 3B, 3C, 15, S4A, S4B and
// S4C whether the bar's R dimension is blank, both at the time of a build.
#include <cstdint>
#include <string>

namespace printing {

constexpr int16_t labeltablerows = 382;

// Builds both tables afresh; rblank tells whether the bar being printed
// has no R dimension.
void buildlabeltables(bool rblank);
// Chooses the erase row of type 35 again from the alternate picture set.
void chooseeraserow35();
// The row whose bend code (trimmed) equals the bend type exactly; 0 when
// none or the tables are not built.
int16_t findlabelrow(const std::string& bendtype);

}  // namespace printing
