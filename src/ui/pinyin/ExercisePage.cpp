#include "pinyin/ExercisePage.h"

namespace zaruvi {

ExercisePage::ExercisePage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("pylx"), QStringLiteral("img9"), parent) {}

void ExercisePage::createBoard() {
    static constexpr int kColumnLeft[4] = {155, 248, 362, 470};
    for (int i = 0; i < 28; ++i) {
        const int left = kColumnLeft[i % 4];

        auto* hz = new ClickLabel(this, QStringLiteral("lx_hz%1").arg(i));
        hz->setGeometry(left, 56 * (i / 4) + 93, 110, 21);
        hz->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont hzFont;
        hzFont.setFamilies({QStringLiteral("Ms song"), QStringLiteral("WenQuanYi Micro Hei")});
        hzFont.setPointSize(16);
        hz->setFont(hzFont);
        hz->setStyleSheet(QStringLiteral("color: blue; background: transparent;"));
        hz->setCursor(Qt::PointingHandCursor);
        lx_hz.append(hz);

        auto* py = new ClickLabel(this, QStringLiteral("lx_py%1").arg(i));
        py->setGeometry(left, 56 * (i / 4) + 70, 110, 28);
        py->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont pyFont;
        pyFont.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif")});
        pyFont.setPointSize(14);
        py->setFont(pyFont);
        py->setStyleSheet(QStringLiteral("background: transparent;"));
        py->setCursor(Qt::PointingHandCursor);
        lx_py.append(py);
    }
    for (int i = 0; i < 14; ++i) {
        auto* play = new ImageControl(this, QStringLiteral("lx_play%1").arg(i));
        play->setPicture(QStringLiteral("speaker"));
        play->move(i % 2 == 0 ? 120 : 340, 56 * (i / 2) + 75);
        play->adjustSize();
        play->setCursor(Qt::PointingHandCursor);
        connect(play, &ImageControl::clicked, this, [this, i] { speakerClick(i); });
        lx_play.append(play);
    }
}

void ExercisePage::speakerClick(int) {}

} // namespace zaruvi
