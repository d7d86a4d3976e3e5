#pragma once

#include "kit/Page.h"

#include "characters/CharacterTexts.h"
#include "characters/StrokeData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

#include <optional>

namespace zaruvi {

class StrokeQuizPad;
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
    void CheckBox_quizClick();
    void CheckBox_outlineClick();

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
    // The stroke-order quiz: a switch and the outline switch beside the pen controls, and the quiz's own
    // pad, which lies over image_sx while the quiz is on.
    QCheckBox* CheckBox_quiz = nullptr;
    QCheckBox* CheckBox_outline = nullptr;
    StrokeQuizPad* quiz_sx = nullptr;

protected:
    void build() override;

private:
    void setMovie(const QString& dataRelative);
    void fillList(const QStringList& items);
    void startQuiz();
    void quizFinished();

    // Read when the quiz is first switched on; the reason when the file cannot be used.
    std::optional<StrokeDataFile> m_strokeData;
    QString m_strokeDataError;
    bool m_strokeDataRead = false;
    std::optional<CharacterTexts> m_texts;
};

} // namespace zaruvi
