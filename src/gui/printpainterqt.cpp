#include "gui/printpainterqt.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QSvgRenderer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <array>
#include <bitset>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <stdexcept>
#include <vector>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/svg.h>
}

#include "gui/qtconvert.h"
#include "gui/vectorstate.h"
#include "platform/services/lazylibrary.h"
#include "platform/printing/fontmetrics.h"
#include "platform/files/textcodec.h"

namespace gui {

namespace {

// Texts drawn through Qt's text layout, counted for the tests.
std::atomic<int> laidout{0};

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

// A font of the page's texts. On a PDF (a file or a printer's job) a text
// may go out as the run of glyphs Qt's text layout would give it: each
// character's glyph and advance are looked up once, and laying every text
// out again cost the PDF about half its writing time. A character the layout
// treats otherwise (missing from the face, a control character, the soft
// hyphen it hides) sends its text through the layout, as do underlined and
// struck-out texts, whose lines the layout draws.
struct TextFont {
    platform::PrintFont font;
    bool askedruns = false;
    int dpi = 0;
    QFont qfont;
    double ascent = 0;
    bool missing = false;
    bool runs = false;
    QRawFont raw;
    std::array<quint32, 256> glyph{};  // 0: through the layout
    std::array<qreal, 256> advance{};
    std::bitset<256> looked;
};

std::shared_ptr<TextFont> maketextfont(const platform::PrintFont& font, bool runs, int dpi) {
    auto f = std::make_shared<TextFont>();
    f->font = font;
    f->askedruns = runs;
    f->dpi = dpi;
    f->qfont = printqfont(font);
    try {
        f->ascent = platform::printfontascent(font.name, font.size, font.bold, font.italic);
    } catch (const std::exception&) {
        f->missing = true;  // the page model could not measure it either
    }
    f->runs = runs && !font.underline && !font.strikethrough;
    return f;
}

// Whether the application has the routine that lets the fonts go.
bool fontsroutine = false;

// The fonts drawn so far, kept from page to page (a long printout sets the
// same few fonts on every page) until the application ends, which lets
// them go while Qt's fonts are still there. Qt's fonts belong to the thread
// that made them and go with it: a printout laid out on a thread of its
// own (a system printer's) keeps its own, which go as the thread ends,
// before Qt's.
std::vector<std::shared_ptr<TextFont>>& knownfonts() {
    static auto* known = new std::vector<std::shared_ptr<TextFont>>;
    thread_local std::vector<std::shared_ptr<TextFont>> ownthread;
    return QThread::currentThread() == QCoreApplication::instance()->thread() ? *known : ownthread;
}

std::shared_ptr<TextFont> textfont(const platform::PrintFont& font, bool runs, int dpi) {
    if (!QCoreApplication::instance()) return maketextfont(font, runs, dpi);
    const bool mainthread = QThread::currentThread() == QCoreApplication::instance()->thread();
    auto& known = knownfonts();
    for (const auto& f : known)
        if (f->askedruns == runs && f->dpi == dpi && f->font == font) return f;
    if (known.size() >= 64) known.clear();
    // One routine for each application: it runs as the application ends and
    // is then forgotten, so an application made after it adds its own.
    if (mainthread && !fontsroutine) {
        fontsroutine = true;
        qAddPostRoutine([] {
            knownfonts().clear();
            fontsroutine = false;
        });
    }
    known.push_back(maketextfont(font, runs, dpi));
    return known.back();
}

// The fonts of a page, by their number in the page's table.
struct PageFonts {
    PageFonts(const std::vector<platform::PrintFont>& fonts, bool glyphruns, int pagedpi)
        : table(fonts), runs(glyphruns), dpi(pagedpi) {}
    const std::vector<platform::PrintFont>& table;
    bool runs = false;  // texts as glyph runs
    int dpi = 0;
    std::vector<std::shared_ptr<TextFont>> fonts;
    // A glyph run's lists, kept from text to text.
    QList<quint32> glyphs;
    QList<QPointF> positions;
    // The painter's pen when set for a text or a line, so that the next
    // text or line of the same colour (and width) leaves it be.
    enum class Pen { other, text, line } pen = Pen::other;
    uint32_t pencolor = 0;
    double penwidth = 0;

    TextFont& of(uint32_t number) {
        if (fonts.size() <= number) fonts.resize(number + 1);
        if (!fonts[number]) fonts[number] = textfont(table[number], runs, dpi);
        return *fonts[number];
    }
};

// The glyph and advance of a character, as Qt's text layout gives them.
void lookup(TextFont& f, unsigned char b) {
    f.looked.set(b);
    if (b < 0x20 || b == 0x7F || b == 0xAD) return;
    const QString s(QChar(static_cast<char16_t>(platform::codepoint(b))));
    const QList<quint32> glyphs = f.raw.glyphIndexesForString(s);
    if (glyphs.size() != 1 || glyphs[0] == 0) return;
    const QList<QPointF> advances =
        f.raw.advancesForGlyphIndexes(glyphs, QRawFont::SeparateAdvances | QRawFont::UseDesignMetrics);
    if (advances.size() != 1 || advances[0].y() != 0) return;
    f.glyph[b] = glyphs[0];
    f.advance[b] = advances[0].x();
}

// Draws a text with the left end of its base line at (x, y) as a glyph
// run; false (nothing drawn) when it must go through the layout. The start
// is cut to Qt's 1/64 grid first, as the layout cuts it, so that each glyph
// lands exactly where the layout would put it.
bool drawrun(QPainter& p, TextFont& f, QList<quint32>& glyphs, QList<QPointF>& positions, std::string_view text,
             double x, double y) {
    if (!f.runs || text.empty()) return false;
    if (!f.raw.isValid()) {
        f.raw = QRawFont::fromFont(p.font());
        if (!f.raw.isValid()) {
            f.runs = false;
            return false;
        }
    }
    glyphs.resize(static_cast<qsizetype>(text.size()));
    positions.resize(static_cast<qsizetype>(text.size()));
    qreal at = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (!f.looked.test(b)) lookup(f, b);
        if (f.glyph[b] == 0) return false;
        glyphs[static_cast<qsizetype>(i)] = f.glyph[b];
        positions[static_cast<qsizetype>(i)] = QPointF(at, 0);
        at += f.advance[b];
    }
    QGlyphRun run;
    run.setRawFont(f.raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    const auto grid = [](double v) { return static_cast<int>(v * 64) / 64.0; };
    p.drawGlyphRun(QPointF(grid(x), grid(y)), run);
    run.clear();  // the lists are the page's alone again
    return true;
}

void drawstring(QPainter& p, PageFonts& fonts, TextFont& f, std::string_view text, double x, double y) {
    if (drawrun(p, f, fonts.glyphs, fonts.positions, text, x, y)) return;
    ++laidout;
    p.drawText(QPointF(x, y), toqt(std::string(text)));
}

// Draws the text with its top left at (x, y). Character 25 stands for a
// box to tick (the job tracking report's check marks), which no font has:
// it is an empty square as wide as a capital C, so that marks under a "C B"
// heading line up with its letters.
void drawtextrun(QPainter& p, std::string_view text, PageFonts& fonts, TextFont& f, double x, double y) {
    const double ascent = f.ascent;
    if (text.find('\x19') == std::string_view::npos) {
        drawstring(p, fonts, f, text, x, y + ascent);
        return;
    }
    const platform::PrintFont& font = f.font;
    const auto width = [&](std::string_view t) {
        return platform::printtextwidth(t, font.name, font.size, font.bold, font.italic);
    };
    const double cell = width("C");
    const double side = ascent * 0.6;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t mark = std::min(text.find('\x19', start), text.size());
        const std::string_view run = text.substr(start, mark - start);
        if (!run.empty()) {
            drawstring(p, fonts, f, run, x, y + ascent);
            x += width(run);
        }
        if (mark == text.size()) break;
        p.save();
        QPen pen(p.pen());
        pen.setWidthF(std::max(font.size, 1.0));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(x + (cell - side) / 2, y + ascent - side, side, side));
        p.restore();
        x += cell;
        start = mark + 1;
    }
}

void drawtext(QPainter& p, const platform::PrintCommands& page, const platform::PrintCommands::Stored& c,
              PageFonts& fonts) {
    const std::string_view text = page.text(c);
    if (text.empty()) return;
    TextFont& f = fonts.of(c.font);
    if (f.missing) return;
    if (p.font() != f.qfont) p.setFont(f.qfont);
    if (fonts.pen != PageFonts::Pen::text || fonts.pencolor != c.color) {
        p.setPen(printcolor(c.color));
        fonts.pen = PageFonts::Pen::text;
        fonts.pencolor = c.color;
    }
    if (c.angle == 0) {
        drawtextrun(p, text, fonts, f, c.x1, c.y1);
        return;
    }
    p.save();
    p.translate(c.x1, c.y1);
    p.rotate(-c.angle / 10.0);
    drawtextrun(p, text, fonts, f, 0, 0);
    p.restore();
}

void setshape(QPainter& p, const platform::PrintCommands::Stored& c) {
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

void playpage(QPainter& painter, const platform::PrintPage& page, bool glyphruns) {
    using Type = platform::PrintCommand::Type;
    const platform::PrintCommands& commands = page.commands;
    PageFonts fonts(commands.fonts(), glyphruns, painter.device() ? painter.device()->logicalDpiY() : 0);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const platform::PrintCommands::Stored& c : commands.stored()) {
        const QRectF box = QRectF(QPointF(c.x1, c.y1), QPointF(c.x2, c.y2)).normalized();
        switch (c.type()) {
            case Type::Text: drawtext(painter, commands, c, fonts); break;
            case Type::Line: {
                if (fonts.pen != PageFonts::Pen::line || fonts.pencolor != c.color || fonts.penwidth != c.penwidth) {
                    QPen pen(printcolor(c.color));
                    pen.setWidthF(std::max(c.penwidth, 1.0));
                    pen.setCapStyle(Qt::FlatCap);
                    painter.setPen(pen);
                    fonts.pen = PageFonts::Pen::line;
                    fonts.pencolor = c.color;
                    fonts.penwidth = c.penwidth;
                }
                painter.drawLine(QPointF(c.x1, c.y1), QPointF(c.x2, c.y2));
                break;
            }
            case Type::Box:
                setshape(painter, c);
                fonts.pen = PageFonts::Pen::other;
                painter.drawRect(box);
                break;
            case Type::Ellipse:
                setshape(painter, c);
                fonts.pen = PageFonts::Pen::other;
                painter.drawEllipse(box);
                break;
            case Type::Picture:
                if (const auto& picture = commands.picture(c)) drawpicture(painter, *picture, box);
                fonts.pen = PageFonts::Pen::other;
                break;
        }
    }
    // Qt's drawing leaves the vector state that slows the program's own
    // arithmetic after it (vectorstate.h).
    clearvectorstate();
}

int textslaidout() { return laidout; }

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
