#include <vorn-gui-blended1/blendedTexts.h>

#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/remotePort.h>
#include <vorn-message-blended1/blendedStatus.h>

const QString notAvailableString = QStringLiteral("N/A");

namespace {
QString describe(unsigned portId, const vorn_common_qt::remoteController_t* controller) {
    const vorn_common_qt::remoteDevice_t* device = controller ? controller->device(portId) : nullptr;
    return device ? device->description(vorn_common_qt::remoteDevice_t::defaultMaxDescLength) : vorn_common_qt::NoneString;
}
}

QString inputDescription(const vorn_common_qt::blendedInputId_t& input, const vorn_common_qt::remoteController_t* controller) {
    QString text = describe(input.port, controller);
    if (!input.name.isEmpty())
        text += QLatin1Char(',') + QString::fromUtf8(input.name);
    return text;
}

QString portDescription(std::uint8_t portId, const vorn_common_qt::remoteDevice_t* device) {
    const vorn_common_qt::remotePort_t* port = device ? device->port() : nullptr;
    return describe(portId, port ? port->controller() : nullptr);
}
