#pragma once
// blendedInputValue_t: one timestamped scalar reading of a source (a roll,
// pitch, heave, course, speed or height of one device) under its input key.
// Owned by the source that delivers it; the value blenders read it through
// const pointers. Times are data times in seconds; 0 marks no reading, so a
// cleared value is never recent.

#include <vorn-message-blended1/blendedStatus.h>

namespace vorn_common_qt {

class blendedInputValue_t {
public:
    void setInputId(const blendedInputId_t& id) { id_ = id; }
    const blendedInputId_t& inputId() const { return id_; }
    // Value first, then its data time.
    void set(double value, double time) { value_ = value; time_ = time; }
    // Forgets the time only; the value stays.
    void clear() { time_ = 0.0; }
    double tstamp() const { return time_; }
    double value() const { return value_; }

private:
    blendedInputId_t id_;
    double time_ = 0.0;
    double value_ = 0.0;
};

}
