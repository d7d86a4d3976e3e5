#pragma once

#include <QString>

namespace zaruvi {

// Every outside address the program uses, in one place: the vendor's web site with its download page,
// update text and pinyin animations, the support and account mail addresses, and the two dictionary
// services. The defaults are placeholders; a packager or a test sets real ones without rebuilding:
//
//   1. an `addresses.ini` beside the program, section [addresses], keys as the environment names below
//      without the ZARUVI_ prefix, in lower case (site=https://example.org);
//   2. environment variables, which win over the file: ZARUVI_SITE, ZARUVI_SUPPORT_MAIL,
//      ZARUVI_ACCOUNT_MAIL, ZARUVI_DREYE_SITE, ZARUVI_GOOGLE_SITE.
//
// Sites are scheme + host (+ port), without a trailing slash; paths are appended as the callers need.
struct Addresses {
    QString site = QStringLiteral("https://www.zaruvi.example");
    QString supportMail = QStringLiteral("support@zaruvi.example");
    QString accountMail = QStringLiteral("account@zaruvi.example");
    QString dreyeSite = QStringLiteral("https://www.dreye.example");
    QString googleSite = QStringLiteral("https://translate.google.com");

    static inline const QString kDownloadPath = QStringLiteral("/download.aspx");
    static inline const QString kUpdatePath = QStringLiteral("/sybupdate/update.htm");
    static inline const QString kAnimationPath = QStringLiteral("/pinyinflash/");

    // The addresses in force: defaults, then the file beside the program, then the environment. Read
    // once; setForTesting() replaces them.
    static const Addresses& current();
    static void setForTesting(const Addresses& addresses);
    // Reads the file (if present) and the environment over `base`.
    static Addresses load(const QString& iniPath, Addresses base);
    static Addresses load(const QString& iniPath);

    QString webAddress() const { return site + QLatin1Char('/'); }
    QString downloadPage() const { return site + kDownloadPath; }
    QString updateText() const { return site + kUpdatePath; }
    QString animation(const QString& name) const {
        return site + kAnimationPath + name + QStringLiteral(".swf");
    }
    QString supportMailto() const { return QStringLiteral("mailto:") + supportMail; }
};

} // namespace zaruvi
