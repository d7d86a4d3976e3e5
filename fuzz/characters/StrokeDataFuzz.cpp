// Feeds arbitrary bytes to the stroke data reader and judges a stroke against every character it reads.
#include "characters/StrokeData.h"
#include "characters/StrokeMatcher.h"

#include <cstddef>
#include <cstdint>

using namespace zaruvi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file =
        StrokeDataFile::fromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!file)
        return 0;
    for (const QString& ch : file->characters()) {
        const auto strokes = file->find(ch);
        if (strokes)
            (void)StrokeMatcher::judge({{100, 100}, {500, 120}}, *strokes, 0);
    }
    return 0;
}
