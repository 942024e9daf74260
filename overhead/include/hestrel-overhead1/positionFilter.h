#pragma once
// positionFilter_t: the smoothing of a vessel's primary offset. Each step
// places the primary offset at the reported datum position, filters its
// display-datum position with a two-state (position and velocity) exponential
// filter, writes speed over ground (m/s) and course (radians) into the data
// store and derives the datum position back from the filtered offset.
//
// The velocity is kept in degrees of latitude and longitude per second; times
// are data times in seconds. A step that cannot convert a position ends
// there; the values already computed stay. GUI thread only, owned by value by
// its vessel.

#include <lxgeodesy1/coordLL.h>

namespace hestrel::overhead {

class dataStore_t;
class offset_t;

class positionFilter_t {
public:
    struct velocity_t {
        double latitude = 0;    // degrees per second
        double longitude = 0;
    };

    // Inputs of one step: the tick's data time, the datum's display-datum
    // position straight from the device, grid heading (radians, -1 for none),
    // attitude and the vessel's time constant (seconds).
    struct input_t {
        double now = 0;
        lxgeodesy::coordLL_t displayDatumPosition;
        double gridHeading = -1;
        double pitch = 0;
        double roll = 0;
        unsigned timeConstant = 1;
    };

    // Position weight alpha (of the prediction) and velocity weight epsilon
    // (of the old velocity) for a time constant and step length.
    static void factors(unsigned timeConstant, double dt, double& alpha, double& epsilon);

    // Positions unset, velocity 0, last time 0: the next step takes dt = 5 s.
    void clear();

    // One step; true when it ran to its end. `height` (ellipsoidal, of the
    // datum; unset is the largest double) becomes the primary offset's.
    // Without a primary offset the step warns and does nothing else; when the
    // offset cannot be placed (no position, or a lever arm and no heading)
    // the step ends there and the filtered position keeps its last value,
    // which then is no position of this step.
    bool step(const input_t& input, offset_t* primaryOffset, double& height, dataStore_t& store);

    const lxgeodesy::coordLL_t& offsetPosition() const { return offset_; }
    const lxgeodesy::coordLL_t& previousOffsetPosition() const { return previousOffset_; }
    const lxgeodesy::coordLL_t& filteredPosition() const { return filtered_; }
    const lxgeodesy::coordLL_t& previousFilteredPosition() const { return previousFiltered_; }
    const lxgeodesy::coordLL_t& filteredDatumPosition() const { return filteredDatum_; }
    const lxgeodesy::coordLL_t& rawDatumPosition() const { return rawDatum_; }
    const velocity_t& velocity() const { return velocity_; }
    double lastFilterTime() const { return lastTime_; }

private:
    lxgeodesy::coordLL_t offset_, previousOffset_;
    lxgeodesy::coordLL_t filtered_, previousFiltered_;
    lxgeodesy::coordLL_t filteredDatum_, rawDatum_;
    velocity_t velocity_;
    double lastTime_ = 0;
};

}
