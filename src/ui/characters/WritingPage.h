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

    QComboBox* TntComboBox1 = nullptr;
    QListWidget* TntListBox4 = nullptr;
    QWidget* Scrbox_xxhz = nullptr;
    SwfPlayer* player = nullptr;
    WritingPad* image_sx = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QComboBox* ColorBox1 = nullptr;
    QPushButton* button_xxhz1 = nullptr;
    QPushButton* button_xxhz2 = nullptr;
    QLabel* label_size = nullptr;
    QLabel* label_color = nullptr;

protected:
    void build() override;

private:
    void setMovie(const QString& dataRelative);
    void fillList(const QStringList& items);
};

} // namespace zaruvi
