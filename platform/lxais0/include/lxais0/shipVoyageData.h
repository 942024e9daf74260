#pragma once
// lxais::shipVoyageData_t: the fields of static and voyage related data
// (message type 5, 424 bits) that the console uses.
//
// Many transponders send 420 or 422 bits; a message is read whenever it holds
// the fields the console shows, call sign, name, ship type and dimensions,
// which end at bit 270. The destination keeps the whole characters the
// message holds. A message of another type or shorter than 270 bits gives
// valid() false and every flag false.
//
// Texts keep the characters before the first '@' padding character, without
// trailing blanks; an empty text is not valid. Six-bit text holds only
// printable ASCII, but it may hold '<', '>' and '&': a text that reaches rich
// text is escaped there. Dimensions are metres from the position reference
// point; 0 means not available.

#include <lxais0/message.h>

#include <cstdint>
#include <string>

namespace lxais {

// The ship and cargo type code, 0 to 255 (0: not available).
enum shipType_t : uint8_t { shipTypeNotAvailable = 0 };

class shipVoyageData_t {
public:
    static constexpr size_t bitLength = 424;
    static constexpr size_t minimumBitLength = 270;

    explicit shipVoyageData_t(const message_t& message);
    bool valid() const { return valid_; }

    uint32_t mmsi = 0;
    uint32_t imoNumber = 0;
    bool callSignValid = false;
    std::string callSign;
    bool vesselNameValid = false;
    std::string vesselName;
    shipType_t shipType = shipTypeNotAvailable;
    uint32_t dimensionToBow = 0;
    uint32_t dimensionToStern = 0;
    uint32_t dimensionToPort = 0;
    uint32_t dimensionToStbd = 0;
    bool destinationValid = false;
    std::string destination;

private:
    bool valid_ = false;
};

}
