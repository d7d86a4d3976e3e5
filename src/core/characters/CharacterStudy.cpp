#include "characters/CharacterStudy.h"

namespace zaruvi {

CharacterStudy::CharacterStudy(int listLength, std::function<void()> reseed, std::function<int(int)> draw)
    : m_listLength(listLength)
    , m_reseed(std::move(reseed))
    , m_draw(std::move(draw))
{
}

int CharacterStudy::randomDraw()
{
    int n = 0;
    do {
        m_reseed();
        n = m_draw(6998);
    } while (n % 2 != 0);
    return n;
}

bool CharacterStudy::next()
{
    if (m_listLength < 1)
        return false;
    int target = m_position;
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
    m_nextEnabled = m_position < kLastPosition - 1 && hasCharacterAt(m_position + 2);
    if (m_order == Order::Random && m_position < kLastPosition - 1)
        m_nextEnabled = true;
    return true;
}

bool CharacterStudy::previous()
{
    m_nextEnabled = true;
    m_position = m_order == Order::List ? m_position - 2 : randomDraw() - 1;
    if (m_position <= 2)
        m_previousEnabled = false;
    return true;
}

bool CharacterStudy::openBookmark(const std::optional<QString>& stored)
{
    if (!stored) {
        m_position = -1;
    } else {
        bool ok = false;
        const int value = stored->trimmed().toInt(&ok);
        if (!ok)
            return false;
        m_position = value;
    }
    return next();
}

} // namespace zaruvi
