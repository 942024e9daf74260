#pragma once
// The editor window "Alert Details" of one alert: enabled, sound enabled, the
// sound (a .wav file of the sounds directory, listed anew whenever the
// directory changes) and the threshold, a distance in the display unit or a
// heading deviation in degrees. OK hands the edited copy back through
// accepted(); nothing reaches the alert manager from here. GUI thread only.

#include <hestrel-overhead1/alert.h>

#include <QDialog>

namespace hestrel { class context_t; }

namespace hestrel::overhead {

class dlgAlertSettingDetails_t : public QDialog {
    Q_OBJECT
public:
    dlgAlertSettingDetails_t(hestrel::context_t* context, QWidget* parent);
    ~dlgAlertSettingDetails_t() override;

    void setAlert(const alert_t& alert);
    const alert_t& alert() const;

private slots:
    void submit();
    void getSoundsList();
    void playSound();

private:
    struct private_t;
    private_t* d;
};

}
