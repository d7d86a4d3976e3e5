#include "pinyin/InitialsPage.h"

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

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QResizeEvent>

namespace zaruvi {

InitialsPage::InitialsPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("smxx"), QStringLiteral("img0"), parent)
    , TntStringGrid1(new StringGrid(this, QStringLiteral("TntStringGrid1"), 2, 15)) {
    nameByKind(TntStringGrid1, QStringLiteral("initials"), QStringLiteral("Initials"));
    PinyinPageStyle::grid(TntStringGrid1, 10, 10);
    onChoice(TntStringGrid1, this, [this] { TntStringGrid1Click(); });

    const int left = 130;
    const int width = 616;
    TntLabel4 = PinyinPageStyle::bigLabel(this, QStringLiteral("TntLabel4"), 48, true);
    TntLabel4->setGeometry(left, 14, 130, 96);
    TntLabel5 = PinyinPageStyle::bigLabel(this, QStringLiteral("TntLabel5"), 40, false);
    TntLabel5->setGeometry(left + 136, 22, 84, 80);
    Image5 = PinyinPageStyle::icon(this, QStringLiteral("Image5"), QStringLiteral("speaker"), left + 232, 46);
    Image5->setToolTip(QStringLiteral("Play"));
    connect(Image5, &ImageControl::clicked, this, [this] { Image5Click(); });
    imgShengmu = PinyinPageStyle::icon(this, QStringLiteral("imgShengmu"), QStringLiteral("microphone"),
                                       left + 272, 46);
    imgShengmu->setToolTip(QStringLiteral("Record"));
    connect(imgShengmu, &ImageControl::clicked, this, [this] { imgShengmuClick(); });
    TntImage12 = new ImageControl(this, QStringLiteral("TntImage12"));
    TntImage12->setGeometry(left + width - 125, 4, 120, 120);
    TntImage12->setStretch(true);

    TntMemo2 = PinyinPageStyle::memo(this, QStringLiteral("TntMemo2"));
    nameByKind(TntMemo2, QStringLiteral("description"), QStringLiteral("Description"));
    TntMemo2->setGeometry(left, 130, width, 156);
    scrbox_shenmulizi = PinyinPageStyle::scrollBox(this, QStringLiteral("scrbox_shenmulizi"));
    nameByKind(scrbox_shenmulizi, QStringLiteral("examples"), QStringLiteral("Examples"));
    scrbox_shenmulizi->setGeometry(left, 292, width, 112);

    ProbarJdt = new QProgressBar(this);
    ProbarJdt->setObjectName(QStringLiteral("ProbarJdt"));
    ProbarJdt->setGeometry(10, 410, 736, 6);
    ProbarJdt->setTextVisible(false);
    ProbarJdt->hide();
    TntBtnWeb = new QPushButton(PinyinCourse::lessonCaption(QStringLiteral("b")), this);
    TntBtnWeb->setObjectName(QStringLiteral("TntBtnWeb"));
    markWithoutCaption(TntBtnWeb); // names the current initial
    TntBtnWeb->setGeometry(10, 420, 736, 30);
    connect(TntBtnWeb, &QPushButton::clicked, this, [this] { TntBtnWebClick(); });
    HttpXiazai = new AnimationDownload(m_context, ProbarJdt, QStringLiteral("HttpXiazai"), this);
    if (AnimationViewer* viewer = m_context.animationViewer) {
        connect(viewer, &AnimationViewer::DownloadBegin, this, &InitialsPage::WebBrowser2DownloadBegin);
        connect(viewer, &AnimationViewer::DownloadComplete, this, &InitialsPage::WebBrowser2DownloadComplete);
        connect(viewer, &AnimationViewer::DocumentComplete, this, &InitialsPage::WebBrowser2DocumentComplete);
    }
}

void InitialsPage::resizeEvent(QResizeEvent* event) {
    Page::resizeEvent(event);
    // The page follows the window: W and H are the window's size, the page being W - 232 by H - 113.
    const int w = width() + 232;
    const int h = height() + 113;
    PinyinPageStyle::stretchGrid(TntStringGrid1, h - 168);
    const int textWidth = std::max(w - 400, 300);
    TntMemo2->setGeometry(130, 130, textWidth, std::max(h - 465, 120));
    scrbox_shenmulizi->setGeometry(130, TntMemo2->geometry().bottom() + 6, textWidth, 120);
    TntImage12->move(130 + textWidth - 125, 4);
    ProbarJdt->setGeometry(10, TntStringGrid1->geometry().bottom() + 4, std::max(w - 257, 300), 6);
    TntBtnWeb->setGeometry(10, TntStringGrid1->geometry().bottom() + 12, std::max(w - 257, 300), 30);
    if (m_context.animationViewer && m_context.animationViewer->isVisible())
        m_context.animationViewer->refit();
}

void InitialsPage::enter() {
    TntStringGrid1->setFocus();
    TntStringGrid1Click();
    QApplication::processEvents();
    hideAnimationViewer();
}

void InitialsPage::TntStringGrid1Click() {
    const int column = std::max(TntStringGrid1->currentColumn(), 0);
    const int row = std::max(TntStringGrid1->currentRow(), 0);
    const auto facts = PinyinCourse::initial(PinyinCourse::cellNumber(column, row));
    if (!facts)
        return;
    hideAnimationViewer();
    const QString initial = TntStringGrid1->cell(column, row);
    TntBtnWeb->setText(PinyinCourse::lessonCaption(initial));
    ExampleControls::clear(examples());

    TntMemo2->setVisible(true);
    TntLabel5->setText(facts->nameCharacter);
    const Description description = DescriptionStore(PinyinTexts::descriptionStore()).lookup(initial);
    TntMemo2->setPlainText(PinyinPageStyle::memoText(description.text));
    if (description.hasExampleList)
        ExampleControls::create(examples(), description.examples, {4, 200, 8},
                                [this](int tag) { pyxxClick(tag); });

    TntLabel4->setText(initial);
    const QString picture = AppFolder::current().path(PinyinCourse::mouthPicture(initial));
    if (!PinyinPageStyle::loadPicture(TntImage12, picture, m_context))
        return;

    // The name syllable sounds once a model recording has been chosen, so the click made at start-up is
    // silent and only makes it the model.
    // The playback stream is freed before the name syllable is opened in its place, so a syllable that
    // is missing leaves silence, not the previous recording.
    const QString sound = AppFolder::current().dataPath(QStringLiteral("mp3/") + facts->syllableFile);
    if (!QFile::exists(sound)) {
        m_context.stopPlayback();
        return;
    }
    if (!m_context.modelRecordingPath().isEmpty())
        m_context.playFile(sound);
    else
        m_context.setModelRecording(sound);
    // The recording is named by its numbered syllable (bo1), which is its pinyin.
    m_context.setModelPinyin(QFileInfo(sound).completeBaseName());
}

QString InitialsPage::currentInitial() const {
    return TntStringGrid1->cell(std::max(TntStringGrid1->currentColumn(), 0),
                                std::max(TntStringGrid1->currentRow(), 0));
}

void InitialsPage::hideAnimationViewer() {
    if (m_context.animationViewer)
        m_context.animationViewer->empty();
}

QRect InitialsPage::animationArea() const {
    const QWidget* host = m_context.animationViewer ? m_context.animationViewer->parentWidget() : nullptr;
    const QPoint topLeft = host ? host->mapFromGlobal(TntMemo2->mapToGlobal(QPoint())) : TntMemo2->pos();
    return {topLeft, QSize(TntMemo2->width(), scrbox_shenmulizi->height() + TntMemo2->height() + 5)};
}

void InitialsPage::TntBtnWebClick() {
    const QString initial = currentInitial();
    if (!PinyinCourse::initial(PinyinCourse::cellNumber(std::max(TntStringGrid1->currentColumn(), 0),
                                                        std::max(TntStringGrid1->currentRow(), 0))))
        return;
    HttpXiazai->show(
        AnimationLessons::movieName(initial), [this] { return animationArea(); },
        [this, initial] { return isVisible() && currentInitial() == initial; });
}

void InitialsPage::WebBrowser2DownloadBegin() {
    TntBtnWeb->setText(AnimationLessons::kDownloadBegin);
}

void InitialsPage::WebBrowser2DownloadComplete() {
    TntBtnWeb->setText(AnimationLessons::kDownloadComplete);
}

void InitialsPage::WebBrowser2DocumentComplete() {
    TntBtnWeb->setText(AnimationLessons::kDownloadComplete);
}

void InitialsPage::Image5Click() {
    TntStringGrid1Click();
}

void InitialsPage::imgShengmuClick() {
    hideAnimationViewer();
    m_context.toggleRecordingPanel();
    m_context.setModelRecording(m_context.modelRecordingPath());
}

void InitialsPage::pyxxClick(int tag) {
    m_context.speakPinyin(ExampleControls::pinyinOf(examples(), tag));
}

} // namespace zaruvi
