#pragma once
// remoteDevice_t: the console-side base of an engine device's model. It knows
// its kind and port, takes the engine's messages for the device
// (handleDeviceMessage) and sends messages to it (sendMessage, or emitting
// messageGenerated, which is wired to sendMessage), and keeps the latest data
// items that the engine reported for the device.

#include <vorn-common-qt1/dataItem.h>
#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/position.h>
#include <vorn-common-qt1/xyz.h>

#include <QObject>
#include <QString>

#include <vector>

namespace vorn_common_qt {

class coordConverter_t;
class msg_t;
class msgDecoder_t;
class remotePort_t;

// One source of a device's inputs: the source's port and its lever arm in
// vessel axes.
struct inputDeviceOffset_t {
    unsigned portId = 255;
    xyz_t leverArm;
};

class remoteDevice_t : public QObject {
    Q_OBJECT
public:
    // A description that fits a list cell or a label.
    static constexpr int defaultMaxDescLength = 40;

    // The port is the controller's and outlives the model.
    remoteDevice_t(const deviceInfo_t& info, remotePort_t* port, QObject* parent = nullptr);
    ~remoteDevice_t() override;

    const deviceInfo_t& deviceInfo() const;
    remotePort_t* port() const;
    // The converter installed on the port's controller, or null.
    coordConverter_t* coordConverter() const;

    // A name the operator gave the device; empty when none.
    const QString& customName() const;
    void setCustomName(const QString& name);
    // The custom name, else "<port name> (<display name>)"; cut to maxLength
    // characters, ending in "..." when cut.
    QString description(int maxLength = defaultMaxDescLength) const;

    // The sources of the device's inputs; none for a plain device.
    virtual std::vector<inputDeviceOffset_t> inputDeviceOffsets() const;
    // One engine message for the device: the decoder stands at the body and
    // decoder->id() gives the message id. A plain device ignores them.
    virtual void handleDeviceMessage(msgDecoder_t* decoder);

    // Latest data items. Roll, pitch and heading in radians, heave in metres,
    // course in radians, speed in metres per second, ellipsoidal height in metres.
    const dataItem_t<float>& roll() const;
    const dataItem_t<float>& pitch() const;
    const dataItem_t<float>& heave() const;
    const dataItem_t<float>& heading() const;
    const dataItem_t<float>& courseOverGround() const;
    const dataItem_t<float>& speedOverGround() const;
    const dataItem_t<position_t>& inputPosition() const;
    // The input position in the display datum through the controller's
    // converter (the input position itself when there is none); not valid
    // when the conversion fails.
    dataItem_t<position_t> displayPosition() const;
    const dataItem_t<double>& ellipsoidalHeight() const;

    void updateRoll(float value, double time);
    void updatePitch(float value, double time);
    void updateHeave(float value, double time);
    void updateHeading(float value, double time);
    void updateDataCourseOverGround(bool valid, float value, double time);
    void updateDataSpeedOverGround(bool valid, float value, double time);
    // Valid when both latitude and longitude are.
    void updateDataPosition(const position_t& position, double time);
    void updateDataEllipsoidalHeight(bool valid, double value, double time);

public slots:
    // Encodes the message and hands it to the controller's send path at once;
    // the message is not kept. False when there is no controller or the
    // encoder refused a value (nothing is sent then).
    bool sendMessage(vorn_common_qt::msg_t* msg);

signals:
    void messageGenerated(vorn_common_qt::msg_t* msg);
    void customNameChanged();
    void inputDeviceOffsetsChanged();

private:
    struct private_t;
    private_t* d;
};

}
