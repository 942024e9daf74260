#include <vorn-common-qt1/remoteController.h>

namespace vorn_common_qt {

struct remoteController_t::private_t {
    coordConverter_t* converter = nullptr;
};

remoteController_t::remoteController_t(QObject* parent) : QObject(parent), d(new private_t) {}
remoteController_t::~remoteController_t() { delete d; }

bool remoteController_t::isConnected() const { return false; }
void remoteController_t::setCoordConverter(coordConverter_t* converter) { d->converter = converter; }
coordConverter_t* remoteController_t::coordConverter() const { return d->converter; }

}
