#pragma once

#include <hestrel1/mainWindowDialog.h>

namespace hestrel::qc {

// The console's general display settings: day or night colours, the time
// offset of displayed times and whether the general and quality alarms sound.
class dlgGeneralSettings_t : public mainWindowDialog_t {
    Q_OBJECT
public:
    dlgGeneralSettings_t(context_t* context, QWidget* parent = nullptr);
    ~dlgGeneralSettings_t() override;

    void saveSettings(lxconfig::config_t& cfg, int index) override;
    void loadSettings(lxconfig::config_t& cfg, int index) override;
    void useDefaults() override;
    void updateUi() override;

public slots:
    // Applies the editors to the GUI settings.
    void submit();

private:
    struct private_t;
    private_t* d;
};

}
