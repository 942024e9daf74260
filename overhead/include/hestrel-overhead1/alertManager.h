#pragma once
// The configured alerts of the overhead view, one per kind, and the checks
// that raise and clear them: proximity to the current point (metres),
// deviation from the desired heading (radians) and the navigation alerts.
// A check marks the raised alert active, emits the signal that lights its
// indicator and a message with a level; a condition that persists is reported
// again on every call, its clear signal comes once. The alerts live in the
// main settings file under "alert_<kind>_<field>"; the active flags are never
// saved. One process-wide object, made on first use; GUI thread only.

#include <hestrel-overhead1/alert.h>
#include <hestrel-overhead1/navAlertType.h>

#include <QMap>
#include <QObject>

#include <vector>

namespace hestrel { class context_t; }
namespace lxconfig { class config_t; }

namespace hestrel::overhead {

class alertManager_t : public QObject {
    Q_OBJECT
public:
    static alertManager_t& instance();

    explicit alertManager_t(QObject* parent = nullptr);
    ~alertManager_t() override;

    // Stores the context (its sounds directory gives the sound paths), then
    // applies the defaults. Null until then, and again once that context is
    // deleted; the table is empty until then.
    void setContext(hestrel::context_t* context);
    hestrel::context_t* context() const;
    // All nine alerts enabled with their default thresholds and sounds; nothing
    // without a context.
    void useDefaults();
    void loadSettings(lxconfig::config_t& cfg);
    void saveSettings(lxconfig::config_t& cfg);

    // The stored alert of a kind; a kind not in the table is added default-made.
    const alert_t& alert(alertType_t type) const;
    const QMap<alertType_t, alert_t>& allAlerts() const;
    // Stores a copy under its own kind, its active flag included.
    void setAlert(const alert_t& alert);
    // Stores each in list order, then announces the change once.
    void setAlerts(const std::vector<alert_t>& alerts);
    // A value outside the nine kinds is ignored.
    void setAlertActive(alertType_t type, bool active);
    bool noGoWarnEnabled() const;
    bool noGoAlertEnabled() const;
    // The kinds whose active flag is set, in ascending kind.
    const std::vector<alertType_t>& activeAlerts();

    // The ghost ship's coverage of the primary vessel and the minimum below
    // which the Coverage navigation alert is raised, fractions 0 to 1. The ship
    // manager hands them in whenever they change; the Coverage texts show them.
    void setGhostCoverage(double coverage, double minimumCoverage);
    double ghostCoverage() const;
    double ghostMinCoverage() const;

public slots:
    // Empties the table.
    void clear();
    // The primary vessel's range to the current point in metres; the largest
    // double when there is none.
    void checkProximityAlerts(double range);
    // |heading - desired heading| in radians, at most pi; the largest double
    // when there is none.
    void checkHeadingDeviationAlerts(double deviation);
    void handleNavAlert(hestrel::overhead::navAlertType_t type);
    void handleClearNavAlerts();

signals:
    void alertsModified();
    void clearProximityAlerts();
    void clearHeadingDeviationAlerts();
    void clearNoGoAlerts();
    void clearNoGoWarnings();
    void clearNavAlerts();
    void redAlert();
    void yellowAlert();
    void whiteAlert();
    void redHdgDeviationAlert();
    void yellowHdgDeviationAlert();
    void whiteHdgDeviationAlert();
    void navAlert(hestrel::overhead::navAlertType_t type);
    void noGoWarnAlert(const QString& point);
    void noGoAlertAlert(const QString& point);
    void newAlertMessage(const QString& message, unsigned alertLevel);

private:
    alert_t& entry(alertType_t type) const;
    // The first enabled alert of the three, highest first, whose threshold the
    // value exceeds; alertNone when none.
    alertType_t exceeded(const alertType_t (&highestFirst)[3], double value) const;
    struct private_t;
    private_t* d;
};

}
