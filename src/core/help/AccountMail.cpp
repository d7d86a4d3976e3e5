#include "help/AccountMail.h"

#include <QUrl>

namespace zaruvi {

namespace {
QString encoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
} // namespace

bool AccountMail::looksLikeAddress(const QString& email) {
    return !email.trimmed().isEmpty() && email.contains(QLatin1Char('@')) && email.contains(QLatin1Char('.'));
}

QString AccountMail::compose(const QString& accountAddress, const QString& user, const QString& password,
                             const QString& email) {
    return QStringLiteral("mailto:") + accountAddress +
           QStringLiteral("?subject=Create Account&body=User Name:") + encoded(user) +
           QStringLiteral("%0a%0dPassword:") + encoded(password) + QStringLiteral("%0a%0dEmail:") +
           encoded(email);
}

} // namespace zaruvi
