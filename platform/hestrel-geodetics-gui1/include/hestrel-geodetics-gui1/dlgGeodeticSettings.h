#pragma once

#include <hestrel1/mainWindowDialog.h>

namespace hestrel::geodetics {

// The input, raw and display datums and the display zone of the console.
class dlgGeodeticSettings_t : public mainWindowDialog_t {
    Q_OBJECT
public:
    dlgGeodeticSettings_t(context_t* context, QWidget* parent = nullptr);
    ~dlgGeodeticSettings_t() override;

    void saveSettings(lxconfig::config_t& cfg, int index) override;
    void loadSettings(lxconfig::config_t& cfg, int index) override;
    void useDefaults() override;
    void updateUi() override;

    // The editors, by name ("input", "raw", "display", "zone"), for choosing.
    void choose(const QString& editor, const QString& name);

public slots:
    // Applies the chosen names; false (and a message) when one is refused.
    bool submit();

private:
    struct private_t;
    private_t* d;
};

}
