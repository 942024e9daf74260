// Feeds arbitrary engine messages to a blended device model that already has
// a source of every kind, then runs one blend tick: nothing may crash, and no
// number that leaves the model in a solution or status message may be NaN
// or infinite. Input: a sequence of [id byte][length byte][body] records.
#include <vorn-message-blended1/blendedMessages.h>
#include <vorn-message-blended1/deviceInfoBlended.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <hestrel-geodetics1/geodeticCoordConverter.h>

#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/msgEncoder.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/timestamp.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <cmath>
#include <cstdlib>
#include <memory>

using namespace vorn_common_qt;

namespace {

// Fuzzes a remote blended device model. One source of each kind is configured on ports 1 to 6,
// with targets on two of them. Each input record is then wrapped in a device-message header and
// delivered on port 9, and finally generateData runs once. The handler is connected to
// deviceMessageOut only after the input loop, so checkSent sees only the tick's output. checkSent
// decodes each message, accepts only a position, a status or one of seven single-value messages,
// and aborts on any non-finite number.
constexpr unsigned port = 9;

// A message that fails to encode is dropped, so it never reaches the device.
void deliver(remoteController_t& controller, const msg_t& msg)
{
    msgEncoder_t enc;
    if (enc.encode(msg))
        controller.deliverDeviceMessage(port, enc.data());
}

void requireFinite(double v)
{
    if (!std::isfinite(v))
        std::abort();
}

// Returns whether msg is an M and checks its value only in that case, so the || chain in checkSent
// stops at the first matching type.
template <class M>
bool finiteValue(const msg_t& msg)
{
    const auto* m = dynamic_cast<const M*>(&msg);
    if (m)
        requireFinite(double(m->value));
    return m;
}

void checkSent(const QByteArray& bytes)
{
    msgDecoder_t dec(bytes);
    std::unique_ptr<msg_t> msg(decodeBlendedMessage(dec));
    if (!msg)
        std::abort();   // the model sent something it cannot read back
    // Position and status messages are checked field by field, down to each input's weight, values
    // and deltas in every solution.
    if (auto* m = dynamic_cast<blendedPositionMsg_t*>(msg.get())) {
        requireFinite(m->latitude);
        requireFinite(m->longitude);
    } else if (auto* s = dynamic_cast<blendedStatusMsg_t*>(msg.get())) {
        for (const blendedSolutionState_t& solution : s->status.solutions) {
            for (const auto& [id, v] : solution.parameters)
                requireFinite(v);
            for (const auto& [key, input] : solution.inputs) {
                requireFinite(input.weight);
                for (const auto& [id, v] : input.values)
                    requireFinite(v);
                for (const auto& [id, v] : input.deltas)
                    requireFinite(v);
            }
        }
    } else if (!(finiteValue<blendedRollMsg_t>(*msg) || finiteValue<blendedPitchMsg_t>(*msg)
                 || finiteValue<blendedHeaveMsg_t>(*msg) || finiteValue<blendedHeadingMsg_t>(*msg)
                 || finiteValue<blendedCourseMsg_t>(*msg) || finiteValue<blendedSpeedMsg_t>(*msg)
                 || finiteValue<blendedHeightMsg_t>(*msg))) {
        std::abort();   // a tick sends nothing else
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // Static objects persist across fuzz runs; the clock is set to 1.8e9 on every run.
    static QCoreApplication app(argc, argv);
    static const bool registered = (deviceInfoBlended_t::registerKind(), true);
    (void)registered;
    setDataClock([] { return 1.8e9; });

    remoteController_t controller;
    hestrel::geodetics::geodeticCoordConverter_t converter;
    controller.setCoordConverter(&converter);
    auto* dev = static_cast<remoteBlendedDevice_t*>(controller.addDevice(port, "blended", deviceInfoBlended_t::instance()));

    // One source of every kind, on ports 1 to 6.
    blendedAttitudeSourceConfigMsg_t attitude;
    attitude.sourceId = 1;
    attitude.config.port = 1;
    deliver(controller, attitude);
    blendedHeadingSourceConfigMsg_t heading;
    heading.sourceId = 2;
    heading.config.port = 2;
    deliver(controller, heading);
    blendedGpsSourceConfig_t gps;
    gps.port = 3;
    blendedRangeBearingSourceConfig_t rb;
    rb.port = 4;
    blendedUsblSourceConfig_t usbl;
    usbl.port = 5;
    blendedLblSourceConfig_t lbl;
    lbl.port = 6;
    lbl.target.name = "T";
    uint32_t id = 3;
    // gps, rb, usbl and lbl receive source ids 3 to 6 in that order, and each message gets its own
    // clone of the configuration.
    for (const blendedPositionSourceConfig_t* c : std::initializer_list<const blendedPositionSourceConfig_t*>{&gps, &rb, &usbl, &lbl}) {
        blendedPositionSourceConfigMsg_t m;
        m.sourceId = id++;
        m.setConfig(c->clone());
        deliver(controller, m);
    }
    // Sources 4 and 5, the range/bearing and USBL sources, get target 1 named "T", the same name
    // given to the LBL target.
    for (uint32_t source : {4u, 5u}) {
        blendedPositionTargetConfigMsg_t t;
        t.sourceId = source;
        t.targetId = 1;
        t.config.name = "T";
        deliver(controller, t);
    }

    // The fuzzer's messages, each behind the device-message header.
    size_t at = 0;
    // A record needs its two header bytes, so a single trailing byte is ignored. The length is
    // clipped to what remains: a length of 200 with 10 bytes left takes 10.
    while (at + 2 <= size) {
        const uint8_t msgId = data[at], length = data[at + 1];
        at += 2;
        const size_t n = std::min<size_t>(length, size - at);
        QByteArray bytes;
        msgEncoder_t header;
        // The header carries the category, the fuzzer's id byte and the value 255, followed by the
        // body bytes.
        header << uint32_t(deviceMessageCategory) << uint32_t(msgId) << uint32_t(255);
        bytes = header.data() + QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(n));
        at += n;
        controller.deliverDeviceMessage(port, bytes);
    }

    QObject::connect(&controller, &remoteController_t::deviceMessageOut,
                     [](unsigned, const QByteArray& bytes) { checkSent(bytes); });
    // The slot is invoked by name on the device, which runs the blend tick once.
    QMetaObject::invokeMethod(dev, "generateData");
    return 0;
}
