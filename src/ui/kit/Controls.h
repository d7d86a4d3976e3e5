#pragma once

#include <QLabel>
#include <QRect>
#include <QString>

namespace zaruvi {

// Gives a control the name the course and the tests know it by.
template <typename T> T* named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// A right-aligned caption in front of a field.
inline QLabel* caption(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
    auto* label = named(new QLabel(text, parent), name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace zaruvi
