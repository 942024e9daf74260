/*
 * A widget that shows the three heading-deviation alert levels as a vertical stack of indicators:
 * white on top, then yellow, then red. On construction it connects to the alert manager singleton
 * so that any alertsModified refreshes all three indicators. It also passes the ladder, the
 * manager's three heading-deviation alert members and its clearHeadingDeviationAlerts signal to
 * connectAlertLadder.
 */
#include <hestrel-overhead1/headingDeviationAlertPanel.h>

#include <hestrel-overhead1/alertIndicator.h>
#include <hestrel-overhead1/alertManager.h>

#include <QVBoxLayout>

namespace hestrel::overhead {

struct headingDeviationAlertPanel_t::private_t {
    QVBoxLayout* verticalLayout = nullptr;
    // Index order matches both the layout order and the alert-type order used in updateAlerts.
    std::array<alertIndicator_t*, 3> ladder{};   // white, yellow, red
};

headingDeviationAlertPanel_t::headingDeviationAlertPanel_t(QWidget* parent) : QWidget(parent), d(new private_t) {
    setObjectName(QStringLiteral("headingDeviationAlertPanel"));
    resize(252, 324);
    setWindowTitle(tr("Heading Deviation Alert Panel"));
    setFocusPolicy(Qt::NoFocus);
    d->verticalLayout = new QVBoxLayout(this);
    d->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    d->ladder = {new whiteAlertIndicator_t(this), new yellowAlertIndicator_t(this), new redAlertIndicator_t(this)};
    d->ladder[0]->setObjectName(QStringLiteral("whiteAlertIndicator"));
    d->ladder[1]->setObjectName(QStringLiteral("yellowAlertIndicator"));
    d->ladder[2]->setObjectName(QStringLiteral("redAlertIndicator"));
    for (alertIndicator_t* light : d->ladder)
        d->verticalLayout->addWidget(light);

    alertManager_t* manager = &alertManager_t::instance();
    connect(manager, &alertManager_t::alertsModified, this, &headingDeviationAlertPanel_t::updateAlerts);
    connectAlertLadder(manager,
                       {&alertManager_t::whiteHdgDeviationAlert, &alertManager_t::yellowHdgDeviationAlert,
                        &alertManager_t::redHdgDeviationAlert},
                       &alertManager_t::clearHeadingDeviationAlerts, d->ladder);
    // Fills the indicators with the current alert state before any signal arrives.
    updateAlerts();
}

headingDeviationAlertPanel_t::~headingDeviationAlertPanel_t() { delete d; }

void headingDeviationAlertPanel_t::updateAlerts() {
    const alertManager_t& manager = alertManager_t::instance();
    // Relies on the three heading-deviation alert types following one another in white, yellow,
    // red order starting at alertWhiteHdgDeviation, so that i = 0, 1, 2 matches the ladder.
    for (unsigned i = 0; i < 3; ++i)
        d->ladder[i]->updateAlert(manager.alert(alertType_t(alertWhiteHdgDeviation + i)));
}

}
