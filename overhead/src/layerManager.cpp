/*
 * Keeps the CAD layers of the current project in a singleton that lives as long as the program. It
 * saves them to the project's layers.ini and loads them back through a worker thread. loadProject
 * sets the file name and calls loadLayers, which reads the config on the GUI thread and starts
 * loadLayersThread_t on it. loadThreadFinished then takes the imported layers and emits
 * layersChanged. configOpInProgress blocks a second save or load while one runs, and a 5 s timer
 * clears it if nothing else does. A change of display coordinate system rebuilds every layer.
 */
#include <hestrel-overhead1/layerManager.h>

#include <hestrel-overhead1/loadLayersThread.h>
#include <hestrel-overhead1/projectManager.h>
#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxconfig4/config.h>
#include <vorn-common-qt1/paths.h>

#include <QTimer>

namespace hestrel::overhead {

struct layerManager_t::private_t {
    std::vector<cadObject_t> layers;
    QString fileName;
    bool configOpInProgress = false;
    QTimer* configOpTimer = nullptr;
    loadLayersThread_t* loadThread = nullptr;
    bool threadRunning = false;
    // A project was set while the load ran: that load's result is not the
    // project's, which loads as soon as the thread has ended.
    bool reloadPending = false;

    void endConfigOp() {
        configOpInProgress = false;
        configOpTimer->stop();
    }
};

layerManager_t& layerManager_t::instance() {
    static layerManager_t* manager = new layerManager_t;   // lives as long as the program
    return *manager;
}

layerManager_t::layerManager_t() : d(new private_t) {
    d->configOpTimer = new QTimer(this);
    d->configOpTimer->setInterval(5000);
    d->loadThread = new loadLayersThread_t(this);
    connect(d->configOpTimer, &QTimer::timeout, this, &layerManager_t::resetConfigOpInProgress);
    connect(&hestrel::geodetics::geodeticSettings_t::instance(), &hestrel::geodetics::geodeticSettings_t::displayCSChanged,
            this, &layerManager_t::handleProjectionChange);
    connect(d->loadThread, &QThread::finished, this, &layerManager_t::loadThreadFinished);
}

layerManager_t::~layerManager_t() { delete d; }

const std::vector<cadObject_t>& layerManager_t::layers() const { return d->layers; }
bool layerManager_t::isThreadRunning() const { return d->threadRunning; }
const QString& layerManager_t::fileName() const { return d->fileName; }

// A linear search by name. The first match wins when names repeat, and −1 means none.
int layerManager_t::layerIndex(const QString& name) const {
    for (std::size_t i = 0; i < d->layers.size(); ++i)
        if (d->layers[i].name == name)
            return int(i);
    return -1;
}

cadObject_t* layerManager_t::layerForIndex(int index) {
    return index >= 0 && std::size_t(index) < d->layers.size() ? &d->layers[index] : nullptr;
}

cadObject_t* layerManager_t::layerForName(const QString& name) { return layerForIndex(layerIndex(name)); }

void layerManager_t::setLayers(const std::vector<cadObject_t>& layers) {
    d->layers = layers;
    emit layersChanged();
}

// Emits nothing; the callers announce the change.
void layerManager_t::clearLayers() { d->layers.clear(); }

void layerManager_t::saveLayers() {
    // While a load runs the list is partial: writing it would drop layers.
    if (d->configOpInProgress || d->threadRunning)
        return;
    d->configOpInProgress = true;
    d->configOpTimer->start();
    lxconfig::config_t config;
    for (std::size_t i = 0; i < d->layers.size(); ++i) {
        const cadObject_t& layer = d->layers[i];
        // Keys are numbered from 0 without gaps, such as layer_0_path and layer_1_path, matching
        // the loader, which stops at the first missing path.
        const std::string prefix = "layer_" + std::to_string(i) + "_";
        config.setValue(prefix + "path", layer.path);
        config.setValue(prefix + "visible", layer.visible);
        config.setValue(prefix + "distance_units",
                        vorn_common_qt::distanceUnitString(vornDistanceUnit(layer.distanceUnit)));
    }
    // A missing project file name is reported the same way as a failed write.
    if (!d->fileName.isEmpty() && config.write(d->fileName))
        emit newAlertMessage(tr("Layers File Updated"), 5);
    else
        emit newAlertMessage(tr("Cannot Save Layers to File"), 7);
    d->endConfigOp();
}

void layerManager_t::loadLayers() {
    if (d->configOpInProgress || d->threadRunning)
        return;
    d->configOpInProgress = true;
    d->configOpTimer->start();
    clearLayers();
    lxconfig::config_t config;
    // With no file name or an unreadable file, the list stays empty and layersChanged is still
    // emitted.
    if (d->fileName.isEmpty() || !config.read(d->fileName)) {
        d->endConfigOp();
        emit layersChanged();
        return;
    }
    d->threadRunning = true;
    d->loadThread->config = config;
    d->loadThread->start(QThread::InheritPriority);
}

void layerManager_t::loadThreadFinished() {
    // With a reload pending, the thread's layers belong to the previous project and are discarded.
    // loadLayers then runs for the new file, and layersChanged waits for that load.
    const bool stale = d->reloadPending;
    d->reloadPending = false;
    if (!stale)
        d->layers = d->loadThread->layers;
    d->loadThread->layers.clear();
    d->endConfigOp();
    // Cleared before the reload because loadLayers returns at once while threadRunning or
    // configOpInProgress is set.
    d->threadRunning = false;
    if (stale)
        loadLayers();
    else
        emit layersChanged();
}

void layerManager_t::handleNewProject() { loadProject(projectManager_t::instance().currentProjectPath()); }

void layerManager_t::loadProject(const QString& dir) {
    if (dir.isEmpty())
        return;
    d->fileName = vorn_common_qt::normalizePath(dir) + QStringLiteral("layers.ini");
    if (d->threadRunning) {
        // The running load read the file before this project was set: it
        // stops after its current drawing and is dropped, and this load
        // follows when it has ended (isThreadRunning stays true meanwhile).
        d->reloadPending = true;
        d->loadThread->requestInterruption();
        // Empties the list at once, so the old project's layers stop showing while the stale load
        // winds down.
        clearLayers();
        return;
    }
    loadLayers();
}

void layerManager_t::resetConfigOpInProgress() { d->endConfigOp(); }

void layerManager_t::handleProjectionChange() {
    for (cadObject_t& layer : d->layers)
        layer = cadObject_t(layer);   // the copy recomputes the geographic positions
    emit layersChanged();
}

}
