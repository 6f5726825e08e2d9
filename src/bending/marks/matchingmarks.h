#pragma once
// Keeping the lines of one mark together. Every line carrying a mark must
// describe the same bar: after an edit the edited line's data can be copied
// to every other line of its mark (each keeping its own count, note and
// bookkeeping fields), and when the user refuses, the edited line's mark
// becomes "Changeme" so that two different bars never share a mark. When
// lines of one mark carry different notes the user picks the one to keep.
//
// findnextmatchingmark compares marks trimmed and otherwise exactly (5A12
// and 5a12 differ); the note choice compares case-blind.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace bending {

// The first line from startindex on, other than current, whose trimmed mark
// equals the trimmed mark; 0 when none or when the mark is blank.
int32_t findnextmatchingmark(const std::string& mark, int32_t current, const std::vector<datafiles::Barline>& list,
                             int32_t startindex);

// Offers to copy line current to every other line of the mark (one
// question, asked only when the mark matches the bar size or settings line
// 120's flag is on). On Yes every such line takes the current line's data
// but keeps its own line number, F field, REL value, quantity, REQ, TIMES,
// estimating multiplier, note, call number, callout flag, CAD handle and
// detailing label; copiedmark then holds the mark. Refused, the current
// line's mark becomes "Changeme" and no other line changes.
void matchingmarkschange(std::string& mark, int32_t current, std::vector<datafiles::Barline>& list,
                         int32_t& startindex, std::string& copiedmark);

// The note to keep for the current line's mark: the one note its lines
// carry, or the user's choice when they differ (or when the current line
// has none and another has one). Empty when there is none; empty with
// notecleared set when the user chose no note.
std::string matchingmarksnotechoice(int32_t current, const std::vector<datafiles::Barline>& list,
                                    bool& notecleared);

}  // namespace bending
