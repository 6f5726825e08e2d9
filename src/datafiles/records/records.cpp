// File layout of the three records. Each record's fields are listed once,
// in file order, and that one list drives both reading and writing, so the
// two directions cannot drift apart.
#include "datafiles/records/records.h"

#include <bit>
#include <type_traits>

#include "datafiles/records/bytes.h"

namespace datafiles {

namespace {

// Walks a record's fields in file order, writing each at the cursor.
struct Encoder {
    bytes::Writer out;

    void operator()(int16_t v) { out.int16(v); }
    void operator()(int32_t v) { out.int32(v); }
    void operator()(float v) { out.single(v); }
    template <std::size_t N>
    void operator()(const FixedText<N>& t) { out.raw(t.bytes.data(), N); }
    template <class T, std::size_t N>
    void operator()(const std::array<T, N>& a) {
        for (const T& v : a) (*this)(v);
    }
    template <class T, std::size_t N>
    void operator()(const OneBased<T, N>& a) {
        for (const T& v : a) (*this)(v);
    }
    void operator()(const WeightTotals& t) { (*this)(t.cells); }
};

// The same walk, reading each field from the cursor.
struct Decoder {
    bytes::Reader in;

    void operator()(int16_t& v) { v = in.int16(); }
    void operator()(int32_t& v) { v = in.int32(); }
    void operator()(float& v) { v = in.single(); }
    template <std::size_t N>
    void operator()(FixedText<N>& t) { in.raw(t.bytes.data(), N); }
    template <class T, std::size_t N>
    void operator()(std::array<T, N>& a) {
        // A block of Longs is the file's bytes as they stand on a
        // little-endian host: one copy instead of a read per number.
        if constexpr (std::is_same_v<T, int32_t> && std::endian::native == std::endian::little)
            in.raw(a.data(), N * sizeof(T));
        else
            for (T& v : a) (*this)(v);
    }
    template <class T, std::size_t N>
    void operator()(OneBased<T, N>& a) {
        for (T& v : a) (*this)(v);
    }
    void operator()(WeightTotals& t) { (*this)(t.cells); }
};

template <class R, class V>
constexpr void fields(R& r, V& v) {
    if constexpr (std::is_same_v<std::remove_const_t<R>, Barline>) {
        v(r.fab), v(r.lab), v(r.ep), v(r.adde), v(r.structure), v(r.req), v(r.line);
        v(r.code), v(r.plusminus), v(r.times), v(r.qty), v(r.szgr), v(r.taglen);
        v(r.cutlen), v(r.mark), v(r.typ), v(r.comment), v(r.dim), v(r.markexists);
        v(r.varygroup), v(r.k9), v(r.rccode), v(r.rcshoplen), v(r.lineweightlbs);
        v(r.dfinputs), v(r.noteonnextline), v(r.taglenentered), v(r.cutlenentered);
        v(r.callno), v(r.functiongroup), v(r.calloutondrawing), v(r.relcode);
        v(r.fbcrcode), v(r.acclbs), v(r.accunits), v(r.accdesc), v(r.cadentityhandle);
        v(r.cadautolabelfcnco), v(r.estmult), v(r.detlabel), v(r.commentexpanded);
    } else if constexpr (std::is_same_v<std::remove_const_t<R>, Jobrecord>) {
        v(r.Jobnumber), v(r.Jobname), v(r.customer), v(r.szish), v(r.lenim);
        v(r.contracttons), v(r.startdate), v(r.biddate), v(r.location1), v(r.location2);
        v(r.Citystzip), v(r.pojobno), v(r.phoneno), v(r.dot), v(r.idno);
        v(r.inspectedby), v(r.contact), v(r.fabrule), v(r.enotes), v(r.totals);
        v(r.customerjobno), v(r.highestloadnumber), v(r.loadcolor), v(r.companyindex);
        v(r.filemarker), v(r.recordcount), v(r.jobcolor), v(r.muswitch);
        v(r.mtrrequired), v(r.jobscrap), v(r.roundtaglenroundcu);
        v(r.jobcomparetothises), v(r.jobreserved3), v(r.jobreservedlongs);
    } else {
        static_assert(std::is_same_v<std::remove_const_t<R>, Releaserecord>);
        v(r.relno8), v(r.Materialusage), v(r.Matcode), v(r.grade), v(r.datetagged);
        v(r.dwgno), v(r.revision), v(r.orderno), v(r.dateordered), v(r.datetodeliver);
        v(r.datetofab), v(r.fablocation), v(r.fabinfo), v(r.inputby), v(r.notes);
        v(r.totals), v(r.relcolor), v(r.shipperno), v(r.relsymbol), v(r.relreserved2);
        v(r.lasttagnumber), v(r.reldescriptor), v(r.relbiditem), v(r.Releasenumber);
        v(r.shipperloadno), v(r.lightbenttotallbs), v(r.epoxytotallbs);
        v(r.epoxytotallbsshipp), v(r.relreservedlongs);
    }
}

// Adds up the widths of the fields, to prove each list matches its size.
struct Sizer {
    std::size_t n = 0;
    constexpr void operator()(int16_t) { n += 2; }
    constexpr void operator()(int32_t) { n += 4; }
    constexpr void operator()(float) { n += 4; }
    template <std::size_t N>
    constexpr void operator()(const FixedText<N>&) { n += N; }
    template <class T, std::size_t N>
    constexpr void operator()(const std::array<T, N>& a) {
        for (const T& v : a) (*this)(v);
    }
    template <class T, std::size_t N>
    constexpr void operator()(const OneBased<T, N>& a) {
        for (const T& v : a.items) (*this)(v);
    }
    constexpr void operator()(const WeightTotals& t) { (*this)(t.cells); }
};

template <class R>
constexpr std::size_t layoutsize() {
    R r{};
    Sizer s;
    fields(r, s);
    return s.n;
}

static_assert(layoutsize<Barline>() == Barline::size);
static_assert(layoutsize<Jobrecord>() == Jobrecord::size);
static_assert(layoutsize<Releaserecord>() == Releaserecord::size);

template <class R>
void encodeinto(const R& r, uint8_t* out) {
    Encoder e{bytes::Writer(out)};
    fields(r, e);
}

template <class R>
std::string encodestring(const R& r) {
    std::string s(R::size, '\0');
    encodeinto(r, reinterpret_cast<uint8_t*>(s.data()));
    return s;
}

template <class R>
[[gnu::flatten]] bool decodefrom(R& r, const uint8_t* in, std::size_t length) {
    if (length < R::size) return false;
    // The field list covers every member and nothing can fail past the
    // length test, so the record is read in place; the walk is inlined
    // whole (flatten), which keeps the cursor out of memory.
    Decoder d{bytes::Reader(in)};
    fields(r, d);
    return true;
}

}  // namespace

void Barline::encode(uint8_t* out) const { encodeinto(*this, out); }
std::string Barline::encode() const { return encodestring(*this); }
bool Barline::decode(std::span<const uint8_t> in) { return decodefrom(*this, in.data(), in.size()); }
bool Barline::decode(std::string_view in) {
    return decodefrom(*this, reinterpret_cast<const uint8_t*>(in.data()), in.size());
}

void Jobrecord::encode(uint8_t* out) const { encodeinto(*this, out); }
std::string Jobrecord::encode() const { return encodestring(*this); }
bool Jobrecord::decode(std::span<const uint8_t> in) { return decodefrom(*this, in.data(), in.size()); }
bool Jobrecord::decode(std::string_view in) {
    return decodefrom(*this, reinterpret_cast<const uint8_t*>(in.data()), in.size());
}

void Releaserecord::encode(uint8_t* out) const { encodeinto(*this, out); }
std::string Releaserecord::encode() const { return encodestring(*this); }
bool Releaserecord::decode(std::span<const uint8_t> in) {
    return decodefrom(*this, in.data(), in.size());
}
bool Releaserecord::decode(std::string_view in) {
    return decodefrom(*this, reinterpret_cast<const uint8_t*>(in.data()), in.size());
}

}  // namespace datafiles
