#pragma once
// The printed shape of a standard bend type that has no dot picture of its
// own: the type's chart drawing built into the program (the one a new
// installation lays down in misc\bendsblx\, drawn from the bend geometry
// by cad::drawbendblock), its bar as lines and its leg letters as texts,
// fitted into the place the generic box picture takes. Each type's drawing
// is read once a run.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace printing {

struct Bendshape {
    struct Point {
        double x = 0, y = 0;
    };
    // The bar, in drawing units with y upwards; arcs come as short chords.
    std::vector<std::vector<Point>> strokes;
    // The leg letters at their centres in the drawing, each with the point
    // of the bar nearest to it and the way from there to the letter (a
    // unit vector); letters of legs that end in the same place (the hooks
    // of a closed tie) share one text, "A,G".
    struct Letter {
        std::string text;
        Point at, leg, side;
    };
    std::vector<Letter> letters;
    // What the strokes cover.
    Point lower, upper;
};

// The shape of the type (trimmed, any case); nullptr for a type the
// program has no chart drawing of.
const Bendshape* bendshape(const std::string& type);

// Draws the shape, with its letters when asked, fitted evenly into the
// box (x0, y0)-(x1, y1) of the page (twips) and centred there: its lines
// as thick as a dot picture's dots (picturedotsize), each letter in the
// current font a small gap off its leg, on its side. Leaves the pen width
// and the text colour (black) as it set them.
void drawbendshape(const Bendshape& shape, double x0, double y0, double x1, double y1, bool letters);

// The shape as a bend picture with its corner at left, top (twips) and the
// scale: in the generic box's place (dot columns 40 to 150, dot rows 13 to
// 80), its letters in the dimension texts' font for the scale; up to a
// quarter scale, too small for them, without letters. With values (the
// dimensions' tag texts by dimension number) each letter is followed by
// its dimension's value, on the label grid (bendlabels.h), no text's line
// over another's or over the bar, and the picture takes dot columns 8 to
// 158 and dot rows down to 74 from under the caption's first place; where
// that leaves the bar larger, the letters with their values stand in
// columns either side of it, or all on one side where that leaves the bar
// much larger (those on the right may rise beside the caption), and the
// bar keeps its bare letters. A bar that would stay under half its place
// both ways, or a bar letter that finds no free place (even with the bar
// at half its size), has each letter with its values in a line of its own
// as near its leg as is free instead, the bar as large as that leaves it,
// as a long flat bar is dimensioned; failing that the letter is left to
// its value's line rather than the bar shrunk further. The values' places
// are returned as the groups of a label entry
// (without its bend code), for the label placement to print
// the values at. keepclear: twips below top that the bar and the right
// columns leave to notes at the top right; caption: the caption's text,
// whose place in the top line the values keep clear of.
std::string printbendshape(const Bendshape& shape, int32_t left, int32_t top, double scale,
                           const std::array<std::string, 12>* values = nullptr, double keepclear = 0,
                           const std::string& caption = "");

}  // namespace printing
