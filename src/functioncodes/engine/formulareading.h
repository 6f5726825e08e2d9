#pragma once
// The evaluator of length formulas: a formula read once, from the left, its
// arithmetic worked out with each value carrying what it is, so that the
// value and whether it is a length come from the same reading. Shared by
// the readers of lengthformulas.h.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "functioncodes/engine/lengthformulas.h"

namespace functioncodes::formulareading {

// A length written as a length: characters from to to - 1 of the formula,
// and what it becomes in brackets.
struct Written {
    std::size_t from = 0, to = 0;
    std::string bracketed;
    int32_t length = 0;
};

// A piece of the text: characters from to to - 1.
struct Span {
    std::size_t from = 0, to = 0;
};

// What a value of a formula is, carried by the arithmetic that works it out:
// the power of length in halves, so that a square root halves it.
struct Quantity {
    double value = 0;
    int halves = 0;      // 0 a number, 2 a length, 4 a length squared
    bool plain = false;  // plain numbers alone: a factor, or length units where a length belongs
    bool odd = false;    // the root of what is no square: no power a length has

    bool islength() const { return !plain && !odd && halves == 2; }
};

// The longest value a length holds.
constexpr double longestlength = 2147483647.0;

// One reading of a formula: its value and what it is, or why the
// arithmetic cannot read it.
struct Reading {
    std::string unread;  // "" when read
    Quantity whole;
    std::vector<Written> written;  // lengths written outside brackets
    std::vector<Span> pointed;     // plain numbers with a point that read as metres (metric)
    std::string kindfault;         // the first fault of what the values make
    bool timeslength = false, overlength = false, anylength = false;
    // The formula opens with a plain whole number (lead) that a "*", "X" or "/" follows.
    bool leadsproduct = false;
    Span lead;

    // Why what the values make is no length, "" when it is one (or plain numbers).
    std::string kindrefusal() const;
    // The length it gives, with no more words.
    bool gives() const;
    int32_t length() const;
};

// Reads t, upper-cased. metres: in metric lengths a plain number with a
// point that reads as metres typed alone is metres (else a factor, never
// millimetres). lengths: a length written outside brackets (10-0, 30",
// 5.6M) is read as that length (else as the arithmetic of its numbers).
Reading read(const std::string& t, const Formulaterms& terms, bool metres, bool lengths = true);

// Why a value is no length of a bar, "" when it is one.
std::string valuerefusal(double value);

// Words that show a text typed by the user: a control character (a NUL
// would end the words there) is named instead.
std::string shown(const std::string& text);
// The text in quotation marks, as shown.
std::string quoted(const std::string& text);
// A formula as shown in a refusal: a long one by its beginning and end.
std::string formulashown(const std::string& formula);

}  // namespace functioncodes::formulareading
