#pragma once
// The NoGo alert panel: the NoGo warning and the NoGo alert, each showing the
// point or object that raised it. Follows the alert manager's signals; the
// overhead window places it in a dock. GUI thread only.

#include <QWidget>

namespace hestrel::overhead {

class alertIndicator_t;

class noGoAlertPanel_t : public QWidget {
    Q_OBJECT
public:
    explicit noGoAlertPanel_t(QWidget* parent = nullptr);
    ~noGoAlertPanel_t() override;

private slots:
    void updateAlerts();

private:
    struct private_t;
    private_t* d;
};

}
