#pragma once
// The pre-fill of a function line's inputs: dimensions from the entity
// picked in the drawing, stock and lap lengths from the stock-and-lap table.
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace detailing {

// The inputs of prompts 1 to n - 1 are all 0. A position above 49, which
// the line cannot hold, ends the test as not zero, so the wide structure
// codes never count as new.
bool fcninputsallzero(const datafiles::Barline& line, int n);

// Replaces the shown text of prompt j, labelled label, where the drawing
// pick or the stock-and-lap table gives it.
void prefillfcninput(const datafiles::Barline& line, int16_t zcode, int16_t j, const std::string& label,
                     std::string& text);

}  // namespace detailing
