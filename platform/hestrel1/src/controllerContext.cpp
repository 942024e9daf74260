/*
 * Holds the remote controller, created as this object's child, and a modified flag.
 * configurationModified sets the flag and emits modified every time. clearModified resets the flag
 * without a signal, so the flag only shows changes made since the last clear.
 */
#include <hestrel1/controllerContext.h>

#include <vorn-common-qt1/remoteController.h>

namespace hestrel {

struct controllerContext_t::private_t {
    vorn_common_qt::remoteController_t* controller = nullptr;
    bool modified = false;
};

controllerContext_t::controllerContext_t(QObject* parent) : QObject(parent), d(new private_t) {
    d->controller = new vorn_common_qt::remoteController_t(this);
}

controllerContext_t::~controllerContext_t() { delete d; }

vorn_common_qt::remoteController_t* controllerContext_t::controller() const { return d->controller; }
bool controllerContext_t::isModified() const { return d->modified; }
void controllerContext_t::clearModified() { d->modified = false; }

void controllerContext_t::configurationModified() {
    // The flag is set before the signal, so receivers of modified already see isModified() true.
    d->modified = true;
    emit modified();
}

}
