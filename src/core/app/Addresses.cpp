#include "app/Addresses.h"

#include "course_data/AppFolder.h"
#include "settings/IniFile.h"

#include <QFileInfo>

#include <optional>

namespace zaruvi {

namespace {

std::optional<Addresses>& override() {
    static std::optional<Addresses> value;
    return value;
}

// A site given with a trailing slash would double the slash before every path.
QString trimmedSite(QString site) {
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site;
}

} // namespace

Addresses Addresses::load(const QString& iniPath, Addresses base) {
    struct Field {
        const char* key;
        QString Addresses::*member;
        bool isSite;
    };
    static const Field fields[] = {
        {"SITE", &Addresses::site, true},
        {"SUPPORT_MAIL", &Addresses::supportMail, false},
        {"ACCOUNT_MAIL", &Addresses::accountMail, false},
        {"DREYE_SITE", &Addresses::dreyeSite, true},
        {"GOOGLE_SITE", &Addresses::googleSite, true},
    };
    const bool haveFile = !iniPath.isEmpty() && QFileInfo(iniPath).isFile();
    const IniFile ini(iniPath);
    for (const Field& f : fields) {
        QString value;
        if (haveFile)
            value = ini.read(QStringLiteral("addresses"), QString::fromLatin1(f.key).toLower(), QString());
        const QString env = qEnvironmentVariable((QByteArray("ZARUVI_") + f.key).constData());
        if (!env.isEmpty())
            value = env;
        value = value.trimmed();
        if (!value.isEmpty())
            base.*f.member = f.isSite ? trimmedSite(value) : value;
    }
    return base;
}

Addresses Addresses::load(const QString& iniPath) {
    return load(iniPath, Addresses());
}

const Addresses& Addresses::current() {
    if (!override())
        override() = load(AppFolder::current().path(QStringLiteral("addresses.ini")));
    return *override();
}

void Addresses::setForTesting(const Addresses& addresses) {
    override() = addresses;
}

} // namespace zaruvi
