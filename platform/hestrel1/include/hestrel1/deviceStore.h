#pragma once

#include <QList>
#include <QObject>

namespace hestrel {

class device_t;

// All devices of the console, in the order they were added.
class deviceStore_t : public QObject {
    Q_OBJECT
public:
    static deviceStore_t& instance();

    const QList<device_t*>& devices() const;
    // The device is watched: one that is destroyed leaves the store.
    void addDevice(device_t* device);
    void removeDevice(device_t* device);
    // The first device on that engine port, or null.
    device_t* deviceForPortId(int portId) const;
    // The next free port id (one above the highest in use, 0 for none).
    int nextPortId() const;

    bool canCloseAllDevices() const;
    // Deletes every device.
    void closeAllDevices();

signals:
    void deviceAdded(hestrel::device_t* device);
    void deviceRemoved(hestrel::device_t* device);

private:
    deviceStore_t();
    ~deviceStore_t() override;
    struct private_t;
    private_t* d;
};

}
