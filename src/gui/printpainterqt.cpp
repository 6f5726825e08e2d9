#include "gui/printpainterqt.h"

#include <QByteArray>
#include <QFont>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <stdexcept>
#include <vector>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

#include "gui/qtconvert.h"
#include "platform/services/lazylibrary.h"
#include "platform/printing/fontmetrics.h"

namespace gui {

namespace {

QColor printcolor(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QFont printqfont(const platform::PrintFont& f) {
    QFont font(QString::fromStdString(platform::printfamily(f.name)));
    font.setPixelSize(std::max(1, static_cast<int>(f.size * 20 + 0.5)));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikethrough);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

// The font of the texts last drawn: a page sets the same font over and over.
struct TextFont {
    platform::PrintFont font;
    QFont qfont;
    double ascent = 0;
    bool valid = false;
    bool missing = false;
};

// Draws the text with its top left at (x, y). Character 25 stands for a
// box to tick (the job tracking report's check marks), which no font has:
// it is an empty square as wide as a capital C, so that marks under a "C B"
// heading line up with its letters.
void drawtextrun(QPainter& p, const platform::PrintCommand& c, double x, double y, double ascent) {
    if (c.text.find('\x19') == std::string::npos) {
        p.drawText(QPointF(x, y + ascent), toqt(c.text));
        return;
    }
    const auto width = [&](std::string_view t) {
        return platform::printtextwidth(t, c.font.name, c.font.size, c.font.bold, c.font.italic);
    };
    const double cell = width("C");
    const double side = ascent * 0.6;
    std::size_t start = 0;
    while (start <= c.text.size()) {
        const std::size_t mark = std::min(c.text.find('\x19', start), c.text.size());
        const std::string run = c.text.substr(start, mark - start);
        if (!run.empty()) {
            p.drawText(QPointF(x, y + ascent), toqt(run));
            x += width(run);
        }
        if (mark == c.text.size()) break;
        p.save();
        QPen pen(p.pen());
        pen.setWidthF(std::max(c.font.size, 1.0));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(x + (cell - side) / 2, y + ascent - side, side, side));
        p.restore();
        x += cell;
        start = mark + 1;
    }
}

void drawtext(QPainter& p, const platform::PrintCommand& c, TextFont& last) {
    if (c.text.empty()) return;
    if (!last.valid || !(last.font == c.font)) {
        last.font = c.font;
        last.valid = true;
        last.qfont = printqfont(c.font);
        try {
            last.ascent = platform::printfontascent(c.font.name, c.font.size, c.font.bold, c.font.italic);
            last.missing = false;
        } catch (const std::exception&) {
            last.missing = true;  // the page model could not measure it either
        }
    }
    if (last.missing) return;
    if (p.font() != last.qfont) p.setFont(last.qfont);
    p.setPen(printcolor(c.color));
    if (c.angle == 0) {
        drawtextrun(p, c, c.x1, c.y1, last.ascent);
        return;
    }
    p.save();
    p.translate(c.x1, c.y1);
    p.rotate(-c.angle / 10.0);
    drawtextrun(p, c, 0, 0, last.ascent);
    p.restore();
}

void setshape(QPainter& p, const platform::PrintCommand& c) {
    QPen pen(printcolor(c.color));
    pen.setWidthF(std::max(c.penwidth, 1.0));
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    if (c.brushstyle == platform::brushSolid) p.setBrush(printcolor(c.fillcolor));
    else p.setBrush(Qt::NoBrush);
}

#define WMF_FUNCTIONS(X)                                                                                     \
    X(wmf_api_create) X(wmf_api_destroy) X(wmf_mem_open) X(wmf_scan) X(wmf_stream_create) X(wmf_size)        \
    X(wmf_play) X(wmf_stream_destroy) X(wmf_free) X(wmf_mem_close) X(wmf_svg_function)

// libwmf (with libwmflite), opened at the first metafile; null when it
// cannot be, and a metafile then draws nothing.
struct Wmf {
    WMF_FUNCTIONS(ZORVA_LAZY_MEMBER)
    std::string problem;
};

const Wmf* libwmf() {
    static const Wmf loaded = ZORVA_LAZY_LOAD(Wmf, "libwmf-0.2.so.7", WMF_FUNCTIONS);
    return loaded.problem.empty() ? &loaded : nullptr;
}

bool iswmf(const std::string& s) {
    if (s.size() < 18) return false;
    const auto* u = reinterpret_cast<const unsigned char*>(s.data());
    if (u[0] == 0xD7 && u[1] == 0xCD && u[2] == 0xC6 && u[3] == 0x9A) return true;  // placeable header
    return (u[0] == 1 || u[0] == 2) && u[1] == 0 && u[2] == 9 && u[3] == 0;
}

bool issvg(const std::string& s) {
    const std::string head = s.substr(0, 2048);
    return head.find("<svg") != std::string::npos;
}

}  // namespace

std::string wmftosvg(const std::string& contents) {
    if (!iswmf(contents)) return "";
    const Wmf* wmf = libwmf();
    if (!wmf) return "";
    // The metafile's fonts are the standard PostScript names; the same
    // Liberation files as the printed texts stand in for them.
    static std::vector<std::string> folders;
    static std::vector<std::string> files;
    static std::vector<char*> dirlist;
    static std::vector<wmfMapping> mapping;
    if (mapping.empty()) {
        const struct {
            const char* psname;
            const char* family;
            bool bold, italic;
        } faces[] = {
            {"Times-Roman", "Liberation Serif", false, false},   {"Times-Italic", "Liberation Serif", false, true},
            {"Times-Bold", "Liberation Serif", true, false},     {"Times-BoldItalic", "Liberation Serif", true, true},
            {"Helvetica", "Liberation Sans", false, false},      {"Helvetica-Oblique", "Liberation Sans", false, true},
            {"Helvetica-Bold", "Liberation Sans", true, false},  {"Helvetica-BoldOblique", "Liberation Sans", true, true},
            {"Courier", "Liberation Mono", false, false},        {"Courier-Oblique", "Liberation Mono", false, true},
            {"Courier-Bold", "Liberation Mono", true, false},    {"Courier-BoldOblique", "Liberation Mono", true, true},
            {"Symbol", "Liberation Sans", false, false},
        };
        files.reserve(std::size(faces));
        for (const auto& face : faces) {
            try {
                const std::filesystem::path file = platform::printfontfile(face.family, face.bold, face.italic);
                const std::string folder = file.parent_path().string();
                if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
                files.push_back(file.filename().string());
                mapping.push_back({const_cast<char*>(face.psname), files.back().data(), FT_ENCODING_NONE});
            } catch (const std::exception&) {
                // A missing family leaves its names unmapped.
            }
        }
        for (std::string& folder : folders) dirlist.push_back(folder.data());
        dirlist.push_back(nullptr);
        mapping.push_back({nullptr, nullptr, FT_ENCODING_NONE});
    }
    wmfAPI* api = nullptr;
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = wmf->wmf_svg_function;
    options.fontdirs = dirlist.data();
    options.font.ps = mapping.data();
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG |
                                WMF_OPT_FONTDIRS | WMF_OPT_FONTMAP;
    if (wmf->wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api) wmf->wmf_api_destroy(api);
        return "";
    }
    std::string svg;
    std::string data = contents;  // libwmf reads from a buffer it may not own
    if (wmf->wmf_mem_open(api, reinterpret_cast<unsigned char*>(data.data()), static_cast<long>(data.size())) ==
        wmf_E_None) {
        wmfD_Rect bbox;
        if (wmf->wmf_scan(api, 0, &bbox) == wmf_E_None) {
            wmf_svg_t* ddata = WMF_SVG_GetData(api);
            ddata->out = wmf->wmf_stream_create(api, nullptr);
            ddata->Description = const_cast<char*>("picture");
            ddata->bbox = bbox;
            float w = 0, h = 0;
            wmf->wmf_size(api, &w, &h);
            ddata->width = w > 0 ? static_cast<unsigned int>(w) : 100;
            ddata->height = h > 0 ? static_cast<unsigned int>(h) : 100;
            const bool played = wmf->wmf_play(api, 0, &bbox) == wmf_E_None;
            char* buffer = nullptr;
            unsigned long length = 0;
            wmf->wmf_stream_destroy(api, ddata->out, &buffer, &length);
            ddata->out = nullptr;
            if (played && buffer) svg.assign(buffer, length);
            if (buffer) wmf->wmf_free(api, buffer);
        }
        wmf->wmf_mem_close(api);
    }
    wmf->wmf_api_destroy(api);
    return svg;
}

bool drawpicture(QPainter& painter, const std::string& contents, const QRectF& target) {
    if (contents.empty()) return false;
    const QByteArray bytes(contents.data(), static_cast<qsizetype>(contents.size()));
    std::string svg;
    if (iswmf(contents)) svg = wmftosvg(contents);
    else if (issvg(contents)) svg = contents;
    if (!svg.empty()) {
        QSvgRenderer renderer(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
        if (!renderer.isValid()) return false;
        renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
        renderer.render(&painter, target);
        return true;
    }
    QImage image;
    if (!image.loadFromData(bytes)) return false;
    painter.drawImage(target, image);
    return true;
}

void playpage(QPainter& painter, const platform::PrintPage& page) {
    using Type = platform::PrintCommand::Type;
    TextFont lastfont;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const platform::PrintCommand& c : page.commands) {
        const QRectF box = QRectF(QPointF(c.x1, c.y1), QPointF(c.x2, c.y2)).normalized();
        switch (c.type) {
            case Type::Text: drawtext(painter, c, lastfont); break;
            case Type::Line: {
                QPen pen(printcolor(c.color));
                pen.setWidthF(std::max(c.penwidth, 1.0));
                pen.setCapStyle(Qt::FlatCap);
                painter.setPen(pen);
                painter.drawLine(QPointF(c.x1, c.y1), QPointF(c.x2, c.y2));
                break;
            }
            case Type::Box:
                setshape(painter, c);
                painter.drawRect(box);
                break;
            case Type::Ellipse:
                setshape(painter, c);
                painter.drawEllipse(box);
                break;
            case Type::Picture:
                if (c.picture) drawpicture(painter, *c.picture, box);
                break;
        }
    }
}

QImage pageimage(const platform::PrintPage& page, int widthpixels) {
    const double scale = widthpixels / page.width;
    QImage image(widthpixels, std::max(1, static_cast<int>(page.height * scale + 0.5)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(scale, scale);
    playpage(p, page);
    return image;
}

}  // namespace gui
