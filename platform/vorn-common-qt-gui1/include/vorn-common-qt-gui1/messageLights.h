#pragma once
// messageLights_t: lamps that show whether a device's telegrams of each kind
// are arriving. Each lamp is a label registered under the device's raw
// message kind; a kind received within the last 2 s (data time) lights its
// label, otherwise it shows "--". The lamps refresh themselves every 1000 ms.
//
// The device is held by a guarded pointer; when it goes, every lamp goes out.
// Reception times arrive through setReceptionTime. GUI thread only.

#include <QObject>

class QLabel;

namespace vorn_common_qt { class remoteDevice_t; }

namespace vorn_common_qt_gui {

class messageLights_t : public QObject {
    Q_OBJECT
public:
    static constexpr double litAge = 2.0;
    static const QString unlitText;
    static const QString litText;

    messageLights_t(vorn_common_qt::remoteDevice_t* device, QObject* parent = nullptr);
    ~messageLights_t() override;

    // The label shows the kind from now on (not owned; a label that goes away is dropped).
    void addLight(unsigned id, QLabel* label);
    QLabel* light(unsigned id) const;
    // The device's latest reception of that kind, as a data time.
    void setReceptionTime(unsigned id, double time);

public slots:
    // Lights or darkens every lamp as it stands at now.
    void refresh(double now);
    void refresh();

private:
    struct private_t;
    private_t* d;
};

}
