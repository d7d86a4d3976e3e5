#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace zaruvi {

// The faces the window's design names, each mapped once to installed families of the same metrics, so
// that text laid out at fixed places fits there. The Windows Latin faces have metric-compatible clones
// (Liberation Serif, Sans and Mono); the Song and Mincho faces, half-width Latin and full-width
// characters on a 1 em line, match AR PL UMing in every advance. Each face ends with families that hold
// what the first one lacks (Chinese in a Latin face, characters beyond the Basic Multilingual Plane).
namespace Fonts {

inline const QString kTimesNewRoman = QStringLiteral("Times New Roman");
inline const QString kArial = QStringLiteral("Arial");
inline const QString kCourierNew = QStringLiteral("Courier New");
inline const QString kSong = QStringLiteral("MS Song"); // also "Ms song", "SimSun", "宋体"
inline const QString kMincho = QStringLiteral("MS Mincho");
// Our own faces: the interface's text (a sans face that holds tone-marked pinyin and Chinese) and the
// regular script in which a single character is shown large.
inline const QString kInterface = QStringLiteral("Zaruvi Interface");
inline const QString kKai = QStringLiteral("KaiTi");

// The installed families that stand in for `face` (letter case does not matter), best first; a face
// that is not mapped is returned as it is.
QStringList families(const QString& face);
// A font of that face at the default size, at a size in points, or in pixels.
QFont font(const QString& face);
QFont font(const QString& face, int pointSize);
QFont pixelFont(const QString& face, int pixelSize);

} // namespace Fonts

} // namespace zaruvi
