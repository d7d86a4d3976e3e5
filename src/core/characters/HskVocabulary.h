#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace zaruvi {

// One entry of the HSK list as the page shows it.
struct HskEntry {
    QString number;
    QString word;
    QString partOfSpeech; // the Chinese part of speech, "(", the English abbreviations, ")"
    QString pinyin;
    QString english;
};

// The cs text: entries found by the first occurrence of their number's digits anywhere in the text, cut
// up to the first backslash after it. The first occurrence of every number up to four digits is indexed
// once, so showing an entry does not scan the text.
class HskVocabulary {
public:
    HskVocabulary() = default;
    explicit HskVocabulary(QString cs);

    // The entry with this number; every field empty when the number does not occur or no backslash
    // follows it.
    HskEntry entry(int number) const;
    // The index of the first occurrence of the number's decimal digits, -1 when there is none.
    qsizetype find(int number) const;

    static constexpr int kEntryCount = 1033;

private:
    static constexpr int kIndexed = 10000; // numbers of one to four digits

    QString m_cs;
    std::vector<qsizetype> m_first; // number -> first occurrence of its digits
};

// Stepping through the HSK list: the entry position (0 before the first step), list or random order and
// the state of the Previous and Next buttons.
class HskStudy {
public:
    enum class Order { List, Random };

    // `reseed` re-seeds the random generator from the clock; `draw(n)` returns a whole number in [0, n).
    HskStudy(std::function<void()> reseed, std::function<int(int)> draw);

    int position() const { return m_position; }
    bool previousEnabled() const { return m_previousEnabled; }
    bool nextEnabled() const { return m_nextEnabled; }
    Order order() const { return m_order; }

    // List order starts again from entry 1; random order only changes the next step.
    void setOrder(Order order);
    void next();
    void previous();

private:
    void drawPosition();

    std::function<void()> m_reseed;
    std::function<int(int)> m_draw;
    int m_position = 0;
    bool m_previousEnabled = false;
    bool m_nextEnabled = true;
    Order m_order = Order::List;
};

} // namespace zaruvi
