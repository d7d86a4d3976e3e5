#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zaruvi {

// The hint line under the menu: which text it shows for the interface language code in `yy`.
class HintTexts {
public:
    static constexpr int kWelcomeIndex = 0;

    // The two lists of hints, Simplified and Traditional Chinese, 20 items each.
    static const QStringList& hint_ch();
    static const QStringList& hint_eng();

    // The hint for a list index: code "1" takes `japaneseHint` (empty: the English one), "2" hint_ch,
    // "3" the English hint, "4" hint_eng. Any other code, "0" and text that is not a number included,
    // keeps the line as it is (nullopt).
    static std::optional<QString> hint(const QString& yy, int index, const QString& englishHint,
                                       const QString& japaneseHint = {});
    // The welcome line shown over the title bar; code "1" takes hint_ch as well.
    static std::optional<QString> welcome(const QString& yy);
    // The two items of the online panel have no entry in the lists.
    static std::optional<QString> accountHint(const QString& yy);
    static std::optional<QString> onlineHint(const QString& yy);
};

} // namespace zaruvi
