/*
 * Owns the application's single list of survey points and keeps it in step with the project's
 * points file, loading, saving, importing and exporting it. Loads and imports run on their own
 * threads; their finished handlers hand the results to the shared store, which then announces
 * pointListChanged. A save first copies each point with a valid position into a pointRecord_t
 * through the snapshot, then writes the file text built by pointsFileText to the project in which
 * the save was asked. loadPoints and loadProject finish any save in hand before they take the
 * file. A change of display coordinate system reprojects every point and announces the list again.
 */
#include <hestrel-overhead1/importPointsThread.h>
#include <hestrel-overhead1/loadPointsThread.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/pointType.h>
#include <hestrel-overhead1/projectManager.h>
#include <hestrel-overhead1/surveyStore.h>

#include "surveyRetirement.h"
#include "surveySnapshot.h"

#include <hestrel-geodetics1/geodeticSettings.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <QDebug>
#include <QSaveFile>
#include <QTextStream>
#include <cmath>

namespace hestrel::overhead {

namespace {

// What the points file keeps of a point, copied for the writer.
struct pointRecord_t {
    QString name;
    lxgeodesy::coordLL_t position;
    pointType_t type;
    bool visible;
    bool joined;
    // Distances are copied in metres, as the point stores them.
    double watchCircle;
    double noGoWarn;
    double noGoAlert;
};

// The points file as a configuration store writes it, index by index.
std::string pointsFileText(const std::vector<pointRecord_t>& records) {
    using lxconfig::lxConfigEncode;
    std::string text;
    // The reserve is only a size estimate of about 220 characters per point; longer entries simply
    // grow the string.
    text.reserve(records.size() * 220);
    unsigned i = 0;
    for (const pointRecord_t& r : records) {
        // The indices run without gaps over the records written. For example, the third record
        // gives keys such as point_2_name and point_2_lat.
        const std::string prefix = "point_" + std::to_string(i++) + "_";
        auto entry = [&](const char* field, const std::string& value) {
            lxconfig::config_t::appendEntry(text, prefix + field, value);
        };
        entry("name", r.name.toStdString());
        entry("lat", lxConfigEncode(r.position.latitude, 12));
        entry("lon", lxConfigEncode(r.position.longitude, 12));
        entry("type", pointTypeString(r.type).toStdString());
        entry("visible", lxConfigEncode(r.visible));
        // No-go points store only their warn and alert distances; other points store only their
        // watch circle and joined flag.
        if (r.type == pointNoGo) {
            entry("nogo_warn", lxConfigEncode(r.noGoWarn, 2));
            entry("nogo_alert", lxConfigEncode(r.noGoAlert, 2));
        } else {
            entry("watch_circle", lxConfigEncode(r.watchCircle, 2));
            entry("joined_point", lxConfigEncode(r.joined));
        }
    }
    return text;
}

}

// The store provides the list, the load guard, the file name and the writers. The snapshot reads
// the same list that the retirement watches.
struct pointManager_t::private_t : surveyStore_t<point_t> {
    using surveyStore_t::surveyStore_t;
    surveyRetirement_t<point_t> retirement;
    surveySnapshot_t<point_t, pointRecord_t> snapshot{list};
    loadPointsThread_t* loadThread = nullptr;
    importPointsThread_t* importThread = nullptr;
};

pointManager_t& pointManager_t::instance() {
    // The manager is created on the first call and never deleted.
    static pointManager_t* manager = new pointManager_t;
    return *manager;
}

pointManager_t::pointManager_t() : d(new private_t(this)) {
    d->loadThread = new loadPointsThread_t(this);
    // The store calls this hook when it needs the file loaded again.
    d->reload = [this] { loadPoints(); };
    d->retirement.install(d->list, this, [this] { emit pointListChanged(); });
    // First of all listeners: any announcement of the list covers an emptied one.
    connect(this, &pointManager_t::pointListChanged, this, [this] { d->retirement.announced(); });
    d->importThread = new importPointsThread_t(this);
    connect(d->guard.timer, &QTimer::timeout, this, &pointManager_t::resetConfigOpInProgress);
    connect(&geodetics::geodeticSettings_t::instance(), &geodetics::geodeticSettings_t::displayCSChanged, this,
            &pointManager_t::handleProjectionChange);
    connect(d->loadThread, &QThread::finished, this, &pointManager_t::loadThreadFinished);
    connect(d->importThread, &QThread::finished, this, &pointManager_t::importThreadFinished);
}

pointManager_t::~pointManager_t() { delete d; }

const std::vector<point_t*>& pointManager_t::points() const { return d->list.items; }
point_t* pointManager_t::pointForName(const QString& name) const { return d->list.forName(name); }
point_t* pointManager_t::firstPoint() const { return d->list.first(); }
bool pointManager_t::isEmpty() const { return d->list.items.empty(); }
bool pointManager_t::isThreadRunning() const { return d->guard.threadRunning; }
bool pointManager_t::isLoading() const { return d->guard.projectLoading(); }
bool pointManager_t::addPoint(const point_t& point) { return d->list.add(point); }

QStringList pointManager_t::takePoints(std::vector<point_t*> points, const std::vector<bool>& repeated) {
    QStringList refused;
    // The names of points the list would not take are collected and returned to the caller.
    d->list.takeAll(std::move(points), repeated, [&](const point_t& p) { refused << p.name(); });
    return refused;
}

void pointManager_t::deletePoint(const QString& name) {
    // With an empty list nothing is removed and no signal is sent.
    if (d->list.items.empty())
        return;
    d->list.remove(name);
    emit pointListChanged();
}

// These two methods emit no signal themselves.
void pointManager_t::deletePoints(const std::vector<point_t*>& points) { d->list.remove(points); }
void pointManager_t::clearPoints() { d->list.clear(); }

void pointManager_t::editPointForName(const QString& name) { emit editPoint(name); }
void pointManager_t::triggerSignal() { emit pointListChanged(); }

bool pointManager_t::centerOnPoint(const QString& name) {
    const point_t* p = pointForName(name);
    // A missing point or one without a valid position leaves the map where it is and returns
    // false.
    if (!p || !corePoint_t::isValidPosition(p->position()))
        return false;
    emit setMapCenter(p->position());
    return true;
}

void pointManager_t::resetConfigOpInProgress() { d->guard.reset(); }

void pointManager_t::savePoints() {
    // A load fills the list only when it is done, and a project set while an
    // import runs starts its load only after it: a save meanwhile would write
    // part of the file or none of it, so it is dropped, as the store drops it.
    if (d->guard.saveDropped())
        return;
    // The file is the project's in which the save was asked, also when the
    // copy is finished as another project is set.
    d->snapshot.start(
        [](const point_t& p, std::vector<pointRecord_t>& records) {
            // A point without a valid position takes no index.
            if (corePoint_t::isValidPosition(p.position()))
                records.push_back({p.name(), p.position(), pointType_t(p.type()), p.isVisible(), p.joinedPoint(),
                                   p.watchCircle(), p.noGoWarnDistance(), p.noGoAlertDistance()});
        },
        [this, file = d->fileName](std::vector<pointRecord_t> records) {
            // The alert forwards the store's messages, and the writer builds the text from records
            // moved into it, so the points themselves are not read when the file is written.
            const auto alert = [this](const QString& message, unsigned level) { emit newAlertMessage(message, level); };
            d->write(file, alert, tr("Points File Updated"), tr("Cannot Save Points to File"),
                     [records = std::move(records)] { return pointsFileText(records); });
        });
}

// Counts both writes already queued and a copy still in progress.
bool pointManager_t::isWriting() const { return d->writesPending > 0 || d->snapshot.busy(); }

void pointManager_t::loadPoints() {
    // The save in hand is written before the load takes its file.
    d->snapshot.finish();
    // The list is announced once the load thread has delivered its points.
    d->load(d->loadThread, [this] { emit pointListChanged(); });
}

void pointManager_t::loadProject(const QString& projectPath) {
    // The save in hand goes to the file of the project it was asked in.
    d->snapshot.finish();
    d->loadProject(projectPath, QStringLiteral("points.ini"), [this] { emit pointListChanged(); });
}

void pointManager_t::handleNewProject() { loadProject(projectManager_t::instance().currentProjectPath()); }

void pointManager_t::loadThreadFinished() {
    const auto alert = [this](const QString& message, unsigned level) { emit newAlertMessage(message, level); };
    // The load's result, its points and any repeated names go to the store together. The message
    // text is used when the file could not be read.
    d->loadFinished(d->loadThread->result(), d->loadThread->takePoints(), d->loadThread->repeatedNames(), [this] { emit pointListChanged(); }, alert,
                    tr("The points file could not be read and was kept as %1"));
}

void pointManager_t::handleProjectionChange() {
    // projectPosition() is the points' own protected slot.
    for (point_t* p : d->list.items)
        QMetaObject::invokeMethod(p, "projectPosition", Qt::DirectConnection);
    emit pointListChanged();
}

// Each line reads name, latitude and longitude in degrees with nine decimals, type number, visible
// 0 or 1, watch circle, joined 0 or 1, warn and alert distances in the GUI unit with two decimals.
// For example, a latitude of 1 radian is written as 57.295779513.
bool pointManager_t::exportPoints(const QString& fileName) {
    QSaveFile file(fileName);
    // When the file cannot be opened, the existing file is left as it was.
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
    for (const point_t* p : d->list.items) {
        lxgeodesy::coordLL_t display;
        // Points without a valid position, or with no display position, are left out of the
        // export.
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
    // A null file means the store refused the import, for instance while a load or another import
    // runs. The message and callback are passed so that the refusal is reported.
    QFile* file = d->beginImport(fileName, clearFirst, tr("Cannot import while points are being loaded or imported\n"),
                                 [this] { emit importPointsFinished(); });
    if (!file)
        return;
    // The thread reads distances in the GUI's current distance unit, the one exportPoints writes
    // them in.
    d->importThread->setInput(file, vorn_common_qt_gui::guiSettings_t::get().distanceUnit());
    d->importThread->start(QThread::InheritPriority);
}

const QStringList& pointManager_t::importErrors() const { return d->importErrors; }

void pointManager_t::importThreadFinished() {
    // The imported items join the list through the store, names already present are reported with
    // the given text, and the points are saved before importPointsFinished.
    d->importFinished(d->importThread->errors(), d->importThread->takeItems(), d->importThread->repeatedNames(), tr("%1 already exists"),
                      [this] { savePoints(); }, [this] { emit importPointsFinished(); });
}

}
