#pragma once

#include <cstdint>
#include <string>

namespace vorn {
class msg_encoder_t;
class msg_decoder_t;

// How an attitude device reports: each telegram at once, or once a second
// the average or the peak of the last second.
enum dataReportMode_t : uint8_t { reportImmediate = 0, reportAverage = 1, reportPeak = 2 };

// "Immediate", "Average", "Peak".
std::string toString(dataReportMode_t mode);

// One byte on the wire; a byte above 2 fails the decoder.
msg_encoder_t& operator<<(msg_encoder_t& enc, dataReportMode_t mode);
msg_decoder_t& operator>>(msg_decoder_t& dec, dataReportMode_t& mode);

// Settings text: the number of the mode.
std::string lxConfigEncode(dataReportMode_t mode);
bool lxConfigDecode(const std::string& text, dataReportMode_t& mode);
}
