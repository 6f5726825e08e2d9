#pragma once
// Line groups: a bar list cut into blocks of consecutive lines, by F value
// or by structure name with its addition/deduction mark (adde), and the
// weight totals of the structure groups sorted into main, addition and
// deduction totals. Lists are indexed from 1 (element 0 unused).
#include <array>
#include <cstdint>
#include <vector>

#include "bending/marks/grouping.h"
#include "bending/weights/weighttotals.h"
#include "datafiles/records/records.h"

namespace bending {

// Room of a group table; a list needing one group more raises errSubscript.
constexpr int32_t maxlinegroups = 2000;

// Fills blank F fields with "ZZ" and gathers the lines of each F value
// after its first block (values in order of first appearance, lines of a
// value in their order); each value is then one group, groups[g] holding
// its first and last line.
void groupbyffield(std::vector<datafiles::Barline>& lines, int32_t& count, Grouptable& groups);
// Groups by structure name and adde: a line with a blank structure, or one
// starting with ">" or "<", stays in the group above it. Later blocks of a
// structure are gathered after its first block, the first line of each
// losing its structure and adde. count is 0 when line 1 has no structure
// and nothing else starts a group.
void groupbymarkfield(std::vector<datafiles::Barline>& lines, int32_t& count, Grouptable& groups);

// Group counts: [1] main groups, [2] addition groups, [3] deduction groups.
using Groupcounts = std::array<int32_t, 4>;

// Totals each structure group (labor counted) of a copy of the list: a
// group whose adde starts with "A" goes into adds only, one with "D" into
// deds and total, any other into total; line counts are not carried over.
// A list without groups is totalled whole into total (re-dimensioned),
// adds, deds and counts untouched.
void weighttotalsgrouped(const std::vector<datafiles::Barline>& lines, Weighttotalsarray& total,
                         Weighttotalsarray& adds, Weighttotalsarray& deds, Groupcounts& counts);

}  // namespace bending
