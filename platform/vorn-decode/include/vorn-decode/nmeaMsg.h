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

    // GNSS: GGA, RMC give the position (radians); GGA the fix quality, HDOP and
    // heights; RMC and VTG course over ground (radians, true) and speed; HDT
    // the true heading; GST the position's standard deviations (metres).
    bool hasPosition = false;
    double latitude = 0, longitude = 0;
    int fixQuality = 0;           // GGA: 0 none, 1 GPS, 2 DGPS, 4 RTK fixed, 5 RTK float, ...
    bool hasHdop = false;
    double hdop = 0;
    bool hasHeight = false;
    double height = 0;            // above the geoid
    bool hasGeoidSeparation = false;
    double geoidSeparation = 0;   // ellipsoid to geoid: ellipsoidal height = height + separation
    bool hasCourse = false, hasSpeed = false;
    double course = 0, speed = 0;
    double heading = 0;           // HDT
    bool hasDate = false;
    int year = 0;
    unsigned month = 0, day = 0;  // RMC
    double sdLatitude = 0, sdLongitude = 0, sdHeight = 0;   // GST
};
}
