#pragma once

#include "kit/Page.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

namespace zaruvi {

class SwfPlayer;
class WritingPad;

// The page `xxhz`: stroke-order movies of the lessons' characters on the left, a drawing pad on the right.
class WritingPage : public Page {
    Q_OBJECT
public:
    WritingPage(const PageContext& context, QWidget* parent);

    void enter() override;

    void TntComboBox1Change();
    void TntListBox4Click();
    void SpinEdit1Change();
    void ColorBox1Change();
    void button_xxhz1Click();
    void button_xxhz2Click();

    QComboBox* TntComboBox1;
    QListWidget* TntListBox4;
    QWidget* Scrbox_xxhz;
    SwfPlayer* player;
    WritingPad* image_sx;
    QSpinBox* SpinEdit1;
    QComboBox* ColorBox1;
    QPushButton* button_xxhz1;
    QPushButton* button_xxhz2;
    QLabel* label_size;
    QLabel* label_color;

private:
    void setMovie(const QString& dataRelative);
    void fillList(const QStringList& items);
};

} // namespace zaruvi
