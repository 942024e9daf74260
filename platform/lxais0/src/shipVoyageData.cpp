#include <lxais0/shipVoyageData.h>

namespace lxais {

shipVoyageData_t::shipVoyageData_t(const message_t& m)
{
    if (!m.valid() || m.type() != 5 || m.bitCount() < bitLength)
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
    m.getText(302, 20, destination);
    shipType = shipType_t(type);
    callSignValid = !callSign.empty();
    vesselNameValid = !vesselName.empty();
    destinationValid = !destination.empty();
    valid_ = true;
}

}
