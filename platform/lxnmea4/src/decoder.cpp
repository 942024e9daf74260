/*
 * Checks one AIS VDM sentence and fills vdm_ with its fields. The body that frameBody returns is
 * split into exactly seven comma-separated fields, the address must be two letters or digits
 * followed by VDM, and each numeric field is range-checked by digit before the payload is copied.
 * A false return can leave some of vdm_'s fields already rewritten, so read vdm_ only after true.
 */
#include <lxnmea4/decoder.h>

#include <lxnmea4/encapsulated.h>

#include <vorn-decode/nmeaFrame.h>

namespace lxnmea {
namespace {
// One decimal digit, within [low, high].
bool digit(std::string_view f, unsigned low, unsigned high, unsigned& v)
{
    // Only a single character counts, so "10" or an empty field fails and no count above 9 gets
    // through.
    if (f.size() != 1 || f[0] < '0' || f[0] > '9')
        return false;
    v = unsigned(f[0] - '0');
    return v >= low && v <= high;
}

bool talker(std::string_view address)
{
    if (address.size() != 5 || address.substr(2) != "VDM")
        return false;
    for (char c : address.substr(0, 2))
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// Splits at commas into exactly n views; false for any other number of fields.
template <size_t N>
bool splitExactly(std::string_view text, std::string_view (&out)[N])
{
    size_t start = 0;
    for (size_t i = 0; i < N; ++i) {
        const size_t end = text.find(',', start);
        // Every field but the last must end at a comma, and no comma may follow the last, so with
        // N 7 both six and eight fields fail.
        if ((end == std::string_view::npos) != (i == N - 1))
            return false;
        out[i] = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end + 1;
    }
    return true;
}
}

bool decoder_t::decode(std::string_view sentence)
{
    std::string_view body;
    std::string_view f[7];
    if (!vorn::nmea::frameBody(sentence, body) || !splitExactly(body, f) || !talker(f[0]))
        return false;
    vdm_t& v = vdm_;
    // The fragment count is read first because it is the upper bound for this sentence's fragment
    // number.
    if (!digit(f[1], 1, 9, v.fragmentCount) || !digit(f[2], 1, v.fragmentCount, v.fragmentNumber)
        || !digit(f[6], 0, 5, v.fillBits))
        return false;
    unsigned id = 0;
    if (f[3].empty())
        v.sequentialId = -1;
    else if (digit(f[3], 0, 9, id))
        v.sequentialId = int(id);
    else
        return false;
    if (f[4].size() > 1)
        return false;
    v.channel = f[4].empty() ? 0 : f[4][0];
    const std::string_view payload = f[5];
    if (payload.empty() || payload.size() > encapsulated_t::maxPayloadLength)
        return false;
    for (char c : payload)
        if (encapsulated_t::sixBitValue(c) < 0)
            return false;
    v.payload.assign(payload);
    return true;
}

}
