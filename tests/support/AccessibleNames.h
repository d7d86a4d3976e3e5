#pragma once

#include "kit/ImageControl.h"
#include "kit/Page.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QMetaEnum>
#include <QScrollBar>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace zaruvi::test {

// Whether the learner can do something with `w`: it takes the keyboard focus, it is a button, a slider
// or a tab bar (some take no focus but still answer clicks), or it is an image or a label whose clicks
// something listens to.
inline bool isUsable(const QWidget* w) {
    if (const auto* image = qobject_cast<const ImageControl*>(w))
        return image->isClickable();
    if (const auto* label = qobject_cast<const ClickLabel*>(w))
        return label->isClickable();
    if (qobject_cast<const QLabel*>(w))
        return false; // a label that only selects its text is read as text, not named
    return w->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QTabBar*>(w);
}

// Parts of Qt's own composite controls (a combo box's list, a spin box's edit, a view's scroll bars and
// headers), which screen readers reach through the control that holds them.
inline bool isPartOfAControl(const QWidget* w) {
    if (w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QScrollBar*>(w) ||
        qobject_cast<const QHeaderView*>(w))
        return true;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

// The name a screen reader reads for `w`.
inline QString accessibleNameOf(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name).trimmed() : QString();
}

// Whether a screen reader can name `w`. A combo box on Linux reads its current item as its name, which
// says nothing about what is chosen there; it is named only with its own name or a label that names it.
inline bool hasAccessibleName(QWidget* w) {
    if (accessibleNameOf(w).isEmpty())
        return false;
    if (qobject_cast<QComboBox*>(w)) {
        if (!w->accessibleName().trimmed().isEmpty())
            return true;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        for (const auto& relation : a->relations(QAccessible::Label))
            if (relation.first && !relation.first->text(QAccessible::Name).trimmed().isEmpty())
                return true;
        return false;
    }
    return true;
}

inline QString describe(const QObject* o) {
    const QString name = o->objectName().isEmpty() ? QStringLiteral("(unnamed)") : o->objectName();
    return name + QStringLiteral(" › ") + QLatin1String(o->metaObject()->className());
}

// Every control in `window` (a top-level window) that the learner can use but a screen reader could not
// name, as "window › page › objectName › class"; "-" stands for no page. Windows the window owns (a
// dialog, a popup) are left to their own check.
inline QStringList unnamedControls(QWidget* window) {
    QStringList out;
    const QString windowName = window->objectName().isEmpty()
                                   ? QLatin1String(window->metaObject()->className())
                                   : window->objectName();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !isUsable(w) || isPartOfAControl(w))
            continue;
        if (hasAccessibleName(w))
            continue;
        QString page = QStringLiteral("-");
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<Page*>(p)) {
                page = p->objectName();
                break;
            }
        out << windowName + QStringLiteral(" › ") + page + QStringLiteral(" › ") + describe(w);
    }
    return out;
}

// The accessible tree under `root`, one line per object: role, name and, for a widget, its objectName.
inline QString accessibleTree(QAccessibleInterface* root, int depth = 0) {
    if (!root)
        return {};
    const char* role = QMetaEnum::fromType<QAccessible::Role>().valueToKey(root->role());
    QString line = QString(depth * 2, u' ') + QLatin1String(role ? role : "?") + u" \""_qs +
                   root->text(QAccessible::Name) + u'"';
    if (QObject* o = root->object(); o && !o->objectName().isEmpty())
        line += u" #"_qs + o->objectName();
    QString out = line + u'\n';
    for (int i = 0; i < root->childCount(); ++i)
        out += accessibleTree(root->child(i), depth + 1);
    return out;
}

} // namespace zaruvi::test
