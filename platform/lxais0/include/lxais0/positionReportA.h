#pragma once
// lxais::positionReportA_t: the fields of a class A position report (message
// types 1, 2 and 3, 168 bits), in the console's units: latitude, longitude,
// course and heading in radians (course and heading clockwise from north),
// speed in metres per second.
//
// Each "not available" code (latitude 91 degrees, longitude 181 degrees,
// course 360 degrees, heading 511, speed 1023) and each value outside its
// range clears the field's valid flag. A message of another type or shorter
// than 168 bits gives valid() false and every flag false.

#include <lxais0/message.h>

#include <cstdint>

namespace lxais {

class positionReportA_t {
public:
    static constexpr size_t bitLength = 168;

    enum navigationStatusCode_t : uint8_t {
        underWayUsingEngine = 0,
        atAnchor = 1,
        notUnderCommand = 2,
        restrictedManoeuvrability = 3,
        constrainedByDraught = 4,
        moored = 5,
        aground = 6,
        engagedInFishing = 7,
        underWaySailing = 8,
        notDefined = 15,
    };
    // 2: speed holds the speed; 1: 102.2 knots or more (speed holds that
    // bound); 0: not available.
    enum speedState_t : uint8_t { speedNotAvailable = 0, speedAtLeast = 1, speedValid = 2 };

    explicit positionReportA_t(const message_t& message);
    bool valid() const { return valid_; }

    uint32_t mmsi = 0;
    navigationStatusCode_t status = notDefined;
    speedState_t speedState = speedNotAvailable;
    double speed = 0;
    bool positionAccuracy = false;
    bool latitudeValid = false;
    double latitude = 0;
    bool longitudeValid = false;
    double longitude = 0;
    bool courseValid = false;
    double course = 0;
    bool headingValid = false;
    double heading = 0;
    unsigned timeStamp = 60;   // UTC second of the report; 60 and above: not available
    bool raimInUse = false;

private:
    bool valid_ = false;
};

}
