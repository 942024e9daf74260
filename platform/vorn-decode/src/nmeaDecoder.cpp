/*
 * Maps decoded NMEA sentences to data items. decode picks the item kinds by sentence type and
 * stamps every item with the one time from itemTime. decodeLine wraps decode for drivers: it
 * filters on the listed types, creates the sentence object and marks the producing port. The
 * timestamp and date must be set before decoding, since they decide the time. Recognised types not
 * handled here, such as GST or ZDA, give no items.
 */
#include <vorn-decode/nmeaDecoder.h>

#include <vorn-decode/acousticItems.h>
#include <vorn-decode/sensorItems.h>

#include <vorn-codec/direction.h>
#include <vorn/data_item.h>

#include <algorithm>
#include <memory>

namespace vorn {

void nmeaDecoder_t::setDate(const dateTime_t& date)
{
    // An invalid date is ignored, and the previous date, if any, stays in force.
    if (!date.isValid())
        return;
    date_ = date;
    dateSet_ = true;
}

double nmeaDecoder_t::itemTime(const nmeaMsg_t& msg) const
{
    if (!msg.hasTime)
        return timestamp_;
    // E.g. timestamp 90000 s with no date set: the day starts at 86400, so a sentence time of 3600
    // s gives 90000.
    const dateTime_t day = dateSet_ ? date_ : dateTime_t(timestamp_);
    return day.dayStart() + msg.secondsOfDay;
}

namespace {
template <class T>
T* newItem(double time, msg_list_t& out)
{
    // The item is timestamped and appended before the caller fills in its values.
    auto* item = new T;
    item->time = time;
    out.push_back(item);
    return item;
}

// GGA: position (when fixed), fix mode, HDOP, heights; RMC: position, course,
// speed; VTG: course, speed; HDT: heading.
void appendGnssItems(const nmeaMsg_t& msg, double time, msg_list_t& out)
{
    if (msg.type == nmeaHdt) {
        newItem<data_heading_t>(time, out)->value = vorn::codec::narrowDirection(msg.heading);
        return;
    }
    // GGA and RMC reach here; a position item is added only when the sentence gave a position.
    if (msg.hasPosition) {
        auto* pos = newItem<data_pos_t>(time, out);
        pos->latitudeValid = pos->longitudeValid = true;
        pos->latitude = msg.latitude;
        pos->longitude = msg.longitude;
    }
    if (msg.type == nmeaGga) {
        newItem<data_fix_mode_t>(time, out)->mode = uint8_t(msg.fixQuality);
        auto* hdop = newItem<data_h_dop_t>(time, out);
        // The HDOP item is always appended for GGA; an empty HDOP field only clears valid.
        hdop->valid = msg.hasHdop;
        hdop->value = float(msg.hdop);
        if (msg.hasHeight) {
            auto* height = newItem<data_height_t>(time, out);
            height->heightValid = true;
            height->height = msg.height;
            height->ellipsoidalValid = msg.hasGeoidSeparation;
            // E.g. height 12 m and separation 45 m give 57 m; it is flagged valid only when the
            // separation was present.
            height->ellipsoidalHeight = msg.height + msg.geoidSeparation;
        }
        return;
    }
    // Only RMC and VTG reach this point; both course and speed items are always appended, with
    // valid taken from the sentence.
    auto* cog = newItem<data_cog_t>(time, out);
    cog->valid = msg.hasCourse;
    cog->value = vorn::codec::narrowDirection(msg.course);
    auto* sog = newItem<data_sog_t>(time, out);
    sog->valid = msg.hasSpeed;
    sog->value = float(msg.speed);
}
}

bool nmeaDecoder_t::decode(const nmeaMsg_t& msg, msg_list_t& out) const
{
    const double time = itemTime(msg);
    switch (msg.type) {
    case nmeaDbt:
    case nmeaDpt: {
        auto* d = new data_depth_t;
        d->time = time;
        d->depth = msg.depth;
        out.push_back(d);
        return true;
    }
    case nmeaMwv:
    case nmeaMwd: {
        data_item_t* item;
        // Only 'R' gives a relative-wind item; any other reference gives a true-wind item.
        if (msg.windReference == 'R') {
            auto* w = new data_wind_relative_t;
            w->angle = msg.windAngle;
            w->speed = msg.windSpeed;
            item = w;
        } else {
            auto* w = new data_wind_true_t;
            w->angle = msg.windAngle;
            w->speed = msg.windSpeed;
            item = w;
        }
        item->time = time;
        out.push_back(item);
        return true;
    }
    case nmeaLblPosition:
    case nmeaUsblPosition:
        appendTargetItems(msg, time, out);
        return true;
    case nmeaGga:
    case nmeaRmc:
    case nmeaVtg:
    case nmeaHdt:
        appendGnssItems(msg, time, out);
        return true;
    default:
        return false;
    }
}

int nmeaDecoder_t::decodeLine(const nmeaFormat_t& format, std::initializer_list<int> types, uint32_t port,
                              msg_list_t& out) const
{
    if (!format.isValid())
        return -1;
    // A type that is not listed gives no items, and its arrival is recorded under 0.
    if (std::find(types.begin(), types.end(), format.type()) == types.end())
        return 0;
    // create gives null when a field is missing or malformed; the line still counts under its
    // type.
    if (std::unique_ptr<nmeaMsg_t> msg{nmeaMsg_t::create(format)}) {
        msg_list_t items;
        decode(*msg, items);
        markItemsPort(items, port);
        out.splice(out.end(), items);
    }
    return format.type();
}
}
