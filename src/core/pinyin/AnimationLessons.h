#pragma once

#include <QByteArray>
#include <QString>

namespace zaruvi::AnimationLessons {

// The fixed texts of the animation lessons.
inline const QString kNoConnectionCaption = QStringLiteral("info");
inline const QString kNoConnectionText = QStringLiteral("Please connect to the network first!");
inline const QString kDownloadBegin = QStringLiteral("Flash are being downloaded, please wait...");
inline const QString kDownloadComplete = QStringLiteral("Download complete.");

// The movie's name for a grid cell: the sound as written, with ü as v (üe → ve).
QString movieName(const QString& sound);
// "data/pinyin/<name>.swf", relative to the program folder.
QString moviePath(const QString& name);
// The page the viewer loads to show nothing: "data/pinyin/k.txt".
QString blankPage();

// Whether downloaded bytes may be kept as a movie: a Flash signature (FWS, or zlib-compressed CWS) with a
// version, and for an uncompressed movie exactly as many bytes as its header announces. A server error
// page or a cut-off transfer fails this and is never written.
bool isCompleteMovie(const QByteArray& body);

} // namespace zaruvi::AnimationLessons
