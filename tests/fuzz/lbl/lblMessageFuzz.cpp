// Any bytes as the body of the engine's coordinate system message to the LBL
// model. A body the model takes gives a system that the model can send back
// and that reads back as the same system; any other body changes nothing.
#include <vorn-message-lbl1/deviceInfoLbl.h>
#include <vorn-message-lbl1/lblMessages.h>
#include <vorn-message-lbl1/remoteLblDevice.h>

#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/remoteController.h>

#include <QCoreApplication>

#include <cstdlib>

using namespace vorn_common_qt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzzLblMessages";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
    static const bool registered = (deviceInfoLbl_t::registerKind(), true);
    (void)registered;

    remoteController_t controller;
    QByteArray sent;
    QObject::connect(&controller, &remoteController_t::deviceMessageOut,
                     [&sent](unsigned, const QByteArray& m) { sent = m; });
    auto* model = qobject_cast<remoteLblDevice_t*>(controller.addDevice(1, "fuzz", deviceInfoLbl_t::instance()));
    if (!model)
        std::abort();

    QByteArray message = lblCoordSysMsg_t().toBytes().left(12);
    message.append(reinterpret_cast<const char*>(data), qsizetype(size));
    controller.deliverDeviceMessage(1, message);
    const coordSysId_t taken = model->positionTargetCoordSysId();
    if (!taken.isValid())
        return 0;
    if (!model->setTargetCoordSysId(taken))
        std::abort();
    msgDecoder_t dec(sent);
    lblCoordSysMsg_t back(dec);
    if (!dec.ok() || back.coordSys.toCoordSysId() != taken)
        std::abort();
    return 0;
}
