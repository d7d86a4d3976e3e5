#pragma once

#include <QString>

namespace zaruvi {

// The free-account request, composed as a mail for the learner's own mail program.
class AccountMail {
public:
    // Trimmed, not empty, and holding an "@" and a "." somewhere (in any order).
    static bool looksLikeAddress(const QString& email);

    // "mailto:" + the account address + "?subject=Create Account&body=User Name:" + user +
    // "%0a%0dPassword:" + password + "%0a%0dEmail:" + email. Each value is percent-encoded (UTF-8), so
    // an "&", "#", "%", "?" or a line break in it arrives as typed instead of cutting the message.
    static QString compose(const QString& accountAddress, const QString& user, const QString& password,
                           const QString& email);

    static inline const QString kPleaseInput = QStringLiteral("Please input your Email");
};

} // namespace zaruvi
