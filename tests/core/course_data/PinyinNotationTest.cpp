#include "course_data/PinyinNotation.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace zaruvi;

TEST(PinyinNotation, TableHas108EntriesEachOneLongerThanItsMarkedForm) {
    const QString& table = PinyinNotation::toneMarkTable();
    const QStringList entries = table.split(u'/', Qt::SkipEmptyParts);
    ASSERT_EQ(entries.size(), 108);
    EXPECT_TRUE(table.endsWith(u'/'));
    QSet<QString> marked;
    for (const QString& e : entries) {
        const qsizetype open = e.indexOf(u'(');
        ASSERT_GT(open, 0) << e.toStdString();
        ASSERT_TRUE(e.endsWith(u')'));
        const QString numbered = e.left(open);
        const QString form = e.mid(open + 1, e.size() - open - 2);
        EXPECT_EQ(numbered.size(), form.size() + 1) << e.toStdString();
        EXPECT_FALSE(marked.contains(form)) << e.toStdString();
        marked.insert(form);
    }
    EXPECT_TRUE(table.startsWith(u"ang0(ang)/ang1(āng)/ang2(áng)/ang3(ǎng)/ang4(àng)/eng0(eng)/"_qs));
    EXPECT_TRUE(table.contains(u"/i4(ì)/u0(u)/"_qs));
    EXPECT_TRUE(table.contains(u"o4(ò)/v1(ǖ)/v2(ǘ)/v3(ǚ)/v0(ü)/v4(ǜ)/i0(i)/"_qs));
    EXPECT_TRUE(table.contains(u"ve1(üē)/ve2(üé)/ve3(üě)/ve0(üe)/ve4(üè)/"_qs));
    EXPECT_TRUE(table.endsWith(u"vn0(ün)/vn4(ǜn)/ue1(uē)/ue3(uě)/ue4(uè)/"_qs));
}

TEST(PinyinNotation, NumberedFormByLongestSuffix) {
    const struct {
        QString marked;
        std::optional<QString> numbered;
    } cases[] = {
        {u"bāng"_qs, u"bang1"_qs}, {u"xiǎng"_qs, u"xiang3"_qs}, {u"guó"_qs, u"guo2"_qs},
        {u"jué"_qs, u"jue2"_qs},   {u"yuè"_qs, u"yue4"_qs},     {u"nǚ"_qs, u"nv3"_qs},
        {u"lüè"_qs, u"lve4"_qs},   {u"ér"_qs, u"er2"_qs},       {u"zi"_qs, u"zi0"_qs},
        {u"ma"_qs, u"ma0"_qs},     {u"lü"_qs, u"lü0"_qs},       {u"lǜ"_qs, u"lv4"_qs},
        {u"hǎo"_qs, u"hao3"_qs},   {u"nǐ"_qs, u"ni3"_qs},       {u"xué"_qs, u"xue2"_qs},
        {u"hm"_qs, std::nullopt},  {u"ng"_qs, std::nullopt},    {u"ê"_qs, std::nullopt},
        {QString(), std::nullopt}, {u"好"_qs, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PinyinNotation::numberedForm(c.marked), c.numbered) << c.marked.toStdString();
}

TEST(PinyinNotation, ScriptGBecomesLatinG) {
    EXPECT_EQ(PinyinNotation::replaceScriptG(u"\u0261uó jiā \u0261ē\u0261e"_qs), u"guó jiā gēge"_qs);
    EXPECT_EQ(PinyinNotation::replaceScriptG(u"hǎo"_qs), u"hǎo"_qs);
}

TEST(PinyinNotation, ToneMarkedFormByLongestNumberedFinal) {
    const struct {
        QString numbered;
        std::optional<QString> marked;
    } cases[] = {
        {u"zhong1"_qs, u"zhōng"_qs}, {u"guo2"_qs, u"guó"_qs},   {u"xiang3"_qs, u"xiǎng"_qs},
        {u"jue2"_qs, u"jué"_qs},     {u"yue4"_qs, u"yuè"_qs},   {u"nv3"_qs, u"nǚ"_qs},
        {u"nu:3"_qs, u"nǚ"_qs},      {u"lu:e4"_qs, u"lüè"_qs},  {u"gui4"_qs, u"guì"_qs},
        {u"liu2"_qs, u"liú"_qs},     {u"er2"_qs, u"ér"_qs},     {u"ma5"_qs, u"ma"_qs},
        {u"ma0"_qs, u"ma"_qs},       {u"lu:5"_qs, u"lü"_qs},    {u"Zhong1"_qs, u"Zhōng"_qs},
        {u"A1"_qs, u"Ā"_qs},         {u"Er4"_qs, u"Èr"_qs},     {u"r5"_qs, std::nullopt},
        {u"m2"_qs, std::nullopt},    {u"xx5"_qs, std::nullopt}, {u"hao"_qs, std::nullopt},
        {u"7"_qs, std::nullopt},     {QString(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PinyinNotation::toneMarkedForm(c.numbered), c.marked) << c.numbered.toStdString();
}

TEST(PinyinNotation, ToneMarkedAndNumberedFormsUndoEachOther) {
    // Every entry of the table, and syllables built on it, go both ways.
    for (const QString& entry : PinyinNotation::toneMarkTable().split(u'/', Qt::SkipEmptyParts)) {
        const qsizetype open = entry.indexOf(u'(');
        const QString numbered = entry.left(open);
        const QString marked = entry.mid(open + 1, entry.size() - open - 2);
        for (const QString& initial : {QString(), u"zh"_qs, u"l"_qs}) {
            EXPECT_EQ(PinyinNotation::toneMarkedForm(initial + numbered), initial + marked)
                << numbered.toStdString();
            if (!numbered.endsWith(u'0')) {
                EXPECT_EQ(PinyinNotation::numberedForm(initial + marked), initial + numbered);
            }
        }
    }
}
