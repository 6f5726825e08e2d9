#pragma once
// The one sort of the program: a Shell sort with halving gaps over an
// array of text keys, carrying a companion array of numbers (usually the
// records' positions before sorting) through the same exchanges. The exact
// sequence of comparisons and exchanges decides where equal keys end up,
// and reports rely on it, so it is fixed: the sort is not stable.
//
// Keys compare by numeric value when both read wholly as numbers and at
// least one holds a "."; otherwise as exact texts, character by character
// (so "10" sorts before "9" and "B" before "a").
//
// Arrays are indexed from 1 (element 0, if any, takes no part); the sort
// runs over 1 to the upper bound of the keys. Entries of a shorter
// companion array that are missing are left out of the exchanges.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// Sorts keys and companion in place. With blankslast and ascending, blank
// keys end up after every non-blank key; descending ignores blankslast.
void sortstringsby(std::vector<std::string>& keys, std::vector<int32_t>& companion, bool ascending,
                   bool blankslast);
void sortstrings(std::vector<std::string>& keys, std::vector<int32_t>& companion, bool ascending);
// Sorts values 1 to n in place by their numeric value. Each value comes
// back as read from its ordinary text, so to 15 significant digits.
void sortdoubles(std::vector<double>& values, bool ascending);

}  // namespace app
