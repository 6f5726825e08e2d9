#pragma once
// Mark labels: the short texts written beside a drawn run of bars ("MK"
// and the mark of the generated line the run stands for, or its length),
// with the bar count, size and coating in front when the CAD preferences
// ask for them. The run drawing of the structure families and of the
// structure takeoff calls these three.
//
// What they share lives in the takeoff state (cad/takeoff/takeoffstate.h):
// calloutbarcount and calloutfacetext, which the next label with a count
// uses up, runmarkoverride, and the mark-label table, where the labels of
// range runs wait until their lines have marks.
//
// All lengths are drawing units. Nothing is reported: a label the drawing
// refuses is simply missing.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace cad {

// The label of a run made from text (a mark with "MK", or a length): with
// CAD preference line 84 on, a text that is not blank and a bar count
// waiting (or a runmarkoverride, which takes the text's place and is
// used up), it gets the count and "-" (not for a range run under line
// 122), the drawn size, the coating and a blank, "x" unless it starts with
// MK, and the face suffix behind; a range run's TIMES above 0 goes in
// front as "3x". The count and the suffix are then used up. Otherwise the
// text comes back as it was and nothing is used up.
std::string calloutmarktext(const std::string& text, int32_t sizenumber, bool rangerun, const std::string& coating,
                            int32_t times);

// Writes the label text beside the piece (x1, y1)-(x2, y2), linked to
// callno: centred along a horizontal piece above it, along a vertical one
// to its left turned a quarter turn, at the middle of a sloped one (turned
// only when it rises); at (x1, y1) unturned when not along. Labels between
// close bars are made small enough to fit (CAD preference lines 14, 15,
// 43, 48); a range label of more than one bar (the waiting count or
// storedbarcount) goes beyond the middle under lines 15 and 117.
// texthandle gets the new text's handle ("" when none). Nothing with
// preference line 38 on, or for a blank text.
// A deferred label of a range run is stored in the mark-label table
// instead (text becomes the placeholder "Mk402-02"; its number is the new
// marklabelcount), with spare and flag kept for its drawing; the lap and
// pieces are kept for more than one piece or with lapflag. With nodraw
// nothing is drawn. spare2 is not read.
void marktextcallout(bool defer, bool rangerun, double x1, double y1, double x2, const double& y2, std::string& text,
                     int16_t& spare, int32_t callno, int16_t flag, bool along, double spacing, double barwidth,
                     int16_t spare2, std::string& texthandle, int32_t storedbarcount, bool nodraw, double lap,
                     int32_t pieces, bool lapflag);

// "MK" and the mark of the generated line after lines[fline] (same
// function group) that matches the run: its size text, and its length
// (straight lines, with automatic marks) or its hook legs and main leg
// (bent lines unless nobent) within an inch; "" when none matches, with
// preference line 38 on or line 76 off, or when neither automatic marks
// nor a hook apply. Lengths in drawing units; unitfactor stored units per
// drawing unit. extra is not read.
std::string runbarmarktext(const std::vector<datafiles::Barline>& lines, int32_t fline, double unitfactor,
                           double hook1, double runlength, double hook2, int32_t hookkind, bool nobent,
                           int32_t extra, bool hook1on, bool hook2on, const std::string& sizetext);

}  // namespace cad
