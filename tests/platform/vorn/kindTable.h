/*
 * Holds the expected device information for each plug-in kind and a checker that finds a kind's
 * row by type name and compares every published field. The rows are built once in a function-local
 * static and returned by reference. Fields absent from a row are fixed for any kind checked: the
 * character-size, parity and stop-bit defaults and the offered character sizes, parities and stop
 * bits.
 */
#pragma once
// The device-information table every engine plug-in kind is checked against.

#include <vorn/deviceInfo.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The device information every kind of the engine publishes: type name,
// display name, capability word, default baud, lowest offered baud, alarms.
struct kindRow_t {
    const char* type;
    const char* display;
    uint32_t capabilities;
    uint32_t defaultBaud;
    // The lowest standard rate the kind offers; every higher standard rate must be offered too.
    uint32_t lowestBaud;
    // The alarm texts, in the order the kind publishes them.
    std::vector<std::string> alarms;
};

inline const std::vector<kindRow_t>& kindTable()
{
    static const std::vector<kindRow_t> rows = {
        {"blended", "Blended Solution", 0x6382, 57600, 1200,
         {"No solution for roll", "No solution for pitch", "No solution for heave", "No solution for heading",
          "No solution for speed", "No solution for position", "No solution for height",
          "One or more sources has no device configured"}},
        {"ais", "AIS", 0x6000, 9600, 1200, {}},
        {"tss", "TSS1", 0x6100, 57600, 1200, {}},
        {"emAttitudeInput", "EM Series Attitude Input", 0x6100, 9600, 1200, {}},
        {"wind", "NMEA Wind Sensor", 0x6400, 9600, 1200, {}},
        {"lbl", "LBL", 0x6000, 9600, 1200, {}},
        {"usbl", "USBL", 0x6000, 9600, 1200, {}},
        {"depth", "NMEA Depth Sensor", 0x6000, 9600, 1200, {}},
        {"fanbeam", "MDL Range and Bearing", 0x6800, 9600, 4800, {}},
        // The test plug-in of this suite.
        {"vorntest", "Test Device", 0x6100, 4800, 2400, {"Test alarm"}},
    };
    return rows;
}

// Checks one kind's information against its row; used for every plug-in found.
inline void expectMatchesKindTable(const vorn::deviceInfo_t& info)
{
    const kindRow_t* row = nullptr;
    // The loop does not stop at a match, so a duplicated type name would resolve to its last row.
    for (const auto& r : kindTable())
        if (info.typeName == r.type)
            row = &r;
    // ASSERT ends the check for an unknown kind before row is used.
    ASSERT_NE(row, nullptr) << "unknown kind " << info.typeName;
    SCOPED_TRACE(info.typeName);
    EXPECT_EQ(info.displayName, row->display);
    EXPECT_EQ(info.capabilities, row->capabilities);
    EXPECT_EQ(info.defaultBaud, row->defaultBaud);
    EXPECT_EQ(info.defaultCharSize, vorn::char_size_t(1));
    EXPECT_EQ(info.defaultParity, vorn::parity_t(0));
    EXPECT_EQ(info.defaultStopBits, vorn::stop_bits_t(0));
    std::vector<uint32_t> bauds;
    // The standard rates at or above lowestBaud, in ascending order; for example, lowestBaud 4800
    // gives 4800 up to 115200, six rates.
    for (uint32_t b : {1200u, 2400u, 4800u, 9600u, 19200u, 38400u, 57600u, 115200u})
        if (b >= row->lowestBaud)
            bauds.push_back(b);
    EXPECT_EQ(info.bauds, bauds);
    EXPECT_EQ(info.charSizes, (std::vector<vorn::char_size_t>{vorn::char_size_t(0), vorn::char_size_t(1)}));
    EXPECT_EQ(info.parities, (std::vector<vorn::parity_t>{vorn::parity_t(0), vorn::parity_t(1), vorn::parity_t(2)}));
    EXPECT_EQ(info.stopBits, (std::vector<vorn::stop_bits_t>{vorn::stop_bits_t(0), vorn::stop_bits_t(1)}));
    EXPECT_TRUE(info.extraNames.empty());
    // The alarm lists must have the same length before their texts are compared in order, and each
    // alarm must start cleared.
    ASSERT_EQ(info.alarms.size(), row->alarms.size());
    for (size_t i = 0; i < info.alarms.size(); ++i) {
        EXPECT_EQ(info.alarms[i].text, row->alarms[i]) << "alarm " << i;
        EXPECT_FALSE(info.alarms[i].flag);
    }
}
