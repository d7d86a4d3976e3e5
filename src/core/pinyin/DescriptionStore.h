#pragma once

#include <QString>
#include <QStringList>

namespace zaruvi {

// One example of the description store: a two-character word and its tone-marked pinyin, syllables
// separated by spaces.
struct DescriptionExample {
    QString word;
    QString pinyin;
};

// What the initials and finals pages show for one key.
struct Description {
    QString text;                       // key line, empty line and the descriptions (the memo's text)
    QList<DescriptionExample> examples; // in the order of the list
    bool hasExampleList = false;
};

// The store of descriptions shared by the initials and finals pages: blocks that start with "|" + key,
// lines joined by CR LF. A key is found by its first occurrence, so "c" finds the block c (which comes
// before ch) and "ian", which has no block, finds iang.
class DescriptionStore {
public:
    explicit DescriptionStore(QString text)
        : m_text(std::move(text)) {}

    Description lookup(const QString& key) const;
    const QString& text() const { return m_text; }

    // Splits a list at commas as the store's lists are written: blanks and control characters also end
    // an entry, a double quote starts a quoted entry ("" inside it stands for one quote).
    static QStringList splitList(QStringView list);
    // "奔波bēn_bō" -> {奔波, bēn bō}
    static DescriptionExample example(const QString& entry);

private:
    QString m_text;
};

} // namespace zaruvi
