#include <hestrel-overhead1/importPointsThread.h>
#include <hestrel-overhead1/loadPointsThread.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/pointType.h>
#include <hestrel-overhead1/projectManager.h>
#include <hestrel-overhead1/surveyFile.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/paths.h>

#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace hestrel::overhead {

struct pointManager_t::private_t {
    std::vector<point_t*> points;
    QString fileName;
    bool configOpInProgress = false;
    QTimer* guardTimer = nullptr;
    loadPointsThread_t* loadThread = nullptr;
    importPointsThread_t* importThread = nullptr;
    QStringList importErrors;
    bool threadRunning = false;
    // Set from the start of a load until its points are in the list; the guard
    // timer does not clear it.
    bool loadRunning = false;
    // The last load found a points file it could not read.
    bool fileUnreadable = false;
};

pointManager_t& pointManager_t::instance() {
    static pointManager_t* manager = new pointManager_t;
    return *manager;
}

pointManager_t::pointManager_t() : d(new private_t) {
    d->guardTimer = new QTimer(this);
    d->guardTimer->setInterval(5000);
    d->loadThread = new loadPointsThread_t(this);
    d->importThread = new importPointsThread_t(this);
    connect(d->guardTimer, &QTimer::timeout, this, &pointManager_t::resetConfigOpInProgress);
    connect(&geodetics::geodeticSettings_t::instance(), &geodetics::geodeticSettings_t::displayCSChanged, this,
            &pointManager_t::handleProjectionChange);
    connect(d->loadThread, &QThread::finished, this, &pointManager_t::loadThreadFinished);
    connect(d->importThread, &QThread::finished, this, &pointManager_t::importThreadFinished);
}

pointManager_t::~pointManager_t() {
    clearPoints();
    delete d;
}

const std::vector<point_t*>& pointManager_t::points() const { return d->points; }

point_t* pointManager_t::pointForName(const QString& name) const {
    auto it = std::find_if(d->points.begin(), d->points.end(), [&](point_t* p) { return p->name() == name; });
    return it == d->points.end() ? nullptr : *it;
}

point_t* pointManager_t::firstPoint() const { return d->points.empty() ? nullptr : d->points.front(); }
bool pointManager_t::isEmpty() const { return d->points.empty(); }
bool pointManager_t::isThreadRunning() const { return d->threadRunning; }

bool pointManager_t::addPoint(const point_t& point) {
    if (pointForName(point.name()))
        return false;
    d->points.push_back(new point_t(point));
    return true;
}

void pointManager_t::deletePoint(const QString& name) {
    if (d->points.empty())
        return;
    auto it = std::find_if(d->points.begin(), d->points.end(), [&](point_t* p) { return p->name() == name; });
    if (it != d->points.end()) {
        point_t* p = *it;
        d->points.erase(it);   // out of the list before its destroyed() is heard
        delete p;
    }
    emit pointListChanged();
}

void pointManager_t::clearPoints() {
    while (!d->points.empty()) {
        point_t* p = d->points.back();
        d->points.pop_back();
        delete p;
    }
}

void pointManager_t::editPointForName(const QString& name) { emit editPoint(name); }
void pointManager_t::triggerSignal() { emit pointListChanged(); }

bool pointManager_t::centerOnPoint(const QString& name) {
    const point_t* p = pointForName(name);
    if (!p || !corePoint_t::isValidPosition(p->position()))
        return false;
    emit setMapCenter(p->position());
    return true;
}

void pointManager_t::startConfigOpInProgress() {
    d->configOpInProgress = true;
    d->guardTimer->start();
}

void pointManager_t::resetConfigOpInProgress() {
    d->configOpInProgress = false;
    d->guardTimer->stop();
}

void pointManager_t::savePoints() {
    // While a load runs the list holds only part of the file: writing it would
    // lose the rest, so the save is dropped even once the guard has run out.
    if (d->configOpInProgress || d->loadRunning)
        return;
    if (!surveyFileReplaceable(d->fileName, d->fileUnreadable)) {
        emit newAlertMessage(tr("Cannot Save Points to File"), 7);
        return;
    }
    startConfigOpInProgress();
    lxconfig::config_t config;
    unsigned i = 0;
    for (const point_t* p : d->points) {
        if (!corePoint_t::isValidPosition(p->position()))
            continue;
        const std::string prefix = "point_" + std::to_string(i++) + "_";
        config.setValue(prefix + "name", p->name());
        config.setValue(prefix + "lat", p->position().latitude, 12);
        config.setValue(prefix + "lon", p->position().longitude, 12);
        config.setValue(prefix + "type", pointTypeString(pointType_t(p->type())));
        config.setValue(prefix + "visible", p->isVisible());
        if (p->type() == pointNoGo) {
            config.setValue(prefix + "nogo_warn", p->noGoWarnDistance(), 2);
            config.setValue(prefix + "nogo_alert", p->noGoAlertDistance(), 2);
        } else {
            config.setValue(prefix + "watch_circle", p->watchCircle(), 2);
            config.setValue(prefix + "joined_point", p->joinedPoint());
        }
    }
    if (config.write(d->fileName)) {
        d->fileUnreadable = false;
        emit newAlertMessage(tr("Points File Updated"), 5);
    } else {
        emit newAlertMessage(tr("Cannot Save Points to File"), 7);
    }
    resetConfigOpInProgress();
}

void pointManager_t::loadPoints() {
    if (d->configOpInProgress || d->threadRunning)
        return;
    startConfigOpInProgress();
    clearPoints();
    lxconfig::config_t config;
    const surveyFileRead_t result = readSurveyFile(d->fileName, "point_0_name", config);
    d->fileUnreadable = result == surveyFileRead_t::unreadable;
    if (result != surveyFileRead_t::read) {
        resetConfigOpInProgress();
        emit pointListChanged();
        return;
    }
    d->threadRunning = true;
    d->loadRunning = true;
    d->loadThread->setConfig(config);
    d->loadThread->start(QThread::InheritPriority);
}

void pointManager_t::loadProject(const QString& projectPath) {
    if (projectPath.isEmpty())
        return;
    d->fileName = vorn_common_qt::normalizePath(projectPath) + QStringLiteral("points.ini");
    loadPoints();
}

void pointManager_t::handleNewProject() { loadProject(projectManager_t::instance().currentProjectPath()); }

void pointManager_t::loadThreadFinished() {
    for (const point_t* p : d->loadThread->points())
        addPoint(*p);
    resetConfigOpInProgress();
    d->threadRunning = false;
    d->loadRunning = false;
    emit pointListChanged();
}

void pointManager_t::handleProjectionChange() {
    // projectPosition() is the points' own protected slot.
    for (point_t* p : d->points)
        QMetaObject::invokeMethod(p, "projectPosition", Qt::DirectConnection);
    emit pointListChanged();
}

bool pointManager_t::exportPoints(const QString& fileName) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qDebug() << "Failed to open the file for writing";
        return false;
    }
    const auto& geodetics = geodetics::geodeticSettings_t::instance();
    const auto unit = vorn_common_qt_gui::guiSettings_t::get().distanceUnit();
    auto distance = [&](double metres) {
        return QString::number(vorn_common_qt::convertDistance(metres, vorn_common_qt::distanceMetres, unit), 'f', 2);
    };
    QTextStream out(&file);
    for (const point_t* p : d->points) {
        lxgeodesy::coordLL_t display;
        if (!corePoint_t::isValidPosition(p->position()) || !geodetics.rawToDisplay(p->position(), display))
            continue;
        out << p->name() << ',' << QString::number(display.latitude * 180 / M_PI, 'f', 9) << ','
            << QString::number(display.longitude * 180 / M_PI, 'f', 9) << ',' << p->type() << ','
            << (p->isVisible() ? 1 : 0) << ',' << distance(p->watchCircle()) << ',' << (p->joinedPoint() ? 1 : 0)
            << ',' << distance(p->noGoWarnDistance()) << ',' << distance(p->noGoAlertDistance()) << '\n';
    }
    out.flush();
    // The old file stays whole unless every line reached the disk.
    if (out.status() != QTextStream::Ok || !file.commit()) {
        qDebug() << "Failed to write the points file" << fileName;
        return false;
    }
    return true;
}

void pointManager_t::importPoints(const QString& fileName, bool clearFirst) {
    if (d->threadRunning) {
        // Said and finished, so the caller's busy text closes.
        d->importErrors = QStringList{tr("Cannot import while points are being loaded or imported\n")};
        emit importPointsFinished();
        return;
    }
    d->importErrors.clear();
    // Open first: a file that cannot be read must not cost the project its points.
    auto* file = new QFile(fileName);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Text)) {
        delete file;
        d->importErrors << QStringLiteral("Failed to open the file for reading\n");
        emit importPointsFinished();
        return;
    }
    if (clearFirst)
        clearPoints();
    d->threadRunning = true;
    d->importThread->setInput(file, vorn_common_qt_gui::guiSettings_t::get().distanceUnit());
    d->importThread->start(QThread::InheritPriority);
}

const QStringList& pointManager_t::importErrors() const { return d->importErrors; }

void pointManager_t::importThreadFinished() {
    d->importErrors = d->importThread->errors();
    for (const point_t* p : d->importThread->points())
        if (!addPoint(*p))
            d->importErrors << tr("%1 already exists").arg(p->name());
    savePoints();
    d->threadRunning = false;
    emit importPointsFinished();
}

}
