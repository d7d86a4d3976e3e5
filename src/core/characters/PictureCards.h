#pragma once

#include <QString>

#include <array>
#include <functional>

namespace zaruvi {

// The fields of one card line: name, English word and pinyin, separated by commas.
struct CardFields {
    QString name;
    QString english;
    QString pinyin;
};

// The name runs to the first comma; the second comma is looked for within the 30 units after the first;
// the pinyin is at most the 20 units after it.
CardFields CutCardLine(QStringView line);

// The cards of one category: the shown card, the card buttons, the strip of eight thumbnail slots with
// its buttons, and the frame around the chosen slot.
class CardDeck {
public:
    // Whether the picture of card n exists.
    using PictureExists = std::function<bool(int card)>;

    CardDeck() = default;
    // A freshly chosen category: slots 1 … 8, card 1, no frame.
    CardDeck(int cardCount, PictureExists exists);

    int card() const { return m_card; }
    int cardCount() const { return m_cardCount; }
    const std::array<int, 8>& slots() const { return m_slots; }
    // The slot (0-7) framed as chosen, -1 when the frame is hidden.
    int framedSlot() const { return m_framedSlot; }
    bool previousCardEnabled() const { return m_card > 1; }
    bool nextCardEnabled() const { return m_card < m_cardCount; }
    bool previousEightEnabled() const { return m_previousEight; }
    bool nextEightEnabled() const { return m_nextEight; }
    bool pictureExists(int card) const { return m_exists && m_exists(card); }

    // Show card n.
    void showCard(int n) { m_card = n; }
    // Next or previous card: the frame is hidden, the strip stays.
    void nextCard();
    void previousCard();
    // Slot k (0-7): false, changing nothing, when its picture does not exist; otherwise framed and shown.
    bool clickSlot(int k);
    // The next eight: the strip moves on and slot 0 is clicked (false when that did nothing).
    bool nextEight();
    // The previous eight: the strip moves back; the shown card stays.
    void previousEight();

private:
    int m_cardCount = 0;
    PictureExists m_exists;
    int m_card = 1;
    std::array<int, 8> m_slots{1, 2, 3, 4, 5, 6, 7, 8};
    int m_framedSlot = -1;
    bool m_previousEight = false;
    bool m_nextEight = false;
};

} // namespace zaruvi
