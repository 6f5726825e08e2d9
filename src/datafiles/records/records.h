#pragma once
// The three fixed-layout records that carry the program's data between
// screens and files: Barline (one line of a bar list, 500 bytes on file),
// Jobrecord (one job of the job master, 1000 bytes) and Releaserecord (one
// release of a job, 693 bytes).
//
// Only the file layout is binding: fields back to back with no padding,
// little-endian numbers, fixed-width texts of one byte per character. In
// memory each field is a natural C++ member named as the program names it;
// encode() and decode() convert to and from exactly `size` bytes, and a
// record read and written back is byte-identical, reserved fields and any
// odd values included (which is why flags stay int16_t: they are -1/0 when
// this program writes them, but a file may hold anything).
//
// A default-constructed record is the cleared record: numbers 0, every text
// field NUL bytes. Arrays that the program indexes from 1 use OneBased;
// `dim` and `dfinputs` are indexed from 0 and are plain std::arrays.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/language/text.h"
#include "platform/files/error.h"

namespace datafiles {

// The Integer value a flag field takes: -1 for true, 0 for false.
constexpr int16_t flagvalue(bool on) { return on ? -1 : 0; }

// A fixed-width text field, kept as the raw bytes of the file. A field
// never set holds NULs; a value given to it is left-justified, padded with
// blanks and cut to the width, as the original fixed-length strings were.
// Readers compare through text() (NULs and blanks trimmed), so a NUL-filled
// and a blank-filled field mean the same.
template <std::size_t N>
struct FixedText {
    static constexpr std::size_t width = N;
    std::array<char, N> bytes{};

    FixedText() = default;
    FixedText(std::string_view value) { set(value); }
    FixedText& operator=(std::string_view value) {
        set(value);
        return *this;
    }
    FixedText& operator=(const std::string& value) { return *this = std::string_view(value); }
    FixedText& operator=(const char* value) { return *this = std::string_view(value); }

    void set(std::string_view value) {
        bytes.fill(' ');
        value.copy(bytes.data(), value.size() < N ? value.size() : N);
    }
    void clear() { bytes.fill('\0'); }
    // The field as stored: always N bytes, padding included.
    std::string raw() const { return std::string(bytes.data(), N); }
    operator std::string() const { return raw(); }
    // The value: leading and trailing NULs and blanks removed.
    std::string text() const { return std::string(app::trimmedview(view())); }
    bool isblank() const { return app::isblank(view()); }
    std::string_view view() const { return std::string_view(bytes.data(), N); }

    bool operator==(const FixedText&) const = default;
};

// A fixed array indexed 1..N. A subscript outside raises the runtime's
// "Subscript out of range" rather than touching memory it does not own.
template <class T, std::size_t N>
struct OneBased {
    static constexpr std::size_t count = N;
    std::array<T, N> items{};

    T& operator[](std::size_t i) { return items[check(i)]; }
    const T& operator[](std::size_t i) const { return items[check(i)]; }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    bool operator==(const OneBased&) const = default;

private:
    static std::size_t check(std::size_t i) {
        if (i < 1 || i > N) throw platform::Error(platform::errSubscript, "Subscript out of range");
        return i - 1;
    }
};

// The weight totals in pounds, totals(1 To 20, 1 To 4): row 20 the total,
// columns 1-2 shipped, 3-4 unshipped. Stored with the first index varying
// fastest, so (i, j) is the ((j - 1) * 20 + i)th Long of the block.
struct WeightTotals {
    static constexpr int rows = 20;
    static constexpr int columns = 4;
    std::array<int32_t, rows * columns> cells{};

    int32_t& operator()(int i, int j) { return cells[check(i, j)]; }
    int32_t operator()(int i, int j) const { return cells[check(i, j)]; }
    bool operator==(const WeightTotals&) const = default;

private:
    static std::size_t check(int i, int j) {
        if (i < 1 || i > rows || j < 1 || j > columns)
            throw platform::Error(platform::errSubscript, "Subscript out of range");
        return static_cast<std::size_t>((j - 1) * rows + (i - 1));
    }
};

// One line of a bar list.
struct Barline {
    static constexpr std::size_t size = 500;

    FixedText<2> fab;             // F field: fabrication / selective take-off code
    FixedText<2> lab;             // labour code
    FixedText<2> ep;              // coating code
    FixedText<3> adde;            // kept with the line, also when it is cleared for reuse
    FixedText<15> structure;      // structure name
    int32_t req = 0;              // REQ multiplier
    int32_t line = 0;             // line number (renumbered on save)
    FixedText<4> code;            // function code; "NONE" or blank for a plain bar line
    FixedText<1> plusminus;       // "-" makes quantity and weight negative
    int32_t times = 0;            // TIMES multiplier
    int32_t qty = 0;              // quantity
    FixedText<12> szgr;           // size/grade (material short name)
    int32_t taglen = 0;           // tag length
    int32_t cutlen = 0;           // cut length
    FixedText<8> mark;            // bar mark
    FixedText<3> typ;             // bend type ("STR" or blank = straight)
    FixedText<30> comment;        // note
    std::array<int32_t, 13> dim{};  // dim(1..12): A B C D E F G J O H K R; dim(0) kept as stored
    FixedText<1> markexists;
    int32_t varygroup = 0;        // VARY group number
    int32_t k9 = 0;               // recut number
    FixedText<1> rccode;          // recut code R or I
    int32_t rcshoplen = 0;        // recut shop length
    int32_t lineweightlbs = 0;    // line weight, pounds
    std::array<int32_t, 50> dfinputs{};  // function-code inputs, slots 0..49
    int16_t noteonnextline = 0;   // flag
    int16_t taglenentered = 0;    // flag: tag length typed by the user
    int16_t cutlenentered = 0;    // flag: cut length typed by the user
    int16_t callno = 0;           // call number
    int16_t functiongroup = 0;    // lines generated from one function line share it (> 0)
    int16_t calloutondrawing = 0; // flag
    int32_t relcode = 0;          // REL value
    int16_t fbcrcode = 0;         // field-bend / critical dimensions i * 100 + j, signed
    int32_t acclbs = 0;           // accessory weight, pounds
    FixedText<5> accunits;
    FixedText<30> accdesc;
    FixedText<8> cadentityhandle; // 8 hexadecimal digits
    FixedText<1> cadautolabelfcnco;
    float estmult = 0.0f;         // estimating multiplier; 0 and 1 mean the same
    FixedText<4> detlabel;        // REL / detailing label
    FixedText<50> commentexpanded;

    // The cleared record.
    void clear() { *this = Barline{}; }
    // Writes exactly `size` bytes at out.
    void encode(uint8_t* out) const;
    std::string encode() const;
    // Reads the first `size` bytes; false, and the record unchanged, when
    // there are fewer.
    bool decode(std::span<const uint8_t> in);
    bool decode(std::string_view in);
    bool operator==(const Barline&) const = default;
};

// One job of the job master. A blank Jobnumber marks an unused record.
struct Jobrecord {
    static constexpr std::size_t size = 1000;

    FixedText<8> Jobnumber;
    FixedText<25> Jobname;
    FixedText<25> customer;
    FixedText<1> szish;           // size mode: I imperial, S soft metric, H hard metric
    FixedText<1> lenim;           // length mode: I quarter inches, M millimetres
    int32_t contracttons = 0;
    FixedText<8> startdate;
    FixedText<8> biddate;
    FixedText<30> location1;
    FixedText<30> location2;
    FixedText<30> Citystzip;
    FixedText<15> pojobno;
    FixedText<15> phoneno;
    FixedText<15> dot;
    FixedText<15> idno;
    FixedText<15> inspectedby;
    FixedText<15> contact;
    FixedText<30> fabrule;
    OneBased<FixedText<30>, 10> enotes;
    WeightTotals totals;
    FixedText<15> customerjobno;
    int16_t highestloadnumber = 0;
    FixedText<8> loadcolor;
    int16_t companyindex = 0;     // 1 to 50
    int16_t filemarker = 0;       // job master integrity marker
    int16_t recordcount = 0;      // job master record count
    FixedText<8> jobcolor;
    FixedText<1> muswitch;
    FixedText<1> mtrrequired;
    FixedText<5> jobscrap;
    FixedText<1> roundtaglenroundcu;
    FixedText<8> jobcomparetothises;
    FixedText<3> jobreserved3;
    OneBased<int32_t, 8> jobreservedlongs;

    // The cleared record.
    void clear() { *this = Jobrecord{}; }
    // Writes exactly `size` bytes at out.
    void encode(uint8_t* out) const;
    std::string encode() const;
    // Reads the first `size` bytes; false, and the record unchanged, when
    // there are fewer.
    bool decode(std::span<const uint8_t> in);
    bool decode(std::string_view in);
    bool operator==(const Jobrecord&) const = default;
};

// One release of a job. Unused when both Releasenumber and relno8 are blank.
struct Releaserecord {
    static constexpr std::size_t size = 693;

    FixedText<8> relno8;          // the release number in its older 8-character form
    FixedText<30> Materialusage;
    FixedText<2> Matcode;
    FixedText<4> grade;
    FixedText<8> datetagged;
    FixedText<8> dwgno;
    FixedText<8> revision;
    FixedText<8> orderno;
    FixedText<8> dateordered;
    FixedText<8> datetodeliver;
    FixedText<8> datetofab;
    FixedText<10> fablocation;
    FixedText<20> fabinfo;
    FixedText<3> inputby;
    OneBased<FixedText<15>, 10> notes;
    WeightTotals totals;
    FixedText<8> relcolor;
    FixedText<8> shipperno;
    FixedText<2> relsymbol;
    FixedText<2> relreserved2;    // older place of the shipper's load number
    int16_t lasttagnumber = 0;
    FixedText<3> reldescriptor;
    FixedText<10> relbiditem;     // SAC code
    FixedText<12> Releasenumber;  // also names the release's bar-list file
    FixedText<3> shipperloadno;
    int32_t lightbenttotallbs = 0;
    int32_t epoxytotallbs = 0;
    int32_t epoxytotallbsshipp = 0;
    OneBased<int32_t, 7> relreservedlongs;

    // The cleared record.
    void clear() { *this = Releaserecord{}; }
    // Writes exactly `size` bytes at out.
    void encode(uint8_t* out) const;
    std::string encode() const;
    // Reads the first `size` bytes; false, and the record unchanged, when
    // there are fewer.
    bool decode(std::span<const uint8_t> in);
    bool decode(std::string_view in);
    bool operator==(const Releaserecord&) const = default;
};

}  // namespace datafiles
