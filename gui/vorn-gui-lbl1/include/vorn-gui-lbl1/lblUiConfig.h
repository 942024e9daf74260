#pragma once
// lblUiConfig_t: shows and sets the coordinate system in which an LBL
// device's targets report their north/east offsets. Apply sends the selected
// system through the device; the current-system label follows only the
// engine's answer, and with every valid answer the selector follows it too.
// A new form preselects ("wgs84", "utm_15n"). It is never disabled.
//
// The device is not owned and held by a guarded pointer: when it goes away
// the label shows no data and the buttons do nothing. GUI thread only.

#include <QWidget>

namespace vorn_common_qt { class remoteLblDevice_t; }

namespace vorn_common_qt_gui {

class lblUiConfig_t : public QWidget {
    Q_OBJECT
public:
    explicit lblUiConfig_t(vorn_common_qt::remoteLblDevice_t* device);
    ~lblUiConfig_t() override;

private slots:
    void submit();
    void reset();
    void query();
    void update();

private:
    void buildForm();

    struct private_t;
    private_t* d;
};

}
