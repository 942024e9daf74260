/*
 * Shows the navigation alert and a three-step proximity ladder as a column of indicators driven by
 * the shared alert manager. The constructor stacks the navigation indicator above the white,
 * yellow and red indicators and wires the manager's alert and clear signals to them. It then calls
 * updateAlerts so the panel starts in the manager's current state. updateAlerts runs again
 * whenever alerts are modified or the distance unit changes.
 */
#include <hestrel-overhead1/proximityAlertPanel.h>

#include <hestrel-overhead1/alertIndicator.h>
#include <hestrel-overhead1/alertManager.h>

#include <vorn-common-qt-gui1/guiSettings.h>

#include <QVBoxLayout>

namespace hestrel::overhead {

struct proximityAlertPanel_t::private_t {
    QVBoxLayout* verticalLayout = nullptr;
    alertIndicator_t* nav = nullptr;
    std::array<alertIndicator_t*, 3> ladder{};   // white, yellow, red
};

proximityAlertPanel_t::proximityAlertPanel_t(QWidget* parent) : QWidget(parent), d(new private_t) {
    setObjectName(QStringLiteral("proximityAlertPanel"));
    resize(252, 324);
    setWindowTitle(tr("Navigation Alert Panel"));
    setFocusPolicy(Qt::NoFocus);
    d->verticalLayout = new QVBoxLayout(this);
    d->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    d->nav = new navAlertIndicator_t(this);
    d->ladder = {new whiteAlertIndicator_t(this), new yellowAlertIndicator_t(this), new redAlertIndicator_t(this)};
    d->nav->setObjectName(QStringLiteral("navAlertIndicator"));
    d->ladder[0]->setObjectName(QStringLiteral("whiteAlertIndicator"));
    d->ladder[1]->setObjectName(QStringLiteral("yellowAlertIndicator"));
    d->ladder[2]->setObjectName(QStringLiteral("redAlertIndicator"));
    d->verticalLayout->addWidget(d->nav);
    for (alertIndicator_t* light : d->ladder)
        d->verticalLayout->addWidget(light);

    alertManager_t* manager = &alertManager_t::instance();
    connect(manager, &alertManager_t::alertsModified, this, &proximityAlertPanel_t::updateAlerts);
    connect(&vorn_common_qt_gui::guiSettings_t::get(), &vorn_common_qt_gui::guiSettings_t::distanceUnitChanged, this,
            &proximityAlertPanel_t::updateAlerts);
    // The signal list is given in the same white, yellow, red order as ladder.
    connectAlertLadder(manager, {&alertManager_t::whiteAlert, &alertManager_t::yellowAlert, &alertManager_t::redAlert},
                       &alertManager_t::clearProximityAlerts, d->ladder);
    connect(manager, &alertManager_t::navAlert, d->nav, qOverload<navAlertType_t>(&alertIndicator_t::triggerAlert));
    connect(manager, &alertManager_t::clearNavAlerts, d->nav, &alertIndicator_t::clear);
    updateAlerts();
}

// The panel owns d and frees it here; the indicators were created with this widget as parent.
proximityAlertPanel_t::~proximityAlertPanel_t() { delete d; }

void proximityAlertPanel_t::updateAlerts() {
    const alertManager_t& manager = alertManager_t::instance();
    d->nav->updateAlert(manager.alert(alertNavigation));
    // Takes the three alert types from alertWhite onward as consecutive values, with type
    // alertWhite + i going to ladder[i].
    for (unsigned i = 0; i < 3; ++i)
        d->ladder[i]->updateAlert(manager.alert(alertType_t(alertWhite + i)));
}

}
