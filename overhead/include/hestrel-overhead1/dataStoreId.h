#pragma once
// The slots of a vessel's data store and what each holds.

namespace hestrel::overhead {

enum dataStoreId_t : unsigned {
    rawDatumPosition = 0,          // lxgeodesy::coordLL_t, radians, raw datum
    displayDatumPosition = 1,      // lxgeodesy::coordLL_t, display datum
    projectedDatumPosition = 2,    // lxgeodesy::coordXY_t, metres
    rawOffsetPosition = 3,         // primary offset (filtered), raw datum
    displayOffsetPosition = 4,
    projectedOffsetPosition = 5,
    course = 6,                    // radians
    heading = 7,                   // radians, 0 to 2*pi
    height = 8,                    // metres, ellipsoidal, of the primary offset
    speed = 9,
    pitch = 10,                    // radians
    roll = 11,                     // radians
    heave = 12,                    // metres
    rangeToPoint = 13,             // metres, at most maximumRangeToPoint
    bearingToPoint = 14            // radians
};

// A longer range to the current point is stored as this (metres).
constexpr double maximumRangeToPoint = 25000;

}
