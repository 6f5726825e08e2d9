#pragma once
// Grid column layout files: a custom column order for the job master grid
// ("rmjob.dat", "rmejob.dat" in estimating mode; 39 columns) and the
// releases grid ("rmrel.dat"; 32 columns), in the misc folder. Line 1 is
// the layout's name ("Custom" turns the custom layout on); then 7 lines
// for each grid column in turn. The screens read them only with settings
// line 296 on. The program only reads these files.
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace datafiles {

constexpr int columnlayoutfields = 7;
// One grid column's 7 fields: 1 its name, 2 its column number, 5 its
// position in the custom order; the others belong to the screens.
using Columnlayout = OneBased<std::string, columnlayoutfields>;

// miscfolder & "rmjob.dat" ("rmejob.dat" in estimating mode), and
// miscfolder & "rmrel.dat".
std::string jobcolumnlayoutpath();
std::string releasecolumnlayoutpath();

// Sets firstline to the file's first line ("" when the file is missing)
// and fills the caller's rows (from index 1, already sized) field by
// field from the lines after it. Rows the file does not reach keep what
// they held; when the file ends while row 39 is being filled, row 39
// becomes the job master's estimate-compare column ("EstCompar", "39",
// "8", "ON", "39", "8", "ON").
void estcompareoptions(const std::string& path, std::vector<Columnlayout>& columnlayouttable,
                       std::string& firstline);

}  // namespace datafiles
