/*
 * Converts custom bend types between their packed file form and records, and loads the whole shape
 * master file into a table. One field list drives the encoder, the decoder and a compile-time size
 * check, so the three can't drift apart. Loading first backs up a file from an earlier day, then
 * reads through the path zipreadcopy returns and decodes record by record. File errors end in a
 * table with one blank record instead of an exception.
 */
#include "datafiles/jobfiles/shapemaster.h"

#include "app/language/arrays.h"
#include "app/startup/files.h"
#include "app/language/numbers.h"
#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/records/bytes.h"
#include "datafiles/records/readcopy.h"
#include "platform/files/clock.h"
#include "platform/files/filesystem.h"

namespace datafiles {

namespace {

// Walks the fields in file order; one list serves both directions.
template <class R, class V>
constexpr void fields(R& r, V& v) {
    // The order here is the file layout: bendcode takes bytes 0 to 2, shapeflag 3, dimletters 4 to
    // 15, tagformula1 16 to 35, and formulas start at 36. Moving a field shifts the others in
    // existing files.
    v(r.bendcode), v(r.shapeflag), v(r.dimletters), v(r.tagformula1), v(r.formulas);
    v(r.itemcodes), v(r.itemtexts), v(r.shapecodes6), v(r.shapecodes9), v(r.lengthkeys);
    v(r.shapenumbers), v(r.tagformula2), v(r.shapenotes);
}

struct Encoder {
    bytes::Writer out;
    void operator()(int16_t v) { out.int16(v); }
    template <std::size_t N>
    void operator()(const FixedText<N>& t) { out.raw(t.bytes.data(), N); }
    template <class T, std::size_t N>
    void operator()(const OneBased<T, N>& a) {
        // Each element goes back through the overloads, so an array of texts and an array of
        // numbers need no separate code.
        for (const T& v : a) (*this)(v);
    }
};

struct Decoder {
    bytes::Reader in;
    void operator()(int16_t& v) { v = in.int16(); }
    template <std::size_t N>
    void operator()(FixedText<N>& t) { in.raw(t.bytes.data(), N); }
    template <class T, std::size_t N>
    void operator()(OneBased<T, N>& a) {
        for (T& v : a) (*this)(v);
    }
};

// Adds up the field widths, to prove the list matches the record's size.
struct Sizer {
    std::size_t n = 0;
    constexpr void operator()(int16_t) { n += 2; }
    template <std::size_t N>
    constexpr void operator()(const FixedText<N>&) { n += N; }
    template <class T, std::size_t N>
    constexpr void operator()(const OneBased<T, N>& a) {
        for (const T& v : a.items) (*this)(v);
    }
};

constexpr std::size_t layoutsize() {
    Shapemasterrecord r{};
    Sizer s;
    fields(r, s);
    return s.n;
}
// Catches a field left out of the list or given a wrong width, but not two fields swapped, since
// the sum stays 831.
static_assert(layoutsize() == Shapemasterrecord::size);

// The path less ".DAT" plus ".BAK": SHAPEMAS.DAT keeps SHAPEMAS.BAK.
std::string backuppath(const std::string& path) { return app::replacetext(path, ".DAT", "") + ".BAK"; }

}  // namespace

std::string Shapemasterrecord::tagformula() const {
    const std::string formula = tagformula1.text() + tagformula2.text();
    return formula.empty() ? "A+B+C+D+E+F+G" : formula;
}

std::string Shapemasterrecord::encode() const {
    // The buffer has its full size beforehand because the writer works through a bare pointer into
    // it; the size check above ensures that the fields fill it exactly.
    std::string out(size, '\0');
    Encoder e{bytes::Writer(reinterpret_cast<uint8_t*>(out.data()))};
    fields(*this, e);
    return out;
}

bool Shapemasterrecord::decode(std::string_view in) {
    if (in.size() < size) return false;
    Decoder d{bytes::Reader(reinterpret_cast<const uint8_t*>(in.data()))};
    fields(*this, d);
    return true;
}

std::string shapemasterpath() {
    return app::state().settings.datadrive + "\\ZORVA97\\DATA\\BENDING\\SHAPEMAS.DAT";
}

void readshapemaster(std::vector<Shapemasterrecord>& table, const std::string& path) {
    const std::string file = app::uppercase(app::trimnulls(app::isblank(path) ? shapemasterpath() : path));
    app::redim(table, 1);
    if (!app::fileexists(file)) return;

    // A daily copy, taken by the first read of a day.
    try {
        // Whole days are compared: a file written yesterday at 23:00 and read today at 08:00
        // differs by 1 and is copied. The separate try lets the read go on when the backup fails.
        const double today = app::vbint(platform::clock().now());
        if (today - app::vbint(platform::filedatetime(file)) > 0) app::copyfileapi(file, backuppath(file), 0);
    } catch (const platform::Error&) {
    }

    // Declared outside the try so that the clean-up at the end still knows the copy when reading
    // it fails.
    std::string copy;
    try {
        // Whole records only: 2000 bytes give 2 records, and the 338 bytes left over are ignored.
        const int32_t count = app::retryfilestep([&] { return app::filelength(file); }) /
                              static_cast<int32_t>(Shapemasterrecord::size);
        app::redim(table, count < 1 ? 1 : count);
        copy = zipreadcopy(file, false);
        const std::string bytes = app::retryfilestep([&] { return platform::readwholefile(copy); });
        const std::string_view all(bytes);
        for (int32_t i = 1; i <= app::ubound(table); ++i) {
            const std::size_t at = static_cast<std::size_t>(i - 1) * Shapemasterrecord::size;
            // The count came from the original file, so the bytes read may be fewer; the records
            // beyond them stay blank. An empty file stops here at once.
            if (at + Shapemasterrecord::size > all.size()) break;
            table[i].decode(all.substr(at, Shapemasterrecord::size));
        }
    } catch (const platform::Error&) {
        // Unreadable: no custom bend type rather than half a table.
        app::redim(table, 1);
    }
    // The comparison with file keeps the master itself from being deleted when it was read
    // directly.
    if (app::state().settings.localcopymode && !copy.empty() && copy != file) app::deletefile(copy);
}

}  // namespace datafiles
