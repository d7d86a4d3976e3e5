#pragma once

#include "app/ImageControl.h"
#include "app/Page.h"

#include <QVector>

namespace zaruvi {

// The page `pylx` of the main window: the board of pronunciation exercises.
class ExercisePage : public Page {
    Q_OBJECT
public:
    ExercisePage(const PageContext& context, QWidget* parent);

    // The board: 28 word labels under 28 pinyin labels (7 rows of 4) and 14 speaker buttons.
    void createBoard();

    QVector<ClickLabel*> lx_hz;
    QVector<ClickLabel*> lx_py;
    QVector<ImageControl*> lx_play;

    // The speaker of board row `index` (0-13).
    void speakerClick(int index);
};

} // namespace zaruvi
