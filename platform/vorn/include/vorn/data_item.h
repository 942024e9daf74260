#pragma once

#include <vorn/msg.h>
#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

#include <cstdint>
#include <string>

namespace vorn {

// Type codes of the data items (the item's message id).
enum data_type_t : uint32_t {
    data_type_cog = 1,
    data_type_fix_mode = 4,
    data_type_h_dop = 8,
    data_type_height = 9,
    data_type_pos = 10,
    data_type_depth = 12,
    data_type_sog = 16,
    data_type_roll = 31,
    data_type_pitch = 32,
    data_type_heave = 33,
    data_type_heading = 35,
    data_type_range_bearing = 37,
    data_type_pos_offset_vessel = 42,
    data_type_pos_offset_cardinal = 43,
    data_type_pos_target_accuracy = 44,
    data_type_pos_target_depth = 45,
};

// Base of every data item: a message of the data category whose id is the
// type code and whose third header word carries the producing port in its
// low byte. Body: f64 time, then the item's own fields.
class data_item_t : public msg_t {
public:
    double time = 0.0;

    uint32_t type() const { return id(); }
    uint8_t port() const { return uint8_t(third() & 0xff); }
    void setPort(uint8_t port) { setThird((third() & ~0xffu) | port); }
    virtual data_item_t* clone() const = 0;

protected:
    explicit data_item_t(uint32_t code) : msg_t(msg_category_data, code, 0) {}
};

// One class per type code; fields(f) lists the fields after the time, in
// body order, so that encoding, decoding and copying are written once.
template <class D, uint32_t Code>
class data_item_impl_t : public data_item_t {
public:
    static constexpr uint32_t typeCode = Code;
    data_item_impl_t() : data_item_t(Code) {}
    data_item_t* clone() const override { return new D(static_cast<const D&>(*this)); }
    void encodeContents(msg_encoder_t& enc) const override {
        enc << time;
        const_cast<D&>(static_cast<const D&>(*this)).fields([&](auto& f) { enc << f; });
    }
    void decodeContents(msg_decoder_t& dec) override {
        D tmp(static_cast<const D&>(*this));
        dec >> tmp.time;
        tmp.fields([&](auto& f) { dec >> f; });
        if (dec.ok()) static_cast<D&>(*this) = tmp;
    }
};

#define VORN_DATA_ITEM(name, code) struct name : data_item_impl_t<name, code>

// Attitude and heading: f32 value (radians; heave in metres).
VORN_DATA_ITEM(data_roll_t, data_type_roll) { float value = 0; template <class F> void fields(F&& f) { f(value); } };
VORN_DATA_ITEM(data_pitch_t, data_type_pitch) { float value = 0; template <class F> void fields(F&& f) { f(value); } };
VORN_DATA_ITEM(data_heave_t, data_type_heave) { float value = 0; template <class F> void fields(F&& f) { f(value); } };
VORN_DATA_ITEM(data_heading_t, data_type_heading) { float value = 0; template <class F> void fields(F&& f) { f(value); } };

// Course (radians), speed (m/s) and HDOP: validity flag, f32 value.
VORN_DATA_ITEM(data_cog_t, data_type_cog) {
    bool valid = false; float value = 0;
    template <class F> void fields(F&& f) { f(valid); f(value); }
};
VORN_DATA_ITEM(data_sog_t, data_type_sog) {
    bool valid = false; float value = 0;
    template <class F> void fields(F&& f) { f(valid); f(value); }
};
VORN_DATA_ITEM(data_h_dop_t, data_type_h_dop) {
    bool valid = false; float value = 0;
    template <class F> void fields(F&& f) { f(valid); f(value); }
};

// GNSS fix mode as the receiver reports it.
VORN_DATA_ITEM(data_fix_mode_t, data_type_fix_mode) { uint8_t mode = 0; template <class F> void fields(F&& f) { f(mode); } };

// Two heights with a flag each: above the geoid, then ellipsoidal (metres).
VORN_DATA_ITEM(data_height_t, data_type_height) {
    bool heightValid = false; double height = 0;
    bool ellipsoidalValid = false; double ellipsoidalHeight = 0;
    template <class F> void fields(F&& f) { f(heightValid); f(height); f(ellipsoidalValid); f(ellipsoidalHeight); }
};

// Position: latitude and longitude flags, then f64 latitude and longitude (radians).
VORN_DATA_ITEM(data_pos_t, data_type_pos) {
    bool latitudeValid = false; bool longitudeValid = false;
    double latitude = 0; double longitude = 0;
    template <class F> void fields(F&& f) { f(latitudeValid); f(longitudeValid); f(latitude); f(longitude); }
};

// Water depth below the sounder (metres).
VORN_DATA_ITEM(data_depth_t, data_type_depth) { double depth = 0; template <class F> void fields(F&& f) { f(depth); } };

// Target items: the target's name, then its values.
VORN_DATA_ITEM(data_range_bearing_t, data_type_range_bearing) {
    std::string target; double range = 0; double bearing = 0;
    template <class F> void fields(F&& f) { f(target); f(range); f(bearing); }
};
VORN_DATA_ITEM(data_pos_offset_vessel_t, data_type_pos_offset_vessel) {
    std::string target; double starboardOffset = 0; double forwardOffset = 0;
    template <class F> void fields(F&& f) { f(target); f(starboardOffset); f(forwardOffset); }
};
VORN_DATA_ITEM(data_pos_offset_cardinal_t, data_type_pos_offset_cardinal) {
    std::string target; double northOffset = 0; double eastOffset = 0;
    template <class F> void fields(F&& f) { f(target); f(northOffset); f(eastOffset); }
};
VORN_DATA_ITEM(data_pos_target_accuracy_t, data_type_pos_target_accuracy) {
    std::string target; double accuracy = 0;
    template <class F> void fields(F&& f) { f(target); f(accuracy); }
};
VORN_DATA_ITEM(data_pos_target_depth_t, data_type_pos_target_depth) {
    std::string target; double depth = 0;
    template <class F> void fields(F&& f) { f(target); f(depth); }
};

#undef VORN_DATA_ITEM

// A new item of the type code the decoder holds, or null when the code is
// unknown or the body does not decode.
data_item_t* decodeDataItem(msg_decoder_t& dec);

// Libraries that add item kinds make them decodable by registering them
// (for example from a static initializer); a code registered twice keeps
// the first kind.
using data_item_factory_t = data_item_t* (*)();
bool registerDataItemKind(uint32_t code, data_item_factory_t create);
template <class T>
bool registerDataItemKind() { return registerDataItemKind(T::typeCode, [] () -> data_item_t* { return new T; }); }
}
