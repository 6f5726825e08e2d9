#pragma once
// What a structure takeoff tells the run callout drawer and the range
// write-out while it works: the range flags, texts and run counters, and
// the count of like runs a run callout stands for. They are program-wide,
// reset at the start of every range takeoff and read until the next one.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cad {

// A run label waiting in the mark-label table to be written once its line
// has a mark: the piece it stands beside and how to place it. Memory only.
struct Marklabelrecord {
    std::array<double, 4> labelvalues{};  // the piece x1, y1, x2, y2, drawing units
    std::string marktext;                 // kept empty
    int16_t labelspare = 0;               // the caller's, handed back
    int32_t labelcallno = 0;              // link of the text
    int16_t labelflag = 0;                // the caller's, handed back
    bool labelalong = false;              // placed along the piece
    double labelspacing = 0, labelbarwidth = 0;  // room beside the bar
    int32_t labelbarcount = 0;            // calloutbarcount when stored
    std::string labelschedhandle;         // handle of its stacked text, "" for none
    double labellap = 0;                  // lap and pieces, when more than one
    int32_t labelpieces = 0;              // piece or the lap was asked for
};

// One label of the run drawn last and the mark label it waits in (0: none).
struct Runlabel {
    std::string text;
    int32_t marklabel = 0;
};

struct Takeoffstate {
    // Length units to an inch (4 quarter inches, 25 millimetres) and to a
    // drawing unit (4 on imperial jobs drawn in inches, 1 on metric jobs
    // drawn in millimetres), set as each takeoff starts.
    double unitsperinch = 4, unitsperdrawingunit = 4;
    // Set while the range scan places runs; cleared when the takeoff ends.
    bool rangunderway = false;
    // The first vertical and the first horizontal run still to be drawn
    // (the run drawer marks them and clears the flag); horizontal runs
    // under way.
    bool rangfirstvertical = false, rangfirsthorizontal = false, ranghorizontalruns = false;
    int32_t rangpiecenumber = 0, rangrunindex = 0;
    // The spacing and lap texts of the two directions, as printed lengths.
    std::string rangvertspacingtext, ranghorzspacingtext, rangvertlaptext, ranghorzlaptext;
    // The stock in use is shorter than the structure, so its runs are lapped.
    bool rangvertneedslaps = false, ranghorzneedslaps = false;
    // Runs of each direction, and with the runs that openings cut counted.
    int32_t rangvertruncount = 0, rangvertruncountopenings = 0, ranghorzruncount = 0,
            ranghorzruncountopenings = 0;
    // An end splice of some run was lengthened to match its neighbours.
    bool rangendsplicegrouped = false;
    // Like runs the run callout being drawn stands for (0: one run only).
    int32_t calloutbarcount = 0;
    // Entries of the mark-label table.
    int32_t marklabelcount = 0;
    // The mark-label table, entries 1 to marklabelcount at 0 to count - 1.
    std::vector<Marklabelrecord> marklabels;
    // The face suffix (" EF") the next label with a bar count ends in.
    std::string calloutfacetext;
    // A mark text that takes the next label's place.
    std::string runmarkoverride;
    // The labels of the run drawn last, runlabelcount of them.
    std::vector<Runlabel> runlabels;
    int32_t runlabelcount = 0;
};

// The run's takeoff state (made on first use, gone with app::resetstate).
Takeoffstate& takeoffstate();

}  // namespace cad
