#pragma once
// The frame of one NMEA 0183 / IEC 61162 sentence: '$' or '!', the body
// (address and comma-separated fields), '*' and two hexadecimal digits of the
// XOR of the body's bytes, then at most a CR LF line end. The one check of
// sentence frames for the engine's decoders and the console's AIS layer.

#include <cstdint>
#include <string_view>

namespace vorn::nmea {

enum frameError_t {
    frameOk = 0,
    frameMissing,         // no start character, or no '*' and two digits at the end
    frameBadCharacter,    // a byte outside printable ASCII, or a reserved '$', '!' or '*' inside
    frameBadChecksum,
};

// Checks the frame of line; on frameOk, body holds the text between the start
// character and '*'. body is left alone otherwise.
frameError_t checkFrame(std::string_view line, std::string_view& body);

// The frame without its checksum test: the body between the start character
// and '*', for a caller that already checked the sentence. False when there
// is no frame.
bool frameBody(std::string_view line, std::string_view& body);

}
