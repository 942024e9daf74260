#pragma once
// hestrelRovanGui_t: the GUI of one GNSS receiver: its seventeen pages, its
// quality-control panel, settings widget and graphs, a quality panel, and
// two display settings of the receiver model kept in the console's settings
// file under the keys of the device's port ("rovan_monitor_data_rate",
// "rovan_show_dtm_warning"). Bound to a model of another class, or one
// without a port, it builds no pages and keeps no settings (the base's part
// still runs). GUI thread only.

#include <vorn-common-qt-gui1/hestrelDeviceGui.h>

namespace vorn_common_qt_gui {

class hestrelRovanGui_t : public hestrelDeviceGui_t {
    Q_OBJECT
public:
    static const std::string monitorRateKey;
    static const std::string dtmWarningKey;

    explicit hestrelRovanGui_t(QObject* parent = nullptr);
    ~hestrelRovanGui_t() override;

    void saveSettings(lxconfig::config_t& cfg) override;
    void loadSettings(lxconfig::config_t& cfg) override;
    void useDefaults() override;
    qcPanelBase_t* createQcPanel() override;
    qcConfigWidgetBase_t* createQcConfigWidget() override;
    qcGraphsView_t* createQcGraphsView() override;
    // A second call replaces the first's pages.
    void buildPages() override;
};

}
