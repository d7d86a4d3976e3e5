#include "course_data/TextWindow.h"

#include <algorithm>

namespace zaruvi {

QStringView cutUntil(QStringView text, qsizetype from, QChar stop, qsizetype limit) {
    limit = std::min(limit, text.size());
    if (from < 0 || from > limit)
        return {};
    for (qsizetype i = from; i < limit; ++i)
        if (text[i] == stop)
            return text.mid(from, i - from);
    return {};
}

QStringView window(QStringView text, qsizetype from, qsizetype count) {
    if (from < 0 || from >= text.size() || count <= 0)
        return {};
    return text.mid(from, std::min(count, text.size() - from));
}

QStringView takeField(QStringView& rest, QChar separator) {
    const qsizetype at = rest.indexOf(separator);
    if (at < 0)
        return {};
    const QStringView field = rest.left(at);
    rest = rest.mid(at + 1);
    return field;
}

FirstOccurrence::FirstOccurrence(QStringView text) {
    m_first.reserve(8192);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!m_first.contains(text[i].unicode()))
            m_first.insert(text[i].unicode(), i);
}

FirstAfter::FirstAfter(QStringView text, QChar lead) {
    m_first.reserve(8192);
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == lead)
            if (!m_first.contains(text[i + 1].unicode()))
                m_first.insert(text[i + 1].unicode(), i);
}

} // namespace zaruvi
