// Pictures of the recording panel's tone feedback on real data, to look at: a syllable of the initials
// page, a four-syllable lesson sentence said right, and the same sentence with one tone wrong. Skipped
// unless ZARUVI_TOUR_DIR (where the pictures go), ZARUVI_TOUR_FOLDER (a program folder holding data/)
// and ZARUVI_TONE_VOICE (a folder of learner recordings as 44.1 kHz stereo 16-bit raw PCM: initial.raw,
// sentence-right.raw, sentence-wrong.raw) are set; tools/tones/look-panel.sh makes the recordings and
// runs it with SDL's disk driver.
#include "app/TForm1.h"
#include "audio/CourseAudio.h"
#include "audio/RecordingPanel.h"
#include "audio/SdlAudioEngine.h"
#include "audio/ToneFeedback.h"
#include "course_data/AppFolder.h"
#include "support/AudioTestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {

void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Records the raw file through the capture device, as the learner would by clicking record twice.
void record(TForm1& form, const QString& raw) {
    qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(raw));
    RecordingPanel* p = form.panel_ld;
    auto buffer = form.audio()->recordingBuffer();
    p->imgRecordClick();
    const qsizetype want = 44 + QFileInfo(raw).size() + 20000;
    EXPECT_TRUE(test::waitFor([&] { return buffer->size() >= want; }, 30000));
    p->PosTimerTimer();
    p->imgRecordClick();
    settle();
}

void save(TForm1& form, const QString& dir, const QString& name) {
    form.grab().save(dir + u'/' + name + u".png"_qs);
    // The panel alone, twice as large, to read the small print.
    const QPixmap panel = form.panel_ld->grab();
    panel.scaled(panel.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .save(dir + u'/' + name + u"-panel.png"_qs);
}

} // namespace

TEST(TonePanelLook, InitialSentenceAndAWrongTone) {
    const QString out = qEnvironmentVariable("ZARUVI_TOUR_DIR");
    const QString folder = qEnvironmentVariable("ZARUVI_TOUR_FOLDER");
    const QString voice = qEnvironmentVariable("ZARUVI_TONE_VOICE");
    if (out.isEmpty() || folder.isEmpty() || voice.isEmpty())
        GTEST_SKIP() << "set ZARUVI_TOUR_DIR, ZARUVI_TOUR_FOLDER and ZARUVI_TONE_VOICE to take the pictures";
    QDir().mkpath(out);
    AppFolder::setCurrentForTesting(folder);
    FakeSystem system;
    FakeDialogs dialogs;
    SdlAudioEngine audio;
    Services services;
    services.system = &system;
    services.dialogs = &dialogs;
    services.audio = &audio;
    {
        TForm1 form(services);
        form.resize(1280, 800);
        form.show();
        settle();

        // The initials page: m, whose syllable mō becomes the model; the panel opened from the page.
        if (auto* grid = form.findChild<QTableWidget*>(u"TntStringGrid1"_qs)) {
            grid->setCurrentCell(2, 0);
            Q_EMIT grid->cellClicked(2, 0);
        }
        settle();
        if (QWidget* open = form.findChild<QWidget*>(u"imgShengmu"_qs))
            QTest::mouseClick(open, Qt::LeftButton, {}, QPoint(4, 4));
        settle();
        record(form, voice + u"/initial.raw"_qs);
        save(form, out, u"tones-1-initial"_qs);

        // A lesson sentence of four syllables, given with its pinyin as the lesson page gives it.
        form.audio()->PlayFile(AppFolder::current().dataPath(u"lesson/1/1-7.mp3"_qs));
        form.audio()->setModelPinyin(u"Yíngyèyuán: Nǐ huàn duōshao?"_qs);
        settle();
        record(form, voice + u"/sentence-right.raw"_qs);
        save(form, out, u"tones-2-sentence"_qs);
        record(form, voice + u"/sentence-wrong.raw"_qs);
        save(form, out, u"tones-3-wrong"_qs);
        EXPECT_TRUE(dialogs.shown.isEmpty());
    }
    AppFolder::setCurrentForTesting(QString());
}
