#pragma once
// Weight charts: pieces and weight by material item and bend class, written
// from a weight-totals array into the report file as 92-column text lines,
// with up to three headings (the first carrying the "Printed " stamp) and
// optional page breaks. In estimating mode a bar list's chart is the grand
// weight chart instead. Also the small pieces the other weight reports
// share: the stamp, the unit word, the item labels and the tons field.
#include <cstdint>
#include <string>
#include <vector>

#include "bending/weights/weighttotals.h"
#include "datafiles/records/records.h"

namespace bending {

// The chart of a bar list (element 0 unused): its weight totals with labor,
// or in estimating mode the grand weight chart. linearfeet shows linear
// feet of rebar in place of pieces.
void printweightchart(const std::vector<datafiles::Barline>& lines, bool linearfeet);
// Writes the chart of the totals (pounds, kilograms for metric lengths, or
// short tons with intons). Blank headings are left out; pagelength 0 gives
// no page breaks, otherwise a form-feed line and the page header follow
// once a page holds more lines than that. byindex labels items by their
// table entry. Nothing is written when a step fails; the error passes on.
void weightchartstockmill(const Weighttotalsarray& totals, bool intons, const std::string& heading1,
                          const std::string& heading2, const std::string& heading3, int32_t pagelength,
                          bool byindex, bool linearfeet);
// "Printed mm/dd/yy hh:mm AM" (or PM) from the program's clock.
std::string printeddatetime();
// The heading lines of a chart, each centred on a line of that width and
// ended by a line end; blank headings are left out. With stamp, the first
// heading line ends with printeddatetime().
std::string chartheadinglines(int32_t width, const std::string& heading1, const std::string& heading2,
                              const std::string& heading3, bool stamp);

// "TON" with intons, else "LBS" or " KG" by the job's length unit.
std::string chartunitword(bool intons);
// The row label of a material item as the charts show it: the long name
// (the short name when it has none); without byindex a rebar entry whose
// long name holds "G" shows its size label, " Gr " and its grade.
std::string chartitemlabel(int32_t item, bool byindex);
// A weight in short tons formatted with the picture ("#####.0": 0.46 gives
// ".5") and right-justified in width characters; a value too wide for them
// shows as whole tons, or in millions with "M", as fitnumber writes it.
std::string tonsfield(double tons, const char* picture, int32_t width);
// The whole number nearest the value (halves to even) right-justified in
// width characters through fitnumber; blank when it is 0 and zeroblank.
std::string wholefield(double value, int32_t width, bool zeroblank);

}  // namespace bending
