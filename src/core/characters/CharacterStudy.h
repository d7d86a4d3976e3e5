#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace zaruvi {

// Stepping through the character list: the position (1-based, odd for a character), the state of the
// Previous and Next buttons, list or random order and the bookmark.
class CharacterStudy {
public:
    enum class Order { List, Random };
    enum class BookmarkResult { Moved, NotMoved, Invalid };

    // `listLength` is the number of units of the character list; `reseed` re-seeds the random generator
    // from the clock and `draw(n)` returns a whole number in [0, n).
    CharacterStudy(int listLength, std::function<void()> reseed, std::function<int(int)> draw);

    int position() const { return m_position; }
    bool previousEnabled() const { return m_previousEnabled; }
    bool nextEnabled() const { return m_nextEnabled; }
    Order order() const { return m_order; }
    void setOrder(Order order) { m_order = order; }

    // Next returns false when nothing moved: the list is empty, or list order already stands at its last
    // character (the state then stays as it was, with Next disabled).
    bool next();
    void previous();

    // The text stored as the bookmark: the position less 2.
    QString bookmark() const { return QString::number(m_position - 2); }
    // Opens a stored bookmark (nullopt: none was saved, which opens the first character) and steps Next.
    // A value that is not a whole number, an empty one or one of spaces too, changes nothing (Invalid); a
    // bookmark past the end of the list changes nothing either (NotMoved).
    BookmarkResult openBookmark(const std::optional<QString>& stored);

    // An even number in [0, 6998): the number random steps are drawn from.
    int randomDraw();

    static constexpr int kDrawRange = 6998;
    static constexpr int kLastPosition = 6999; // the 3500th character

private:
    // A position below 1 reads as the first character; past the end of the list there is none.
    bool hasCharacterAt(int position) const { return m_listLength >= 1 && position <= m_listLength; }

    int m_listLength;
    std::function<void()> m_reseed;
    std::function<int(int)> m_draw;
    int m_position = 1;
    bool m_previousEnabled = false;
    bool m_nextEnabled = true;
    Order m_order = Order::List;
};

} // namespace zaruvi
