#pragma once
// tssConfig_t: the TSS device's configuration as the engine stores it and the
// body of message 2: how the sensor's readings are reported.

#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/msgEncoder.h>

#include <QString>

#include <cstdint>

namespace vorn_common_qt {

// Each telegram at once, or once a second the average or the peak of the last second.
enum dataReportMode_t : uint8_t { reportImmediate = 0, reportAverage = 1, reportPeak = 2 };

// "Immediate", "Average", "Peak"; UnknownString for any other value.
QString toString(dataReportMode_t mode);

struct tssConfig_t {
    dataReportMode_t mode = reportImmediate;
    bool operator==(const tssConfig_t&) const = default;
};

// One byte; a byte above 2 fails the decoder and leaves v.
msgEncoder_t& operator<<(msgEncoder_t& enc, const tssConfig_t& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, tssConfig_t& v);

}
