#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace dravel {

// A short alert tone: beeps of equal length separated by equal silences, the
// pitch sliding from startHz to endHz within each beep.
struct alertTone_t {
    const char* fileName;
    double startHz;
    double endHz;
    int beeps;
    double seconds;
};

// The console's default alert and alarm sounds, one per file name.
const std::vector<alertTone_t>& alertTones();

// A mono 16-bit PCM RIFF/WAVE file of the tone at the sample rate.
QByteArray toneWav(const alertTone_t& tone, int sampleRate = 11025);

}
