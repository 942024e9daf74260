/*
 * Turns AIS six-bit armoured characters into bytes packed most significant bit first, and keeps
 * the bit count minus the fill bits.
 */
#include <lxnmea4/encapsulated.h>

namespace lxnmea {

int encapsulated_t::sixBitValue(char c)
{
    if (c >= '0' && c <= 'W')
        return c - '0';
    if (c >= '`' && c <= 'w')
        return c - '0' - 8;
    return -1;
}

bool encapsulated_t::initNMEA(std::string_view payload, unsigned fillBits)
{
    bits_ = 0;
    data_.fill(0);
    const size_t total = payload.size() * 6;
    if (payload.empty() || payload.size() > maxPayloadLength || fillBits > 5 || fillBits >= total)
        return false;
    // Six bits at a time into a 32-bit accumulator, whole bytes out.
    uint32_t acc = 0;
    unsigned held = 0;
    size_t out = 0;
    for (char c : payload) {
        const int v = sixBitValue(c);
        if (v < 0) {
            data_.fill(0);
            return false;
        }
        // For example, "15" gives the values 1 and 5, so acc is 69 after twelve bits; byte 4 goes
        // out with four bits held, and the leftover byte is 0x50.
        acc = acc << 6 | uint32_t(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            data_[out++] = uint8_t(acc >> held);
        }
    }
    if (held)
        data_[out] = uint8_t(acc << (8 - held));
    bits_ = total - fillBits;
    return true;
}

}
