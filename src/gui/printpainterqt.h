#pragma once
// Plays the print surface's pages onto a QPainter: the preview screen, the
// system's printers and PDF files all draw the same page model the same
// way. The painter's units must be twips (1440 to the inch) from the page's
// top-left corner. Texts take the Liberation family that the page model
// measured them in (platform/printing/fontmetrics.h), without kerning, their tops
// at the model's Y. Pictures are PNG, JPEG or BMP (QImage), SVG (QtSvg) or
// Windows metafiles (libwmf, through its SVG output); a picture that
// cannot be read draws nothing.
#include <QImage>
#include <string>

#include "platform/printing/printer.h"

class QPainter;
class QRectF;

namespace gui {

// With glyphruns, for a PDF (a file or a printer's job), each text goes
// as the glyphs Qt's text layout would give it, at the same places, without
// being laid out: the PDF comes out the same, in a good deal less time. The
// preview lays its texts out, as a screen's glyphs are drawn otherwise.
void playpage(QPainter& painter, const platform::PrintPage& page, bool glyphruns = false);

// Draws a picture's file contents stretched into the rectangle; false
// (nothing drawn) when they are no picture that can be read.
bool drawpicture(QPainter& painter, const std::string& contents, const QRectF& target);

// A Windows metafile as SVG; "" when it cannot be read.
std::string wmftosvg(const std::string& contents);

// Texts drawn through Qt's text layout since the program started (those
// drawn as glyph runs are not counted).
int textslaidout();

// The page drawn into an image of that width in pixels (white paper).
QImage pageimage(const platform::PrintPage& page, int widthpixels);

}  // namespace gui
