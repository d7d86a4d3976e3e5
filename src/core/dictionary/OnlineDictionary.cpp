#include "dictionary/OnlineDictionary.h"

#include <QStringList>

namespace zaruvi {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Position rules count from 1; these keep that arithmetic in one place. Pos is 0 when absent.
qsizetype Pos(const QString& marker, const QString& text) {
    return text.indexOf(marker) + 1;
}

// Up to n characters from position i; empty when n <= 0, from position 1 when i < 1.
QString Copy(const QString& text, qsizetype i, qsizetype n) {
    if (n <= 0)
        return {};
    if (i < 1)
        i = 1;
    if (i > text.size())
        return {};
    return text.mid(i - 1, n);
}

// Everything after the first `marker`, cut before the first "<!--" after it; empty when either is missing.
QString between(const QString& page, const QString& marker) {
    const qsizetype at = Pos(marker, page);
    if (at == 0)
        return {};
    QString t = page.mid(at - 1 + marker.size());
    const qsizetype end = Pos(QStringLiteral("<!--"), t);
    if (end == 0)
        return {};
    t.truncate(end - 1);
    return t;
}

} // namespace

QString PercentEncode(const QString& word) {
    static const char kHex[] = "0123456789ABCDEF";
    QString out;
    const QByteArray bytes = word.toUtf8();
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += u'%';
        out += QLatin1Char(kHex[b >> 4]);
        out += QLatin1Char(kHex[b & 0xF]);
    }
    return out;
}

DictionaryService serviceForSetting(const QString& select) {
    return select == QLatin1String("1") ? DictionaryService::Dreye : DictionaryService::Google;
}

QString serviceCaption(DictionaryService service) {
    return service == DictionaryService::Dreye ? QStringLiteral("Search with Dr.eye")
                                               : QStringLiteral("Search with google");
}

LookupDirection directionFor(const QString& word, LookupDirection chosen) {
    if (!word.isEmpty()) {
        const char16_t c = word.front().unicode();
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            return LookupDirection::EnglishChinese;
    }
    return chosen;
}

QUrl lookupUrl(DictionaryService service, LookupDirection direction, const QString& word,
               const QString& site) {
    const QString e = PercentEncode(word);
    QString path;
    if (service == DictionaryService::Dreye)
        path = QStringLiteral("/ews/") + e +
               (direction == LookupDirection::ChineseEnglish ? QStringLiteral("--00--.html")
                                                             : QStringLiteral("--01--.html"));
    else if (direction == LookupDirection::ChineseEnglish)
        path = QStringLiteral("/translate_t?hl=&ie=UTF-8&text=") + e + QStringLiteral("&sl=zh-CN&tl=en#");
    else
        path = QStringLiteral("/translate_t?hl=&ie=UTF-8&text=") + e + QStringLiteral("&sl=en&tl=zh-CN#");
    // Strict parsing keeps the escapes exactly as written (an escaped letter is not decoded).
    return QUrl::fromEncoded((site + path).toLatin1(), QUrl::StrictMode);
}

bool readsAsGbk(DictionaryService service, LookupDirection direction) {
    return service == DictionaryService::Google && direction == LookupDirection::EnglishChinese;
}

QString pinyinRule(const QString& page, const QString& marker, int skip) {
    const QString window = Copy(page, Pos(marker, page) + skip, 35);
    const qsizetype end = window.indexOf(QStringLiteral("</span>"));
    return end < 0 ? QString() : window.left(end);
}

QString dreyeChineseEnglishText(const QString& page) {
    QString t = between(page, QStringLiteral("<div class=\"pinyin\">"));
    t.replace(QStringLiteral("<br /></div><div ondblclick=\"cross_seek(0)\" onmouseup=\"cross_seeka(0)\" "
                             "class=\"t_blue\">"),
              kCrLf);
    t.replace(QStringLiteral("<br /></div><div class=\"pinyin\">"), kCrLf + kCrLf);
    t.remove(QStringLiteral("<br />"));
    t.remove(QStringLiteral("</div>"));
    return t;
}

QString dreyeEnglishChineseText(const QString& page, const QString& word) {
    QString t = between(page, QStringLiteral("<div class=\"t_red\">"));
    t.replace(QStringLiteral("<br /></div><div  class=\"default\" ondblclick=\"cross_seek(936)\" "
                             "onmouseup=\"cross_seeka(936)\" >"),
              kCrLf + kCrLf);
    t.replace(QStringLiteral("<br /></div><div ondblclick=\"cross_seek(0)\" onmouseup=\"cross_seeka(0)\" "
                             "id=\"dropdownid\" class=\"t_buue\">"),
              kCrLf + kCrLf);
    t.replace(QStringLiteral("<div ondblclick=\"cross_seek(936)\" onmouseup=\"cross_seeka(936)\" "
                             "id=\"dropdownid\" class=\"t_b\">"),
              kCrLf);
    t.replace(QStringLiteral("<span class=\"t_s\">") + word + QStringLiteral("</span>."), word);
    t.remove(QStringLiteral("<br />"));
    t.remove(QStringLiteral("<span class=\"t_s\">"));
    t.remove(QStringLiteral("</span>"));
    t.remove(QStringLiteral("</div>"));
    t.replace(QStringLiteral("<div class=\"t_red\">"), kCrLf + kCrLf);
    return t;
}

QString googleText(const QString& page) {
    const qsizetype a = Pos(QStringLiteral("</h3><ol><li>"), page);
    if (a == 0)
        return {};
    const qsizetype b = Pos(QStringLiteral("</li></ol></div>"), page);
    QString t = Copy(page, a + 13, b - a - 23);
    t.replace(QStringLiteral("</li></ol></li><li>"), QStringLiteral("*"));
    QString memo;
    if (t.isEmpty())
        return memo;
    for (QString group : t.split(u'*')) {
        if (group.isEmpty())
            break;
        group.replace(QStringLiteral("</li><li>"), QStringLiteral("*"));
        group.replace(QStringLiteral("<ol><li>"), QStringLiteral("*"));
        const QStringList pieces = group.split(u'*');
        memo += pieces.front() + kCrLf + QString(43, u'-') + kCrLf;
        for (qsizetype j = 1; j < pieces.size(); ++j)
            memo += QStringLiteral("  ") + QString::number(j) + QStringLiteral(". ") + pieces[j] + kCrLf;
        memo += kCrLf;
    }
    return memo;
}

DictionaryEntry extractEntry(DictionaryService service, LookupDirection direction, const QString& page,
                             const QString& word) {
    DictionaryEntry entry;
    if (service == DictionaryService::Google) {
        entry.hasPinyin = true;
        entry.pinyin = pinyinRule(page, QStringLiteral("'#fff'"), 8);
        entry.explanation = googleText(page);
    } else if (direction == LookupDirection::ChineseEnglish) {
        entry.hasPinyin = true;
        entry.pinyin = pinyinRule(page, QStringLiteral("<span class=\"yinbiao\">"), 22);
        entry.explanation = dreyeChineseEnglishText(page);
    } else {
        entry.explanation = dreyeEnglishChineseText(page, word);
    }
    return entry;
}

QString popupExplanation(DictionaryService service, const QString& page) {
    return service == DictionaryService::Dreye ? dreyeChineseEnglishText(page) : googleText(page);
}

} // namespace zaruvi
