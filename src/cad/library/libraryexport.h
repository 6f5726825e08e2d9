#pragma once
// Exporting the open drawing with its bar lines as a drawing-library item
// (cad/library/libraryitem.h) under a title the user gives.
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace cad {

// Gives the lines without a call number one, asks for the title (offering
// the bar list file's name), marks the linked entities, writes the item's
// four files (the drawing's DXF, a copy of the saved bar list file detpath,
// the drawing extras and the drawn items) and removes the marks again,
// whatever happened. The four files replace an item of that title together
// or not at all. Tells the user how it went; true when the item was written.
// Once its new files are whole and the go-ahead is written, a rename that
// fails is tried again at once; failing still, the user reads which files
// are new and which old, and that the new ones wait to be put in place by
// the next library import or export or start (false all the same).
bool exportlibrarydrawing(std::vector<datafiles::Barline>& lines, const std::string& detpath);

}  // namespace cad
