#pragma once
// The text a detailing callout draws for one bar line: "12 #5 x 25-07½",
// "8 MK5A1", with the REQ and TIMES multipliers, the detailing label and
// the note as the callout choices and the CAD preferences ask. Commas of
// free texts travel through the callout text file as backquotes and become
// commas again when the text is drawn.
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace cad {

// The callout text of the line: otherunits writes lengths in the other
// unit system, singlereq says no line of the callout has REQ above 1, and
// the quantity is right-justified to qtywidth. A REQ below 1 that the text
// shows is set to 1 in the line. Commas of the note stay as backquotes; a
// comment line (with comment lines chosen) gives its 50-character comment.
std::string callouttext(datafiles::Barline& line, bool otherunits, bool singlereq, int32_t qtywidth);
// The text drawn for one line when its callout is drawn again: the
// callout text, or an accessory line's own summary, right-trimmed, with
// its commas back.
std::string singlelinecallouttext(datafiles::Barline& line, bool otherunits, bool singlereq, int32_t qtywidth);
// Every comma as a backquote, and back.
std::string commatotick(const std::string& text);
std::string ticktocomma(const std::string& text);

}  // namespace cad
