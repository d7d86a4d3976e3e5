#include "swf/Reader.h"

#include <algorithm>

namespace zaruvi::swf {

std::uint8_t Reader::u8() {
    align();
    if (m_pos >= m_end) {
        m_failed = true;
        return 0;
    }
    return *m_pos++;
}

std::uint16_t Reader::u16() {
    const std::uint16_t lo = u8();
    return static_cast<std::uint16_t>(lo | (u8() << 8));
}

std::uint32_t Reader::u32() {
    const std::uint32_t lo = u16();
    return lo | (std::uint32_t(u16()) << 16);
}

QByteArray Reader::string() {
    align();
    const uchar* start = m_pos;
    while (m_pos < m_end && *m_pos != 0)
        ++m_pos;
    QByteArray out(reinterpret_cast<const char*>(start), m_pos - start);
    if (m_pos < m_end)
        ++m_pos;
    return out;
}

void Reader::skip(std::int64_t n) {
    align();
    if (n < 0 || n > remaining()) {
        m_failed = true;
        m_pos = m_end;
        return;
    }
    m_pos += n;
}

std::uint32_t Reader::ub(int n) {
    std::uint64_t value = 0;
    while (n > 0) {
        if (m_bitsLeft == 0) {
            if (m_pos >= m_end) {
                m_failed = true;
                m_bits = 0;
            } else {
                m_bits = *m_pos++;
            }
            m_bitsLeft = 8;
        }
        const int take = std::min(n, m_bitsLeft);
        value = (value << take) | ((m_bits >> (m_bitsLeft - take)) & ((1u << take) - 1));
        m_bitsLeft -= take;
        n -= take;
    }
    return static_cast<std::uint32_t>(value);
}

std::int32_t Reader::sb(int n) {
    if (n <= 0)
        return 0;
    const std::uint64_t raw = ub(n);
    const std::uint64_t sign = std::uint64_t(1) << (n - 1);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(raw ^ sign) - static_cast<std::int64_t>(sign));
}

Reader Reader::sub(std::int64_t n) {
    align();
    const std::int64_t take = std::clamp<std::int64_t>(n, 0, remaining());
    Reader r(m_pos, m_pos + take);
    m_pos += take;
    return r;
}

} // namespace zaruvi::swf
