#pragma once

#include <vorn/data_item.h>
#include <vorn/msg.h>

#include <cstdint>

namespace vorn {

// Data items of the sensor kinds that the core's common items do not cover.
enum sensor_data_type_t : uint32_t {
    data_type_motion_status = 50,
    data_type_acceleration_horizontal = 51,
    data_type_acceleration_vertical = 52,
    data_type_wind_relative = 53,
    data_type_wind_true = 54,
};

// TSS1 status character (U u G g H h F f).
struct data_motion_status_t : data_item_impl_t<data_motion_status_t, data_type_motion_status> {
    uint8_t status = 0;
    template <class F> void fields(F&& f) { f(status); }
};
// Accelerations in m/s^2.
struct data_acceleration_horizontal_t : data_item_impl_t<data_acceleration_horizontal_t, data_type_acceleration_horizontal> {
    float value = 0;
    template <class F> void fields(F&& f) { f(value); }
};
struct data_acceleration_vertical_t : data_item_impl_t<data_acceleration_vertical_t, data_type_acceleration_vertical> {
    float value = 0;
    template <class F> void fields(F&& f) { f(value); }
};
// Wind: angle in radians (relative: clockwise from the bow; true: the
// direction the wind comes from), speed in m/s.
struct data_wind_relative_t : data_item_impl_t<data_wind_relative_t, data_type_wind_relative> {
    double angle = 0;
    double speed = 0;
    template <class F> void fields(F&& f) { f(angle); f(speed); }
};
struct data_wind_true_t : data_item_impl_t<data_wind_true_t, data_type_wind_true> {
    double angle = 0;
    double speed = 0;
    template <class F> void fields(F&& f) { f(angle); f(speed); }
};

// Puts the producing port into every data item of the list.
void markItemsPort(msg_list_t& items, uint32_t port);
}
