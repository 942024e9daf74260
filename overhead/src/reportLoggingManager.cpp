/*
 * Writes numbered survey reports to one text file per UTC day and passes each report on to
 * listeners. A report comes from the timer in Time mode, or from checkDataStoreUpdate once the
 * distance travelled passes the trigger in Distance mode. createReport gathers the primary
 * vessel's stored values, the current point and the active alerts, emits newReport, and appends
 * the record. The shared private state holds the record count, the metres since the last report
 * and the last position. handleNewProject sets the data directory, and openLogFile opens or
 * reopens the day's file whenever the data clock reaches nextFileChange. Open and write failures
 * go out as alert messages.
 */
#include <hestrel-overhead1/reportLoggingManager.h>

#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/alertType.h>
#include <hestrel-overhead1/corePoint.h>
#include <hestrel-overhead1/dataStore.h>
#include <hestrel-overhead1/dataStoreId.h>
#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/projectManager.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxgeodesy1/coordUV.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/paths.h>
#include <vorn-common-qt1/timestamp.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>

namespace hestrel::overhead {

namespace {
// Lowest alert level given to open and write failures; reportFailure raises it to the configured
// minimum when that is higher.
constexpr unsigned failureLevel = 7;

// Floors to whole seconds before converting, so 12.9 becomes 12; a negative time floors away from
// zero, so -0.5 becomes -1.
QDateTime utcSeconds(double time) {
    return QDateTime::fromSecsSinceEpoch(qint64(std::floor(time)), Qt::UTC);
}

// Two active alerts named A and B give "A-B"; with no active alert the shared "none" display
// string is returned instead of an empty string.
QString activeAlertsText() {
    QStringList names;
    for (alertType_t type : alertManager_t::instance().activeAlerts())
        names << alertTypeString(type);
    return names.isEmpty() ? vorn_common_qt::NoneString : names.join(QLatin1Char('-'));
}
}

// count numbers the records since the last clear, distance holds the metres since the last record,
// and lastPosition stays unset until the first valid position arrives.
struct reportLoggingManager_t::private_t {
    reportLoggingSettings_t settings;
    QString dataDir;                 // ends in "data/"
    QString fileName;                // yyyyMMdd
    std::unique_ptr<QFile> file;
    // 0 makes the next createReport open a file, because any data time is at or after it.
    double nextFileChange = 0;       // data clock, seconds since 1970 UTC
    QTimer timer;
    int count = 0;
    double distance = 0;
    lxgeodesy::coordLL_t lastPosition;
};

// Created on first use and never deleted, so its destructor does not run at program exit.
reportLoggingManager_t& reportLoggingManager_t::instance() {
    static auto* manager = new reportLoggingManager_t;
    return *manager;
}

// The data store connection is made only for the primary vessel that exists at construction. The
// closing handleNewProject call picks up a project that is already open.
reportLoggingManager_t::reportLoggingManager_t() : d(new private_t) {
    connect(&projectManager_t::instance(), &projectManager_t::newProject, this,
            &reportLoggingManager_t::handleNewProject);
    if (vessel_t* primary = shipManager_t::instance().primaryVessel())
        connect(&primary->dataStore(), &dataStore_t::valueChanged, this, &reportLoggingManager_t::checkDataStoreUpdate);
    connect(&hestrel::geodetics::geodeticSettings_t::instance(),
            &hestrel::geodetics::geodeticSettings_t::displayCSChanged, this, &reportLoggingManager_t::clearReports);
    connect(&d->timer, &QTimer::timeout, this, &reportLoggingManager_t::createReport);
    handleNewProject();
}

reportLoggingManager_t::~reportLoggingManager_t() { delete d; }

reportLoggingSettings_t reportLoggingManager_t::reportLoggingSettings() const { return d->settings; }

// Any settings change restarts distance counting from 0. The interval is capped at 86400 s before
// it is turned into milliseconds, which keeps the int at most 86,400,000: a trigger of 30 gives
// 30000 ms.
void reportLoggingManager_t::setReportLoggingSettings(reportLoggingSettings_t settings) {
    d->settings = settings;
    d->distance = 0;
    if (!settings.plotPositions)
        emit clearReportItems();
    if (settings.enabled) {
        // A trigger of 0 is no trigger: a 0 ms timer would fire without pause.
        if (settings.mode == reportLoggingTime && settings.timeTrigger > 0)
            d->timer.start(int(std::min(settings.timeTrigger, 86400u)) * 1000);
        else
            d->timer.stop();
    } else {
        // Disabling also resets the record numbering and forgets the last position, so the next
        // enable starts at record 1 and does not count the gap.
        d->timer.stop();
        d->count = 0;
        d->lastPosition = lxgeodesy::coordLL_t();
        emit clearReportItems();
    }
    emit reportLoggingSettingsChanged(d->settings);
}

void reportLoggingManager_t::saveProjectSettings(lxconfig::config_t& cfg) { d->settings.saveProjectSettings(cfg); }

void reportLoggingManager_t::loadProjectSettings(lxconfig::config_t& cfg) {
    // Goes through the setter so the timer, the plotted items and the listeners follow the loaded
    // values.
    setReportLoggingSettings(reportLoggingSettings_t::fromProjectSettings(cfg));
}

bool reportLoggingManager_t::timerActive() const { return d->timer.isActive(); }
int reportLoggingManager_t::timerInterval() const { return d->timer.interval(); }
double reportLoggingManager_t::distanceTravelled() const { return d->distance; }
// Empty until a file has been opened successfully, and again after closeLogFile or a new project.
QString reportLoggingManager_t::logFileName() const { return d->file ? d->file->fileName() : QString(); }

// Connected to the display coordinate system change in the constructor. The next valid position
// becomes a new starting point instead of a distance from the old one.
void reportLoggingManager_t::clearReports() {
    d->count = 0;
    d->distance = 0;
    d->lastPosition = lxgeodesy::coordLL_t();
    emit clearReportItems();
}

// A record after this opens the day's file again rather than failing.
void reportLoggingManager_t::closeLogFile() {
    d->file.reset();
    // Also zero, so createReport's time check calls openLogFile.
    d->nextFileChange = 0;
}

// With no project path the previous data directory and file stay in use. Otherwise the file is
// closed and nextFileChange is zeroed, so the next record opens in the new directory. A failed
// mkpath only warns; later opens then fail through reportFailure.
void reportLoggingManager_t::handleNewProject() {
    const QString project = projectManager_t::instance().currentProjectPath();
    if (project.isEmpty())
        return;
    d->file.reset();
    d->dataDir = vorn_common_qt::normalizePath(project) + QStringLiteral("data/");
    d->nextFileChange = 0;
    if (!QDir(d->dataDir).exists() && !QDir().mkpath(d->dataDir))
        operatorPrompts_t::current().warning(
            tr("Error Logging Alerts "),
            tr("Could not create the data directory.  Please  check the permissions and try again."));
}

// Only the display offset position counts, and invalid positions are ignored. If the geodetic
// inverse fails, no metres are added, but lastPosition still moves on. The trigger needs strictly
// more: with a trigger of 100, 100.0 m does not report and 100.3 m does.
void reportLoggingManager_t::checkDataStoreUpdate(unsigned key, double, const QVariant& value) {
    if (key != displayOffsetPosition)
        return;
    const lxgeodesy::coordLL_t position = dataStore_t::toCoordLL(value);
    if (!corePoint_t::isValidPosition(position))
        return;
    if (!d->lastPosition.isSet()) {
        d->lastPosition = position;
        return;
    }
    double metres = 0, azimuth = 0;
    if (hestrel::geodetics::geodeticSettings_t::instance().displayInverse(
            lxgeodesy::coordUV_t(d->lastPosition), lxgeodesy::coordUV_t(position), metres, azimuth))
        d->distance += metres;
    d->lastPosition = position;
    // A trigger of 0 is no trigger, as in Time mode.
    if (d->settings.mode == reportLoggingDistance && d->settings.distanceTrigger > 0 &&
        d->distance > d->settings.distanceTrigger)
        createReport();
}

// The day of the file and its end come from the data clock, which also
// stamps the records, so a file never holds another day's records.
void reportLoggingManager_t::openLogFile() {
    const QDateTime now = utcSeconds(vorn_common_qt::dataTimestamp());
    d->fileName = now.date().toString(QStringLiteral("yyyyMMdd"));
    // The start of the following UTC day. The first record at or after it switches to the next
    // day's file.
    d->nextFileChange = double(QDateTime(now.date().addDays(1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch());
    // The old file closes before the directory check, so with no data directory createReport finds
    // no file and reports a write failure.
    d->file.reset();
    if (d->dataDir.isEmpty())
        return;
    auto file = std::make_unique<QFile>(d->dataDir + d->fileName + QStringLiteral(".rpt"));
    // Append keeps the records already written that day when the file is reopened after a new
    // project or closeLogFile.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        reportFailure(tr("Cannot Open Report Log File"));
        return;
    }
    // Only an empty file gets the header, so reopening a day's file does not repeat it.
    if (file->size() == 0) {
        QTextStream out(file.get());
        reportLog_t::writeHeader(out);
        out.flush();
        file->flush();
    }
    d->file = std::move(file);
}

// Does nothing while logging is disabled, so distance keeps accumulating then. The record time is
// the data clock plus the GUI time offset in seconds. newReport is emitted before writing, so
// listeners get the record even when the write fails. Distance is reset after every record,
// written or not.
void reportLoggingManager_t::createReport() {
    if (!d->settings.enabled)
        return;
    const double now = vorn_common_qt::dataTimestamp();
    if (now >= d->nextFileChange)
        openLogFile();
    if (!d->file) {
        reportFailure(tr("Cannot Write to Report Log File"));
        return;
    }
    reportLog_t record;
    record.number = ++d->count;
    record.time = utcSeconds(now).addSecs(vorn_common_qt_gui::guiSettings_t::get().timeOffset());
    if (vessel_t* primary = shipManager_t::instance().primaryVessel()) {
        const dataStore_t& store = primary->dataStore();
        double time = 0;
        QVariant value;
        // Each call overwrites the shared time and value; only value is read afterwards.
        auto held = [&](unsigned key) { return store.getValue(key, time, value); };
        if (held(displayOffsetPosition))
            record.setPosition(dataStore_t::toCoordLL(value));
        // A key the store does not hold leaves that record field at its default.
        const struct { unsigned key; double* field; } values[] = {
            {height, &record.height},      {heading, &record.heading}, {pitch, &record.pitch},
            {roll, &record.roll},          {heave, &record.heave},     {speed, &record.speedOverGround},
            {course, &record.courseOverGround}, {rangeToPoint, &record.range}, {bearingToPoint, &record.bearing},
        };
        for (const auto& v : values)
            if (held(v.key))
                *v.field = value.toDouble();
        const vesselSettings_t& settings = primary->vesselSettings();
        // Names the primary vessel's sensor offset, or its datum when no sensor offset is set.
        record.primaryOffset = settings.sensorOffset() ? settings.sensorOffset()->name() : settings.datumName();
    }
    record.distanceTravelled = d->distance;
    if (corePoint_t* current = overheadSettings_t::instance().currentPoint())
        record.currentPoint = current->name();
    record.alertStatus = activeAlertsText();
    emit newReport(record);
    QTextStream out(d->file.get());
    record.write(out);
    out.flush();
    // Checks the stream status, the flush result and the file's error state together.
    if (out.status() != QTextStream::Ok || !d->file->flush() || d->file->error() != QFileDevice::NoError) {
        // The file's error is cleared so the next record's check reflects only that write.
        d->file->unsetError();
        reportFailure(tr("Cannot Write to Report Log File"));
    }
    d->distance = 0;
}

// Whatever the minimum message level, the operator must learn that records
// are being lost: the level is raised to that minimum when it is higher.
void reportLoggingManager_t::reportFailure(const QString& message) {
    emit newAlertMessage(message, std::max(failureLevel, overheadSettings_t::instance().minimumAlertLevel()));
}

}
