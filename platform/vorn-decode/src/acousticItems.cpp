/*
 * Turns decoded acoustic target fixes into data items keyed by target name, all with one time: an
 * offset item, a depth item and, for NMEA sentences that carry it, an accuracy item.
 * appendTargetItems serves decoded LBL and USBL sentences; decodeAtsAscii serves ATS ASCII
 * telegrams, which give only north and east offsets and depth.
 */
#include <vorn-decode/acousticItems.h>

#include <vorn/data_item.h>
#include <vorn/timestamp.h>

namespace vorn {
namespace {
// Allocates the item with target and time already set; the caller fills the values and adds it to
// out.
template <class T>
T* targetItem(const std::string& target, double time)
{
    auto* item = new T;
    item->target = target;
    item->time = time;
    return item;
}

void appendDepth(const std::string& target, double depth, double time, msg_list_t& out)
{
    auto* d = targetItem<data_pos_target_depth_t>(target, time);
    d->depth = depth;
    out.push_back(d);
}
}

void appendTargetItems(const nmeaMsg_t& msg, double time, msg_list_t& out)
{
    // Every frame other than frameVessel, frameNorth included, gives a north/east offset item.
    if (msg.frame == nmeaMsg_t::frameVessel) {
        auto* v = targetItem<data_pos_offset_vessel_t>(msg.target, time);
        v->starboardOffset = msg.starboard;
        v->forwardOffset = msg.forward;
        out.push_back(v);
    } else {
        auto* c = targetItem<data_pos_offset_cardinal_t>(msg.target, time);
        c->northOffset = msg.north;
        c->eastOffset = msg.east;
        out.push_back(c);
    }
    appendDepth(msg.target, msg.depth, time, out);
    if (msg.hasAccuracy) {
        auto* a = targetItem<data_pos_target_accuracy_t>(msg.target, time);
        a->accuracy = msg.accuracy;
        out.push_back(a);
    }
}

bool decodeAtsAscii(const atsAsciiMsg_t& msg, msg_list_t& out)
{
    if (!msg.isValid())
        return false;
    // A telegram without a date is placed on the UTC day of the current data timestamp; e.g. a
    // time of day of 3600 s gives 01:00 of that day.
    const dateTime_t day = msg.hasDate() ? msg.date() : dateTime_t(dataTimestamp());
    const double time = day.dayStart() + msg.secondsOfDay();
    auto* c = targetItem<data_pos_offset_cardinal_t>(msg.target(), time);
    c->northOffset = msg.north();
    c->eastOffset = msg.east();
    out.push_back(c);
    appendDepth(msg.target(), msg.depth(), time, out);
    return true;
}
}
