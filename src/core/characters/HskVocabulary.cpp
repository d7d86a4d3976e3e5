#include "characters/HskVocabulary.h"

namespace zaruvi {

namespace {

// The field up to the next "/"; without one the field is empty and the rest stays as it is.
QStringView takeField(QStringView& rest) {
    const qsizetype slash = rest.indexOf(u'/');
    if (slash < 0)
        return {};
    const QStringView field = rest.left(slash);
    rest = rest.mid(slash + 1);
    return field;
}

} // namespace

HskVocabulary::HskVocabulary(QString cs)
    : m_cs(std::move(cs))
    , m_first(kIndexed, -1) {
    // Every run of one to four digits starting at i is an occurrence of that number (a number has no
    // leading zero), wherever it stands; the first one seen is the first occurrence.
    const qsizetype n = m_cs.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (m_cs[i] < u'1' || m_cs[i] > u'9')
            continue;
        int value = 0;
        for (qsizetype k = i; k < n && k < i + 4; ++k) {
            const char16_t c = m_cs[k].unicode();
            if (c < u'0' || c > u'9')
                break;
            value = value * 10 + (c - u'0');
            if (m_first[value] < 0)
                m_first[value] = i;
        }
    }
}

qsizetype HskVocabulary::find(int number) const {
    if (number >= 1 && number < kIndexed)
        return m_first.empty() ? -1 : m_first[number];
    return m_cs.indexOf(QString::number(number));
}

HskEntry HskVocabulary::entry(int number) const {
    const QString digits = QString::number(number);
    const qsizetype at = find(number);
    if (at < 0)
        return {};
    // The entry ends at the first backslash; the text's final unit is never searched.
    const qsizetype end = QStringView(m_cs).left(m_cs.size() - 1).indexOf(u'\\', at);
    if (end < 0)
        return {};
    const QStringView entry = QStringView(m_cs).mid(at, end - at + 1);
    HskEntry e;
    e.number = entry.left(digits.size()).toString();
    QStringView rest = entry.mid(digits.size());
    e.word = takeField(rest).toString();
    const QStringView partOfSpeech = takeField(rest);
    e.pinyin = takeField(rest).toString();
    e.english = takeField(rest).toString();
    // The abbreviations run up to the unit before the backslash, which is dropped.
    const QStringView abbreviations = rest.size() >= 2 ? rest.left(rest.size() - 2) : QStringView();
    e.partOfSpeech = partOfSpeech.toString() + u'(' + abbreviations.toString() + u')';
    return e;
}

HskStudy::HskStudy(std::function<void()> reseed, std::function<int(int)> draw)
    : m_reseed(std::move(reseed))
    , m_draw(std::move(draw)) {}

void HskStudy::setOrder(Order order) {
    m_order = order;
    if (order == Order::List)
        m_position = 1;
}

void HskStudy::drawPosition() {
    m_reseed();
    m_position = m_draw(HskVocabulary::kEntryCount) + 1;
}

void HskStudy::next() {
    m_previousEnabled = m_nextEnabled = true;
    if (m_order == Order::Random)
        drawPosition();
    else if (m_position >= HskVocabulary::kEntryCount)
        m_nextEnabled = false;
    else
        ++m_position;
}

void HskStudy::previous() {
    m_previousEnabled = m_nextEnabled = true;
    if (m_order == Order::Random)
        drawPosition();
    else if (m_position <= 1)
        m_previousEnabled = false;
    else
        --m_position;
}

} // namespace zaruvi
