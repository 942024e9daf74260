#pragma once

#include <vorn/msg.h>

#include <deque>

namespace vorn {

// The roll, pitch and heave of the last moments, for the averaged and peak
// reports of attitude sensors. Holds its own copies of the values.
class attitudeCache_t {
public:
    // Keeps the roll, pitch and heave items of the list; others are ignored.
    void add(const msg_list_t& items);
    void clear();
    // Forgets every value older than the given time.
    void trim(double oldest);
    size_t size() const { return samples_.size(); }

    // Appends one roll, one pitch and one heave item with the given time: the
    // mean of the cached values, or the cached value of the largest magnitude
    // (its sign kept). A quantity with no cached value is left out.
    void reportAverage(double now, msg_list_t& out) const;
    void reportPeak(double now, msg_list_t& out) const;

private:
    enum quantity_t { roll, pitch, heave, quantities };
    struct sample_t { double time; quantity_t quantity; float value; };
    std::deque<sample_t> samples_;
    template <class Pick> void report(double now, msg_list_t& out, Pick pick) const;
};
}
