#pragma once
// The shape field array: the texts that describe one bar to the shape
// routines (bending sequences, bend geometry strings, bend pictures). Field
// 14 holds the bend type code and fields 15 to 26 the dimension texts, in
// the order of the letters' fields: A to G at 15 to 21, then H, K, O, J, R
// at 22 to 26 (dimletterfield gives a letter's field). Fields 1 to 38
// exist; any other index is a subscript fault, so that a letter without a
// field (field 0) fails where its text is used.
//
// A dimension text is written in one of two forms, and a reader has to be
// told which: the feet-inch form (characters 3-4 feet, 5-6 inches, 7 the
// quarter inch, each a digit or blank) or the metric form (millimetres, or
// metres with a point, possibly after one leading letter).
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/files/error.h"

namespace geometry {

enum class Dimtextform { feetinches, metric };

class Shapefields {
public:
    static constexpr int16_t lastfield = 38;
    static constexpr int16_t typefield = 14;
    static constexpr int16_t firstdimensionfield = 15;
    static constexpr int16_t lastdimensionfield = 26;

    // Field i, 1 to 38; platform::Error(errSubscript) for any other i.
    std::string& field(int i) { return texts_[checked(i)]; }
    const std::string& field(int i) const { return texts_[checked(i)]; }

    // Every field empty, as in a fresh array; the texts keep their room.
    void clear() {
        for (std::string& text : texts_) text.clear();
    }

    // Every slot by field number (slot 0 unused), for readers of the
    // whole array.
    std::span<const std::string> texts() const { return texts_; }

    bool operator==(const Shapefields&) const = default;

private:
    static std::size_t checked(int i) {
        if (i < 1 || i > lastfield) throw platform::Error(platform::errSubscript, "Subscript out of range");
        return static_cast<std::size_t>(i);
    }
    std::array<std::string, lastfield + 1> texts_{};
};

}  // namespace geometry
