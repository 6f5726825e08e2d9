#pragma once
// The bar lines a range takeoff hands back. The run drawer adds one raw
// line per bar of every run it lays; the write-out rebuilds them from the
// range line, folds runs that repeat into one run with a larger REQ, adds
// the end-splice note, recomputes lengths, tidies bend types, gives them
// the range line's grade and builds the run-count notice.
//
// Lines count from 1 (element 0 unused), as the takeoff's work array does.
// Each run line carries its run codes in structure: FV or FH on the first
// line of a direction, VV or HH, ST for straight stock bars, RN and the
// length number, # and the run index (as in FVVVRN1#1 or HHRN57#3).
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace cad {

// The same bar once structure, note and recut number are set aside, or the
// same bent bar entered from its other end.
bool samebarexceptstructure(const datafiles::Barline& a, const datafiles::Barline& b);

// The run index after the first "#" of the run codes; 0 without RN or RH.
int32_t runindexnumber(const datafiles::Barline& line);

// Folds consecutive runs of the same bars into the first of them (its REQ
// times the runs folded, a REQ of 0 counting as 1), in the vertical lines
// and the horizontal ones (from the first FH line) apart; reversed copies
// of a bent bar first take the earlier one's type and dimensions. The
// notes of the first line and of the first FH line stay where they were.
void accumulaterangelines(std::vector<datafiles::Barline>& lines, const datafiles::Barline& fcnline);

// Turns the raw run lines in dwork into the finished lines of the range
// line fcnline, and builds the run-count notice (app state rangruncounttext)
// when CAD preference line 86 asks for it. No line left: dwork becomes one
// blank line.
void rangwriteout(const datafiles::Barline& fcnline, std::vector<datafiles::Barline>& dwork);
// The word on the bars of a takeoff's lines shorter than a shop is taken to
// cut (CAD preference line 17 in inches when set, else 2-00): their lengths;
// empty when there are none.
std::string shortbarstext(const std::vector<datafiles::Barline>& lines);

}  // namespace cad
