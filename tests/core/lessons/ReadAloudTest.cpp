#include "lessons/ReadAloud.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {

// Ticks until the read-aloud is idle again, each recording sounding for `playTicks` ticks after it starts,
// and writes the steps down: S skip, W wait, P<line>:<sentence> play, F finished, (<line>) a line heard.
QString script(int lineCount, int first, int playTicks) {
    ReadAloud r;
    r.start(lineCount, first);
    QStringList out;
    int sounding = 0;
    for (int guard = 0; guard < 1000 && r.isReading(); ++guard) {
        const ReadAloud::Step s = r.tick(sounding > 0);
        if (sounding > 0)
            --sounding;
        QString t;
        switch (s.action) {
        case ReadAloud::Action::Idle:
            t = u"I"_qs;
            break;
        case ReadAloud::Action::Finished:
            t = u"F"_qs;
            break;
        case ReadAloud::Action::Wait:
            t = u"W"_qs;
            break;
        case ReadAloud::Action::Skip:
            t = u"S"_qs;
            break;
        case ReadAloud::Action::Play:
            t = u"P%1:%2"_qs.arg(s.line).arg(s.sentence);
            sounding = playTicks;
            break;
        }
        if (s.heard)
            t += u"(%1)"_qs.arg(s.heard);
        out.append(t);
    }
    return out.join(u' ');
}

} // namespace

TEST(ReadAloud, ReadsEverySentenceOnceTheRecordingBeforeHasEnded) {
    struct Case {
        const char* what;
        int lines, first, playTicks;
        QString steps;
    } cases[] = {
        {"lesson of 3 + 3*2 lines", 9, 0, 0, u"S S P2:0 S(2) S P5:1 S(5) S P8:2 F(8)"_qs},
        {"recordings lasting two ticks", 9, 0, 2,
         u"S S P2:0 W W S(2) S P5:1 W W S(5) S P8:2 F(8)"_qs}, // the last one is heard when reading ends
        {"dialogue from sentence 1", 9, 5, 1, u"P5:1 W S(5) S P8:2 F(8)"_qs},
        {"dialogue of one sentence", 6, 5, 0, u"P5:1 F(5)"_qs},
        {"last companion line missing", 8, 0, 0, u"S S P2:0 S(2) S P5:1 S(5) S P8:2 F(8)"_qs},
        {"a title only", 3, 0, 0, u"S S P2:0 F(2)"_qs},
        {"empty text", 0, 0, 0, u"F"_qs},
        {"dialogue shorter than its first sentence", 4, 5, 0, u"F"_qs},
    };
    for (const Case& c : cases)
        EXPECT_EQ(script(c.lines, c.first, c.playTicks), c.steps) << c.what;
}

TEST(ReadAloud, StoppingReportsTheLineStillSoundingAndGoesIdle) {
    ReadAloud r;
    EXPECT_EQ(r.tick(false).action, ReadAloud::Action::Idle);
    r.start(12, 0);
    r.tick(false);
    r.tick(false);
    EXPECT_EQ(r.tick(false).action, ReadAloud::Action::Play);
    EXPECT_EQ(r.tick(true).action, ReadAloud::Action::Wait); // the busy test holds the position
    EXPECT_EQ(r.position(), 3);
    EXPECT_EQ(r.stop(), 2);
    EXPECT_FALSE(r.isReading());
    EXPECT_EQ(r.stop(), 0);
    const ReadAloud::Step after = r.tick(false);
    EXPECT_EQ(after.action, ReadAloud::Action::Idle);
    EXPECT_EQ(after.heard, 0);
    r.start(12, 0); // starting again begins at the start
    EXPECT_EQ(r.position(), 0);
    EXPECT_TRUE(r.isReading());
}
