/*
 * Generates the console's alert sounds in memory. alertTones holds a fixed table of tones, and
 * toneWav renders one entry as a complete mono 16-bit PCM WAVE file. toneWav first writes the
 * 44-byte header through the little-endian helpers put32 and put16. It then writes one sample per
 * frame, dividing the length into equal beep and gap slots.
 */
#include "alertTones.h"

#include <QtEndian>

#include <cmath>
#include <numbers>

namespace dravel {

const std::vector<alertTone_t>& alertTones() {
    // A function-local static, built on the first call and shared afterwards; callers get a const
    // reference to it.
    static const std::vector<alertTone_t> tones = {
        {"alarm.wav", 880, 880, 2, 0.6},
        {"alarm_2.wav", 660, 990, 3, 0.6},
        {"tos-redalert.wav", 400, 1200, 1, 0.7},
        {"warning_1.wav", 1000, 1000, 2, 0.5},
        {"red_alert.wav", 1200, 800, 4, 0.8},
        {"immediate_danger.wav", 1500, 1500, 3, 0.5},
        {"sci-fi-warning-beep.wav", 1600, 600, 2, 0.6},
        {"whoop.wav", 300, 900, 1, 0.5},
        {"alert.wav", 750, 750, 2, 0.4},
        {"general_alarm.wav", 600, 600, 1, 0.6},
        {"quality_alarm.wav", 1100, 1100, 1, 0.3},
    };
    return tones;
}

namespace {
// RIFF stores every integer little-endian, whatever the host byte order.
void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}
void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}
}

QByteArray toneWav(const alertTone_t& tone, int sampleRate) {
    const int total = int(tone.seconds * sampleRate);
    // Example at 11025 Hz: a 3-beep 0.5 s tone has total 5512 and slot 5512 / 5 = 1102. The 2
    // samples past the fifth slot land in slotIndex 5 and stay silent.
    const int slot = total / (2 * tone.beeps - 1);   // beep, gap, beep, ...
    const quint32 dataBytes = quint32(total) * 2;

    QByteArray out;
    out.append("RIFF", 4);
    // The RIFF size counts everything after this field: the 36 header bytes that follow plus the
    // sample bytes.
    put32(out, 36 + dataBytes);
    out.append("WAVEfmt ", 8);
    put32(out, 16);            // PCM format chunk size
    put16(out, 1);             // PCM
    put16(out, 1);             // mono
    put32(out, quint32(sampleRate));
    put32(out, quint32(sampleRate) * 2);
    put16(out, 2);             // bytes per frame
    put16(out, 16);            // bits per sample
    out.append("data", 4);
    put32(out, dataBytes);

    double phase = 0;
    for (int i = 0; i < total; ++i) {
        const int slotIndex = slot > 0 ? i / slot : 0;
        const int inSlot = slot > 0 ? i % slot : i;
        double sample = 0;
        if (slotIndex % 2 == 0 && slotIndex < 2 * tone.beeps - 1) {
            const double t = slot > 1 ? double(inSlot) / (slot - 1) : 0;
            // Phase accumulates rather than being computed from i, so the sweep stays continuous
            // from startHz at the slot's first sample to endHz at its last.
            phase += 2 * std::numbers::pi * (tone.startHz + (tone.endHz - tone.startHz) * t) / sampleRate;
            // A short ramp at both ends keeps the beep from clicking.
            const double ramp = std::min({1.0, inSlot / 80.0, (slot - inSlot) / 80.0});
            sample = 0.6 * ramp * std::sin(phase);
        }
        put16(out, quint16(qint16(std::lround(sample * 32767))));
    }
    return out;
}

}
