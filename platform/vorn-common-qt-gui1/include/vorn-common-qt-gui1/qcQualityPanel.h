#pragma once
// qcQualityPanel_t: the quality-control panel of a GNSS receiver: its fix
// mode, HDOP and position age graded (a qualityPanel_t) under the title
// "Quality Control", refreshed every 1000 ms at the current data time. The
// device is held by a guarded pointer; without one the values read "--".
// GUI thread only.

#include <vorn-common-qt-gui1/qcPanelBase.h>

namespace vorn_common_qt { class remoteDevice_t; }

namespace vorn_common_qt_gui {

class qualityPanel_t;

class qcQualityPanel_t : public qcPanelBase_t {
    Q_OBJECT
public:
    explicit qcQualityPanel_t(QWidget* parent = nullptr);
    ~qcQualityPanel_t() override;

    void setDevice(vorn_common_qt::remoteDevice_t* device);
    qualityPanel_t* panel() const;

public slots:
    void refresh(double now);
    void refresh();

private:
    struct private_t;
    private_t* d;
};

}
