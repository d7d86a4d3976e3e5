#include "characters/PictureCards.h"

#include "course_data/TextWindow.h"

namespace zaruvi {

CardFields CutCardLine(QStringView line) {
    CardFields f;
    const qsizetype first = line.indexOf(u',');
    if (first < 0) {
        f.name = line.toString();
        return f;
    }
    f.name = line.left(first).toString();
    const QStringView rest = window(line, first + 1, 30);
    const qsizetype second = rest.indexOf(u',');
    if (second < 0)
        return f;
    f.english = rest.left(second).toString();
    f.pinyin = window(line, first + 1 + second + 1, 20).toString();
    return f;
}

CardDeck::CardDeck(int cardCount, PictureExists exists)
    : m_cardCount(cardCount)
    , m_exists(std::move(exists))
    , m_nextEight(cardCount >= 9) {}

void CardDeck::nextCard() {
    m_framedSlot = -1;
    showCard(m_card + 1);
}

void CardDeck::previousCard() {
    m_framedSlot = -1;
    showCard(m_card - 1);
}

bool CardDeck::clickSlot(int k) {
    if (k < 0 || k >= 8 || !pictureExists(m_slots[size_t(k)]))
        return false;
    m_framedSlot = k;
    showCard(m_slots[size_t(k)]);
    return true;
}

bool CardDeck::nextEight() {
    m_framedSlot = -1;
    m_previousEight = true;
    const int a = m_slots[7];
    for (int k = 0; k < 8; ++k)
        m_slots[size_t(k)] = a + 1 + k;
    if (!pictureExists(a + 9))
        m_nextEight = false;
    return clickSlot(0);
}

void CardDeck::previousEight() {
    m_framedSlot = -1;
    m_nextEight = true;
    const int a = m_slots[7];
    for (int k = 0; k < 8; ++k)
        m_slots[size_t(k)] = a - 15 + k;
    if (m_slots[0] == 1)
        m_previousEight = false;
}

} // namespace zaruvi
