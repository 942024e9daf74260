#include <vorn-decode/nmeaDecoder.h>

#include <vorn-decode/acousticItems.h>
#include <vorn-decode/sensorItems.h>

#include <vorn/data_item.h>

#include <algorithm>
#include <memory>

namespace vorn {

void nmeaDecoder_t::setDate(const dateTime_t& date)
{
    if (!date.isValid())
        return;
    date_ = date;
    dateSet_ = true;
}

double nmeaDecoder_t::itemTime(const nmeaMsg_t& msg) const
{
    if (!msg.hasTime)
        return timestamp_;
    const dateTime_t day = dateSet_ ? date_ : dateTime_t(timestamp_);
    return day.dayStart() + msg.secondsOfDay;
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
    default:
        return false;
    }
}

int nmeaDecoder_t::decodeLine(const nmeaFormat_t& format, std::initializer_list<int> types, uint32_t port,
                              msg_list_t& out) const
{
    if (!format.isValid())
        return -1;
    if (std::find(types.begin(), types.end(), format.type()) == types.end())
        return 0;
    if (std::unique_ptr<nmeaMsg_t> msg{nmeaMsg_t::create(format)}) {
        msg_list_t items;
        decode(*msg, items);
        markItemsPort(items, port);
        out.splice(out.end(), items);
    }
    return format.type();
}
}
