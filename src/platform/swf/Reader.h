#pragma once

#include <QByteArray>

#include <cstdint>

namespace zaruvi::swf {

// Bounds-checked little-endian byte reader with most-significant-bit-first bit fields. Reading past the
// end yields zeros and sets a sticky failure flag; byte reads align to the next byte first.
class Reader {
public:
    Reader() = default;
    Reader(const uchar* begin, const uchar* end)
        : m_pos(begin)
        , m_end(end) {}

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::int16_t s16() { return static_cast<std::int16_t>(u16()); }
    // A zero-terminated string; a missing terminator ends at the end of the data.
    QByteArray string();
    void skip(std::int64_t n);

    std::uint32_t ub(int n);
    std::int32_t sb(int n);
    double fb(int n) { return sb(n) / 65536.0; }
    void align() { m_bitsLeft = 0; }

    // A reader over the next n bytes (cut to what remains); this reader moves past them.
    Reader sub(std::int64_t n);

    std::int64_t remaining() const { return m_end - m_pos; }
    bool atEnd() const { return m_pos >= m_end; }
    bool failed() const { return m_failed; }
    const uchar* pos() const { return m_pos; }

private:
    const uchar* m_pos = nullptr;
    const uchar* m_end = nullptr;
    std::uint32_t m_bits = 0;
    int m_bitsLeft = 0;
    bool m_failed = false;
};

} // namespace zaruvi::swf
