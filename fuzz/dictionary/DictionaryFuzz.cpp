// Feeds arbitrary bytes to the offline dictionary's reader (the first byte picks whether they are taken
// as a file as they are, or patched into a small valid one) and to the cutting rules of the online
// dictionaries' pages.
#include "dictionary/OfflineDictionary.h"
#include "dictionary/OnlineDictionary.h"

#include <cstddef>
#include <cstdint>

using namespace zaruvi;

namespace {
const QByteArray& validFile() {
    static const QByteArray bytes = OfflineDictionary::build(
        {{QStringLiteral("中國"),
          QStringLiteral("中国"),
          QStringLiteral("Zhong1 guo2"),
          {QStringLiteral("China")},
          5},
         {QStringLiteral("好"), QStringLiteral("好"), QStringLiteral("hao3"), {QStringLiteral("good")}, 9}},
        QStringLiteral("fuzz"));
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    if (data[0] & 1) {
        // Overwrite part of a valid file, so the reader's checks past the header are reached.
        QByteArray patched = validFile();
        const qsizetype at = qsizetype(data[0] >> 1) % patched.size();
        patched.replace(at, std::min(bytes.size(), patched.size() - at), bytes.left(patched.size() - at));
        bytes = patched;
    }
    if (const std::optional<OfflineDictionary> d = OfflineDictionary::fromBytes(bytes)) {
        const QString probe = QString::fromUtf8(bytes.right(24));
        (void)lookupOffline(*d, probe);
        (void)lookupOffline(*d, QStringLiteral("中国人好"));
        (void)d->searchEnglish(QStringLiteral("good"), 5);
        for (int i = -1; i <= d->size(); ++i)
            (void)offlineLine(d->entry(i));
    }
    const QString page = QString::fromUtf8(bytes);
    for (const DictionaryService s : {DictionaryService::Dreye, DictionaryService::Google})
        for (const LookupDirection dir : {LookupDirection::ChineseEnglish, LookupDirection::EnglishChinese})
            (void)extractEntry(s, dir, page, page.left(3));
    (void)readableSense(page);
    return 0;
}
