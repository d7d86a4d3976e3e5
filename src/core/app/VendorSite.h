#pragma once

#include <QString>

namespace zaruvi {

// The vendor's web site and support address: the one place that names them.
struct VendorSite {
    static inline const QString webAddress = QStringLiteral("https://www.zaruvi.com/");
    static inline const QString supportAddress = QStringLiteral("support@zaruvi.com");
    static QString mailto() { return QStringLiteral("mailto:") + supportAddress; }
};

} // namespace zaruvi
