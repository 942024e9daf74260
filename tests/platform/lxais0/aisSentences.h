#pragma once
// Test sentences: a VDM body framed with its checksum, and a type 1 position
// report packed bit by bit (positions in 1/10000 minute, speed in 1/10 knot,
// course in 1/10 degree, heading in degrees).

#include <cstdint>
#include <cstdio>
#include <string>

inline std::string aisSentence(const std::string& body)
{
    unsigned sum = 0;
    for (char c : body)
        sum ^= uint8_t(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X", sum);
    return "!" + body + tail;
}

inline std::string aisPositionReport(uint32_t mmsi, int32_t lat, int32_t lon, unsigned sog = 100, unsigned cog = 900,
                                     unsigned heading = 90, unsigned status = 0, unsigned raim = 0)
{
    std::string bits;
    auto put = [&](int64_t v, int n) {
        for (int i = n - 1; i >= 0; --i)
            bits += ((uint64_t(v) >> i) & 1) ? '1' : '0';
    };
    put(1, 6), put(0, 2), put(mmsi, 30), put(status, 4), put(-128, 8), put(sog, 10), put(0, 1), put(lon, 28);
    put(lat, 27), put(cog, 12), put(heading, 9), put(60, 6), put(0, 5), put(raim, 1), put(0, 19);
    std::string payload;
    for (size_t i = 0; i < bits.size(); i += 6) {
        const int v = std::stoi(bits.substr(i, 6), nullptr, 2);
        payload += char(v < 40 ? v + 48 : v + 56);
    }
    return aisSentence("AIVDM,1,1,,A," + payload + ",0");
}
