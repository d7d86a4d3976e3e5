#include "course_data/SpeakPinyin.h"
#include "course_data/AppFolder.h"
#include "support/TempFolder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::TempFolder;

namespace {

// Records what would be heard: the recordings opened, starts and pauses, in order.
class RecordingVoice : public SyllableVoice {
public:
    QStringList events;
    QStringList missing; // numbered forms whose recording cannot be opened
    std::function<void()> onEvents;

    bool openSyllable(const QString& path) override {
        const QString name = QFileInfo(path).completeBaseName();
        if (missing.contains(name)) {
            events << u"missing "_qs + name;
            return false;
        }
        events << u"open "_qs + name;
        return true;
    }
    void startSyllable() override { events << u"start"_qs; }
    void processEvents() override {
        events << u"events"_qs;
        if (onEvents) {
            auto f = std::move(onEvents);
            onEvents = nullptr;
            f();
        }
    }
    void sleepMs(int ms) override { events << u"sleep "_qs + QString::number(ms); }

    QStringList opened() const {
        QStringList out;
        for (const QString& e : events)
            if (e.startsWith(u"open "_qs))
                out << e.mid(5);
        return out;
    }
};

struct Fixture {
    TempFolder dir;
    RecordingVoice voice;
    PendingSyllables pending;
    Fixture() { AppFolder::setCurrentForTesting(dir.path()); }
    ~Fixture() { AppFolder::setCurrentForTesting(QString()); }
};

} // namespace

TEST(SpeakPinyin, SpeaksEachSyllableThenPauses) {
    Fixture f;
    SpeakPinyin(u"nǐ hǎo"_qs, f.voice, f.pending);
    EXPECT_EQ(f.voice.events, (QStringList{u"open ni3"_qs, u"events"_qs, u"start"_qs, u"sleep 800"_qs,
                                           u"open hao3"_qs, u"events"_qs, u"start"_qs, u"sleep 800"_qs}));
    EXPECT_EQ(f.pending.text, QString());
}

TEST(SpeakPinyin, OpensTheRecordingInTheDataFolder) {
    Fixture f;
    struct PathVoice : RecordingVoice {
        QString path;
        bool openSyllable(const QString& p) override {
            path = p;
            return true;
        }
    } voice;
    SpeakPinyin(u"lǜ"_qs, voice, f.pending);
    EXPECT_EQ(voice.path, f.dir.path() + u"data/mp3/lv4.mp3"_qs);
}

TEST(SpeakPinyin, EdgeCases) {
    const struct {
        QString text;
        QStringList missing;
        QStringList spoken;
        QString pending;
    } cases[] = {
        {u"\u0261uó jiā"_qs, {}, {u"guo2"_qs, u"jia1"_qs}, QString()},
        {u"lǜ"_qs, {}, {u"lv4"_qs}, QString()},
        {u"lü"_qs, {}, {u"lü0"_qs}, QString()},
        {u"bā bá bǎ bà bā bá bǎ bà bā bá bǎ bà"_qs,
         {},
         {u"ba1"_qs, u"ba2"_qs, u"ba3"_qs, u"ba4"_qs, u"ba1"_qs, u"ba2"_qs, u"ba3"_qs, u"ba4"_qs, u"ba1"_qs,
          u"ba2"_qs},
         u"bǎ bà "_qs},
        {u"bā  bá"_qs, {}, {u"ba1"_qs}, u" bá "_qs},
        {u" bā"_qs, {}, {}, u"before"_qs},
        {u"bā "_qs, {}, {u"ba1"_qs}, QString()},
        {u"hm hǎo"_qs, {}, {u"hao3"_qs}, QString()},
        {u"nǐ hǎo ma"_qs, {u"hao3"_qs}, {u"ni3"_qs}, u"ma "_qs},
        {QString(), {}, {}, u"before"_qs},
        // Skipped syllables count as passes: only eight of these are reached.
        {u"hm hm hm hm hm hm hm hm hǎo hǎo hǎo"_qs, {}, {u"hao3"_qs, u"hao3"_qs}, u"hǎo "_qs},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.pending.text = u"before"_qs;
        f.voice.missing = c.missing;
        SpeakPinyin(c.text, f.voice, f.pending);
        EXPECT_EQ(f.voice.opened(), c.spoken) << c.text.toStdString();
        EXPECT_EQ(f.pending.text, c.pending) << c.text.toStdString();
    }
}

TEST(SpeakPinyin, MissingRecordingStopsWithoutPause) {
    Fixture f;
    f.voice.missing = {u"ni3"_qs};
    SpeakPinyin(u"nǐ hǎo"_qs, f.voice, f.pending);
    EXPECT_EQ(f.voice.events, QStringList{u"missing ni3"_qs});
    EXPECT_EQ(f.pending.text, u"hǎo "_qs);
}

TEST(SpeakPinyin, NestedRunReplacesPendingAndTheOuterRunGoesOn) {
    Fixture f;
    f.voice.onEvents = [&f] { SpeakPinyin(u"mā"_qs, f.voice, f.pending); };
    SpeakPinyin(u"nǐ hǎo ma"_qs, f.voice, f.pending);
    EXPECT_EQ(f.voice.opened(), (QStringList{u"ni3"_qs, u"ma1"_qs, u"hao3"_qs, u"ma0"_qs}));
    EXPECT_EQ(f.pending.text, QString());
}
