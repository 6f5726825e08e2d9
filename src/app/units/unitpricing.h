#pragma once
// Unit pricing files, pricing parameters and the markup per size.
//
// A unit pricing file (datadrive & "\ZORVA97\DATA\UNITPRIC\", one per job
// named by its job number, "default" for the others) holds 20 values for
// each row 1 to materialcount, one value a line: value 1 the size/grade
// short name the row prices, then item numbers and unit prices by bar
// class and the price unit code. Rows match materials by value 1, not by
// position. In memory: prices[row][value], rows from 1, values 1 to 20
// (element 0 of each unused), owned by the caller.
//
// pricparm.TXT (100 rows of 3 values) and ppptr.TXT (a pointer 1 to 3) are
// read at start-up and kept; markuppersize.txt in the misc folder gives the
// waste percentage of each bar size.
#include <string>
#include <vector>

namespace app {

constexpr int unitpricingvalues = 20;
using Unitprices = std::vector<std::vector<std::string>>;

// datadrive & "\ZORVA97\DATA\UNITPRIC\".
std::string unitpricingfolder();

// Reads the unit pricing file named by the last name part of name into
// prices (materialcount rows of 20 values; the lines past the table's end
// are not read). A missing file leaves prices as it was. A file whose rows
// name no material offers to fill value 1 of its rows with the short names
// of the materials of one size mode (a blank mode: all), in material order,
// and writes it.
void initunitpricing(const std::string& name, Unitprices& prices);
// Writes prices to the unit pricing file of that name, materialcount rows
// of 20 lines, through the whole-file writer. Nothing in a read-only run or
// for a blank name. True when the file was written.
bool readunitpricing(const std::string& name, const Unitprices& prices);

// The folder of pricparm.TXT: datadrive & "\ZORVA97\DATA\ESTIMATE\PRICPARM\"
// with settings line 504 on, the system folder otherwise.
std::string pricingparmfolder();
// Reads pricparm.TXT into pricingparms (cleared first) and, when it exists,
// ppptr.TXT into pricingpointer (1 unless 1 to 3).
void readpricingparms();
// Reads markuppersize.txt into markuppersize, once a run: lines
// "size,waste[,epoxy waste]" for sizes 1 to 20; others are skipped.
// markuppersizeloaded says whether the file was there.
void readmarkuppersize();

}  // namespace app
