#pragma once

#include <QObject>

namespace vorn_common_qt {

// Turns a device's input-datum position into the display datum. The console
// installs one on its controller; latitudes and longitudes are radians.
class coordConverter_t {
public:
    virtual ~coordConverter_t() = default;
    virtual bool inputToDisplay(double lat, double lon, double& displayLat, double& displayLon) const = 0;
};

// The console's engine controller. The link to the engine comes later: until
// then it is never connected and knows no devices.
class remoteController_t : public QObject {
    Q_OBJECT
public:
    explicit remoteController_t(QObject* parent = nullptr);
    ~remoteController_t() override;

    bool isConnected() const;
    // Not owned; null removes it.
    void setCoordConverter(coordConverter_t* converter);
    coordConverter_t* coordConverter() const;

signals:
    void connectionChanged(bool connected);

private:
    struct private_t;
    private_t* d;
};

}
