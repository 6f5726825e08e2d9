// Text extents of drawing texts, from the style's font through the print
// layer's family table, scaled so that a capital H is the text height.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "platform/drawing/drawing.h"
#include "platform/printing/fontmetrics.h"
#include "platform/files/textcodec.h"

namespace platform {

namespace {

struct GlyphBoxes {
    std::array<double, 256> advance{};
    std::array<double, 256> bottom{};
    std::array<double, 256> top{};
    double capheight = 1;
};

// The font name a style's font file stands for: a TrueType file's own name
// (arial.ttf, times.ttf, cour.ttf); compiled shape fonts print as Arial.
std::string fontnameoffile(const std::string& fontfile) {
    std::string stem = std::filesystem::path(fontfile).stem().string();
    std::string ext = std::filesystem::path(fontfile).extension().string();
    for (char& c : stem) c = upper1252(c);
    for (char& c : ext) c = upper1252(c);
    if (ext == ".SHX" || ext.empty()) return "Arial";
    if (stem.rfind("COUR", 0) == 0) return "Courier New";
    if (stem.rfind("TIMES", 0) == 0) return "Times New Roman";
    return stem;
}

// Texts are measured on the view's threads side by side: each keeps the
// font it last measured by, the table of those read is shared.
const GlyphBoxes& glyphs(const std::string& fontfile) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<GlyphBoxes>> cache;
    thread_local std::string lastname;
    thread_local const GlyphBoxes* last = nullptr;
    if (last && lastname == fontfile) return *last;
    const std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(fontfile);
    if (it == cache.end()) {
        const std::string file = printfontfile(printfamily(fontnameoffile(fontfile)), false, false);
        static FT_Library lib = [] {
            FT_Library l = nullptr;
            if (FT_Init_FreeType(&l) != 0) l = nullptr;
            return l;
        }();
        FT_Face face = nullptr;
        if (!lib || FT_New_Face(lib, file.c_str(), 0, &face) != 0)
            throw Error(errDeviceUnavailable, "The font file " + file + " cannot be read.");
        auto g = std::make_unique<GlyphBoxes>();
        for (int b = 0; b < 256; ++b) {
            FT_UInt index = FT_Get_Char_Index(face, codepoint(static_cast<unsigned char>(b)));
            if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) continue;
            auto i = static_cast<std::size_t>(b);
            g->advance[i] = static_cast<double>(face->glyph->metrics.horiAdvance);
            if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_points > 0) {
                FT_BBox box;
                FT_Outline_Get_CBox(&face->glyph->outline, &box);
                g->bottom[i] = static_cast<double>(box.yMin);
                g->top[i] = static_cast<double>(box.yMax);
            }
        }
        if (g->top['H'] > 0) g->capheight = g->top['H'];
        FT_Done_Face(face);
        it = cache.emplace(fontfile, std::move(g)).first;
    }
    lastname = fontfile;
    last = it->second.get();
    return *last;
}

// "\U+nnnn" at i (four hex digits): the character where
// Windows-1252 has it, else "?", added to out and i moved past it.
bool unicodeescape(std::string_view text, std::size_t& i, std::string& out) {
    if (text.substr(i, 3) != "\\U+") return false;
    std::size_t n = 0;
    char32_t cp = 0;
    while (n < 4 && i + 3 + n < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 3 + n]))) {
        const char h = text[i + 3 + n];
        cp = cp * 16 + static_cast<char32_t>(h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
        ++n;
    }
    if (n < 4) return false;
    i += 3 + n;
    std::string utf8;
    if (cp < 0x80) utf8 += static_cast<char>(cp);
    else if (cp < 0x800) utf8 += {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    else
        utf8 += {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                 static_cast<char>(0x80 | (cp & 0x3F))};
    out += cp1252fromutf8(utf8);
    return true;
}

}  // namespace

bool showsasis(std::string_view text) {
    return text.find("%%") == std::string_view::npos && text.find("\\U+") == std::string_view::npos;
}

std::string displaytext(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && unicodeescape(text, i, out)) {
            --i;
            continue;
        }
        if (text[i] != '%' || i + 1 >= text.size() || text[i + 1] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 == text.size()) {  // "%%" at the end shows nothing
            i += 1;
            continue;
        }
        char c = text[i + 2];
        char u = upper1252(c);
        if (u == 'C') out += '\xD8';
        else if (u == 'D') out += '\xB0';
        else if (u == 'P') out += '\xB1';
        else if (u == 'U' || u == 'O') {
        } else if (c >= '0' && c <= '9' && i + 4 < text.size() && text[i + 3] >= '0' && text[i + 3] <= '9' &&
                   text[i + 4] >= '0' && text[i + 4] <= '9') {
            int code = (c - '0') * 100 + (text[i + 3] - '0') * 10 + (text[i + 4] - '0');
            if (code < 256) out += static_cast<char>(code);
            i += 2;
        } else {
            out += c;  // "%%%" and any other character: that character
        }
        i += 2;
    }
    return out;
}

TextExtent measuretext(std::string_view text, const std::string& fontfile, double height, double widthfactor) {
    const GlyphBoxes& g = glyphs(fontfile);
    double advance = 0, low = 0, high = 0;
    for (char ch : text) {
        auto i = static_cast<std::size_t>(static_cast<unsigned char>(ch));
        advance += g.advance[i];
        low = std::min(low, g.bottom[i]);
        high = std::max(high, g.top[i]);
    }
    double scale = height / g.capheight;
    TextExtent x;
    x.width = advance * scale * widthfactor;
    x.top = height;
    x.bottom = 0;
    // The outline counts only where it passes a line clearly.
    if (high * scale > height * 1.03) x.top = high * scale;
    if (low * scale < -height * 0.03) x.bottom = low * scale;
    return x;
}

namespace {

// Each line of a multi-line text given to take as it is made, so that a
// text of many paragraph breaks is never held as that many strings.
template <class Take>
void eachmtextline(std::string_view text, Take&& take) {
    std::string line;
    auto done = [&] {
        if (line.find("%%") != std::string::npos) line = displaytext(line);
        take(std::move(line));
        line.clear();
    };
    auto skipto = [&](std::size_t& i) {  // past the ';' that ends a code's value
        std::size_t end = text.find(';', i);
        i = end == std::string_view::npos ? text.size() : end + 1;
    };
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '{' || c == '}') {
            ++i;
            continue;
        }
        if (c != '\\' || i + 1 >= text.size()) {
            line += c;
            ++i;
            continue;
        }
        const char d = text[i + 1];
        i += 2;
        switch (d) {
        case 'P':
        case 'N':
            done();
            break;
        case '~':
            line += ' ';
            break;
        case '\\':
        case '{':
        case '}':
            line += d;
            break;
        case 'U':
            i -= 2;
            if (!unicodeescape(text, i, line)) {
                line += "\\U";
                i += 2;
            }
            break;
        case 'S': {  // a stacked fraction: its parts over a slash
            const std::size_t start = i;
            skipto(i);
            std::string part(text.substr(start, i - start));
            if (!part.empty() && part.back() == ';') part.pop_back();
            for (char& p : part)
                if (p == '^' || p == '#') p = '/';
            line += part;
            break;
        }
        case 'f': case 'F': case 'H': case 'W': case 'Q': case 'T': case 'A': case 'C': case 'c': case 'p':
            skipto(i);
            break;
        case 'L': case 'l': case 'O': case 'o': case 'K': case 'k':
            break;
        default:  // not a code: shown as written
            line += '\\';
            line += d;
        }
    }
    done();
}

}  // namespace

std::vector<std::string> mtextlines(std::string_view text) {
    std::vector<std::string> lines;
    eachmtextline(text, [&](std::string&& line) { lines.push_back(std::move(line)); });
    return lines;
}

namespace {

// A paragraph broken at its spaces into lines no wider than the width
// (a word wider standing alone on its line), as its author's program
// wraps it, each given to take; its spaces at the breaks are dropped.
template <class Take>
void wrapinto(const std::string& paragraph, const std::string& fontfile, const Entity& e, double width,
              Take&& take) {
    auto add = [&](std::string text) {
        MTextLine l;
        l.extent = measuretext(text, fontfile, e.height, e.widthfactor);
        l.text = std::move(text);
        take(std::move(l));
    };
    if (!(width > 0) || measuretext(paragraph, fontfile, e.height, e.widthfactor).width <= width) {
        add(paragraph);
        return;
    }
    std::string line;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        // The next word with the spaces before it.
        std::size_t j = i;
        while (j < paragraph.size() && paragraph[j] == ' ') ++j;
        while (j < paragraph.size() && paragraph[j] != ' ') ++j;
        const std::string word = paragraph.substr(i, j - i);
        const std::string longer = line + word;
        if (!line.empty() && measuretext(longer, fontfile, e.height, e.widthfactor).width > width) {
            add(line);
            const std::size_t start = word.find_first_not_of(' ');
            line = start == std::string::npos ? std::string() : word.substr(start);
        } else {
            line = longer;
        }
        i = j;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    add(line);
}

// Each line the text shows as its width (0: none) wraps its paragraphs,
// given to take with its number among all its lines. Of a run of empty
// lines only the last is given, with its place: they show nothing, and the
// first and last line bound the text, so a text of many paragraph breaks
// takes no more than the lines it shows.
template <class Take>
void eachwrapped(const Entity& e, const std::string& fontfile, Take&& take) {
    const double width = std::isfinite(e.radius) ? e.radius : 0;
    std::size_t count = 0;
    MTextLine empty;  // the last of a run of empty lines, held back
    bool held = false;
    std::size_t heldat = 0;
    eachmtextline(e.text, [&](std::string&& paragraph) {
        wrapinto(paragraph, fontfile, e, width, [&](MTextLine&& l) {
            const std::size_t at = count++;
            if (at > 0 && l.text.empty()) {
                empty = std::move(l);
                held = true;
                heldat = at;
                return;
            }
            if (held) take(std::move(empty), heldat);
            held = false;
            take(std::move(l), at);
        });
    });
    if (held) take(std::move(empty), heldat);
}

// A text of no more lines than this is held as it is counted, not laid
// out a second time.
constexpr std::size_t heldlines = 256;

}  // namespace

MTextLayout::MTextLayout(const Entity& e, const std::string& fontfile) : e_(e), fontfile_(fontfile) {
    double bottom = 0;  // the last line's
    eachwrapped(e, fontfile, [&](MTextLine&& l, std::size_t at) {
        lines_ = at + 1;
        bottom = l.extent.bottom;
        if (!whole_) return;
        if (held_.size() == heldlines) {
            held_ = {};
            places_ = {};
            whole_ = false;
            return;
        }
        held_.push_back(std::move(l));
        places_.push_back(at);
    });
    // Lines stand 5/3 of the height apart, times the text's spacing factor.
    double factor = 1;
    for (const Group& g : keptgroups(e, 2))
        if (g.code == 44) {
            char* end = nullptr;
            const double v = std::strtod(std::string(g.value).c_str(), &end);
            if (end && v >= 0.25 && v <= 4) factor = v;
        }
    pitch_ = e.height * 5 / 3 * factor;
    const double last = static_cast<double>(lines_ - 1) * pitch_;
    attachment_ = mtextattachment(e) - 1;
    const int a = attachment_;
    first_ = a / 3 == 0 ? -e.height : a / 3 == 1 ? (last - e.height) / 2 : last - bottom;
    origin_ = MTextLine{{}, e.p1, std::cos(e.rotation), std::sin(e.rotation), {}, frombehind(e.normal) ? -1.0 : 1.0};
}

void MTextLayout::place(MTextLine& l, std::size_t at) const {
    const int a = attachment_;
    l.cosine = origin_.cosine;
    l.sine = origin_.sine;
    l.up = origin_.up;
    l.at = origin_.point(a % 3 == 1 ? -l.extent.width / 2 : a % 3 == 2 ? -l.extent.width : 0,
                         first_ - static_cast<double>(at) * pitch_);
}

void MTextLayout::each(const std::function<void(MTextLine&, std::size_t)>& take) const {
    if (whole_) {
        for (std::size_t k = 0; k < held_.size(); ++k) {
            MTextLine l = held_[k];
            place(l, places_[k]);
            take(l, places_[k]);
        }
        return;
    }
    eachwrapped(e_, fontfile_, [&](MTextLine&& l, std::size_t at) {
        place(l, at);
        take(l, at);
    });
}

std::vector<MTextLine> mtextlayout(const Entity& e, const std::string& fontfile) {
    std::vector<MTextLine> out;
    MTextLayout(e, fontfile).each([&](MTextLine& l, std::size_t) { out.push_back(std::move(l)); });
    return out;
}

}  // namespace platform
