/*
 * Finds and decodes EM binary attitude datagrams in a byte stream. The caller drops the returned
 * number of bytes and calls again with what remains, until 0 asks for more bytes.
 */
#include <vorn-decode/emAttitudeInputMsg.h>

#include <vorn-decode/telegramField.h>

#include <glib.h>

namespace vorn {
namespace {
// Little-endian: bytes 0x18 0xFC make 0xFC18, which is -1000, i.e. -10.00 degrees.
int16_t signed16(const uint8_t* p) { return int16_t(uint16_t(p[0] | p[1] << 8)); }
uint16_t unsigned16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
}

size_t emAttitudeInputMsg_t::decode(const uint8_t* bytes, size_t n)
{
    // status is reset on every call, so a skip or a short read never reports the previous datagram
    // again; the value fields keep their old values.
    status = noDatagram;
    if (!bytes || n < 2)
        return 0;
    if (bytes[1] != syncByte) {
        // Skip to the byte before the next sync byte; keep the last byte, it
        // may be the status byte of a datagram still arriving.
        size_t skip = 1;
        // E.g. for A B C 0x90, skip stops at 2 because bytes[3] is the sync byte; A and B are
        // dropped and C is kept as a possible status byte.
        while (skip + 1 < n && bytes[skip + 1] != syncByte)
            ++skip;
        g_debug("EM attitude: skipped %zu bytes without sync", skip);
        return skip;
    }
    if (n < datagramSize)
        return 0;
    statusCode = bytes[0];
    // 0x90 to 0x99 is valid data with accuracy 0 to 9, 0x9A to 0x9F is non-valid data, and any
    // other byte is a sensor error.
    if (statusCode >= 0x90 && statusCode <= 0x99) {
        status = validData;
        accuracy = uint8_t(statusCode - 0x90);
    } else {
        status = statusCode >= 0x9A && statusCode <= 0x9F ? nonValidData : sensorError;
        accuracy = 0;
    }
    roll = field::deg2rad(signed16(bytes + 2) / 100.0);
    pitch = field::deg2rad(signed16(bytes + 4) / 100.0);
    heave = signed16(bytes + 6) / 100.0;
    heading = field::deg2rad(unsigned16(bytes + 8) / 100.0);
    return datagramSize;
}
}
