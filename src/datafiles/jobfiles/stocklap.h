#pragma once
// Stock and lap lengths by bar size: the one active table
// state().datafiles.stocklaptable that long bars are split by, the three
// alternative tables of the stock-and-lap editor (stocklapsets), and the
// files that hold them:
//   - systemfolder & "Stocklap.TXT": the default (activated) table;
//   - systemfolder & "Stockla3.TXT": the three alternative tables;
//   - systemfolder & "Stocklap.c" & company index: one company's table;
//   - datadrive & "\ZORVA97\DATA\STOCKLAP\" & job number: one job's table.
// Rows 1 to 13 are #2 to #12, #14, #18 in quarter inches; rows 14 to 21
// the metric sizes 10 to 55 in millimetres, whatever the job's length
// mode. A table file is 42 length texts, one a line: row by row, the stock
// length then the lap length; Stockla3.TXT is three such blocks. Missing
// files are not errors and no routine here shows a message.
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace datafiles {

constexpr int stocklaprows = 21;
// Rows 1 to 13 hold imperial sizes (quarter inches).
constexpr int stocklapimperialrows = 13;

using Stocklaptable = OneBased<OneBased<int32_t, 2>, stocklaprows>;
// sets[row][column][set].
using Stocklapsets = OneBased<OneBased<OneBased<int32_t, 3>, 2>, stocklaprows>;

// The job's own table file: "" for a blank job number; otherwise
// datadrive & "\ZORVA97\DATA\STOCKLAP\" & the job number's last name part,
// the folder being made when missing.
std::string stocklapfolder(const std::string& jobnumber);
// systemfolder & "Stocklap.TXT".
std::string defaultstocklappath();

// Fills stocklaptable, starting from zeros, from the job's own file when it
// exists; else from the company's copy when the index is not 0 and it
// exists; else from Stocklap.TXT. With none of them the table stays zero.
// Cells after the file's end stay 0. A file that cannot be read leaves the
// table as it was and is told once; a cut-off or binary one is kept as a
// damaged copy (see damagedfiles.h).
void readstocklap(int16_t companyindex, const std::string& jobnumber);
// readstocklap(0, ""): Stocklap.TXT.
void readdefaultstocklap();
// The table for a release of this job: its own file, else its company's,
// else the default table (never the table of a job opened before).
void readjobstocklap(const Jobrecord& job);
// Fills stocklapsets, starting from zeros, from Stockla3.TXT; when that
// file is missing, each set is the default table (stocklaptable is left as
// it is).
void readstocklap3();
// Writes stocklaptable to the path, or to Stocklap.TXT when it is blank.
// True when the file was written; never over a file that could not be read
// in this run.
bool writestocklap(const std::string& path);
// Writes stocklapsets to Stockla3.TXT. True when the file was written
// (never over a file that could not be read in this run).
bool writestocklap3();

// The defaults of a fresh installation.
//
// Class B tension lap splice length in inches (ACI 318, 25.5.2): 1.3 times
// the development length of a deformed bar in tension, and at least 12 in.
// The development length is the code's simplified formula (25.4.2.3, clear
// spacing and cover at least one bar diameter with code stirrups):
//   ld = fy * psi_t * psi_e * psi_g / (C * lambda * sqrt(f'c)) * db, ld >= 12 in,
// with C = 25 for small bars (No. 6 and smaller; the size factor 0.8 of the
// general formula) and 20 for larger ones; uncoated bars that are not top
// bars (psi_t = psi_e = 1), normal-weight concrete (lambda = 1), Grade 60
// (fy = 60,000 psi, psi_g = 1). db is the nominal diameter in inches, f'c
// the concrete strength in psi. Unrounded.
double developmentlengthinches(double diameterinches, bool smallbar, double fy = 60000.0,
                               double fc = 4000.0);
double classblaplengthinches(double diameterinches, bool smallbar, double fy = 60000.0,
                             double fc = 4000.0);
// The default table: stock 60 ft (imperial rows) and 18 m (metric rows);
// laps from classblaplengthinches for Grade 60 bars in 4000 psi concrete,
// rounded up to the whole inch (imperial rows) or to 10 mm (metric rows),
// from the nominal diameters of ASTM A615 (#2 a 1/4 in plain bar, #12 taken
// as 12/8 in) and CSA G30.18 (10M to 55M; 10M to 20M count as small bars,
// as the Canadian code counts them). The code allows no lap splice of #14
// and #18 bars; their rows hold what the formula gives, for the splitting
// routines to have a length at all.
Stocklaptable defaultstocklaptable();
// Writes the default table as Stocklap.TXT when that file is missing (its
// folder made as needed). True when it was written; an existing file is
// never touched. A failure goes to the caller (platform::Error).
bool writedefaultstocklap();

}  // namespace datafiles
