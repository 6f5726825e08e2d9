#pragma once
// Reading and writing the numbers of the record files at a byte position.
// Every record file keeps the layout the original program wrote on a
// little-endian machine: Integer = signed 16 bits, Long = signed 32 bits,
// Single and Double = IEEE 754, Currency = signed 64 bits counting
// ten-thousandths. These helpers give that layout whatever the host's byte
// order, and move floating values bit for bit so that a record read and
// written back is byte-identical.
#include <bit>
#include <cstdint>
#include <cstring>

namespace datafiles::bytes {

inline uint16_t getu16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t getu32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline uint64_t getu64(const uint8_t* p) {
    return static_cast<uint64_t>(getu32(p)) | (static_cast<uint64_t>(getu32(p + 4)) << 32);
}

inline void putu16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline void putu32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

inline void putu64(uint8_t* p, uint64_t v) {
    putu32(p, static_cast<uint32_t>(v));
    putu32(p + 4, static_cast<uint32_t>(v >> 32));
}

inline int16_t getint16(const uint8_t* p) { return static_cast<int16_t>(getu16(p)); }
inline int32_t getint32(const uint8_t* p) { return static_cast<int32_t>(getu32(p)); }
inline float getsingle(const uint8_t* p) { return std::bit_cast<float>(getu32(p)); }
inline double getdouble(const uint8_t* p) { return std::bit_cast<double>(getu64(p)); }
// Currency: the raw count of ten-thousandths.
inline int64_t getcurrency(const uint8_t* p) { return static_cast<int64_t>(getu64(p)); }

inline void putint16(uint8_t* p, int16_t v) { putu16(p, static_cast<uint16_t>(v)); }
inline void putint32(uint8_t* p, int32_t v) { putu32(p, static_cast<uint32_t>(v)); }
inline void putsingle(uint8_t* p, float v) { putu32(p, std::bit_cast<uint32_t>(v)); }
inline void putdouble(uint8_t* p, double v) { putu64(p, std::bit_cast<uint64_t>(v)); }
inline void putcurrency(uint8_t* p, int64_t v) { putu64(p, static_cast<uint64_t>(v)); }

// Fixed-width text: the bytes as they stand, no terminator.
inline void getbytes(const uint8_t* p, void* out, std::size_t n) { std::memcpy(out, p, n); }
inline void putbytes(uint8_t* p, const void* in, std::size_t n) { std::memcpy(p, in, n); }

// A cursor over a record buffer: fields follow each other with no padding,
// so a record's layout reads as the list of its fields in order.
class Reader {
public:
    explicit Reader(const uint8_t* p) : p_(p) {}
    int16_t int16() { return take(getint16(p_), 2); }
    int32_t int32() { return take(getint32(p_), 4); }
    float single() { return take(getsingle(p_), 4); }
    double real() { return take(getdouble(p_), 8); }
    int64_t currency() { return take(getcurrency(p_), 8); }
    void raw(void* out, std::size_t n) {
        getbytes(p_, out, n);
        p_ += n;
    }
    std::size_t offset(const uint8_t* start) const { return static_cast<std::size_t>(p_ - start); }

private:
    template <class T>
    T take(T v, std::size_t n) {
        p_ += n;
        return v;
    }
    const uint8_t* p_;
};

class Writer {
public:
    explicit Writer(uint8_t* p) : p_(p) {}
    void int16(int16_t v) { putint16(p_, v), p_ += 2; }
    void int32(int32_t v) { putint32(p_, v), p_ += 4; }
    void single(float v) { putsingle(p_, v), p_ += 4; }
    void real(double v) { putdouble(p_, v), p_ += 8; }
    void currency(int64_t v) { putcurrency(p_, v), p_ += 8; }
    void raw(const void* in, std::size_t n) {
        putbytes(p_, in, n);
        p_ += n;
    }
    std::size_t offset(const uint8_t* start) const { return static_cast<std::size_t>(p_ - start); }

private:
    uint8_t* p_;
};

}  // namespace datafiles::bytes
