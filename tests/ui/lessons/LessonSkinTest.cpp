#include "kit/Skin.h"
#include "lessons/DialoguePage.h"
#include "lessons/LessonPage.h"
#include "lessons/LessonStyle.h"
#include "ui/lessons/LessonFixture.h"

#include <gtest/gtest.h>

using namespace zaruvi;

// The tab strips cover their click areas exactly; the icons keep clear of the lines beside them.
TEST(LessonSkin, PicturesOfTheLessonAndDialoguePagesHaveTheSizesTheirPlacesAllow) {
    const struct {
        const char* names;
        QSize size;
    } cases[] = {
        {"class1 class2 class3 class4", {475, 30}},
        {"dialog1 dialog2", {240, 30}},
        // Beside a dialogue's new word the speaker must end before the English line 18 px lower.
        {"TntImage6", {LessonStyle::kSpeakerSize, LessonStyle::kSpeakerSize}},
        {"img_qwld imgStop imgHt", {32, 32}},
    };
    for (const auto& c : cases)
        for (const QString& name : QString::fromLatin1(c.names).split(u' ')) {
            ASSERT_TRUE(Skin::has(name)) << name.toStdString();
            EXPECT_EQ(Skin::pixmap(name).deviceIndependentSize().toSize(), c.size) << name.toStdString();
        }
    EXPECT_LE(LessonStyle::kSpeakerSize, 18);
    // The record button stands 30 px right of the read-aloud button on the lesson page.
    EXPECT_LE(LessonStyle::kButtonSize, 30);

    test::LessonFixture f;
    LessonPage lesson(f.context, &f.window);
    QRect tabs;
    for (const ImageControl* tab : {lesson.Img_kw, lesson.Img_bj, lesson.Img_sc, lesson.Img_write})
        tabs |= tab->geometry();
    EXPECT_EQ(tabs.size(), lesson.TntImage9->size() - QSize(3, 0)); // four tabs of 118 px over 475
    EXPECT_EQ(lesson.TntImage9->size(), QSize(475, 30));
    DialoguePage dialogue(f.context, &f.window);
    EXPECT_EQ(dialogue.TntImage17->size(), QSize(240, 30));
    EXPECT_EQ((dialogue.TntDialog1->geometry() | dialogue.TntDialog2->geometry()),
              dialogue.TntImage17->geometry());
}
