/*
 * A singleton that holds the objects in a shared survey store and moves them between memory and
 * files. Loading and importing run on worker threads, whose finished signals hand the results back
 * to the store. Saving copies each object into a plain record and gives the store a closure that
 * turns the records into configuration text. Export writes a CSV of display coordinates in
 * degrees, and a change of display coordinate system reprojects every object.
 */
#include <hestrel-overhead1/importObjectsThread.h>
#include <hestrel-overhead1/loadObjectsThread.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/objectType.h>
#include <hestrel-overhead1/projectManager.h>
#include <hestrel-overhead1/surveyStore.h>

#include "surveyRetirement.h"

#include <hestrel-geodetics1/geodeticSettings.h>

#include <QDebug>
#include <QSaveFile>
#include <QTextStream>
#include <cmath>

namespace hestrel::overhead {

// Inherits the shared store (list, guard and the load, save and import steps) and adds the
// retirement helper and the two worker threads, which are built with the manager passed in.
struct objectManager_t::private_t : surveyStore_t<object_t> {
    using surveyStore_t::surveyStore_t;
    surveyRetirement_t<object_t> retirement;
    loadObjectsThread_t* loadThread = nullptr;
    importObjectsThread_t* importThread = nullptr;
};

objectManager_t& objectManager_t::instance() {
    // Made on first use and never deleted, so it outlives every caller.
    static objectManager_t* manager = new objectManager_t;
    return *manager;
}

objectManager_t::objectManager_t() : d(new private_t(this)) {
    d->loadThread = new loadObjectsThread_t(this);
    // The store's reload hook runs loadObjects.
    d->reload = [this] { loadObjects(); };
    d->retirement.install(d->list, this, [this] { emit objectListChanged(); });
    // First of all listeners: any announcement of the list covers an emptied one.
    connect(this, &objectManager_t::objectListChanged, this, [this] { d->retirement.announced(); });
    d->importThread = new importObjectsThread_t(this);
    // When the guard's timer fires, the in-progress state is reset.
    connect(d->guard.timer, &QTimer::timeout, this, &objectManager_t::resetConfigOpInProgress);
    // A change of display coordinate system reprojects every object.
    connect(&geodetics::geodeticSettings_t::instance(), &geodetics::geodeticSettings_t::displayCSChanged, this,
            &objectManager_t::handleProjectionChange);
    connect(d->loadThread, &QThread::finished, this, &objectManager_t::loadThreadFinished);
    connect(d->importThread, &QThread::finished, this, &objectManager_t::importThreadFinished);
}

objectManager_t::~objectManager_t() { delete d; }

const std::vector<object_t*>& objectManager_t::objects() const { return d->list.items; }
object_t* objectManager_t::objectForName(const QString& name) const { return d->list.forName(name); }
object_t* objectManager_t::firstObject() const { return d->list.first(); }
bool objectManager_t::isEmpty() const { return d->list.items.empty(); }
bool objectManager_t::isThreadRunning() const { return d->guard.threadRunning; }
bool objectManager_t::isLoading() const { return d->guard.projectLoading(); }
bool objectManager_t::addObject(const object_t& object) { return d->list.add(object); }
void objectManager_t::deleteObject(const QString& name) { d->list.remove(name); }
void objectManager_t::deleteObjects(const std::vector<object_t*>& objects) { d->list.remove(objects); }
void objectManager_t::clearObjects() { d->list.clear(); }

void objectManager_t::editObjectForName(const QString& name) { emit editObject(name); }
void objectManager_t::triggerSignal() { emit objectListChanged(); }

bool objectManager_t::centerOnObject(const QString& name) {
    const object_t* o = objectForName(name);
    // Centres on the reference position, which is the chosen vertex or the centre. An unknown name
    // or an invalid position returns false and emits nothing.
    if (!o || !corePoint_t::isValidPosition(o->refPosition()))
        return false;
    emit setMapCenter(o->refPosition());
    return true;
}

void objectManager_t::resetConfigOpInProgress() { d->guard.reset(); }

namespace {

// What the objects file keeps of an object, copied for the writer.
struct objectRecord_t {
    QString name;
    objectType_t type;
    int lineWidth;
    int lineStyle;
    bool polyline;
    double warnScale;
    int refPoint;
    QString color;
    bool visible;
    // Raw vertices, not the display or projected forms.
    std::vector<lxgeodesy::coordLL_t> vertices;
};

// The objects file as a configuration store writes it, index by index.
std::string objectsFileText(const std::vector<objectRecord_t>& records) {
    using lxconfig::lxConfigEncode;
    std::string text;
    unsigned i = 0;
    for (const objectRecord_t& r : records) {
        // Keys are numbered from 0, so object_0_point_1_lat holds the second vertex of the first
        // object.
        const std::string prefix = "object_" + std::to_string(i++) + "_";
        auto entry = [&](const std::string& field, const std::string& value) {
            lxconfig::config_t::appendEntry(text, prefix + field, value);
        };
        entry("name", r.name.toStdString());
        entry("type", objectTypeString(r.type).toStdString());
        entry("line_width", lxConfigEncode(r.lineWidth));
        entry("line_style", lxConfigEncode(r.lineStyle));
        entry("polyline", lxConfigEncode(r.polyline));
        // The scale is written with 2 decimals, and the vertex radians below with 12.
        entry("warn_scale", lxConfigEncode(r.warnScale, 2));
        entry("ref_point", lxConfigEncode(r.refPoint));
        entry("color", r.color.toStdString());
        entry("visible", lxConfigEncode(r.visible));
        unsigned j = 0;
        for (const lxgeodesy::coordLL_t& p : r.vertices) {
            const std::string vertex = "point_" + std::to_string(j++) + "_";
            entry(vertex + "lat", lxConfigEncode(p.latitude, 12));
            entry(vertex + "lon", lxConfigEncode(p.longitude, 12));
        }
    }
    return text;
}

}

void objectManager_t::saveObjects() {
    // The alert callback lets the store report success or failure as an alert message with a
    // level.
    const auto alert = [this](const QString& message, unsigned level) { emit newAlertMessage(message, level); };
    d->save(alert, tr("Objects File Updated"), tr("Cannot Save Objects to File"), [this] {
        // Records are copied from the live objects before the closure is returned. The closure
        // owns them and only formats text, so its output no longer depends on the objects.
        std::vector<objectRecord_t> records;
        records.reserve(d->list.items.size());
        for (const object_t* o : d->list.items)
            records.push_back({o->name(), objectType_t(o->type()), o->lineWidth(), int(o->lineStyle()),
                               o->isPolyline(), o->warnAreaScale(), o->refPointIndex(), o->color().name(),
                               o->isVisible(), o->points()});
        return [records = std::move(records)] { return objectsFileText(records); };
    });
}

// True while the store counts writes not yet finished.
bool objectManager_t::isWriting() const { return d->writesPending > 0; }

void objectManager_t::loadObjects() {
    d->load(d->loadThread, [this] { emit objectListChanged(); });
}

void objectManager_t::loadProject(const QString& projectPath) {
    // The project's objects live in objects.ini inside its path.
    d->loadProject(projectPath, QStringLiteral("objects.ini"), [this] { emit objectListChanged(); });
}

void objectManager_t::handleNewProject() { loadProject(projectManager_t::instance().currentProjectPath()); }

void objectManager_t::loadThreadFinished() {
    const auto alert = [this](const QString& message, unsigned level) { emit newAlertMessage(message, level); };
    // The store takes the thread's result, its objects and the names it found repeated, and
    // announces the list through the given callback.
    d->loadFinished(d->loadThread->result(), d->loadThread->takeObjects(), d->loadThread->repeatedNames(), [this] { emit objectListChanged(); }, alert,
                    tr("The objects file could not be read and was kept as %1"));
}

void objectManager_t::handleProjectionChange() {
    for (object_t* o : d->list.items)
        o->projectPosition();
    emit objectListChanged();
}

// Writes one CSV line per object: name, numeric type, width, style, polyline 0/1, warn scale with
// 2 decimals, reference index, colour name and visible 0/1. Then follow latitude and longitude in
// degrees with 9 decimals for each vertex that converts to display coordinates.
bool objectManager_t::exportObjects(const QString& fileName) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qDebug() << "Failed to open the file for writing";
        return false;
    }
    const auto& geodetics = geodetics::geodeticSettings_t::instance();
    QTextStream out(&file);
    for (const object_t* o : d->list.items) {
        out << o->name() << ',' << o->type() << ',' << o->lineWidth() << ',' << int(o->lineStyle()) << ','
            << (o->isPolyline() ? 1 : 0) << ',' << QString::number(o->warnAreaScale(), 'f', 2) << ','
            << o->refPointIndex() << ',' << o->color().name() << ',' << (o->isVisible() ? 1 : 0);
        for (const lxgeodesy::coordLL_t& p : o->points()) {
            lxgeodesy::coordLL_t display;
            if (!corePoint_t::isValidPosition(p) || !geodetics.rawToDisplay(p, display))
                continue;
            // Radians become degrees here: 0.5 rad is written as 28.647889757.
            out << ',' << QString::number(display.latitude * 180 / M_PI, 'f', 9) << ','
                << QString::number(display.longitude * 180 / M_PI, 'f', 9);
        }
        out << '\n';
    }
    out.flush();
    // The old file stays whole unless every line reached the disk.
    if (out.status() != QTextStream::Ok || !file.commit()) {
        qDebug() << "Failed to write the objects file" << fileName;
        return false;
    }
    return true;
}

void objectManager_t::importObjects(const QString& fileName, bool clearFirst) {
    // A null file means the import did not start. Otherwise the worker reads it, and
    // importThreadFinished takes over when the thread ends.
    QFile* file = d->beginImport(fileName, clearFirst, tr("Cannot import while objects are being loaded or imported\n"),
                                 [this] { emit importObjectsFinished(); });
    if (!file)
        return;
    d->importThread->setInput(file);
    d->importThread->start(QThread::InheritPriority);
}

const QStringList& objectManager_t::importErrors() const { return d->importErrors; }

void objectManager_t::importThreadFinished() {
    // Names repeated in the import are reported with the %1 already exists text. The store is
    // given saveObjects to store the result and the finish signal to emit.
    d->importFinished(d->importThread->errors(), d->importThread->takeItems(), d->importThread->repeatedNames(), tr("%1 already exists"),
                      [this] { saveObjects(); }, [this] { emit importObjectsFinished(); });
}

}
