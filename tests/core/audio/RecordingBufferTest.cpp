#include "audio/RecordingBuffer.h"
#include "audio/WavHeader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

using namespace zaruvi;

TEST(RecordingBuffer, TwoSecondsOfBlocksMakeTheSpecifiedWav) {
    RecordingBuffer buffer;
    buffer.reset(WavHeader::recordingStart());
    const QByteArray block(4096, '\x05');
    qsizetype total = 0;
    while (total < 2 * WavHeader::kBytesPerSecond) {
        const qsizetype n = std::min<qsizetype>(block.size(), 2 * WavHeader::kBytesPerSecond - total);
        buffer.append(block.constData(), n);
        total += n;
    }
    ASSERT_TRUE(buffer.completeHeader());
    const QByteArray wav = buffer.copy();
    EXPECT_EQ(wav.size(), 44 + 352800);
    EXPECT_EQ(*WavHeader::readU32(wav, 4), 352836u);
    EXPECT_EQ(*WavHeader::readU32(wav, 40), 352800u);
    EXPECT_EQ(buffer.copyFrom(44), QByteArray(352800, '\x05'));
    EXPECT_TRUE(buffer.copyFrom(wav.size()).isEmpty());

    buffer.reset();
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_FALSE(buffer.completeHeader());
}

// Run under ThreadSanitizer in a separate build: a capture thread appends while the window thread takes
// copies of the new bytes, as the live envelope does.
TEST(RecordingBuffer, AppendsAndCopiesFromTwoThreads) {
    RecordingBuffer buffer;
    buffer.reset(WavHeader::recordingStart());
    std::atomic<bool> done{false};
    constexpr int kBlocks = 4000;
    std::thread capture([&] {
        char block[1024];
        for (int i = 0; i < kBlocks; ++i) {
            std::memset(block, char(i & 0x7F), sizeof block);
            buffer.append(block, sizeof block);
        }
        done = true;
    });
    qsizetype read = 44;
    QByteArray seen;
    while (!done || read < buffer.size()) {
        const QByteArray fresh = buffer.copyFrom(read);
        read += fresh.size();
        seen += fresh;
        (void)buffer.size();
    }
    capture.join();
    ASSERT_EQ(seen.size(), qsizetype(kBlocks) * 1024);
    for (int i = 0; i < kBlocks; ++i)
        ASSERT_EQ(seen[qsizetype(i) * 1024 + 1023], char(i & 0x7F)) << i;
}
