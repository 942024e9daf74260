#pragma once

#include <vorn-common-qt1/coordConverter.h>

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace vorn_common_qt {

class deviceInfo_t;
class remoteDevice_t;
class remotePort_t;

// The console's engine controller: it keeps one client model per engine
// device, by port, and carries device messages between the models and the
// engine. The link to the engine comes later: until then it is never
// connected, and what the models send leaves only through deviceMessageOut.
class remoteController_t : public QObject {
    Q_OBJECT
public:
    explicit remoteController_t(QObject* parent = nullptr);
    ~remoteController_t() override;

    bool isConnected() const;
    // Not owned; null removes it.
    void setCoordConverter(coordConverter_t* converter);
    coordConverter_t* coordConverter() const;

    // Builds the client model of one device kind on a port, parented to the controller.
    using deviceCreator_t = std::function<remoteDevice_t*(remotePort_t* port, QObject* parent)>;
    // A client-model library registers its kinds once when it loads; a device
    // of a kind nobody registered gets a plain remoteDevice_t. GUI thread only.
    static void registerDeviceKind(const QString& typeName, deviceCreator_t creator);

    // The engine reported a device on a port (0 to 254): builds its model,
    // replacing any device on that port, and announces it. Null for a port
    // out of range.
    remoteDevice_t* addDevice(unsigned portId, const QString& portName, const deviceInfo_t& info);
    // Deletes the model on the port and announces it; false when there was none.
    bool removeDevice(unsigned portId);
    void removeAllDevices();
    // The model on the port, or null.
    remoteDevice_t* device(unsigned portId) const;
    // Every model, by ascending port.
    std::vector<remoteDevice_t*> devices() const;

    // One message from the engine for the device on a port (header and
    // body): handed to the model with the decoder at the body. False, and
    // nothing handed over, when there is no device there or the bytes do not
    // start with a device message header.
    bool deliverDeviceMessage(unsigned portId, const QByteArray& message);
    // A model's encoded message to its engine device.
    void sendDeviceMessage(unsigned portId, const QByteArray& message);

signals:
    void connectionChanged(bool connected);
    void deviceAdded(vorn_common_qt::remoteDevice_t* device);
    // After the model is gone.
    void deviceRemoved(unsigned portId);
    // Every message a model sends; the engine link carries them.
    void deviceMessageOut(unsigned portId, const QByteArray& message);

private:
    struct private_t;
    private_t* d;
};

}
