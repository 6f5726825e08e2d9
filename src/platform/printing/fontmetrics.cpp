/*
 * Measures text for printing without drawing it. A requested font name is mapped to one of three
 * Liberation families, fontconfig finds that family's file, and FreeType reads the advances and
 * vertical extents from it once. Results are cached at each stage and kept until the process ends,
 * so measuring a string is normally a sum of table entries. Sizes go in as points and come out as
 * twips; a missing or unreadable font ends in an Error.
 */
#include "platform/printing/fontmetrics.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <array>
#include <map>
#include <memory>
#include <tuple>

#include "platform/files/error.h"
#include "platform/files/textcodec.h"

namespace platform {

namespace {

// One face's advances of the 256 Windows-1252 characters, in design units.
struct FaceMetrics {
    // Indexed by the character's byte; 0 for a character the face has no glyph for, which then
    // adds no width.
    std::array<double, 256> advance{};
    double unitsperem = 1000;
    double ascender = 0, descender = 0;
};

// Drops spaces and NULs at both ends and lowers A to Z only; other bytes stay as they are.
std::string lowertrim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\0')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\0')) --b;
    std::string out(s.substr(a, b - a));
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string familyfailure(const std::string& family) {
    return "The font " + family + " is not installed.";
}

// Set up on first use and shared from then on. A failed start is remembered as null, which
// loadface reports as an unreadable file.
FT_Library freetype() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

// The returned reference stays valid, as entries are never removed. A failure throws before
// anything is cached, so the next call tries again.
const FaceMetrics& loadface(const std::string& family, bool bold, bool italic) {
    static std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<FaceMetrics>> cache;
    auto key = std::make_tuple(family, bold, italic);
    auto it = cache.find(key);
    if (it != cache.end()) return *it->second;

    const std::string file = printfontfile(family, bold, italic);
    FT_Library lib = freetype();
    FT_Face face = nullptr;
    if (!lib || FT_New_Face(lib, file.c_str(), 0, &face) != 0)
        throw Error(errDeviceUnavailable, "The font file " + file + " cannot be read.");
    auto metrics = std::make_unique<FaceMetrics>();
    metrics->unitsperem = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    metrics->ascender = face->ascender;
    // FreeType gives the descender as negative below the baseline; it is kept here as a positive
    // distance.
    metrics->descender = -face->descender;
    for (int b = 0; b < 256; ++b) {
        const FT_UInt glyph = FT_Get_Char_Index(face, codepoint(static_cast<unsigned char>(b)));
        FT_Fixed advance = 0;
        // Unscaled advances are in design units, so one table serves every point size.
        if (glyph != 0 && FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING, &advance) == 0)
            metrics->advance[static_cast<std::size_t>(b)] = static_cast<double>(advance);
    }
    FT_Done_Face(face);
    return *cache.emplace(key, std::move(metrics)).first->second;
}

// The face of a font name; the last one asked for is remembered, as a page
// asks for the same font over and over.
const FaceMetrics& facefor(std::string_view fontname, bool bold, bool italic) {
    static std::string lastname;
    static bool lastbold = false, lastitalic = false;
    static const FaceMetrics* last = nullptr;
    // Compares the name as the caller wrote it, which spares both the mapping to a family and the
    // map lookup.
    if (last && lastbold == bold && lastitalic == italic && lastname == fontname) return *last;
    const FaceMetrics& face = loadface(printfamily(fontname), bold, italic);
    // Reached only when the face has loaded, so a failure leaves the remembered one in place.
    last = &face;
    lastname = fontname;
    lastbold = bold;
    lastitalic = italic;
    return face;
}

}  // namespace

// Case and outer spaces do not matter: " Courier New" gives Liberation Mono. A name not listed,
// the empty one included, gives Liberation Sans.
std::string printfamily(std::string_view fontname) {
    const std::string name = lowertrim(fontname);
    if (name == "courier" || name == "courier new") return "Liberation Mono";
    if (name == "times" || name == "times new roman" || name == "roman-8") return "Liberation Serif";
    return "Liberation Sans";
}

std::string printfontfile(const std::string& family, bool bold, bool italic) {
    static std::map<std::tuple<std::string, bool, bool>, std::string> files;
    auto key = std::make_tuple(family, bold, italic);
    if (auto it = files.find(key); it != files.end()) return it->second;

    if (!FcInit()) throw Error(errDeviceUnavailable, familyfailure(family));
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Both substitutions must come before the match: they apply the system's configured rules and
    // fill in the properties the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string file, found;
    if (match) {
        FcChar8* value = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch && value)
            found = reinterpret_cast<const char*>(value);
        // The string belongs to match, so it is copied before match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch && value)
            file = reinterpret_cast<const char*>(value);
        FcPatternDestroy(match);
    }
    // The matcher offers whatever font is nearest; only the family itself serves.
    if (file.empty() || lowertrim(found) != lowertrim(family)) throw Error(errDeviceUnavailable, familyfailure(family));
    // Only a file that was found is remembered; after a failure the next call searches again.
    files.emplace(key, file);
    return file;
}

// Adds up single advances, without kerning. A point is 20 twips: one character of 1024 units in a
// face of 2048 units per em, at 10 points, is 1024 * 10 * 20 / 2048 = 100 twips.
double printtextwidth(std::string_view text, std::string_view fontname, double points, bool bold, bool italic) {
    const FaceMetrics& face = facefor(fontname, bold, italic);
    double units = 0;
    // Without the cast, bytes from 128 up could be negative where char is signed and index outside
    // the table.
    for (char c : text) units += face.advance[static_cast<unsigned char>(c)];
    return units * points * 20.0 / face.unitsperem;
}

double printfontascent(std::string_view fontname, double points, bool bold, bool italic) {
    const FaceMetrics& face = facefor(fontname, bold, italic);
    return face.ascender * points * 20.0 / face.unitsperem;
}

// A positive distance below the baseline, so ascent plus descent gives the height from top to
// bottom.
double printfontdescent(std::string_view fontname, double points, bool bold, bool italic) {
    const FaceMetrics& face = facefor(fontname, bold, italic);
    return face.descender * points * 20.0 / face.unitsperem;
}

}  // namespace platform
