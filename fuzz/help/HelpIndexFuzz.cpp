// Feeds arbitrary bytes to the help file's #SYSTEM reader and sitemap reader.
#include "help/HelpIndex.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)zaruvi::HelpIndex::parseSystem(bytes);
    (void)zaruvi::HelpIndex::parseSitemap(zaruvi::HelpIndex::decodeText(bytes));
    (void)zaruvi::HelpIndex::splitTopic(QString::fromUtf8(bytes));
    return 0;
}
