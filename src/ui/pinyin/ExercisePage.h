#pragma once

#include "kit/ImageControl.h"
#include "kit/Page.h"
#include "pinyin/ExerciseBoard.h"

#include <QListWidget>
#include <QPushButton>
#include <QVector>

namespace zaruvi {

// The page `pylx` of the main window: contrast pairs, sound discrimination and polyphonic characters.
class ExercisePage : public Page {
    Q_OBJECT
public:
    ExercisePage(const PageContext& context, QWidget* parent);

    // The board: 28 word labels under 28 pinyin labels (7 rows of 4) and 14 speaker buttons.
    void createBoard();

    QPushButton* btn_lx1 = nullptr; // contrast
    QPushButton* btn_lx2 = nullptr; // discrimination
    QPushButton* btn_lx3 = nullptr; // polyphonic characters
    QListWidget* TntListBox7 = nullptr;
    QListWidget* TntListBox9 = nullptr;
    QListWidget* TntListBox10 = nullptr;
    // The lines of the exercise file read last (a hidden list).
    QStringList TntListBox8;

    QVector<ClickLabel*> lx_hz;
    QVector<ClickLabel*> lx_py;
    QVector<ImageControl*> lx_play;

    void enter() override;
    void btn_lx1Click();
    void btn_lx2Click();
    void btn_lx3Click();
    void TntListBox7Click();
    void TntListBox9Click();
    void TntListBox10Click();

    // The speaker of board row `index` (0-13).
    void speakerClick(int index);

protected:
    void build() override;

private:
    QListWidget* list(QWidget* parent, const QString& name, const QStringList& items);
    void selectMode(QPushButton* button);
    bool readLines(const QString& relative);
    void missingFile();
    void show(const ExerciseBoard& board);
    void showWordPairs();
    void showPolyphone(const QString& line);
};

} // namespace zaruvi
