#pragma once
// callout.TXT, the hand-over file of one callout between the choice of its
// lines and its drawing: line 1 "1" for boxes (else "0"), the heading
// lines, then one row per line of the schedule, cells joined by ",", CR LF
// line ends, Windows-1252 bytes. A blank cell is one blank, a cell under 40
// characters is trimmed, commas of free texts travel as backquotes, and
// the rows of detailing and vary-group callouts end in "{{{" and the bar
// line they stand for. The file is written whole or not at all.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"
#include "platform/forms/forms.h"

namespace cad {

// The most cells a row of callout.TXT holds: the widest table (format 5
// with times, notes, weight and line columns) has 20. A file whose heading
// row is wider was not written by the program and is refused.
constexpr int32_t calloutmaxcolumns = 20;

// The working data of one callout file, made by the choice of lines.
struct Calloutschedule {
    // The copies taken, from 1; each copy's rcshoplen holds the bar-list
    // line it came from (only the "{{{" marker reads it).
    std::vector<datafiles::Barline> lines{1};
    bool convert = false;      // lengths in the other unit system
    std::string sizemode;      // bend schedules: "I", "M", "B" or blank
    bool preparation = false;  // bend schedules: a labour-code column
    bool endsplice = false;    // range bars: the end splice was grouped
    bool splitfr = false;      // bend schedules: F and R in columns of their own
    bool noreq = false;        // format 4 without its REQ column
    bool lengthmodeswitched = false;  // the screen shows lengths in the other system
    int32_t columns = 0;       // cells of a table row
};

// The call numbers of the written rows: element 1 on, as many as count says.
struct Calloutcallnumbers {
    std::vector<int32_t>& list;
    int32_t count = 0;
    bool heading = false;
    // Records the copy's call number at the first cell of a row.
    void record(const datafiles::Barline& copy);
};

// The file's bytes for the schedule in the chosen format (app::state().cad
// choices): the table formats 1, 2, 3, 4, 5 and 7, and the one-cell rows of
// formats 6, 8 and 9.
std::string callouttablefile(Calloutschedule& schedule, Calloutcallnumbers& callnos);
std::string calloutrunfile(Calloutschedule& schedule, Calloutcallnumbers& callnos);

// Pieces the two writers share.
// The accessory text of an accessory line's row, padded to 50 characters.
std::string accessoryrowtext(const datafiles::Barline& copy, bool convert);
// A cell as written: under 40 characters trimmed, empty as one blank.
std::string celltext(const std::string& text);

// The path of callout.TXT in the CAD support folder.
std::string callouttxtpath();

// What the choice of lines leaves besides the file.
struct Calloutfileresult {
    std::string activatethisafter;  // the drawing window's title, to be raised
    bool tfsuccess = false;         // the file was written whole
    bool bendschedulerecorded = false;  // a bend schedule noted in the drawing settings
};

// Turns the range calloutfirstline to calloutlastline of the bar list
// (lines 1 on) into callout.TXT as the callout choices say: asks the
// size-display and F field questions of a bend schedule, lets the user pick
// callouts in the drawing when asked (their lines kept in
// pickedschedulelines), takes, counts, sorts and orders the lines and writes
// the file. An old file is deleted first; nothing taken, a cancelled
// question or a failed write leaves none.
void CADcreatecallouttxtfile(platform::Form& screen, std::vector<datafiles::Barline>& barlist,
                             bool lengthmodeswitched, Calloutfileresult& result, std::vector<int32_t>& mcallnos,
                             std::vector<int32_t>& pickedschedulelines);

}  // namespace cad
