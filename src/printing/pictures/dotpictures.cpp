/*
 * Reads, draws and builds bend pictures held as bands of column bytes. A picture starts as NULs,
 * is filled from a file or by setting runs of bits, and is then either joined into file bytes or
 * drawn band by band as small squares. Drawing goes to the shared print surface and leaves its
 * brush, pen, font and position changed. Bands and columns count from 1, while the characters
 * within a band count from 0.
 */
#include "printing/pictures/dotpictures.h"

#include <fstream>

#include "app/startup/files.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/paths.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/core/printprimitives.h"

namespace printing {

namespace {

using platform::skipfailure;

constexpr std::size_t picturebytes = bandwidth * bandcount;

// A reference into the settings, so the correction made while drawing a band changes the setting
// itself.
float& picturedotsize() { return app::state().settings.opt027; }

// Sets the dots of one column from band first to band last: bits hi down
// to lo of the first band, whole columns between, bits 7 down to bottom of
// the last.
void dotcolumn(Dotpicture& p, std::size_t column, int first, int hi, int last, int lo) {
    for (int band = first; band <= last; ++band) {
        const int top = band == first ? hi : 7;
        const int bottom = band == last ? lo : 0;
        unsigned bits = 0;
        for (int k = bottom; k <= top; ++k) bits |= 1u << k;
        // OR keeps dots set earlier, so strokes may cross or share a column.
        p[band][column - 1] = static_cast<char>(static_cast<unsigned char>(p[band][column - 1]) | bits);
    }
}

std::string picturebytesof(const Dotpicture& p) {
    std::string bytes;
    for (int band = 1; band <= bandcount; ++band) bytes += p[band];
    return bytes;
}

}  // namespace

Dotpicture emptydotpicture() {
    Dotpicture p;
    for (Textline160& band : p) band.assign(bandwidth, '\0');
    return p;
}

void readpicturefile(const std::string& path, Dotpicture& picture) {
    if (!app::fileexists(path)) return;
    skipfailure([&] {
        if (!platform::isfile(path)) return;
        std::ifstream in(platform::hostpath(path), std::ios::binary);
        if (!in) return;
        std::string bytes(picturebytes, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(picturebytes));
        // A short file sets only the end and fail flags, not bad, so its bytes are kept and the
        // rest stay NUL.
        if (in.bad()) return;
        for (int band = 1; band <= bandcount; ++band)
            picture[band] = bytes.substr(static_cast<std::size_t>(band - 1) * bandwidth, bandwidth);
    });
}

void printpictureband(const Textline160& band, int16_t i, int32_t left, int32_t top, double scale) {
    platform::Printer& s = printsurface();
    skipfailure([&] { s.setBrushColor(0); });
    skipfailure([&] { s.setPenWidth(0); });
    if (picturedotsize() <= 0) picturedotsize() = 10;
    if (band.find_first_not_of('\0') == std::string::npos) return;

    // At scale 1 this is 24 twips a column, and h below is 20 twips a dot row.
    const float w = static_cast<float>(160.0 / 60.0 * scale * 1440.0 / 160.0);
    const float h = static_cast<float>(10.0 / 9.0 * scale * 1440.0 / 80.0);
    const double d = picturedotsize();
    for (std::size_t j = 1; j <= band.size(); ++j) {
        unsigned c = static_cast<unsigned char>(band[j - 1]);
        if (c == 0) continue;
        const double x = left + static_cast<double>(j) * w;
        for (int k = 7; k >= 0; --k) {
            // Bits are peeled off from the top, so comparing sizes tests bit k: 24 draws at k = 4,
            // leaving 8, which draws at k = 3. Without the subtraction below, lower bits would
            // test as set.
            if (c < (1u << k)) continue;
            // Band 1's top dot (k = 7) lies 9 rows down, 180 twips at scale 1; its bit 3 lies at
            // row 13.
            const double y = top + (8.0 * i + 8 - k) * h;
            skipfailure([&] { s.DrawRectangle(x - d, y - d, x + d, y + d); });
            c -= 1u << k;
        }
    }
}

void printdotpicture(const Dotpicture& picture, int32_t left, int32_t top, double scale) {
    for (int16_t i = 1; i <= bandcount; ++i) {
        // Trimming cuts only the end of the band, so the remaining columns keep their places.
        skipfailure([&] { printpictureband(app::rtrimnulls(picture[i]), i, left, top, scale); });
        printfontcourier();
        platform::Printer& s = printsurface();
        skipfailure([&] { s.setCurrentX(left); });
        skipfailure([&] { s.setCurrentY(top + i * 1440.0 / 9); });
    }
}

std::string defaultboxpicture() {
    // A frame from column 40 to 150, band 1's fifth dot row to band 9's last.
    Dotpicture p = emptydotpicture();
    // Bit 3 of band 1 to bit 0 of band 9 covers dot rows 13 to 80.
    dotcolumn(p, 40, 1, 3, 9, 0);
    dotcolumn(p, 150, 1, 3, 9, 0);
    for (std::size_t column = 41; column < 150; ++column) {
        dotcolumn(p, column, 1, 3, 1, 3);
        dotcolumn(p, column, 9, 0, 9, 0);
    }
    return picturebytesof(p);
}

std::string defaultstraightpicture() {
    // Two dot rows across the middle band, columns 10 to 150.
    Dotpicture p = emptydotpicture();
    // Bits 4 and 3 of band 5 are dot rows 44 and 45, a byte of 24 in each column.
    for (std::size_t column = 10; column <= 150; ++column) dotcolumn(p, column, 5, 4, 5, 3);
    return picturebytesof(p);
}

void writedefaultdotpictures() {
    const std::string folder = app::state().settings.programdrive + "\\ZORVA97\\SYSTEM\\pix\\";
    app::makefolder(folder);
    // Each file is checked by itself, so an existing picture is kept even when the other has to be
    // written.
    if (!app::installedfileexists(folder + "TBOX.PCS")) platform::writewholefile(folder + "TBOX.PCS", defaultboxpicture());
    if (!app::installedfileexists(folder + "TSTR.PCS")) platform::writewholefile(folder + "TSTR.PCS", defaultstraightpicture());
}

}  // namespace printing
