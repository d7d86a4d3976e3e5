#include "help/HelpIndex.h"

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {
QByteArray record(quint16 code, const QByteArray& data) {
    QByteArray out;
    out.append(char(code & 0xFF)).append(char(code >> 8));
    out.append(char(data.size() & 0xFF)).append(char(data.size() >> 8));
    return out + data;
}
} // namespace

TEST(HelpIndex, SystemRecordsGiveContentsTopicAndTitle) {
    const QByteArray version("\x03\x00\x00\x00", 4);
    const QByteArray full = version + record(0, QByteArray("toc.hhc\0", 8)) + record(9, "ignored") +
                            record(2, QByteArray("welcome.htm\0", 12)) +
                            record(3, QByteArray("Zaruvi Help\0", 12));
    const auto system = HelpIndex::parseSystem(full);
    ASSERT_TRUE(system);
    EXPECT_EQ(system->contentsFile, u"toc.hhc"_qs);
    EXPECT_EQ(system->defaultTopic, u"welcome.htm"_qs);
    EXPECT_EQ(system->title, u"Zaruvi Help"_qs);

    // Every cut of the bytes reads without running past them: whole records only.
    for (qsizetype n = 0; n <= full.size(); ++n) {
        const auto cut = HelpIndex::parseSystem(full.left(n));
        EXPECT_EQ(bool(cut), n >= 4) << n;
        if (cut && n < 4 + 4 + 8) {
            EXPECT_TRUE(cut->contentsFile.isEmpty()) << n;
        }
    }
    // A record claiming more than there is ends the list.
    QByteArray lying = version + record(0, "toc.hhc");
    lying[6] = char(0xFF);
    EXPECT_TRUE(HelpIndex::parseSystem(lying)->contentsFile.isEmpty());
}

TEST(HelpIndex, SitemapEntriesWithTheirDepth) {
    const QString html = uR"(<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML//EN">
<HTML><HEAD></HEAD><BODY>
<OBJECT type="text/site properties"><param name="Window Styles" value="0x800025"></OBJECT>
<UL>
  <LI><OBJECT type="text/sitemap"><param name="Name" value="Welcome"><param name="Local" value="welcome.htm"></OBJECT>
  <LI><OBJECT type="text/sitemap"><param name="Name" value="Pages"></OBJECT>
  <UL>
    <!-- <LI><OBJECT type="text/sitemap"><param name="Name" value="Hidden"></OBJECT> -->
    <LI><object TYPE='text/sitemap'><PARAM NAME=Local VALUE=pages/smxx.htm><param name="Name" value="Initials &amp; finals"></object>
  </UL>
  <LI><OBJECT type="text/sitemap"><param name="Name" value="Problems"><param name="Local" value="problems.htm"></OBJECT>
</UL>
</BODY></HTML>)"_qs;
    const QList<HelpIndex::Entry> expected{
        {u"Welcome"_qs, u"welcome.htm"_qs, 0},
        {u"Pages"_qs, QString(), 0},
        {u"Initials & finals"_qs, u"pages/smxx.htm"_qs, 1},
        {u"Problems"_qs, u"problems.htm"_qs, 0},
    };
    EXPECT_EQ(HelpIndex::parseSitemap(html), expected);
    // Cut anywhere, the text still reads; an unclosed object is dropped.
    for (qsizetype n = 0; n < html.size(); n += 7)
        EXPECT_LE(HelpIndex::parseSitemap(html.left(n)).size(), expected.size());
    EXPECT_TRUE(HelpIndex::parseSitemap(u"<ul><li><object type=\"text/sitemap\"><param name="_qs).isEmpty());
}

TEST(HelpIndex, TopicAddresses) {
    const struct {
        const char16_t* address;
        const char16_t* file;
        const char16_t* topic;
    } cases[] = {
        {u"/opt/zaruvi/help.chm::/welcome.htm", u"/opt/zaruvi/help.chm", u"/welcome.htm"},
        {u"help.chm::welcome.htm", u"help.chm", u"/welcome.htm"},
        {u"help.chm::\\pages\\a.htm", u"help.chm", u"/pages/a.htm"},
        {u"help.chm", u"help.chm", u""},
    };
    for (const auto& c : cases) {
        const HelpIndex::Topic t = HelpIndex::splitTopic(QString::fromUtf16(c.address));
        EXPECT_EQ(t.file, QString::fromUtf16(c.file));
        EXPECT_EQ(t.topic, QString::fromUtf16(c.topic));
    }
}
