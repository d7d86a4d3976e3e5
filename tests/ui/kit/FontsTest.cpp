#include "kit/Fonts.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>

#include <gtest/gtest.h>

using namespace zaruvi;

// Each face of the design is drawn with an installed family of the same advance widths; were it missing,
// the system's fallback (wider) would push text at fixed places into its neighbours.
TEST(Fonts, EveryFaceOfTheDesignIsInstalledWithItsMetrics) {
    const struct {
        QString face;
        QString family;
    } cases[] = {
        {u"Times New Roman"_qs, u"Liberation Serif"_qs},
        {u"Arial"_qs, u"Liberation Sans"_qs},
        {u"Courier New"_qs, u"Liberation Mono"_qs},
        {u"MS Song"_qs, u"AR PL UMing CN"_qs},
        {u"Ms song"_qs, u"AR PL UMing CN"_qs},
        {u"宋体"_qs, u"AR PL UMing CN"_qs},
        {u"SimSun"_qs, u"AR PL UMing CN"_qs},
        {u"MS Mincho"_qs, u"AR PL UMing CN"_qs},
    };
    for (const auto& c : cases) {
        const QFont font = Fonts::pixelFont(c.face, 100);
        EXPECT_EQ(Fonts::families(c.face).first(), c.family) << c.face.toStdString();
        EXPECT_EQ(QFontInfo(font).family(), c.family) << c.face.toStdString() << ": not installed";
    }
    // The Song faces: Latin half an em, characters a full em, tone-marked vowels in the face itself.
    const QFontMetricsF song(Fonts::pixelFont(Fonts::kSong, 100));
    EXPECT_DOUBLE_EQ(song.horizontalAdvance(u"Wi1"_qs), 150.0);
    EXPECT_DOUBLE_EQ(song.horizontalAdvance(u"中国"_qs), 200.0);
    EXPECT_TRUE(QRawFont::fromFont(Fonts::font(Fonts::kSong)).supportsCharacter(U'ǎ'));
    // Characters beyond the Basic Multilingual Plane, which the course texts hold, have a face as well.
    bool found = false;
    for (const QString& family : Fonts::families(Fonts::kSong))
        found = found || QRawFont::fromFont(QFont(family)).supportsCharacter(char32_t(0x2C27C));
    EXPECT_TRUE(found);
    EXPECT_EQ(Fonts::families(u"Unknown Face"_qs), QStringList{u"Unknown Face"_qs});
}
