#pragma once
// rovanDevice_t: an NMEA GNSS receiver of type "rovan". GGA, RMC, VTG and
// HDT sentences become position, fix mode, HDOP, height, course, speed and
// heading data items stamped with the time the line arrived (a replayed or
// late sentence never carries an old time); GST gives the position's standard
// deviations for the status snapshot. Runs on the engine loop only.
// Failure rule: a line that is not a valid sentence, or a sentence whose
// fields do not read, makes no item.

#include <vorn/ascii_device.h>
#include <vorn/deviceInfo.h>

namespace vornd {

class deviceInfoRovan_t : public vorn::deviceInfo_t {
public:
    static const deviceInfoRovan_t* instance();
    deviceInfoRovan_t();
};

class rovanDevice_t : public vorn::ascii_device_t {
public:
    explicit rovanDevice_t(vorn::dev_controller_t* controller);

    const vorn::deviceInfo_t& deviceInfo() const override;
    bool decode_line(double time, const char* text, uint32_t length, vorn::msg_list_t& out) override;
    void save_snapshot(const std::string& name, const std::string& name2, std::ostream& os, bool flag) override;

private:
    bool hasGst_ = false;
    double sdLatitude_ = 0, sdLongitude_ = 0, sdHeight_ = 0;
    int fixQuality_ = -1;
    double hdop_ = -1;
};

}
