#include "kit/AccessibleNames.h"

#include "kit/LanguageCaptions.h"

#include <QComboBox>
#include <QLabel>

#include <optional>

namespace zaruvi {

namespace {

const char* const kNamedBy = "zaruviNamedBy";
const char* const kNameKind = "zaruviNameKind";
const char* const kNameFallback = "zaruviNameFallback";

// The file of the interface language last applied: one language for the whole program.
std::optional<LanguageFile>& interfaceFile() {
    static std::optional<LanguageFile> file;
    return file;
}

QString withoutMnemonic(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption.trimmed();
}

void nameFromCaption(QWidget* control) {
    if (const auto* caption = control->property(kNamedBy).value<QObject*>())
        control->setAccessibleName(withoutMnemonic(captionOf(caption)));
}

void nameFromKind(QWidget* control, const LanguageFile* file) {
    const QString kind = control->property(kNameKind).toString();
    std::optional<QString> name;
    if (file)
        name = file->accessibleName(kind);
    if (!name || name->trimmed().isEmpty())
        name = control->property(kNameFallback).toString();
    control->setAccessibleName(*name);
}

} // namespace

void nameAfter(QWidget* control, QObject* captionControl) {
    control->setProperty(kNamedBy, QVariant::fromValue(captionControl));
    // A combo box on Linux reads its current item as its name; screen readers find what it chooses
    // through the label that names it.
    auto* label = qobject_cast<QLabel*>(captionControl);
    if (label && qobject_cast<QComboBox*>(control) && label->parentWidget() == control->parentWidget())
        label->setBuddy(control);
    QObject::connect(captionControl, &QObject::destroyed, control,
                     [control] { control->setProperty(kNamedBy, QVariant()); });
    nameFromCaption(control);
}

void nameByKind(QWidget* control, const QString& kind, const QString& fallback) {
    control->setProperty(kNameKind, kind);
    control->setProperty(kNameFallback, fallback);
    nameFromKind(control, interfaceFile() ? &*interfaceFile() : nullptr);
}

void applyAccessibleNames(QWidget* root, const LanguageFile& file) {
    interfaceFile() = file;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->property(kNamedBy).isValid())
            nameFromCaption(w);
        else if (w->property(kNameKind).isValid())
            nameFromKind(w, &file);
    }
}

} // namespace zaruvi
