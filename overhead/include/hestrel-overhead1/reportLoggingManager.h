#pragma once
// The report log: records the primary vessel's state every so many seconds
// (Time mode) or every so many metres travelled (Distance mode) as lines of
// the current project's data/yyyyMMdd.rpt, one file per UTC day of the data
// clock, and offers every record to the map (newReport).
//
// One process-wide object made on first use, without a parent; GUI thread
// only. Distances in metres, positions in radians in the display datum. The
// file stays open from the first record of a day until the day ends on the
// data clock, the project changes or closeLogFile runs. A file that cannot be
// opened or written is reported on every attempt at level 7, raised to the
// minimum message level when that is higher, so the operator always sees it.

#include <hestrel-overhead1/reportLog.h>
#include <hestrel-overhead1/reportLoggingSettings.h>

#include <QObject>
#include <QString>
#include <QVariant>

namespace lxconfig { class config_t; }

namespace hestrel::overhead {

class reportLoggingManager_t : public QObject {
    Q_OBJECT
public:
    static reportLoggingManager_t& instance();

    reportLoggingSettings_t reportLoggingSettings() const;
    void setReportLoggingSettings(reportLoggingSettings_t settings);

    void saveProjectSettings(lxconfig::config_t& cfg);
    void loadProjectSettings(lxconfig::config_t& cfg);

    // Whether the time trigger's timer runs, and its interval (ms).
    bool timerActive() const;
    int timerInterval() const;
    // The metres travelled since the last record or reset.
    double distanceTravelled() const;
    // The open file's path; empty when none is open.
    QString logFileName() const;

public slots:
    void clearReports();
    void closeLogFile();

signals:
    void reportLoggingSettingsChanged(const hestrel::overhead::reportLoggingSettings_t& settings_);
    void clearReportItems();
    void newReport(const hestrel::overhead::reportLog_t& report_);
    void newAlertMessage(const QString& message_, unsigned alertLevel_);

private slots:
    void createReport();
    void handleNewProject();
    void checkDataStoreUpdate(unsigned key_, double timestamp_, const QVariant& value_);

private:
    reportLoggingManager_t();
    ~reportLoggingManager_t() override;
    void openLogFile();
    void reportFailure(const QString& message);
    struct private_t;
    private_t* d;
};

}
