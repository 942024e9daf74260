/*
 * Shows the most recent alerts in a row of line edits and appends each shown alert to a daily log
 * file in the current project's data directory. The newest alert is at index 0, and older ones
 * move one place right when a new alert arrives or the ageing timer fires. addAlert drops alerts
 * below the minimum level, ages the lines, writes the new message, restarts the timer and, if
 * logging is on, opens a new file at each UTC day boundary of the data clock before writing one
 * comma-separated line. Settings signals keep the minimum level and the logging flag current. A
 * project change moves the log directory and forces a new file on the next alert.
 */
#include <hestrel-overhead1/alertStatusWidget.h>

#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/projectManager.h>
#include <hestrel-overhead1/statusLineEdit.h>

#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/paths.h>
#include <vorn-common-qt1/timestamp.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QTimer>

#include <memory>
#include <vector>

namespace hestrel::overhead {

namespace {
const QString redLine = QStringLiteral("QLineEdit { background: #000000; color: #ff0000; }");
const QString yellowLine = QStringLiteral("QLineEdit { background: #000000; color: #fff200; }");
const QString clearLine = QStringLiteral("QLineEdit { background: transparent; }");

// Levels 8 to 10 get red and 4 to 7 get yellow. Everything else, including 0 to 3 and anything
// above 10, gets the clear style; for example, level 6 gives yellow.
const QString& styleOfLevel(unsigned level) {
    if (level >= 8 && level <= 10)
        return redLine;
    if (level >= 4 && level <= 7)
        return yellowLine;
    return clearLine;
}

// The data timestamp is treated as seconds and scaled to milliseconds, so file days and roll-over
// times come from the same clock as nextFileTime.
QDateTime dataTime() {
    return QDateTime::fromMSecsSinceEpoch(qint64(vorn_common_qt::dataTimestamp() * 1000.0), Qt::UTC);
}
}

struct alertStatusWidget_t::private_t {
    unsigned lineCount = 0;
    QTimer* ageingTimer = nullptr;
    QString logDir;
    QString fileName;
    std::unique_ptr<QFile> logFile;
    // Zero makes the first logged alert choose and open a file.
    double nextFileTime = 0.0;
    bool loggingEnabled = true;
    unsigned minimumLevel = 1;
    std::vector<statusLineEdit_t*> lines;
    bool failureReported = false;   // for the file chosen last
};

// With zero lines the widget shows nothing, but ageAlerts and addAlert both check for an empty
// list.
alertStatusWidget_t::alertStatusWidget_t(unsigned lines, QWidget* parent) : QWidget(parent), d(new private_t) {
    d->lineCount = lines;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (unsigned i = 0; i < lines; ++i) {
        auto* line = new statusLineEdit_t(this);
        line->setObjectName(QStringLiteral("alertLine%1").arg(i));
        line->setStyleSheet(clearLine);
        layout->addWidget(line);
        d->lines.push_back(line);
    }
    d->ageingTimer = new QTimer(this);
    d->ageingTimer->setObjectName(QStringLiteral("ageingTimer"));
    d->ageingTimer->setInterval(AGEING_INTERVAL_MS);
    overheadSettings_t& settings = overheadSettings_t::instance();
    connect(&settings, &overheadSettings_t::minimumAlertLevelChanged, this,
            &alertStatusWidget_t::updateMinimumAlertLevel);
    connect(&settings, &overheadSettings_t::alertLoggingEnabledChanged, this, &alertStatusWidget_t::setLoggingEnabled);
    connect(d->ageingTimer, &QTimer::timeout, this, &alertStatusWidget_t::ageAlerts);
    connect(&projectManager_t::instance(), &projectManager_t::newProject, this, &alertStatusWidget_t::handleNewProject);
    // handleNewProject is called directly so a project that is already open gets its log directory
    // before any signal arrives.
    d->ageingTimer->start();
    handleNewProject();
    d->minimumLevel = settings.minimumAlertLevel();
}

alertStatusWidget_t::~alertStatusWidget_t() { delete d; }

QString alertStatusWidget_t::lineText(unsigned index) const {
    return index < d->lines.size() ? d->lines[index]->fullText() : QString();
}

QString alertStatusWidget_t::lineStyleSheet(unsigned index) const {
    return index < d->lines.size() ? d->lines[index]->styleSheet() : QString();
}

QString alertStatusWidget_t::logFilePath() const { return d->logFile ? d->logFile->fileName() : QString(); }

// An alert below the minimum level is neither shown nor logged.
void alertStatusWidget_t::addAlert(const QString& message, unsigned alertLevel) {
    if (alertLevel < d->minimumLevel)
        return;
    const QString& style = styleOfLevel(alertLevel);
    ageAlerts();
    if (!d->lines.empty()) {
        d->lines[0]->setText(message);
        d->lines[0]->setStyleSheet(style);
    }
    // Restarting gives the new alert a full interval before the timer ages it.
    d->ageingTimer->stop();
    d->ageingTimer->start(AGEING_INTERVAL_MS);
    if (!d->loggingEnabled)
        return;
    // For example, an alert at 23:59 UTC picks that day's file and sets nextFileTime to the next
    // midnight. The first alert after midnight then opens the next day's file.
    if (vorn_common_qt::dataTimestamp() >= d->nextFileTime) {
        getNewFilename();
        openLogFile();
    }
    if (d->logFile)
        writeLogLine(message, alertLevel);
}

void alertStatusWidget_t::ageAlerts() {
    if (d->lines.empty())
        return;
    // The loop runs from the end so each line is copied before it is overwritten. The empty check
    // above keeps size() - 1 from wrapping.
    for (size_t i = d->lines.size() - 1; i > 0; --i) {
        d->lines[i]->setText(d->lines[i - 1]->fullText());
        d->lines[i]->setStyleSheet(d->lines[i - 1]->styleSheet());
    }
    d->lines[0]->setText(QString());
    d->lines[0]->setStyleSheet(clearLine);
}

// The day and the roll-over come from the data clock, so both agree.
void alertStatusWidget_t::getNewFilename() {
    const QDateTime now = dataTime();
    d->fileName = now.date().toString(QStringLiteral("yyyyMMdd"));
    // Next UTC midnight in seconds since the epoch, the unit that addAlert compares with the data
    // timestamp.
    d->nextFileTime = double(QDateTime(now.date().addDays(1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch());
}

// The old file is dropped first, so a failed open leaves no file and addAlert skips writing. With
// no log directory, for example before any project, logging stays off.
void alertStatusWidget_t::openLogFile() {
    d->logFile.reset();
    if (d->logDir.isEmpty())
        return;
    auto file = std::make_unique<QFile>(d->logDir + d->fileName + QStringLiteral(".msgs"));
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qWarning("Error opening alert log file");
        reportLogFailure(file->fileName(), file->errorString());
        return;
    }
    // A successful open allows a new warning if this file later fails.
    d->failureReported = false;
    d->logFile = std::move(file);
}

void alertStatusWidget_t::writeLogLine(const QString& message, unsigned alertLevel) {
    // Lines look like "time,level,message". The time is local, but the file's day is chosen in
    // UTC.
    const QString time = dataTime().toLocalTime().toString(vorn_common_qt::TimeFormatString);
    const QByteArray line = (time + QLatin1Char(',') + QString::number(alertLevel) + QLatin1Char(',') + message +
                             QLatin1Char('\n')).toUtf8();
    // A short write or a failed flush is reported, at most once per file.
    if (d->logFile->write(line) != line.size() || !d->logFile->flush())
        reportLogFailure(d->logFile->fileName(), d->logFile->errorString());
}

// Once per file: the operator learns that alerts are not being logged, and a
// full disk does not bring up a box with every message.
void alertStatusWidget_t::reportLogFailure(const QString& path, const QString& error) {
    if (d->failureReported)
        return;
    d->failureReported = true;
    operatorPrompts_t::current().warning(tr("Error Logging Alerts "),
                                         tr("Could not write the alert log file %1: %2").arg(path, error));
}

// An empty project path keeps the current directory and file. Otherwise the file is closed and
// nextFileTime is zeroed, so the next alert opens a file in the new directory.
void alertStatusWidget_t::handleNewProject() {
    const QString project = projectManager_t::instance().currentProjectPath();
    if (project.isEmpty())
        return;
    d->logFile.reset();
    d->logDir = vorn_common_qt::normalizePath(project) + QStringLiteral("data/");
    d->nextFileTime = 0.0;
    d->failureReported = false;
    // If the directory cannot be made, logDir stays set. Later opens then fail and go through
    // reportLogFailure.
    if (!QDir(d->logDir).exists() && !QDir().mkpath(d->logDir))
        operatorPrompts_t::current().warning(
            tr("Error Logging Alerts "),
            tr("Could not create the data directory.  Please  check the permissions and try again."));
}

void alertStatusWidget_t::updateMinimumAlertLevel() {
    d->minimumLevel = overheadSettings_t::instance().minimumAlertLevel();
}

void alertStatusWidget_t::setLoggingEnabled(bool enabled) { d->loggingEnabled = enabled; }

// nextFileTime is left unchanged, so alerts are not logged again until the next day boundary or a
// new project.
void alertStatusWidget_t::closeLogFile() { d->logFile.reset(); }

}
