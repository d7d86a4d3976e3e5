#include "kit/LanguageCaptions.h"

#include "dialogs/Dialogs.h"
#include "kit/AccessibleNames.h"
#include "kit/ImageControl.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace zaruvi {

namespace {

const char* const kWithoutCaption = "zaruviWithoutCaption";

bool takesCaption(const QObject* o, MenuItems menuItems) {
    if (o->objectName().isEmpty())
        return false;
    if (qobject_cast<const ImageControl*>(o))
        return false;
    if (qobject_cast<const QLabel*>(o) || qobject_cast<const QPushButton*>(o) ||
        qobject_cast<const QCheckBox*>(o) || qobject_cast<const QRadioButton*>(o) ||
        qobject_cast<const QGroupBox*>(o))
        return true;
    return menuItems == MenuItems::Apply && qobject_cast<const QAction*>(o);
}

void collect(const QObject* parent, MenuItems menuItems, QList<QObject*>& out) {
    for (QObject* child : parent->children()) {
        if (child->isWidgetType() && static_cast<QWidget*>(child)->isWindow())
            continue;
        if (takesCaption(child, menuItems))
            out.append(child);
        collect(child, menuItems, out);
    }
}

} // namespace

void markWithoutCaption(QObject* control) {
    control->setProperty(kWithoutCaption, true);
}

bool isWithoutCaption(const QObject* control) {
    return control->property(kWithoutCaption).toBool();
}

QList<QObject*> captionControls(QWidget* window, MenuItems menuItems) {
    QList<QObject*> out;
    collect(window, menuItems, out);
    return out;
}

QString captionOf(const QObject* control) {
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    if (auto* action = qobject_cast<const QAction*>(control))
        return action->text();
    return {};
}

void setCaption(QObject* control, const QString& caption) {
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(caption);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(caption);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setText(caption);
}

void applyCaptions(QWidget* window, const LanguageFile& file, MenuItems menuItems) {
    for (QObject* control : captionControls(window, menuItems))
        if (const std::optional<QString> caption = file.caption(control->objectName()))
            setCaption(control, *caption);
    applyAccessibleNames(window, file);
}

LanguageResult applyLanguageFile(QWidget* window, const QString& name, MenuItems menuItems) {
    const LanguageFile::Loaded loaded = LanguageFile::load(AppFolder::current(), name);
    if (!loaded.file)
        return {false, FileOpenErrorText(loaded.path, loaded.error)};
    applyCaptions(window, *loaded.file, menuItems);
    return {true, QString()};
}

QString FileOpenErrorText(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot open file \"%1\". %2.").arg(path, reason);
}

QString FileWriteErrorText(const QString& path, const QString& reason) {
    return QStringLiteral("Unable to write to %1. %2").arg(path, reason);
}

void reportLanguageError(Dialogs* dialogs, QWidget* parent, const LanguageResult& result) {
    if (!result.applied && dialogs)
        dialogs->message(parent, Dialogs::Icon::Error, QString(), result.error);
}

} // namespace zaruvi
