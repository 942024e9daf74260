#pragma once
// tssUiAttitude_t: a TSS sensor's latest roll and pitch (degrees) and heave
// (metres), each updated on the device's signal. A value older than 2 s shows
// the no-data text at the next 1 s tick; so does one that is missing or not
// finite. The device is not owned and held by a guarded pointer: when it goes
// away the timer leaves it alone and the labels show no data. GUI thread only.

#include <QWidget>

namespace vorn_common_qt { class remoteTssDevice_t; }

namespace vorn_common_qt_gui {

class tssUiAttitude_t : public QWidget {
    Q_OBJECT
public:
    explicit tssUiAttitude_t(vorn_common_qt::remoteTssDevice_t* device);
    ~tssUiAttitude_t() override;

private slots:
    void updateRoll();
    void updatePitch();
    void updateHeave();
    void ageData();

private:
    void buildForm();

    struct private_t;
    private_t* d;
};

}
