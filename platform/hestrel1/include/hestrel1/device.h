#pragma once

#include <QColor>
#include <QObject>
#include <QString>

namespace vorn_common_qt { class remoteDevice_t; }

namespace hestrel {

class context_t;

// The kinds of device the main window loads, in loading order.
enum deviceLoadType_t : unsigned { deviceLoadInput = 0, deviceLoadWind = 1, deviceLoadBlended = 2, deviceLoadOutput = 3 };
enum deviceConnection_t : unsigned { deviceSerial = 0, deviceEthernet = 1 };

// One engine device as the console knows it: type, name, colour, engine port
// and, once the engine link delivers it, its client model.
class device_t : public QObject {
    Q_OBJECT
public:
    device_t(context_t* context, const QString& deviceType, QObject* parent = nullptr);
    ~device_t() override;

    virtual void initialize();

    context_t* context() const;
    const QString& deviceType() const;
    const QString& name() const;
    void setName(const QString& name);
    const QColor& color() const;
    void setColor(const QColor& color);
    int portId() const;
    void setPortId(int portId);
    deviceLoadType_t loadType() const;
    void setLoadType(deviceLoadType_t type);
    deviceConnection_t connection() const;
    void setConnection(deviceConnection_t connection);

    // The client model, null until the engine link provides one.
    vorn_common_qt::remoteDevice_t* remoteDevice() const;
    void setRemoteDevice(vorn_common_qt::remoteDevice_t* device);

    // A device that is uploading a file or updating firmware cannot close.
    bool canClose() const;
    void setCloseBlocked(bool blocked);

signals:
    void newRemoteDevice(vorn_common_qt::remoteDevice_t* device);
    void detailsChanged();

private:
    struct private_t;
    private_t* d;
};

}
