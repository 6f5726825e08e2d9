#pragma once
// What start-up takes from the CAD preferences (PARMSCAD.TXT): the lines
// into parmscadlines and the CAD settings the detailing screen needs, the
// entity-type codes of the CAD program in use, and the one-time notices.
namespace cad {

// Reads the CAD preferences into parmscadlines (lines 1 to 400, element 0
// unused; missing lines empty) and sets the CAD settings: intellicad (line
// 24 "Y"), askreadonly (92),
// mainpagesize (104, kept within 25 to 50, else 25), popuppagesize (37,
// kept within 2 to 10, else 5), relfieldoption (94), hidecutlen (134),
// cadopt139 (139); then setentitytypecodes. A missing or unreadable file
// reads as a file of blank lines.
void loadcadprefs();
// Fills entitytypecodes (from 1) for the CAD program intellicad names:
// line, arc, lightweight polyline, polyline, 3D polyline, circle, ellipse,
// text, multi-line text, external reference, block reference, leader, the
// select-all mode and the two extend options.
void setentitytypecodes();
// The one-time new-feature notices of this computer. The program has none
// to show yet.
void featurenotices();

}  // namespace cad
