// The articulation tables behind the pinyin animations (course/articulation/): one movie for every
// initial and every final with a lesson, and each sound's script shows what its phonetic class says.

#include "Articulation.h"

#include "pinyin/AnimationLessons.h"
#include "pinyin/PinyinCourse.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace mouth;

namespace {

const Tables& tables() {
    static const Tables t = [] {
        QString error;
        auto read = readTables(QStringLiteral(ZARUVI_SOURCE_DIR "/course/articulation"), &error);
        if (!read)
            ADD_FAILURE() << error.toStdString();
        return read.value_or(Tables{});
    }();
    return t;
}

bool has(const Sound& s, const char* word) {
    return s.kind.split(QLatin1Char(' ')).contains(QString::fromLatin1(word));
}

// The steps that form the sound itself: from the first step after rest up to the first voiced vowel for a
// consonant, or every step but rest for a vowel.
std::vector<Step> soundSteps(const Sound& s) {
    std::vector<Step> out;
    for (const Step& step : s.script)
        if (step.pose != QLatin1String("rest"))
            out.push_back(step);
    return out;
}

bool isConsonant(const Sound& s) {
    for (int n = 0; n < zaruvi::PinyinCourse::kInitialCount; ++n)
        if (zaruvi::PinyinCourse::initial(n)->initial == s.letter)
            return true;
    return false;
}

} // namespace

TEST(ArticulationTable, OneMovieForEveryInitialAndEveryFinalWithALesson) {
    QStringList wanted;
    for (int n = 0; n < zaruvi::PinyinCourse::kInitialCount; ++n)
        wanted << zaruvi::PinyinCourse::initial(n)->initial;
    for (int n = 0; n < zaruvi::PinyinCourse::kFinalCount; ++n)
        if (zaruvi::PinyinCourse::final(n)->hasLesson)
            wanted << zaruvi::PinyinCourse::final(n)->final;
    QStringList letters, movies;
    for (const Sound& s : tables().sounds) {
        letters << s.letter;
        movies << s.movie;
        EXPECT_EQ(s.movie, zaruvi::AnimationLessons::movieName(s.letter)) << s.movie.toStdString();
    }
    EXPECT_EQ(letters, wanted);
    EXPECT_EQ(QSet<QString>(movies.begin(), movies.end()).size(), movies.size());
}

TEST(ArticulationTable, ScriptsShowWhatTheClassOfEachSoundSays) {
    const auto& poses = tables().poses;
    for (const Sound& s : tables().sounds) {
        SCOPED_TRACE(s.movie.toStdString());
        const std::vector<Step> steps = soundSteps(s);
        ASSERT_FALSE(steps.empty());
        int effects = 0;
        for (const Step& step : steps)
            effects |= step.effects;
        const Pose& first = poses[steps.front().pose];
        const Pose& last = poses[steps.back().pose];

        // Loops start and end at rest; the caption is one short English line.
        EXPECT_EQ(s.script.front().pose, QStringLiteral("rest"));
        EXPECT_EQ(s.script.back().pose, QStringLiteral("rest"));
        EXPECT_LE(s.caption.size(), 66);
        EXPECT_TRUE(s.caption.endsWith(QLatin1Char('.')));
        EXPECT_FALSE(s.ipa.isEmpty());

        // A puff for the aspirated, none for the unaspirated; friction hisses, stops do not.
        EXPECT_EQ(bool(effects & Puff), has(s, "aspirated"));
        if (has(s, "fricative") || has(s, "affricate")) {
            EXPECT_TRUE(effects & Hiss);
        }
        if (has(s, "stop") || !isConsonant(s)) {
            EXPECT_FALSE(effects & Hiss);
        }

        if (isConsonant(s)) {
            // The consonant itself is voiceless until the vowel, or voiced from its start.
            EXPECT_EQ(bool(steps.front().effects & Voice), has(s, "voiced"));
            // Air through the nose with the soft palate down for nasals, and only for them.
            EXPECT_EQ(bool(steps.front().effects & Nose), has(s, "nasal"));
            EXPECT_EQ(first.velum >= 0.8, has(s, "nasal"));
            if (has(s, "bilabial")) {
                EXPECT_EQ(first.gap, 0);
            }
            if (has(s, "labiodental")) {
                EXPECT_GT(first.lipIn, 0);
            }
            // Curled back: the tip raised behind the alveolar ridge.
            if (has(s, "retroflex")) {
                EXPECT_GE(first.tongue[0].x(), 108);
                EXPECT_LE(first.tongue[0].y(), 175);
            }
            // Alveolo-palatals keep the tip down behind the lower teeth.
            if (has(s, "alveolo-palatal")) {
                EXPECT_GE(first.tongue[0].y(), 200);
            }
        } else {
            EXPECT_TRUE(steps.front().effects & Voice);
            // Rounding shows as lips pushed forward.
            if (has(s, "rounded") && !has(s, "diphthong")) {
                EXPECT_GT(std::max(first.protrude, last.protrude), 0);
            }
            if (has(s, "unrounded")) {
                EXPECT_LE(first.protrude, 0);
            }
            // Compound finals glide between two positions; -n and -ng end with air through the nose.
            const bool compound = s.ipa.size() > 1 && !s.ipa.startsWith(QStringLiteral("ɚ"));
            if (compound) {
                EXPECT_GE(steps.size(), 2u);
                EXPECT_NE(steps.front().pose, steps.back().pose);
            }
            if (has(s, "nasal")) {
                EXPECT_TRUE(steps.back().effects & Nose);
                EXPECT_GE(last.velum, 0.8);
            } else {
                EXPECT_FALSE(effects & Nose);
            }
        }
        // Air through the mouth only with the soft palate raised, except where it is being lowered.
        for (const Step& step : steps) {
            if ((step.effects & Air) && !(step.effects & Nose)) {
                EXPECT_LE(poses[step.pose].velum, 0.2) << step.pose.toStdString();
            }
        }
    }
}

TEST(ArticulationTable, ScriptsAreCheckedWhenRead) {
    QString error;
    EXPECT_FALSE(parseScript(QStringLiteral("rest/0/8"), &error));
    EXPECT_FALSE(parseScript(QStringLiteral("rest/0/8 a/x/3"), &error));
    EXPECT_FALSE(parseScript(QStringLiteral("rest/0/8 a/3/3+smoke"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("smoke")));
    const auto ok = parseScript(QStringLiteral("rest/0/8 a/3/4+air+voice"), &error);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->at(1).effects, Air | Voice);
    EXPECT_EQ(ok->at(1).move, 3);
}
