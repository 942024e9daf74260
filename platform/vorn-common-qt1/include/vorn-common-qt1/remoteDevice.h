#pragma once
// remoteDevice_t: the console-side base of an engine device's model. It knows
// its kind and port, takes the engine's messages for the device
// (handleDeviceMessage) and sends messages to it (sendMessage, or emitting
// messageGenerated, which is wired to sendMessage), and keeps the latest data
// items that the engine reported for the device, among them the relative
// fixes of a sensor's targets (remotePositionTarget_t, one per target name,
// owned by the model and kept for its life).
//
// A data value that is not a finite number is stored as not valid (a target
// reading is dropped), so no NaN travels on from here.

#include <vorn-common-qt1/coordSysId.h>
#include <vorn-common-qt1/dataItem.h>
#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/fixMode.h>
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
class remotePositionTarget_t;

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
    // A GNSS receiver's fix mode and horizontal dilution of precision.
    const dataItem_t<fixMode_t>& fixMode() const;
    const dataItem_t<float>& hdop() const;

    void updateRoll(float value, double time);
    void updatePitch(float value, double time);
    void updateHeave(float value, double time);
    void updateHeading(float value, double time);
    void updateDataCourseOverGround(bool valid, float value, double time);
    void updateDataSpeedOverGround(bool valid, float value, double time);
    // Valid when both latitude and longitude are.
    void updateDataPosition(const position_t& position, double time);
    void updateDataEllipsoidalHeight(bool valid, double value, double time);
    void updateDataFixMode(fixMode_t mode, double time);
    void updateDataHdop(bool valid, float value, double time);

    // Targets of a sensor device, in the order first reported.
    const std::vector<remotePositionTarget_t*>& positionTargets() const;
    // The target of that name, or null.
    const remotePositionTarget_t* positionTargetById(const QByteArray& id) const;
    // Target data items: the first reading of a name creates its target and
    // announces it (newPositionTarget) before the reading is stored, so a
    // reader that binds on the announcement sees that reading too. False for
    // an empty name or a value that is not finite (nothing created then).
    bool updateTargetRangeBearing(const QByteArray& id, double range, double bearing, double time);
    bool updateTargetVesselOffsets(const QByteArray& id, double starboard, double forward, double time);
    bool updateTargetCardinalOffsets(const QByteArray& id, double north, double east, double time);

    // The projected system of the device's cardinal target offsets; not
    // valid until the device model learns it.
    const coordSysId_t& positionTargetCoordSysId() const;
    // Announces a change (positionTargetCoordSysIdUpdated); an equal id changes nothing.
    void setPositionTargetCoordSysId(const coordSysId_t& id);

public slots:
    // Encodes the message and hands it to the controller's send path at once;
    // the message is not kept. False when there is no controller or the
    // encoder refused a value (nothing is sent then).
    bool sendMessage(vorn_common_qt::msg_t* msg);

signals:
    void messageGenerated(vorn_common_qt::msg_t* msg);
    void customNameChanged();
    void inputDeviceOffsetsChanged();
    void positionTargetCoordSysIdUpdated();
    void newPositionTarget(const vorn_common_qt::remotePositionTarget_t* target);
    // A roll, pitch or heave reading arrived (radians, metres); one that is
    // not finite left its item invalid.
    void rollUpdated(float value);
    void pitchUpdated(float value);
    void heaveUpdated(float value);

private:
    remotePositionTarget_t* targetForReading(const QByteArray& id, double a, double b, double time);
    struct private_t;
    private_t* d;
};

}
