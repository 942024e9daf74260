#pragma once
// One alert's light in an alert panel: the alert's name as title, a text (its
// threshold, the point name or the navigation cause), and while the alert is
// raised a flash between a bright and a dim style sheet every second with the
// base's alert sound. Clearing returns it to the dim style and ends the sound.
// The six lights of the panels differ only in their two styles and in whether
// clearing keeps the text; they are declared here with their base. GUI thread
// only.

#include <hestrel-overhead1/alert.h>
#include <hestrel-overhead1/navAlertType.h>

#include <vorn-common-qt-gui1/indicator.h>

#include <array>

namespace hestrel::overhead {

class alertManager_t;

class alertIndicator_t : public vorn_common_qt_gui::indicator_t {
    Q_OBJECT
public:
    static constexpr int FLASH_INTERVAL_MS = 1000;

    alertIndicator_t(QString alertStyle, QString normalStyle, bool keepTextWhenCleared, QWidget* parent);
    ~alertIndicator_t() override;

    // Takes a copy of the alert and shows it; a disabled alert stops flashing.
    void updateAlert(const alert_t& alert);
    const alert_t& alert() const;
    bool isFlashing() const;

public slots:
    void updateDistance();
    void updateDeviation();
    void triggerAlert() override;
    void triggerAlert(const QString& text);
    void triggerAlert(hestrel::overhead::navAlertType_t type);
    void clear();

protected slots:
    virtual void setAlertStatus(bool on);
    void flash();

private:
    struct private_t;
    private_t* d;
};

class navAlertIndicator_t : public alertIndicator_t {
    Q_OBJECT
public:
    explicit navAlertIndicator_t(QWidget* parent);
};

class noGoWarnAlertIndicator_t : public alertIndicator_t {
    Q_OBJECT
public:
    explicit noGoWarnAlertIndicator_t(QWidget* parent);
};

class noGoAlertAlertIndicator_t : public alertIndicator_t {
    Q_OBJECT
public:
    explicit noGoAlertAlertIndicator_t(QWidget* parent);
};

class whiteAlertIndicator_t : public alertIndicator_t {
    Q_OBJECT
public:
    explicit whiteAlertIndicator_t(QWidget* parent);
};

class yellowAlertIndicator_t : public alertIndicator_t {
    Q_OBJECT
public:
    explicit yellowAlertIndicator_t(QWidget* parent);
};

class redAlertIndicator_t : public alertIndicator_t {
    Q_OBJECT
public:
    explicit redAlertIndicator_t(QWidget* parent);
};

// Wires a white, yellow and red ladder of lights to the manager: each colour's
// signal lights its own and clears the other two; the clear signal clears all.
using alertSignal_t = void (alertManager_t::*)();
void connectAlertLadder(alertManager_t* manager, const std::array<alertSignal_t, 3>& raised, alertSignal_t cleared,
                        const std::array<alertIndicator_t*, 3>& lights);

}
