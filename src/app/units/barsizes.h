#pragma once
// Bar sizes in the three size modes. A job names its bars in one series:
// imperial (#2 to #18, eighths of an inch), soft metric (the same bars by
// their millimetres: 10, 13, 16 ...) or hard metric (10, 15, 20, 25, 30,
// 35, 45, 55). These routines read the size number of a size/grade text,
// convert between the series, give the row of the per-size tables (rows
// 1-13 imperial #2-#12, #14, #18; rows 14-21 hard metric), label sizes for
// screens and printouts, and give diameters and the stock and lap of a line.
// Smooth bars named 2S to 12S or by their diameter text are sizes too.
//
// "Imperial size mode" is neither metric flag on, and "imperial lengths"
// is lengthmetric off, so that before any job is open sizes and lengths
// read as imperial.
#include <cstdint>
#include <string>

#include "datafiles/records/records.h"

namespace app {

// Sets the size-mode, length-mode and quarter-inch flags from currentjob.
void setunitmodes();
// Sets the size-mode flags for the letter I, S or H; any other letter
// changes nothing.
void setsizemode(const std::string& letter);
// "Imperial Sizes - Metric Lengths" and its two halves around the dash
// ("Imperial Sizes " and " Metric Lengths").
std::string unitmodetext();
std::string sizemodecaption();
std::string lengthmodecaption();

// The size number of a size/grade text (#5, 5-60, 5E, 4S, 1/2"): 0 when
// none.
int16_t barsizenumber(const std::string& szgr);
// The text names a smooth bar, by name (5S) or diameter text (5/8").
bool ismetricsize(const std::string& text);
bool linehasmetricsize(const datafiles::Barline& line);
// The smooth-bar size number (2 to 12) of a smooth-bar text, 0 when none.
int16_t metricsizenumber(const std::string& text);

// Imperial size to its soft-metric number, 0 when it has none.
int16_t sizeassoftmetric(int32_t imperial);
// Size (a number, or a text read as one) in the series of the letter
// (I, S, H) to its imperial size. Metric numbers outside the tables are
// taken as millimetres.
int16_t sizeasimperialmode(double size, const std::string& letter);
int16_t sizeasimperialmode(const std::string& size, const std::string& letter);
// The same in the current size mode.
int16_t sizeasimperial(double size);
int16_t sizeasimperial(const std::string& size);

// Row 1 to 21 of the per-size tables, 0 when none.
int16_t sizetableindex(int32_t size);
// Row 1 to 13 of the by-size weight summaries (13 for anything else).
int16_t sizesummaryrow(const std::string& szgr);
bool ishardmetricnumber(int32_t size);
// The size is a hard-metric number and the flag is on.
bool ishardmetricsize(int32_t size, bool flag);

// The label of a size in the current mode: #5, 4S, 16mm, 15m (or #15).
std::string sizelabel(const std::string& size);
// The text without "mm" and a final "m": the short labels of printouts.
std::string stripmmsuffix(const std::string& text);
// The label, or with the dual flag both series (5/16mm, #4M).
std::string sizedisplaytext(const std::string& size, bool dual);
// sizedisplaytext with the printed-size option (settings line 18).
std::string sizetoprinttext(const std::string& size);
// A soft-metric size/grade text that begins with its digits in imperial
// form (13M gives #4M): true and the result set; false and the result left.
bool sizetextasimperial(const std::string& szgr, std::string& result);

// Hard-metric size text and weight given in soft-metric terms, for reports
// of hard-metric jobs; with the flag off both are returned unchanged.
std::string hardtosoftsizetext(const std::string& size, bool flag);
double hardtosoftweight(double weight, int32_t materialindex, bool flag);
// The material table's hard-metric rebar entries all carry hard-metric
// sizes (false when there are none).
bool usehardmetricsizes();

// Bar diameter in the current length unit: quarter inches or millimetres.
double bardiameter(int32_t size);
// False when the mark does not begin with the bar's size number (settings
// line 14; never in estimating mode).
bool markmatchessize(const datafiles::Barline& line);
// The stock and lap lengths of the line's size, in job units.
void linestocklap(const datafiles::Barline& line, int32_t& lap, int32_t& stock);

}  // namespace app
