#include "deviceModels.h"

#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-message-ais1/remoteAisDevice.h>
#include <vorn-message-sim1/remoteSimDevice.h>

namespace dravel {
namespace {
using vorn_common_qt::remoteController_t;
using vorn_common_qt::remoteDevice_t;
using vorn_common_qt::remotePort_t;

template <class Model>
remoteDevice_t* make(remotePort_t* port, QObject* parent) {
    return new Model(port, parent);
}

struct kind_t {
    const QString& typeName;
    remoteController_t::deviceCreator_t create;
};
}

void registerDeviceModels() {
    // The GNSS receiver ("rovan") keeps the plain model until its own exists.
    const kind_t kinds[] = {
        {vorn_common_qt::deviceNameAis, make<vorn_common_qt::remoteAisDevice_t>},
        {vorn_common_qt::deviceNameSim, make<vorn_common_qt::remoteSimDevice_t>},
    };
    for (const kind_t& k : kinds)
        remoteController_t::registerDeviceKind(k.typeName, k.create);
}

}
