#pragma once
// The "Logging" page: report logging (enabled, trigger mode and trigger,
// plotting, clearing the plotted reports) and alert logging (enabled, the
// minimum message level). Shows each current value beside its editor and
// follows their changes, also while hidden; applies behind the settings lock.
// The alert-logging values go into the project settings file through this
// page; the report logging manager writes its own keys. Distances are metres
// inside, the GUI's distance unit on the page. GUI thread only.

#include <hestrel-overhead1/overheadDialog.h>

namespace hestrel::overhead {

class dlgLogging_t : public overheadDialog_t {
    Q_OBJECT
public:
    dlgLogging_t(hestrel::context_t* context, QWidget* parent);
    ~dlgLogging_t() override;

    void saveProjectSettings(lxconfig::config_t& cfg) override;
    void loadProjectSettings(lxconfig::config_t& cfg) override;

public slots:
    void updateUi() override;

private slots:
    void submit();
    void reset();
    void updateAlertLoggingEnabled();
    void resetAlertLoggingEnabled();
    void updateMinimumAlertLevel();
    void resetMinimumAlertLevel();
    void updateReportLoggingSettings();
    void resetReportLoggingSettings();
    void checkReportLoggingEnabled();
    void checkReportLoggingMode();

private:
    struct private_t;
    private_t* d;
};

}
