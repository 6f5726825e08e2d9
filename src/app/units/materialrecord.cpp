// File layout of the material record: one list of the fields in file order
// drives both reading and writing.
#include "app/units/materialrecord.h"

#include <type_traits>

#include "datafiles/records/bytes.h"

namespace app {

namespace {

using datafiles::FixedText;

// Overload resolution on the field's C++ type picks the file form: int32_t takes 4 bytes, int64_t
// goes out as Currency and FixedText as its raw N bytes. Changing a field's type in the record
// therefore changes the file.
struct Encoder {
    datafiles::bytes::Writer out;
    void operator()(int32_t v) { out.int32(v); }
    void operator()(int64_t v) { out.currency(v); }
    void operator()(double v) { out.real(v); }
    template <std::size_t N>
    void operator()(const FixedText<N>& t) { out.raw(t.bytes.data(), N); }
};

// Takes references so that fields() fills the record in place; its overloads must mirror
// Encoder's, or a record would not survive a round trip.
struct Decoder {
    datafiles::bytes::Reader in;
    void operator()(int32_t& v) { v = in.int32(); }
    void operator()(int64_t& v) { v = in.currency(); }
    void operator()(double& v) { v = in.real(); }
    template <std::size_t N>
    void operator()(FixedText<N>& t) { in.raw(t.bytes.data(), N); }
};

struct Sizer {
    std::size_t n = 0;
    constexpr void operator()(int32_t) { n += 4; }
    constexpr void operator()(int64_t) { n += 8; }
    constexpr void operator()(double) { n += 8; }
    template <std::size_t N>
    constexpr void operator()(const FixedText<N>&) { n += N; }
};

// R is deduced const when encoding and mutable when decoding. The order here is the file order:
// swapping two fields of equal width still passes the size check but misreads existing files.
template <class R, class V>
constexpr void fields(R& r, V& v) {
    v(r.category), v(r.ish), v(r.mat6), v(r.mat12), v(r.wtfactor), v(r.lbsperunit);
    v(r.priceunits), v(r.price1), v(r.price2), v(r.price3), v(r.fabcode), v(r.keycode);
    v(r.Tagsizetoprint), v(r.Taggradetoprint), v(r.Millcerttoprint), v(r.sqftper);
    v(r.mathashcode), v(r.qtyperbag), v(r.tagqtyperbundle), v(r.Qbiitemname);
    v(r.matreserved12);
}

constexpr std::size_t layoutsize() {
    Materialrecord r{};
    Sizer s;
    fields(r, s);
    return s.n;
}

// Texts 102 bytes, four int32_t 16, three prices 24 and one double 8 make 150.
static_assert(layoutsize() == Materialrecord::size);

bool decodefrom(Materialrecord& r, const uint8_t* in, std::size_t length) {
    // Must come first, since the Reader gets only a pointer and no length. Extra bytes are
    // ignored.
    if (length < Materialrecord::size) return false;
    Materialrecord fresh;
    Decoder d{datafiles::bytes::Reader(in)};
    fields(fresh, d);
    r = fresh;
    return true;
}

}  // namespace

void Materialrecord::encode(uint8_t* out) const {
    Encoder e{datafiles::bytes::Writer(out)};
    fields(*this, e);
}

std::string Materialrecord::encode() const {
    std::string s(size, '\0');
    encode(reinterpret_cast<uint8_t*>(s.data()));
    return s;
}

bool Materialrecord::decode(std::span<const uint8_t> in) {
    return decodefrom(*this, in.data(), in.size());
}

bool Materialrecord::decode(std::string_view in) {
    return decodefrom(*this, reinterpret_cast<const uint8_t*>(in.data()), in.size());
}

// Numbers get their 0 from the member initializers; a new text field needs its own line here.
Materialrecord blankmaterial() {
    Materialrecord m;
    m.category = "";
    m.ish = "";
    m.mat6 = "";
    m.mat12 = "";
    m.wtfactor = "";
    m.priceunits = "";
    m.fabcode = "";
    m.keycode = "";
    m.Tagsizetoprint = "";
    m.Taggradetoprint = "";
    m.Millcerttoprint = "";
    m.Qbiitemname = "";
    m.matreserved12 = "";
    return m;
}

}  // namespace app
