/*
 * A widget holding two alert indicators, one for no-go warnings and one for no-go alerts, stacked
 * vertically and driven by the alert manager singleton. The constructor wires the manager's
 * trigger and clear signals straight to the matching indicator. Any modification of the alert set
 * makes updateAlerts pull both current alerts from the manager again.
 */
#include <hestrel-overhead1/noGoAlertPanel.h>

#include <hestrel-overhead1/alertIndicator.h>
#include <hestrel-overhead1/alertManager.h>

#include <QVBoxLayout>

namespace hestrel::overhead {

// The layout and indicators are created with the panel as parent, so only this block is deleted by
// hand.
struct noGoAlertPanel_t::private_t {
    QVBoxLayout* verticalLayout = nullptr;
    alertIndicator_t* warn = nullptr;
    alertIndicator_t* alert = nullptr;
};

noGoAlertPanel_t::noGoAlertPanel_t(QWidget* parent) : QWidget(parent), d(new private_t) {
    setObjectName(QStringLiteral("noGoAlertPanel"));
    resize(252, 199);
    setWindowTitle(tr("NoGo Alert Panel"));
    setFocusPolicy(Qt::NoFocus);
    d->verticalLayout = new QVBoxLayout(this);
    d->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    d->warn = new noGoWarnAlertIndicator_t(this);
    d->alert = new noGoAlertAlertIndicator_t(this);
    d->warn->setObjectName(QStringLiteral("noGoWarnAlertIndicator"));
    d->alert->setObjectName(QStringLiteral("noGoAlertAlertIndicator"));
    d->verticalLayout->addWidget(d->warn);
    d->verticalLayout->addWidget(d->alert);

    alertManager_t* manager = &alertManager_t::instance();
    connect(manager, &alertManager_t::alertsModified, this, &noGoAlertPanel_t::updateAlerts);
    // qOverload selects the const QString& form of triggerAlert for the connection.
    connect(manager, &alertManager_t::noGoWarnAlert, d->warn, qOverload<const QString&>(&alertIndicator_t::triggerAlert));
    connect(manager, &alertManager_t::clearNoGoWarnings, d->warn, &alertIndicator_t::clear);
    connect(manager, &alertManager_t::noGoAlertAlert, d->alert,
            qOverload<const QString&>(&alertIndicator_t::triggerAlert));
    connect(manager, &alertManager_t::clearNoGoAlerts, d->alert, &alertIndicator_t::clear);
    // Pulled once here so the indicators match the manager before its first signal arrives.
    d->warn->updateAlert(manager->alert(alertNoGoWarn));
    d->alert->updateAlert(manager->alert(alertNoGoAlert));
}

noGoAlertPanel_t::~noGoAlertPanel_t() { delete d; }

void noGoAlertPanel_t::updateAlerts() {
    const alertManager_t& manager = alertManager_t::instance();
    d->warn->updateAlert(manager.alert(alertNoGoWarn));
    d->alert->updateAlert(manager.alert(alertNoGoAlert));
}

}
