#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace zaruvi {

// What the exercise board shows: 28 word labels, 28 pinyin labels, 14 speakers.
struct ExerciseBoard {
    static constexpr int kLabels = 28;
    static constexpr int kSpeakers = 14;

    QStringList hz = QStringList(kLabels);
    QStringList py = QStringList(kLabels);
    QVector<bool> speakers = QVector<bool>(kSpeakers, false);

    // A word-pair file: line j is a two-character word followed by its pinyin (at most 15 units used);
    // lines 2k and 2k+1 form pair k. Only 28 lines are used; one speaker per pair (at least one).
    static ExerciseBoard wordPairs(const QStringList& lines);

    // A polyphone line: a digit n, then n groups "(reading)word[pinyin]word[pinyin]…" and a closing "(".
    // nullopt when the line does not start with a digit.
    static std::optional<ExerciseBoard> polyphone(const QString& line);

    // What speaker k speaks, given the pinyin labels and whether the polyphone mode is on.
    static QString speakerText(int k, bool polyphoneMode, const QStringList& py);

    // The fixed exercise lists and the files they name (relative to the executable's folder).
    static const QStringList& contrastItems();
    static const QStringList& discriminationItems();
    static const QStringList& polyphoneItems();
    static QString contrastFile(const QString& item);
    static QString discriminationFile(const QString& item);
    static QString polyphoneFile();
};

} // namespace zaruvi
