/*
 * Collects roll, pitch and heave samples from decoded item lists and reports one value per
 * quantity, stamped with the report time. add appends samples, trim drops those older than a
 * cut-off, and clear empties the store. reportAverage and reportPeak share report, which differs
 * only in how it reduces each quantity's values. A quantity that has no samples gives no item.
 */
#include <vorn-decode/attitudeCache.h>

#include <vorn/data_item.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorn {

void attitudeCache_t::add(const msg_list_t& items)
{
    for (const msg_t* m : items) {
        // Items of any other type in the list are ignored.
        if (auto* r = dynamic_cast<const data_roll_t*>(m))
            samples_.push_back({r->time, roll, r->value});
        else if (auto* p = dynamic_cast<const data_pitch_t*>(m))
            samples_.push_back({p->time, pitch, p->value});
        else if (auto* h = dynamic_cast<const data_heave_t*>(m))
            samples_.push_back({h->time, heave, h->value});
    }
}

void attitudeCache_t::clear() { samples_.clear(); }

void attitudeCache_t::trim(double oldest)
{
    // Samples arrive in time order, but a clock step may not; remove any old one.
    samples_.erase(std::remove_if(samples_.begin(), samples_.end(), [&](const sample_t& s) { return s.time < oldest; }),
                   samples_.end());
}

template <class Pick>
void attitudeCache_t::report(double now, msg_list_t& out, Pick pick) const
{
    // One vector per quantity, indexed by quantity_t; each keeps its samples in stored order.
    std::vector<float> values[quantities];
    for (const sample_t& s : samples_)
        values[s.quantity].push_back(s.value);
    auto emit = [&](auto* item, quantity_t q) {
        // A quantity without samples yields no item, and the allocated item is deleted so that it
        // does not leak.
        if (values[q].empty()) {
            delete item;
            return;
        }
        item->time = now;
        item->value = pick(values[q]);
        out.push_back(item);
    };
    emit(new data_roll_t, roll);
    emit(new data_pitch_t, pitch);
    emit(new data_heave_t, heave);
}

void attitudeCache_t::reportAverage(double now, msg_list_t& out) const
{
    report(now, out, [](const std::vector<float>& v) {
        double sum = 0;
        for (float x : v)
            sum += x;
        // Summed in double; e.g. 0.1, 0.2 and 0.3 give 0.2. v is never empty here, because emit
        // returns before calling pick on an empty vector.
        return float(sum / double(v.size()));
    });
}

void attitudeCache_t::reportPeak(double now, msg_list_t& out) const
{
    report(now, out, [](const std::vector<float>& v) {
        // Picks the value of largest magnitude and keeps its sign: -3 and 2 give -3. When
        // magnitudes tie, the first value wins.
        return *std::max_element(v.begin(), v.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); });
    });
}
}
