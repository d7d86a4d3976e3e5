#pragma once

#include <QString>
#include <QUrl>

namespace zaruvi {

// The online dictionary services, the requests made to them and the cutting of their answers. The
// services answer HTML pages; the entry is cut out of them with fixed text markers, so every rule below
// works on the page's text exactly as it arrives.

// The UTF-8 bytes of a word, each written as "%" and two upper-case hexadecimal digits; every byte is
// written so, letters and digits too (abc -> %61%62%63, 中 -> %E4%B8%AD).
QString PercentEncode(const QString& word);

enum class DictionaryService { Dreye, Google };
enum class LookupDirection { ChineseEnglish = 0, EnglishChinese = 1 }; // the direction box's items

// [dict] select: "1" is Dr.eye, any other value Google.
DictionaryService serviceForSetting(const QString& select);
// "Search with Dr.eye" / "Search with google".
QString serviceCaption(DictionaryService service);

// A word whose first character is an ASCII letter is looked up English->Chinese; any other keeps the
// direction chosen.
LookupDirection directionFor(const QString& word, LookupDirection chosen);

// The page to fetch. `site` is the service's scheme and host (no trailing slash). The word goes into
// every address percent-encoded, the English word of a Google English->Chinese request too, so the
// address is valid whatever was typed.
QUrl lookupUrl(DictionaryService service, LookupDirection direction, const QString& word,
               const QString& site);

// Google's English->Chinese page is read as GBK whatever it declares; every other by its declared charset.
bool readsAsGbk(DictionaryService service, LookupDirection direction);

// What a page gives: the pinyin line (set only by the rules that have one) and the explanation.
struct DictionaryEntry {
    bool hasPinyin = false;
    QString pinyin;
    QString explanation;
};

// The pinyin rule: the 35 characters of the page from the marker's position plus `skip`, up to the first
// "</span>" among them (nothing when there is none).
QString pinyinRule(const QString& page, const QString& marker, int skip);

// The explanation parts of the three rules (no pinyin); empty when a marker is missing.
QString dreyeChineseEnglishText(const QString& page);
QString dreyeEnglishChineseText(const QString& page, const QString& word);
QString googleText(const QString& page);

// The whole rule for a service and direction, as the dictionary page applies it.
DictionaryEntry extractEntry(DictionaryService service, LookupDirection direction, const QString& page,
                             const QString& word);

// What the word-capture popup shows for a character's page (Chinese->English, no pinyin rule); empty
// when the page has no entry.
QString popupExplanation(DictionaryService service, const QString& page);

} // namespace zaruvi
