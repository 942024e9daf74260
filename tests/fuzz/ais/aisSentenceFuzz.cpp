// Feeds arbitrary lines to the AIS model as engine VDM messages (one line
// each, the clock advancing by a second per line so groups also expire) and
// to the sentence layer directly. Every report the model sends must decode.
#include <vorn-message-ais1/aisMessages.h>
#include <vorn-message-ais1/deviceInfoAis.h>
#include <vorn-message-ais1/remoteAisDevice.h>

#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/timestamp.h>

#include <lxnmea4/encapsulated.h>

#include <QCoreApplication>

#include <cstdlib>
#include <string_view>

using namespace vorn_common_qt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzzAisSentences";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
    static double now = 0;
    setDataClock([] { return now; });

    remoteController_t controller;
    QObject::connect(&controller, &remoteController_t::deviceMessageOut, [](unsigned, const QByteArray& m) {
        msgDecoder_t dec(m);
        if (dec.id() == aisMmsiMsg_t::msgId) {
            aisMmsiMsg_t report(dec);
            if (!dec.ok())
                std::abort();
        }
    });
    static const bool registered = (deviceInfoAis_t::registerKind(), true);
    (void)registered;
    auto* onPort = qobject_cast<remoteAisDevice_t*>(controller.addDevice(1, "fuzz", deviceInfoAis_t::instance()));
    if (!onPort)
        std::abort();
    // A small maximum range and a filter position exercise the range paths.
    if (size && data[0] & 1) {
        controller.deliverDeviceMessage(1, aisConfigMsg_t(aisConfig_t{5, 50000}).toBytes());
        onPort->setFilterPosition(position_t(0.8, 0.1));
    }

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        aisVdmMsg_t vdm;
        vdm.sentence.assign(text.substr(start, end - start));
        controller.deliverDeviceMessage(1, vdm.toBytes());
        lxnmea::encapsulated_t raw(text.substr(start, end - start), unsigned(end - start) % 7);
        now += 1;
        onPort->purge();
        start = end + 1;
    }
    return 0;
}
