#pragma once
// Function groups of a bar list: a function line and the lines generated
// from it share one functiongroup number and stand together.
#include <cstdint>
#include <vector>

#include "datafiles/records/records.h"

namespace functioncodes {

// When line `first` of lines (element 0 unused) belongs to a function group
// (functiongroup not 0): first and last become the group's first and last
// line and found is true. Otherwise found is false and both stay. Up to
// five lines without a group between lines of the group are given its
// number; six or more end the group.
void functiongroupptrsidentify(std::vector<datafiles::Barline>& lines, int32_t& first, int32_t& last, bool& found);

// Where the detailing screen puts the preview of generated lines: its bar
// list grid's page size and active row, and the screen's top, left and
// width in twips.
struct Previewplace {
    int32_t pagesize = 0;
    int32_t activerow = 0;
    double top = 0, left = 0, width = 0;
};

// Shows the lines that line `arrayindex` of the detailing screen's bar list
// generates (a RANG line: the lines of its group after it), with their
// weights per unit of its multipliers, in the grid viewer placed next to
// the line's row and titled with its code and line number. dwork keeps the
// shown lines. The bar list is not changed.
void DetEstfcncomputeandshowgeneratedbarlines(int32_t arrayindex, std::vector<datafiles::Barline>& dwork,
                                              const Previewplace& place);

}  // namespace functioncodes
