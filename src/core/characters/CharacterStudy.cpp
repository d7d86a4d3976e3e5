#include "characters/CharacterStudy.h"

namespace zaruvi {

CharacterStudy::CharacterStudy(int listLength, std::function<void()> reseed, std::function<int(int)> draw)
    : m_listLength(listLength)
    , m_reseed(std::move(reseed))
    , m_draw(std::move(draw)) {}

int CharacterStudy::randomDraw() {
    int n = 0;
    do {
        m_reseed();
        n = m_draw(kDrawRange);
    } while (n % 2 != 0);
    return n;
}

bool CharacterStudy::next() {
    if (m_listLength < 1)
        return false;
    int target = 0;
    if (m_order == Order::List) {
        target = m_position + 2;
        // A list shorter than the full one ends early: never step past its last character.
        if (!hasCharacterAt(target)) {
            m_nextEnabled = false;
            return false;
        }
    } else {
        do {
            target = randomDraw() + 1;
        } while (!hasCharacterAt(target));
    }
    m_previousEnabled = true;
    m_position = target;
    m_nextEnabled = m_position < kLastPosition - 1;
    // In list order Next also stops at the last character of a shorter list.
    if (m_order == Order::List && !hasCharacterAt(m_position + 2))
        m_nextEnabled = false;
    return true;
}

void CharacterStudy::previous() {
    m_nextEnabled = true;
    m_position = m_order == Order::List ? m_position - 2 : randomDraw() - 1;
    if (m_position <= 2)
        m_previousEnabled = false;
}

CharacterStudy::BookmarkResult CharacterStudy::openBookmark(const std::optional<QString>& stored) {
    int value = -1;
    if (stored) {
        bool ok = false;
        value = stored->trimmed().toInt(&ok);
        if (!ok)
            return BookmarkResult::Invalid;
    }
    const CharacterStudy before = *this;
    m_position = value;
    if (next())
        return BookmarkResult::Moved;
    *this = before;
    return BookmarkResult::NotMoved;
}

} // namespace zaruvi
