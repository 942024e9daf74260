#pragma once

#include <string>

#include <vorn-decode/nmeaFormat.h>

namespace vorn {

// The values of one decoded sentence. Which members are meaningful depends on
// the type; angles are radians, lengths metres, speeds metres per second.
class nmeaMsg_t {
public:
    // A new sentence object for a valid sentence of a decoded type whose
    // fields are all present and well formed; otherwise none (nullptr).
    static nmeaMsg_t* create(const nmeaFormat_t& format);

    enum frame_t : char { frameVessel = 'H', frameNorth = 'N' };

    int type = nmeaOther;
    bool hasTime = false;
    double secondsOfDay = 0;      // UTC time of day of the sentence

    double depth = 0;             // DBT, DPT: below the transducer; acoustic: target depth
    double transducerOffset = 0;  // DPT: + to the waterline, - to the keel

    double windAngle = 0;         // MWV: from the bow (relative) or the true angle; MWD: true direction
    char windReference = 'T';     // 'R' relative, 'T' true
    double windSpeed = 0;

    std::string target;           // acoustic: transponder or target name
    char frame = frameNorth;      // acoustic: orientation of the two offsets
    double north = 0, east = 0;   // frameNorth offsets (LBL: in the configured grid)
    double forward = 0, starboard = 0;   // frameVessel offsets
    bool hasAccuracy = false;
    double accuracy = 0;
};
}
