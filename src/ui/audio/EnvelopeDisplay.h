#pragma once

#include <QImage>
#include <QWidget>

namespace zaruvi {

// A level display: paints its envelope picture stretched to its whole size.
class EnvelopeDisplay : public QWidget {
    Q_OBJECT
public:
    EnvelopeDisplay(QWidget* parent, const QString& objectName);
    // The picture lives elsewhere (the window keeps both pictures); null shows nothing.
    void setPicture(const QImage* picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* m_picture = nullptr;
};

} // namespace zaruvi
