#include "audio/WavHeader.h"

#include <gtest/gtest.h>

using namespace zaruvi;

TEST(WavHeader, RecordingStartHeaderFields) {
    const QByteArray h = WavHeader::recordingStart();
    ASSERT_EQ(h.size(), 44);
    EXPECT_EQ(h.left(4), "RIFF");
    EXPECT_EQ(h.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(h.mid(36, 4), "data");
    struct Field {
        int offset;
        int size;
        quint32 value;
    } fields[] = {{4, 4, 36},      {16, 4, 16}, {20, 2, 1},  {22, 2, 2}, {24, 4, 44100},
                  {28, 4, 176400}, {32, 2, 4},  {34, 2, 16}, {40, 4, 0}};
    for (const Field& f : fields) {
        const quint32 v = f.size == 4 ? *WavHeader::readU32(h, f.offset)
                                      : (quint8(h[f.offset]) | quint32(quint8(h[f.offset + 1])) << 8);
        EXPECT_EQ(v, f.value) << "offset " << f.offset;
    }
}

TEST(WavHeader, CompleteSetsBothSizes) {
    QByteArray wav = WavHeader::recordingStart() + QByteArray(2 * 176400, '\x01');
    ASSERT_TRUE(WavHeader::complete(wav));
    EXPECT_EQ(wav.size(), 44 + 352800);
    EXPECT_EQ(*WavHeader::readU32(wav, 4), quint32(wav.size() - 8));
    EXPECT_EQ(*WavHeader::readU32(wav, 40), 352800u);
    EXPECT_EQ(wav, WavHeader::forData(352800) + QByteArray(352800, '\x01'));

    QByteArray shortOne("RIFF");
    EXPECT_FALSE(WavHeader::complete(shortOne));
    EXPECT_EQ(shortOne, "RIFF");
    EXPECT_FALSE(WavHeader::readU32(shortOne, 2).has_value());
}
