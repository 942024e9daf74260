/*
 * Parses one TSS1 telegram and appends six items that share the caller's time: roll, pitch, heave,
 * the status character, and the horizontal and vertical accelerations, in that order. Numeric
 * values narrow from double to the items' float fields.
 */
#include <vorn-decode/decodeTss.h>

#include <vorn-decode/sensorItems.h>
#include <vorn-decode/tssTelegram.h>

namespace vorn {
namespace {
template <class T, class V>
void append(msg_list_t& out, double time, V value)
{
    auto* item = new T;
    item->time = time;
    item->value = value;
    out.push_back(item);
}
}

bool decodeTss(const char* line, size_t length, double time, msg_list_t& out)
{
    tssTelegram_t t;
    // A rejected telegram returns before any item is allocated, so out is left unchanged.
    if (!tssTelegram_t::parse(line, length, t))
        return false;
    append<data_roll_t>(out, time, float(t.roll));
    append<data_pitch_t>(out, time, float(t.pitch));
    append<data_heave_t>(out, time, float(t.heave));
    auto* status = new data_motion_status_t;
    status->time = time;
    status->status = uint8_t(t.status);
    out.push_back(status);
    append<data_acceleration_horizontal_t>(out, time, float(t.horizontalAcceleration));
    append<data_acceleration_vertical_t>(out, time, float(t.verticalAcceleration));
    return true;
}
}
