#pragma once
// remoteLblDevice_t: the console's model of an engine LBL acoustic
// positioning device. It mirrors the coordinate system in which the engine's
// LBL device reports its targets' north/east offsets (message 2, changed only
// by the engine's answer, kept as the base's positionTargetCoordSysId) and
// asks for it (message 1). Targets come as the base's target data items.
// A message that does not decode changes nothing; a local grid has no
// console name and shows as no system. GUI thread only.

#include <vorn-common-qt1/remoteDevice.h>

namespace vorn_common_qt {

class remoteLblDevice_t : public remoteDevice_t {
    Q_OBJECT
public:
    explicit remoteLblDevice_t(remotePort_t* port, QObject* parent = nullptr);
    ~remoteLblDevice_t() override;

    void handleDeviceMessage(msgDecoder_t* decoder) override;

public slots:
    void queryTargetCoordSysId();
    // Asks the engine to use that system; positionTargetCoordSysId follows
    // only when the engine's answer arrives. False (nothing sent) for a
    // system the engine cannot keep (not a UTM zone on a named datum).
    bool setTargetCoordSysId(const vorn_common_qt::coordSysId_t& id);
};

}
