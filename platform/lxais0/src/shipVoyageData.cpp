/*
 * Decodes a type 5 message into the console's fields. After the type and 270-bit check, every
 * field up to the end of the dimensions lies inside the message. Texts count as valid only when
 * not empty.
 */
#include <lxais0/shipVoyageData.h>

#include <algorithm>

namespace lxais {

shipVoyageData_t::shipVoyageData_t(const message_t& m)
{
    if (!m.valid() || m.type() != 5 || m.bitCount() < minimumBitLength)
        return;
    uint32_t type;
    mmsi = m.mmsi();
    m.getUnsigned(40, 30, imoNumber);
    m.getText(70, 7, callSign);
    m.getText(112, 20, vesselName);
    m.getUnsigned(232, 8, type);
    m.getUnsigned(240, 9, dimensionToBow);
    m.getUnsigned(249, 9, dimensionToStern);
    m.getUnsigned(258, 6, dimensionToPort);
    m.getUnsigned(264, 6, dimensionToStbd);
    constexpr size_t destinationStart = 302;
    // Only whole characters present are read, at most 20: a 420-bit message gives (420 - 302) / 6
    // = 19.
    if (m.bitCount() > destinationStart)
        m.getText(destinationStart, unsigned(std::min<size_t>(20, (m.bitCount() - destinationStart) / 6)), destination);
    shipType = shipType_t(type);
    callSignValid = !callSign.empty();
    vesselNameValid = !vesselName.empty();
    destinationValid = !destination.empty();
    valid_ = true;
}

}
