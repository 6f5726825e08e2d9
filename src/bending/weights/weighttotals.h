#pragma once
// The weight-totals array: what every weight summary of a bar list is
// printed from. For each material item of the material table and each bent
// class it holds the number of lines, the pieces, the weight and the linear
// feet, once for all lines and once for the tagged lines, split again by
// coating. It lives only in memory and is built anew for each summary.
//
// Weights are pounds, or kilograms (pounds x 0.4536) in metric-length jobs.
// The last item, materialcount, is the grand-total row; class 5 holds the
// sum of classes 1 to 4. Coating position 1 takes every line; the single
// coatings (2 and above) are filled in estimating mode only, apart from the
// mesh pieces, which also reach position 2 outside it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/records/records.h"

namespace bending {

class Weighttotalsarray {
public:
    // Bent class.
    static constexpr int straight = 1, heavybent = 2, lightbent = 3, stockmill = 4, allclasses = 5;
    static constexpr int classes = 5;
    // Kind of value.
    static constexpr int linecount = 0, pieces = 1, weight = 2, feet = 3;
    static constexpr int kinds = 4;
    // Part of the lines.
    static constexpr int alllines = 1, taggedlines = 2;
    static constexpr int parts = 2;
    // Coating position; 5 positions, or 12 while reportmodeflag3 is set.
    static constexpr int allcoatings = 1, epoxy = 3;
    static constexpr int fewcoatings = 5, manycoatings = 12;

    // Items 1 to items, every element 0; the old contents are discarded.
    void redim(int32_t items, int coatings);
    void erase() { *this = Weighttotalsarray{}; }

    int32_t items() const { return items_; }
    int coatings() const { return coatings_; }
    // The grand-total row.
    int32_t grandtotal() const { return items_; }

    // An index outside the bounds raises errSubscript.
    double& operator()(int32_t item, int cls, int kind, int part, int coating) {
        return cells_[offset(item, cls, kind, part, coating)];
    }
    double operator()(int32_t item, int cls, int kind, int part, int coating) const {
        return cells_[offset(item, cls, kind, part, coating)];
    }
    // The grand-total weight of all lines and coatings; 0 without items.
    double grandtotalweight() const {
        return items_ < 1 ? 0.0 : (*this)(items_, allclasses, weight, alllines, allcoatings);
    }

private:
    std::size_t offset(int32_t item, int cls, int kind, int part, int coating) const;

    int32_t items_ = 0;
    int coatings_ = 0;
    std::vector<double> cells_;
};

// The material table entry a line's totals go under: the entry its size
// names, except that a rebar named by the bare number of a bar an earlier
// entry names ("5" after "#5") goes under that entry. Every report by size
// groups its lines by this entry; 0 for a blank or unknown size.
int32_t totalsentry(std::string_view szgr);
int32_t linetotalsentry(const datafiles::Barline& line);
// The size a report lists a line under: the short name of its totals entry
// when that is another entry than its own ("#5" for "5"), else szgr as given.
std::string totalsentrysize(std::string_view szgr);
// Two size texts that go under one totals entry ("5" and "#5"), or, for
// sizes not in the table, the same text.
bool samesizeentry(std::string_view a, std::string_view b);

// weighttotalsrange over the whole list (lines from 1, element 0 unused).
void weighttotalsall(const std::vector<datafiles::Barline>& lines, Weighttotalsarray& totals, bool labor);
// Re-dimensions totals to the material table and adds up lines first to
// last of the list that count (countsinweighttotals): in estimating mode a
// function line by the lines it generates, unless reportmodeflag1 is set.
// Then the class totals and the grand-total row. A line that fails to add
// is left out; the list is not changed.
void weighttotalsrange(int32_t first, int32_t last, const std::vector<datafiles::Barline>& lines,
                       Weighttotalsarray& totals, bool labor);
// Adds one line into an array that weighttotalsrange has dimensioned;
// generated is set for a line expanded from a function line. With labor,
// the line's pieces also go to its labor code's item. A size/grade that is
// blank, unknown or the table's last line adds nothing.
void addlinetototals(const datafiles::Barline& line, Weighttotalsarray& totals, bool generated, bool labor);

}  // namespace bending
