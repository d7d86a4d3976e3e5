#pragma once

#include <QString>

namespace coursegen {

// Reads a data folder back through the program's readers and prints what each course file holds against
// what the program needs. Returns false on any gap. Movies (stroke animations) count as a gap unless
// `moviesOptional` is set, for a build without the stroke-movie tool. With `structureOnly` (the build's
// check) only faults of what exists fail; how much of the course is written yet is reported. With
// `contentPath` (rows of tools/coursegen/audit-sources.js) the course's content is also checked against
// its sources and the reviewed tables of course/.
bool RunAudit(const QString& dataDir, const QString& syllableKeyPath, bool moviesOptional, bool structureOnly,
              const QString& contentPath = {});

} // namespace coursegen
