#include "app/Addresses.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::TempFolder;

namespace {
// Sets an environment variable for the life of the object.
struct ScopedEnv {
    const char* name;
    ScopedEnv(const char* n, const char* value)
        : name(n) {
        qputenv(name, value);
    }
    ~ScopedEnv() { qunsetenv(name); }
};
} // namespace

TEST(Addresses, FileThenEnvironmentOverTheDefaults) {
    TempFolder dir;
    const QString ini = dir.write(u"addresses.ini"_qs, "[Addresses]\r\nsite=http://127.0.0.1:8080/\r\n"
                                                       "support_mail=help@example.org\r\n");
    const Addresses fromFile = Addresses::load(ini);
    EXPECT_EQ(fromFile.site, u"http://127.0.0.1:8080"_qs);
    EXPECT_EQ(fromFile.supportMailto(), u"mailto:help@example.org"_qs);
    EXPECT_EQ(fromFile.accountMail, Addresses{}.accountMail);
    EXPECT_EQ(fromFile.updateText(), u"http://127.0.0.1:8080/sybupdate/update.htm"_qs);
    EXPECT_EQ(fromFile.animation(u"zh"_qs), u"http://127.0.0.1:8080/pinyinflash/zh.swf"_qs);

    ScopedEnv site("ZARUVI_SITE", "https://mirror.example.net//");
    ScopedEnv dreye("ZARUVI_DREYE_SITE", "http://127.0.0.1:9");
    const Addresses fromEnv = Addresses::load(ini);
    EXPECT_EQ(fromEnv.webAddress(), u"https://mirror.example.net/"_qs);
    EXPECT_EQ(fromEnv.downloadPage(), u"https://mirror.example.net/download.aspx"_qs);
    EXPECT_EQ(fromEnv.dreyeSite, u"http://127.0.0.1:9"_qs);
    EXPECT_EQ(fromEnv.supportMail, u"help@example.org"_qs);
}

TEST(Addresses, DefaultsUseHttpsAndAMissingFileChangesNothing) {
    const Addresses a = Addresses::load(u"/nonexistent/addresses.ini"_qs);
    for (const QString& s : {a.site, a.dreyeSite, a.googleSite})
        EXPECT_TRUE(s.startsWith(u"https://"_qs)) << s.toStdString();
}
