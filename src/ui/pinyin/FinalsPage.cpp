#include "pinyin/FinalsPage.h"

#include "course_data/AppFolder.h"
#include "kit/AccessibleNames.h"
#include "kit/Choice.h"
#include "kit/LanguageCaptions.h"
#include "pinyin/AnimationDownload.h"
#include "pinyin/AnimationLessons.h"
#include "pinyin/AnimationViewer.h"
#include "pinyin/DescriptionStore.h"
#include "pinyin/ExampleControls.h"
#include "pinyin/PinyinCourse.h"
#include "pinyin/PinyinPageStyle.h"
#include "pinyin/PinyinTexts.h"

#include <QFileInfo>
#include <QResizeEvent>

namespace zaruvi {

namespace {
constexpr int kCellWidth = 46;
// Right of the grid (10 + 3 x 46 + 4), leaving a margin of 8 to the page's edge at W - 400 wide.
constexpr int kTextLeft = 160;
} // namespace

FinalsPage::FinalsPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("ymxx"), QStringLiteral("img1"), parent)
    , TntStringGrid2(new StringGrid(this, QStringLiteral("TntStringGrid2"), 3, 15)) {
    nameByKind(TntStringGrid2, QStringLiteral("finals"), QStringLiteral("Finals"));
    // Three columns of narrower cells leave the text column its full width, as on the initials page.
    PinyinPageStyle::grid(TntStringGrid2, 10, 10, kCellWidth);
    onChoice(TntStringGrid2, this, [this] { TntStringGrid2Click(); });

    const int left = kTextLeft;
    const int width = 616;
    lbl_ymzm = PinyinPageStyle::bigLabel(this, QStringLiteral("lbl_ymzm"), 44, true);
    lbl_ymzm->setGeometry(left, 14, 150, 96);
    TntLabel7 = PinyinPageStyle::bigLabel(this, QStringLiteral("TntLabel7"), 40, false);
    TntLabel7->setGeometry(left + 156, 22, 84, 80);
    TntImage15 =
        PinyinPageStyle::icon(this, QStringLiteral("TntImage15"), QStringLiteral("speaker"), left + 252, 46);
    TntImage15->setToolTip(QStringLiteral("Play"));
    connect(TntImage15, &ImageControl::clicked, this, [this] { TntImage15Click(); });
    Image6 =
        PinyinPageStyle::icon(this, QStringLiteral("Image6"), QStringLiteral("microphone"), left + 292, 46);
    Image6->setToolTip(QStringLiteral("Record"));
    connect(Image6, &ImageControl::clicked, this, [this] { imgShengmuClick(); });
    TntImage14 = new ImageControl(this, QStringLiteral("TntImage14"));
    TntImage14->setGeometry(left + width - 125, 4, 120, 120);
    TntImage14->setStretch(true);

    memo_ym = PinyinPageStyle::memo(this, QStringLiteral("memo_ym"));
    nameByKind(memo_ym, QStringLiteral("description"), QStringLiteral("Description"));
    memo_ym->setGeometry(left, 130, width, 156);
    scrbox_yunmulizi = PinyinPageStyle::scrollBox(this, QStringLiteral("scrbox_yunmulizi"));
    nameByKind(scrbox_yunmulizi, QStringLiteral("examples"), QStringLiteral("Examples"));
    scrbox_yunmulizi->setGeometry(left, 292, width, 112);

    ProbarYunmu = new QProgressBar(this);
    ProbarYunmu->setObjectName(QStringLiteral("ProbarYunmu"));
    ProbarYunmu->setGeometry(10, 410, 736, 6);
    ProbarYunmu->setTextVisible(false);
    ProbarYunmu->hide();
    TntBtnYunmu = new QPushButton(PinyinCourse::lessonCaption(QStringLiteral("a")), this);
    TntBtnYunmu->setObjectName(QStringLiteral("TntBtnYunmu"));
    markWithoutCaption(TntBtnYunmu); // names the current final
    TntBtnYunmu->setGeometry(10, 420, 736, 30);
    connect(TntBtnYunmu, &QPushButton::clicked, this, [this] { TntBtnYunmuClick(); });
    httpyunmu = new AnimationDownload(m_context, ProbarYunmu, QStringLiteral("httpyunmu"), this);
}

void FinalsPage::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    // The page follows the window: W and H are the window's size, the page being W - 232 by H - 113.
    const int w = width() + 232;
    const int h = height() + 113;
    PinyinPageStyle::stretchGrid(TntStringGrid2, h - 168);
    const int textWidth = std::max(w - 400, 300);
    memo_ym->setGeometry(kTextLeft, 130, textWidth, std::max(h - 465, 120));
    scrbox_yunmulizi->setGeometry(kTextLeft, memo_ym->geometry().bottom() + 6, textWidth, 120);
    TntImage14->move(kTextLeft + textWidth - 125, 4);
    ProbarYunmu->setGeometry(10, TntStringGrid2->geometry().bottom() + 4, std::max(w - 257, 300), 6);
    TntBtnYunmu->setGeometry(10, TntStringGrid2->geometry().bottom() + 12, std::max(w - 257, 300), 30);
    if (m_context.animationViewer && m_context.animationViewer->isVisible())
        m_context.animationViewer->refit();
}

void FinalsPage::enter() {
    TntStringGrid2->setFocus();
    TntStringGrid2Click();
    hideAnimationViewer();
}

void FinalsPage::TntStringGrid2Click() {
    const int column = std::max(TntStringGrid2->currentColumn(), 0);
    const int row = std::max(TntStringGrid2->currentRow(), 0);
    const auto facts = PinyinCourse::final(PinyinCourse::cellNumber(column, row));
    if (!facts)
        return;
    hideAnimationViewer();
    ExampleControls::clear(examples());
    TntLabel7->setText(facts->nameCharacter);
    const QString final = TntStringGrid2->cell(column, row);
    Description description = DescriptionStore(PinyinTexts::descriptionStore()).lookup(final);
    memo_ym->setPlainText(PinyinPageStyle::memoText(description.text));

    lbl_ymzm->setText(final);
    if (facts->hasMouthPicture) {
        if (!PinyinPageStyle::loadPicture(
                TntImage14, AppFolder::current().path(PinyinCourse::mouthPicture(final)), m_context))
            return;
    } else {
        TntImage14->setPixmapPicture(QPixmap());
    }

    m_path.clear();
    if (description.hasExampleList) {
        ExampleControls::create(examples(), description.examples, {3, 240, 6},
                                [this](int tag) { ymxxClick(tag); });
        m_path = AppFolder::current().dataPath(QStringLiteral("mp3/") + facts->syllableFile);
    }

    m_context.setModelRecording(m_path);
    TntBtnYunmu->setText(PinyinCourse::lessonCaption(final));
    TntBtnYunmu->setEnabled(facts->hasLesson || m_path.isEmpty());
    play();
}

QString FinalsPage::currentFinal() const {
    return TntStringGrid2->cell(std::max(TntStringGrid2->currentColumn(), 0),
                                std::max(TntStringGrid2->currentRow(), 0));
}

void FinalsPage::hideAnimationViewer() {
    if (m_context.animationViewer)
        m_context.animationViewer->empty();
}

QRect FinalsPage::animationArea() const {
    const QWidget* host = m_context.animationViewer ? m_context.animationViewer->parentWidget() : nullptr;
    const QPoint topLeft = host ? host->mapFromGlobal(memo_ym->mapToGlobal(QPoint())) : memo_ym->pos();
    return {topLeft, QSize(memo_ym->width(), memo_ym->height() + 110)};
}

void FinalsPage::TntBtnYunmuClick() {
    const QString final = currentFinal();
    if (!TntBtnYunmu->isEnabled() || final.isEmpty())
        return;
    httpyunmu->show(
        AnimationLessons::movieName(final), [this] { return animationArea(); },
        [this, final] { return isVisible() && currentFinal() == final; });
}

void FinalsPage::play() {
    // A missing file is silent, as every course recording is.
    if (m_path.isEmpty())
        return;
    m_context.playFile(m_path);
    // The recording is named by its numbered syllable (a1), which is its pinyin.
    m_context.setModelPinyin(QFileInfo(m_path).completeBaseName());
}

void FinalsPage::TntImage15Click() {
    hideAnimationViewer();
    play();
}

void FinalsPage::imgShengmuClick() {
    hideAnimationViewer();
    m_context.toggleRecordingPanel();
    m_context.setModelRecording(m_context.modelRecordingPath());
}

void FinalsPage::ymxxClick(int tag) {
    m_context.speakPinyin(ExampleControls::pinyinOf(examples(), tag));
}

} // namespace zaruvi
