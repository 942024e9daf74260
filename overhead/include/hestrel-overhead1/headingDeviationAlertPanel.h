#pragma once
// The heading deviation alert panel: the White, Yellow and Red heading
// deviation alerts, of which at most one is lit. Follows the alert manager's
// signals; the overhead window places it in a dock. GUI thread only.

#include <QWidget>

namespace hestrel::overhead {

class alertIndicator_t;

class headingDeviationAlertPanel_t : public QWidget {
    Q_OBJECT
public:
    explicit headingDeviationAlertPanel_t(QWidget* parent = nullptr);
    ~headingDeviationAlertPanel_t() override;

private slots:
    void updateAlerts();

private:
    struct private_t;
    private_t* d;
};

}
