#pragma once
// Importing a drawing-library item (cad/library/libraryitem.h) into the
// open release at a point the user picks: its drawing comes in there, its
// bar lines are appended with their call numbers and function groups moved
// clear of those in use, and its drawing extras and drawn items follow with
// the handles the new entities got.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace cad {

// What the import asks of the screen it runs from.
struct Libraryimportscreen {
    std::function<void()> hide;  // while the user picks the point
    std::function<void()> show;
    // Lines first to last were appended: the grid follows them.
    std::function<void(int32_t first, int32_t last)> linesappended;
};

// The whole import on lines (the open bar list) of the release whose bar
// list file is detpath (blank: the extras and drawn items are left out).
// Every question, refusal and the outcome are told to the user. An item
// that cannot be taken (no lines, a file that cannot be read, lengths in
// the other unit system, call numbers past the last) changes nothing but
// the call numbers given to the open list's lines. True when imported.
bool importlibrarydrawing(std::vector<datafiles::Barline>& lines, const std::string& detpath,
                          const Libraryimportscreen& screen);

}  // namespace cad
