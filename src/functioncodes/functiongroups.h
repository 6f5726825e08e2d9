#pragma once
// Function groups of a bar list: a function line and the lines generated
// from it share one functiongroup number and stand together.
#include <cstdint>
#include <vector>

#include "datafiles/records.h"

namespace functioncodes {

// When line `first` of lines (element 0 unused) belongs to a function group
// (functiongroup not 0): first and last become the group's first and last
// line and found is true. Otherwise found is false and both stay. Up to
// five lines without a group between lines of the group are given its
// number; six or more end the group.
void functiongroupptrsidentify(std::vector<datafiles::Barline>& lines, int32_t& first, int32_t& last, bool& found);

// Shows the lines that line `line` of the detailing screen's bar list
// generates, with their weights per unit of its multipliers, in the grid
// viewer titled with its code and line number. The bar list is not changed.
void DetEstfcncomputeandshowgeneratedbarlines(int32_t line);

}  // namespace functioncodes
