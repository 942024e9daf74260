#pragma once

#include <vorn-decode/dateTime.h>
#include <vorn-decode/nmeaMsg.h>

#include <vorn/msg.h>

#include <initializer_list>

namespace vorn {

// Turns decoded sentences into data items: depth (DBT, DPT), wind (MWV
// relative or true, MWD true), acoustic target positions (LBL, USBL) and
// GNSS position, fix mode, HDOP, heights, course, speed (GGA, RMC, VTG) and
// heading (HDT).
// Sentences without a time take the timestamp; sentences with a time of day
// are placed on the date, or on the timestamp's day while no date is set.
class nmeaDecoder_t {
public:
    void setTimestamp(double time) { timestamp_ = time; }
    double timestamp() const { return timestamp_; }

    void setDate(const dateTime_t& date);
    void clearDate() { dateSet_ = false; }
    bool dateSet() const { return dateSet_; }
    const dateTime_t& date() const { return date_; }

    // Appends the sentence's items; false when its type makes none.
    bool decode(const nmeaMsg_t& msg, msg_list_t& out) const;

    // The sensor drivers' path for one classified line: a valid sentence of
    // one of the given types is decoded and its items, stamped with the
    // producing port, appended to out. Returns the raw type under which the
    // line's arrival is recorded (its type when listed, else 0), or -1 when
    // the line is not a valid sentence.
    int decodeLine(const nmeaFormat_t& format, std::initializer_list<int> types, uint32_t port, msg_list_t& out) const;

private:
    double itemTime(const nmeaMsg_t& msg) const;
    double timestamp_ = 0;
    dateTime_t date_;
    bool dateSet_ = false;
};
}
