#pragma once
// The navigation alert panel: the navigation alert and the White, Yellow and
// Red proximity alerts, of which at most one is lit. Follows the alert
// manager's signals and the display distance unit; the overhead window places
// it in a dock. GUI thread only.

#include <QWidget>

namespace hestrel::overhead {

class alertIndicator_t;

class proximityAlertPanel_t : public QWidget {
    Q_OBJECT
public:
    explicit proximityAlertPanel_t(QWidget* parent = nullptr);
    ~proximityAlertPanel_t() override;

private slots:
    void updateAlerts();

private:
    struct private_t;
    private_t* d;
};

}
