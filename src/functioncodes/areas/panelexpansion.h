#pragma once
// The stages of one panel expansion and the state they share, open to the
// tests of each stage; panelexpand (panelexpand.h) runs them in order.
// Every length here is in working units; rows count from the bottom and
// columns from the left, both from 1.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "datafiles/records/records.h"
#include "functioncodes/areas/panelexpand.h"
#include "functioncodes/inputs/panelparameters.h"

namespace functioncodes {

class Panelexpansion {
public:
    Panelexpansion(const datafiles::Barline& line, std::span<const int32_t> inputs, const std::string& knockouts);

    // Reads and converts the inputs and makes the grid; false, after the
    // message, when the panel cannot be laid out.
    bool start();
    void markvoids();
    void markbars();
    // Reads the marked lines back into runs (the first run into runs' first
    // item), then merges or groups them, converts the lengths back and puts
    // the table in kind order.
    void extractruns(std::vector<Panelrun>& runs, bool skipmerge, bool groupruns);

    // A cell's value: 0 empty, -1 void, else the sum of the kind bits on it.
    int32_t cell(int64_t r, int64_t c) const;

    // The working copy of the inputs by prompt number (1 to 75).
    std::array<int64_t, 76> in{};
    int64_t W = 0, H = 0, P = 0, Dp = 0, clr = 0;
    int64_t Hsp = 0, Vsp = 0, minlen = 0, Hext = 0, Vext = 0;
    int64_t clrH = 0, clrV = 0;
    bool symH = false, symV = false;
    bool zones = false;
    Panelzones zonetable{};
    std::array<bool, 7> openingpresent{};         // openings 1 to 6
    std::array<std::array<bool, 5>, 7> extraplaced{};  // (opening, 1 left 2 right 3 bottom 4 top)
    int64_t extentleft = 0, extentright = 0, extentbottom = 0, extenttop = 0;
    int32_t openingcount = 0;
    int32_t rectopeningcount = 0;
    // The work done so far.
    Panelwork work;

    // The marking of a rectangle, centre-out for an opening's extra bars
    // when xc (horizontal) or yc (vertical) is set.
    void markcells(int32_t bit, int64_t x1, int64_t x2, int64_t y1, int64_t y2);
    bool inzone(int64_t c) const;
    int64_t xc = 0, yc = 0;

private:
    const datafiles::Barline& line;
    std::span<const int32_t> inputs;
    std::string knockouts;
    int64_t unit = 1;  // stored length units per working unit
    int64_t rows = 0;
    struct Freeing {
        void operator()(int32_t* p) const { std::free(p); }
    };
    std::unique_ptr<int32_t[], Freeing> grid;
    // The bits marked on each row and column, and whether no cell took a
    // bit it already held; they let the reading pass over lines.
    std::vector<int32_t> rowbits, colbits;
    bool distinctbits = true;

    int32_t& at(int64_t r, int64_t c) { return grid[static_cast<std::size_t>((r - 1) * W + (c - 1))]; }
    bool isknockout(int n) const;
    void failure(const std::string& message) const;
    // One pass of the plain fill, columns then rows stepping as given (an
    // empty range marks nothing); false when a void ended it.
    bool fill(int32_t bit, int64_t x1, int64_t x2, int64_t y1, int64_t y2, int64_t cstep = 1, int64_t rstep = 1);
    // The plain fill of the given columns (those outside the grid passed
    // over) from row y1 up to y2, for a bit that no void stops: a row at a
    // time, as the grid lies in memory.
    void fillcolumns(int32_t bit, const std::vector<int64_t>& columns, int64_t y1, int64_t y2);
    void markopeningvoids();
    void markmatcolumns();
    void markmatrows();
    void markextras();
    int64_t openingleft(int n) const;
    int64_t openingref(int n) const;
    int32_t positioncode(int kind, int64_t start, int64_t end, int64_t place) const;
};

// The run table's two endings, lengths still in working units: equal runs
// of one kind and position merged into counts (the engine's), or the mat
// runs of the kind (4 or 32) sorted by their start and equal bars side by
// side counted together (the takeoff's drawing).
void mergeequalruns(std::vector<Panelrun>& runs);
void groupmatruns(std::vector<Panelrun>& runs, int32_t kind, bool zones, const Panelzones& zonetable);

}  // namespace functioncodes
