#pragma once
// blendedPositionInput_t: one position input of a console position source,
// prepared each blend cycle: where the vessel's reference point lies by this
// input, in the plane of the console's coordinate converter (metres), with an
// accuracy (metres) and the detail flags of how it was made. The position
// blend reads it and writes its weight.

#include <vorn-message-blended1/blendedStatus.h>

#include <vorn-common-qt1/xyz.h>

namespace vorn_common_qt {

struct blendedPositionInput_t {
    blendedInputId_t inputId;
    blendedInputDetails_t details;
    bool valid = false;   // the last update produced a position
    double accuracy = 0.0;
    double rawX = 0.0, rawY = 0.0;       // the sensor
    double finalX = 0.0, finalY = 0.0;   // the reference point
    double weight = 0.0;

    // The reference point from the sensor and its lever arm r in grid axes.
    void setFinalXY(const xyz_t& r)
    {
        finalX = rawX - r.x;
        finalY = rawY - r.y;
    }
};

}
