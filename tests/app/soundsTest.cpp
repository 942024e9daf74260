// The generated alert sounds: every default name present as a small PCM WAV.
#include "alertTones.h"

#include <gtest/gtest.h>

#include <hestrel1/context.h>

#include <QFile>

namespace {

TEST(AlertSounds, EveryDefaultSoundIsInstalledAsPcmWav) {
    hestrel::context_t context(4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy");
    // The nine alert types in type order, then the general and quality alarms.
    const char* const names[] = {"alarm.wav", "alarm_2.wav", "tos-redalert.wav", "warning_1.wav", "red_alert.wav",
                                 "immediate_danger.wav", "sci-fi-warning-beep.wav", "whoop.wav", "alert.wav",
                                 "general_alarm.wav", "quality_alarm.wav"};
    for (const char* name : names) {
        QFile f(context.soundFilePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QByteArray head = f.read(12);
        EXPECT_EQ(head.left(4), "RIFF") << name;
        EXPECT_EQ(head.mid(8, 4), "WAVE") << name;
        EXPECT_LT(f.size(), 32 * 1024) << name;
    }
}

// Header written out by hand: 0.3 s at 11025 Hz is 3307 samples, 6614 data bytes.
TEST(AlertSounds, WavHeaderMatchesHandWrittenBytes) {
    const dravel::alertTone_t tone{"quality_alarm.wav", 1100, 1100, 1, 0.3};
    const QByteArray wav = dravel::toneWav(tone);
    const unsigned char expected[44] = {
        'R', 'I', 'F', 'F', 0xFA, 0x19, 0x00, 0x00, 'W', 'A', 'V', 'E',   // 36 + 6614 = 6650
        'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,                      // PCM, mono
        0x11, 0x2B, 0x00, 0x00, 0x22, 0x56, 0x00, 0x00,                   // 11025 Hz, 22050 bytes/s
        2, 0, 16, 0, 'd', 'a', 't', 'a', 0xD6, 0x19, 0x00, 0x00};         // 6614 data bytes
    ASSERT_EQ(wav.size(), 44 + 6614);
    EXPECT_EQ(wav.left(44), QByteArray(reinterpret_cast<const char*>(expected), 44));
}

}
