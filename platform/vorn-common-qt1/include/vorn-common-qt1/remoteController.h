#pragma once

#include <vorn-common-qt1/coordConverter.h>

#include <vorn-codec/linkFrame.h>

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
// device, by port, and carries device messages and data items between the
// models and the engine over the engine's local socket.
//
// Once connectToEngine is called it connects, says hello, follows the
// engine's device list (a model per device, built by the kind registered
// for its type name), hands the engine's device messages to the models'
// handleDeviceMessage and its data items to the models' setters, and sends
// what the models generate. A lost or refused connection is retried every
// reconnectMilliseconds; while it is down the models are gone.
// GUI thread only.
// Failure rule: a malformed frame from the engine closes the connection
// (and a reconnect follows); a data item or message that does not decode is
// dropped; a socket whose folder belongs to another user or can be entered
// by others is not connected to.
class remoteController_t : public QObject {
    Q_OBJECT
public:
    explicit remoteController_t(QObject* parent = nullptr);
    ~remoteController_t() override;

    static constexpr int reconnectMilliseconds = 1000;

    bool isConnected() const;
    // Connects to the engine's socket (empty: the engine's default path) and
    // keeps the connection up from now on.
    void connectToEngine(const QString& socketPath = QString());
    void disconnectFromEngine();
    QString engineSocketPath() const;
    // Not owned; null removes it.
    void setCoordConverter(coordConverter_t* converter);
    coordConverter_t* coordConverter() const;

    // Builds the client model of one device kind on a port, parented to the controller.
    using deviceCreator_t = std::function<remoteDevice_t*(remotePort_t* port, QObject* parent)>;
    // Kinds are registered by an explicit call that every program and test
    // makes before devices arrive, never as a library loads: a library that
    // nothing references is not loaded at all. A device of a kind nobody
    // registered gets a plain remoteDevice_t; registering a kind again
    // replaces it. GUI thread only.
    static void registerDeviceKind(const QString& typeName, deviceCreator_t creator);
    // Makes a client-model kind known to the console: keeps its description
    // with allDeviceInfo_t and builds a device_t (made from a port and a
    // parent) for every engine device of its type name.
    template <class device_t>
    static void registerDeviceKind(const deviceInfo_t& info)
    {
        registerDeviceKind(info, [](remotePort_t* port, QObject* parent) -> remoteDevice_t* {
            return new device_t(port, parent);
        });
    }
    static void registerDeviceKind(const deviceInfo_t& info, deviceCreator_t creator);

    // The engine reported a device on a port (0 to 254): builds its model,
    // replacing any device on that port, and announces it. Null for a port
    // out of range.
    remoteDevice_t* addDevice(unsigned portId, const QString& portName, const deviceInfo_t& info,
                              vorn::link::connection_t connection = vorn::link::connectionNone);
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
    // One data item from the engine (header and body) for the device on a
    // port: its value goes to the model's setter. False when there is no
    // model there or the item does not decode.
    bool deliverDataItem(unsigned portId, const QByteArray& item);
    // Data items handed to models since the controller was made.
    quint64 dataItemsDelivered() const;

signals:
    // A lost link is announced before its models go.
    void connectionChanged(bool connected);
    // After the models follow a device list from the engine.
    void deviceListReceived();
    // After a batch of frames from the engine was handed to the models.
    void engineDataProcessed();
    void deviceAdded(vorn_common_qt::remoteDevice_t* device);
    // After the model is gone.
    void deviceRemoved(unsigned portId);
    // Every message a model sends; the engine link carries them.
    void deviceMessageOut(unsigned portId, const QByteArray& message);

private:
    void openSocket();
    void onConnected();
    void onDisconnected();
    void onReadyRead();
    bool handleFrame(const vorn::link::frame_t& frame);
    void applyDeviceList(const std::vector<vorn::link::deviceListEntry_t>& list);
    struct private_t;
    private_t* d;
};

}
