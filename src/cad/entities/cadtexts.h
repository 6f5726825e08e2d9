#pragma once
// The texts the program writes into the release drawing and the drawing's
// text style. Every text is added to model space in the program's style
// (CAD preference line 19) with the width factor in use (cadopt039), gets
// the colour and layer of a text callout, and has its backquotes written as
// commas (callout texts keep commas as backquotes). A blank text adds
// nothing.
//
// The first text added for a bar line is recorded in that line's drawn
// item: its handle and where it lies from the caller's reference point,
// so that the callout tools find it again in a later session.
//
// The style keeps a width of 1.0 and the height of drawing setting 1 (the
// callout text height); each text carries its own width factor.
#include <cstdint>
#include <string>

#include "cad/entities/entityproperties.h"

namespace cad {

// The line-link text of a bar line: its number with a leading blank ("-5"
// for a negative one).
std::string linelinktext(int32_t line);

// Adds a text at (x, y), linked to bar line `line` (0: none) with linkflag,
// rotated by `rotation` radians about (x, y) when above 0. When the line is
// one of the drawn-items table and has no text recorded yet, its record
// takes the text's handle and (x0, y0) less the text's insertion point.
// handle receives the new text's handle (left as it was when none was
// added).
void cadaddtextforline(double x0, double y0, double x, double y, const std::string& text, double height,
                       int32_t line, std::string& handle, int16_t linkflag, double rotation);
// cadaddtextforline linked (linkflag true) and unrotated.
void cadaddtextat(double x0, double y0, double x, double y, const std::string& text, double height, int32_t line,
                  std::string& handle);
// Adds a text tied to no line; entity receives it (left as it was when none
// was added). A text the drawing refuses is reported: the reason, then
// "error adding text.".
void cadaddtext(double x, double y, const std::string& text, double height, Entity& entity);
// The width and height of the box the text would take in the drawing, by
// adding a text and deleting it again; outputs as they were (IntelliCAD)
// or 0 (AutoCAD) when it cannot be measured.
void textextents(const std::string& text, double height, double& width, double& textheight);

// Makes the program's text style (found by its name in any case, else
// added) the drawing's active style: font file line 20, the active style's
// height, no slant, width 1.0. Nothing for a blank style name.
void ensuretextstyle();
// Gives the drawing's active text style the height of drawing setting 1.
void applytextstyle();
// applytextstyle, with anything it cannot do skipped.
void applytextstyleonly();
// The active text style's height; its last used height when that is 0.
// Throws when no drawing is open.
double activetextheight();

}  // namespace cad
