#include "gui/qtconvert.h"

#include <algorithm>

#include "platform/files/textcodec.h"

namespace gui {

QString toqt(const std::string& text) { return QString::fromStdString(platform::utf8from1252(text)); }

std::string fromqt(const QString& text) { return platform::cp1252fromutf8(text.toStdString()); }

QString toqtlines(const std::string& text) {
    QString s = toqt(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    return s;
}

QString withoutmnemonic(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;  // "&&" keeps the second; "&x" keeps x
        }
        out += caption[i];
    }
    return out;
}

QColor qcolor(platform::Color color) {
    platform::Color c = platform::resolvecolor(color);
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QFont qfont(const std::string& name, double points, bool bold, bool italic) {
    // Windows drew the old bitmap Courier with Courier New; so do we (its
    // metric twin when it is not installed), so grid columns keep their widths.
    bool courier = toqt(name).compare("courier", Qt::CaseInsensitive) == 0;
    QFont f(courier ? QStringLiteral("Courier New") : toqt(name));
    f.setStyleHint(courier ? QFont::TypeWriter : QFont::SansSerif);
    // Sizes in pixels at 96 to the inch, so that text measures the same
    // whatever the display's own resolution.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QFont qfont(const platform::Font& font) {
    QFont f = qfont(font.name, font.size, font.bold, font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikethrough);
    return f;
}

}  // namespace gui
