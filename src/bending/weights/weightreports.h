#pragma once
// The weight reports of the job master and releases screens, each written
// whole into the report file as fixed-width text lines: the weight by size
// of a job's or release's totals table, production against estimate, and
// the releases chart with its stock-length columns. Callers show the file.
// A report file that cannot be written raises platform::Error and keeps
// its old contents.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bending/weights/weighttotals.h"
#include "datafiles/records/records.h"

namespace bending {

// The 55-column report of a 20 x 4 totals table, rows 20 (the total) and 1
// to 19, a row whose four values sum to 0 left out. inpounds false prints
// kilograms (accessory quantities, row 17, as stored); hardmetriclabels
// names rows by hard-metric sizes.
void jobweightbysize(const datafiles::WeightTotals& table, const std::string& heading, bool inpounds,
                     bool hardmetriclabels);
// A 20 x 4 table summed over many jobs, whose cells may pass the 32-bit
// range of one record's totals.
struct Widetotals {
    std::array<int64_t, 21 * 5> cells{};
    int64_t& operator()(int i, int j) { return cells[static_cast<std::size_t>(i * 5 + j)]; }
    int64_t operator()(int i, int j) const { return cells[static_cast<std::size_t>(i * 5 + j)]; }
};
void jobweightbysize(const Widetotals& table, const std::string& heading, bool inpounds, bool hardmetriclabels);
// The same in pounds.
void reltotalweightreport(const datafiles::WeightTotals& table, const std::string& heading, bool hardmetriclabels);

// The 112-column comparison of two weight-totals arrays in short tons, by
// material item or, with bysaccode, by SAC code (saccodes from 1; the last
// item is the total row). shipchoice "U" compares unshipped production,
// "S" shipped, anything else all of it. Stock/mill is moved into straight
// in both arrays first. Blank headings are left out.
void prodvsestreport(const std::string& shipchoice, Weighttotalsarray& estimate, Weighttotalsarray& production,
                     const std::string& heading1, const std::string& heading2, const std::string& heading3,
                     bool bysaccode, const std::vector<std::string>& saccodes);

// Weight (measure 1) and pieces (measure 2) of the bars cut at chosen stock
// lengths 1 to 4 (slot), per material item; slot 5, measure 1 holds the
// item's number of bar lines. An index outside the bounds raises
// errSubscript.
class Stocklengthtotals {
public:
    static constexpr int slots = 5, measures = 2;
    static constexpr int weight = 1, pieces = 2, linecounts = 5;
    void redim(int32_t items);
    int32_t items() const { return items_; }
    double& operator()(int slot, int32_t item, int measure) { return cells_[offset(slot, item, measure)]; }
    double operator()(int slot, int32_t item, int measure) const { return cells_[offset(slot, item, measure)]; }

private:
    std::size_t offset(int slot, int32_t item, int measure) const;
    int32_t items_ = 0;
    std::vector<double> cells_;
};

// The chart by size with columns for stockcount (0 to 4) stock lengths
// (texts from 1), 20 x stockcount + 92 columns wide; weights in pounds or,
// with intons, short tons. showlinecounts writes each row's bar-line count
// after it, and the sum of those counts after the total row.
void releaseschartreport(const std::vector<std::string>& stocklengths, int32_t stockcount,
                         const Stocklengthtotals& stockbars, const Weighttotalsarray& weights, bool intons,
                         const std::string& heading1, const std::string& heading2, const std::string& heading3,
                         bool showlinecounts);

}  // namespace bending
