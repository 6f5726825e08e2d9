#pragma once
// Crossing into Qt: texts (Windows-1252 bytes to and from UTF-16), colours
// (0x00BBGGRR and system colours), fonts (points at 96 dots to the inch,
// the original's 15 twips a pixel) and twips to pixels.
#include <QColor>
#include <QFont>
#include <QString>
#include <cmath>
#include <string>

#include "platform/forms/forms.h"

namespace gui {

QString toqt(const std::string& text);
std::string fromqt(const QString& text);
// Message texts: CR LF and lone CR become Qt's line feed.
QString toqtlines(const std::string& text);
// A caption with its access-key "&" removed ("&&" shows one "&").
QString withoutmnemonic(const QString& caption);

QColor qcolor(platform::Color color);
QFont qfont(const platform::Font& font);
QFont qfont(const std::string& name, double points, bool bold, bool italic = false);

inline int topixels(double twips) { return static_cast<int>(std::lround(twips / platform::twipsperpixel)); }
inline int totwips(double pixels) { return static_cast<int>(std::lround(pixels * platform::twipsperpixel)); }

}  // namespace gui
