#include "dictionary/OnlineDictionary.h"

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {
const QString kCrLf = u"\r\n"_qs;
const QString kRule = QString(43, u'-');
} // namespace

TEST(OnlineDictionary, PercentEncodeWritesEveryByteInUpperCaseHex) {
    const struct {
        QString word;
        QString encoded;
    } cases[] = {
        {u"abc"_qs, u"%61%62%63"_qs},           {u"中"_qs, u"%E4%B8%AD"_qs},
        {u"中国"_qs, u"%E4%B8%AD%E5%9B%BD"_qs}, {u"a b&c#"_qs, u"%61%20%62%26%63%23"_qs},
        {u"𠮷"_qs, u"%F0%A0%AE%B7"_qs},         {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PercentEncode(c.word), c.encoded) << c.word.toStdString();
}

TEST(OnlineDictionary, ServiceAndDirection) {
    EXPECT_EQ(serviceForSetting(u"1"_qs), DictionaryService::Dreye);
    for (const QString& other : {u"2"_qs, u"3"_qs, u"0"_qs, QString(), u" 1"_qs})
        EXPECT_EQ(serviceForSetting(other), DictionaryService::Google) << other.toStdString();
    EXPECT_EQ(serviceCaption(DictionaryService::Dreye), u"Search with Dr.eye"_qs);
    EXPECT_EQ(serviceCaption(DictionaryService::Google), u"Search with google"_qs);

    const auto CE = LookupDirection::ChineseEnglish, EC = LookupDirection::EnglishChinese;
    const struct {
        QString word;
        LookupDirection chosen, expected;
    } cases[] = {
        {u"apple"_qs, CE, EC}, {u"Zoo"_qs, CE, EC}, {u"中国"_qs, EC, EC}, {u"中国"_qs, CE, CE},
        {u"1a"_qs, CE, CE},    {u"ábc"_qs, CE, CE}, {u" a"_qs, CE, CE},   {QString(), EC, EC},
    };
    for (const auto& c : cases)
        EXPECT_EQ(directionFor(c.word, c.chosen), c.expected) << c.word.toStdString();
}

TEST(OnlineDictionary, RequestAddresses) {
    const auto CE = LookupDirection::ChineseEnglish, EC = LookupDirection::EnglishChinese;
    const auto D = DictionaryService::Dreye, G = DictionaryService::Google;
    const QString site = u"https://dict.example"_qs;
    const struct {
        DictionaryService service;
        LookupDirection direction;
        QString word;
        QByteArray url;
    } cases[] = {
        {D, CE, u"中国"_qs, "https://dict.example/ews/%E4%B8%AD%E5%9B%BD--00--.html"},
        {D, EC, u"go"_qs, "https://dict.example/ews/%67%6F--01--.html"},
        {G, CE, u"中"_qs, "https://dict.example/translate_t?hl=&ie=UTF-8&text=%E4%B8%AD&sl=zh-CN&tl=en#"},
        // The English word is encoded too, so spaces and '&' or '#' in it keep the address whole.
        {G, EC, u"ice cream&x#"_qs,
         "https://dict.example/"
         "translate_t?hl=&ie=UTF-8&text=%69%63%65%20%63%72%65%61%6D%26%78%23&sl=en&tl=zh-CN#"},
    };
    for (const auto& c : cases) {
        const QUrl url = lookupUrl(c.service, c.direction, c.word, site);
        EXPECT_TRUE(url.isValid()) << c.word.toStdString();
        // An escaped letter or digit is the same address as the plain one, and Qt sends it plain.
        EXPECT_EQ(url, QUrl::fromEncoded(c.url)) << url.toEncoded().toStdString();
        EXPECT_EQ(QUrl::fromPercentEncoding(url.toEncoded()), QUrl::fromPercentEncoding(c.url));
        EXPECT_EQ(url.host(), u"dict.example"_qs);
    }
    const QByteArray english = lookupUrl(G, EC, u"ice cream&x#"_qs, site).toEncoded();
    EXPECT_TRUE(english.contains("text=ice%20cream%26x%23&sl=en")) << english.toStdString();
    EXPECT_TRUE(readsAsGbk(G, EC));
    EXPECT_FALSE(readsAsGbk(G, CE));
    EXPECT_FALSE(readsAsGbk(D, EC));
    EXPECT_FALSE(readsAsGbk(D, CE));
}

TEST(OnlineDictionary, PinyinRuleTakes35CharactersAfterTheMarker) {
    const QString marker = u"<span class=\"yinbiao\">"_qs;
    const struct {
        QString page;
        QString pinyin;
    } cases[] = {
        {u"xx"_qs + marker + u"zhōng guó</span> rest"_qs, u"zhōng guó"_qs},
        // The closing tag must lie within the 35 characters.
        {marker + QString(34, u'a') + u"</span>"_qs, QString()},
        {marker + QString(28, u'a') + u"</span>"_qs, QString(28, u'a')},
        {marker + u"no end"_qs, QString()},
        {marker + u"</span>"_qs, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pinyinRule(c.page, marker, 22), c.pinyin) << c.page.toStdString();
    // Without the marker the window starts at the skip's position of the page itself.
    const QString page = QString(21, u'x') + u"abc</span>"_qs;
    EXPECT_EQ(pinyinRule(page, marker, 22), u"abc"_qs);
    EXPECT_EQ(pinyinRule(u"<b>'#fff'>\"hǎo</span>"_qs, u"'#fff'"_qs, 8), u"hǎo"_qs);
}

TEST(OnlineDictionary, DreyeChineseEnglish) {
    const QString sep1 =
        u"<br /></div><div ondblclick=\"cross_seek(0)\" onmouseup=\"cross_seeka(0)\" class=\"t_blue\">"_qs;
    const QString sep2 = u"<br /></div><div class=\"pinyin\">"_qs;
    const QString page = u"<html><span class=\"yinbiao\">hǎo</span><div class=\"pinyin\">[hǎo]"_qs + sep1 +
                         u"good; well"_qs + sep2 + u"[hào]"_qs + sep1 + u"to like<br /></div><!-- end -->"_qs;
    const DictionaryEntry e =
        extractEntry(DictionaryService::Dreye, LookupDirection::ChineseEnglish, page, u"好"_qs);
    EXPECT_TRUE(e.hasPinyin);
    EXPECT_EQ(e.pinyin, u"hǎo"_qs);
    // The second marker leaves an empty line; the removed tags leave no trace.
    EXPECT_EQ(e.explanation, u"[hǎo]\r\ngood; well\r\n\r\n[hào]\r\nto like"_qs);
    EXPECT_EQ(popupExplanation(DictionaryService::Dreye, page), e.explanation);

    EXPECT_EQ(dreyeChineseEnglishText(u"<div class=\"pinyin\">no comment"_qs), QString());
    EXPECT_EQ(dreyeChineseEnglishText(u"no marker <!-- -->"_qs), QString());
    // "<!--" is searched after the marker only.
    EXPECT_EQ(dreyeChineseEnglishText(u"<!-- x --><div class=\"pinyin\">a<br />b<!--"_qs), u"ab"_qs);
}

TEST(OnlineDictionary, DreyeEnglishChinese) {
    const QString def = u"<br /></div><div  class=\"default\" ondblclick=\"cross_seek(936)\" "
                        u"onmouseup=\"cross_seeka(936)\" >"_qs;
    const QString drop = u"<br /></div><div ondblclick=\"cross_seek(0)\" onmouseup=\"cross_seeka(0)\" "
                         u"id=\"dropdownid\" class=\"t_buue\">"_qs;
    const QString line = u"<div ondblclick=\"cross_seek(936)\" onmouseup=\"cross_seeka(936)\" "
                         u"id=\"dropdownid\" class=\"t_b\">"_qs;
    const QString page = u"<div class=\"t_red\">apple"_qs + def + u"n. 苹果"_qs + drop + u"Examples"_qs +
                         line + u"<span class=\"t_s\">apple</span>. pie"_qs + line +
                         u"an <span class=\"t_s\">old</span> "
                         u"tree</div><div class=\"t_red\">more<!-- x -->"_qs;
    const DictionaryEntry e =
        extractEntry(DictionaryService::Dreye, LookupDirection::EnglishChinese, page, u"apple"_qs);
    EXPECT_FALSE(e.hasPinyin);
    EXPECT_EQ(e.explanation,
              u"apple\r\n\r\nn. 苹果\r\n\r\nExamples\r\napple pie\r\nan old tree\r\n\r\nmore"_qs);
    EXPECT_EQ(dreyeEnglishChineseText(u"no marker"_qs, u"a"_qs), QString());
}

TEST(OnlineDictionary, GoogleGroupsUnderRulesWithNumberedPieces) {
    // Two parts of speech: each a heading over 43 hyphens, its numbered translations, an empty line.
    const QString page =
        u"<b style=color:'#fff'>\"zhōngguó</span><h3>Dictionary</h3><ol><li>noun<ol><li>China"
        u"</li><li>Middle Kingdom</li></ol></li><li>adjective<ol><li>Chinese</li></ol></li></ol></div>"_qs;
    const DictionaryEntry e =
        extractEntry(DictionaryService::Google, LookupDirection::ChineseEnglish, page, u"中国"_qs);
    EXPECT_TRUE(e.hasPinyin);
    EXPECT_EQ(e.pinyin, u"zhōngguó"_qs);
    const QString expected = u"noun"_qs + kCrLf + kRule + kCrLf + u"  1. China"_qs + kCrLf +
                             u"  2. Middle Kingdom"_qs + kCrLf + kCrLf + u"adjective"_qs + kCrLf + kRule +
                             kCrLf + u"  1. Chinese"_qs + kCrLf + kCrLf;
    EXPECT_EQ(e.explanation, expected);
    EXPECT_EQ(popupExplanation(DictionaryService::Google, page), expected);
    // The same rule English->Chinese.
    EXPECT_EQ(
        extractEntry(DictionaryService::Google, LookupDirection::EnglishChinese, page, u"x"_qs).explanation,
        expected);
}

TEST(OnlineDictionary, GoogleEdgeCases) {
    const struct {
        QString page;
        QString memo;
    } cases[] = {
        {u"no markers"_qs, QString()},
        // No closing marker: a negative count copies nothing.
        {u"</h3><ol><li>noun<ol><li>a</li></ol>"_qs, QString()},
        // An empty group ends the listing.
        {u"</h3><ol><li>verb<ol><li>go</li></ol></li><li></li></ol></li><li>noun</li></ol></li></ol></div>"_qs,
         u"verb"_qs + kCrLf + kRule + kCrLf + u"  1. go"_qs + kCrLf + kCrLf},
        // A group without pieces is only a heading.
        {u"</h3><ol><li>word</li></ol></li></ol></div>"_qs, u"word"_qs + kCrLf + kRule + kCrLf + kCrLf},
    };
    for (const auto& c : cases)
        EXPECT_EQ(googleText(c.page), c.memo) << c.page.toStdString();
}
