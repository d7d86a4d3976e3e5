/*
 * Looks syllables up in the two built-in texts: syllablesOf cuts out the text between "head@" and
 * the next '@', and entry reads the character after a syllable in the key and names its recording
 * from a tone digit.
 */
#include "pinyin/SyllableTable.h"

namespace zaruvi {

QStringList SyllableTable::syllablesOf(const QString& head) const {
    QStringList out;
    const qsizetype at = m_groups.indexOf(head + QLatin1Char('@'));
    if (at < 0)
        return out;
    // Skip past the head and its '@' to where the group's syllables begin.
    const qsizetype from = at + head.size() + 1;
    qsizetype to = m_groups.indexOf(QLatin1Char('@'), from);
    // The last group has no closing '@', so it runs to the end.
    if (to < 0)
        to = m_groups.size();
    QStringView group = QStringView(m_groups).mid(from, to - from);
    for (qsizetype space = group.indexOf(u' '); space >= 0; space = group.indexOf(u' ')) {
        out.append(group.left(space).toString());
        group = group.mid(space + 1);
    }
    return out;
}

std::optional<SyllableTable::Entry> SyllableTable::entry(const QString& syllable) const {
    const qsizetype at = m_key.indexOf(QLatin1Char(' ') + syllable);
    if (at < 0 || syllable.isEmpty())
        return std::nullopt;
    const qsizetype ch = at + 1 + syllable.size();
    Entry e;
    e.character = m_key.mid(ch, 1);
    const QChar tone = ch + 1 < m_key.size() ? m_key[ch + 1] : QChar();
    if (tone.isDigit())
        e.recording = recordingName(syllable, tone);
    return e;
}

QString SyllableTable::recordingName(const QString& syllable, QChar tone) {
    // lüe gives lue4 whatever the tone; otherwise nü with '3' gives nü3, then nv3.
    QString name = syllable == QStringLiteral("lüe") ? QStringLiteral("lue4") : syllable + tone;
    name.replace(QChar(0x00FC), QLatin1Char('v'));
    return name;
}

} // namespace zaruvi
