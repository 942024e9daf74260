/*
 * Imports the CAD drawings listed in a layers config on a worker thread. run walks layer_0_,
 * layer_1_ and onward until a path key is missing or interruption is requested. Each drawing is
 * imported with its stored visibility and unit, or the GUI's default unit. The results are left in
 * layers for the owner to collect after the thread finishes.
 */
#include <hestrel-overhead1/loadLayersThread.h>

#include <lxcad-importer0/cadImporter.h>
#include <lxcad0/cadDb.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <QFileInfo>

using namespace hestrel::overhead;

loadLayersThread_t::loadLayersThread_t(QObject* parent) : QThread(parent) {}

loadLayersThread_t::~loadLayersThread_t() { wait(); }

cadObject_t loadLayersThread_t::importLayer(const QString& path, bool visible, lxcad::distanceUnit_t unit) {
    cadObject_t layer;
    layer.path = path;
    // The name is the file name up to its first dot, so site.plan.dxf gives site.
    layer.name = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
    layer.visible = visible;
    layer.distanceUnit = unit;
    std::string errors;
    lxcad::cadDb_t* db = lxcad::importer::cadImporter_t().import(path.toStdString(), errors, unit);
    layer.errors = QString::fromStdString(errors);
    if (db) {
        layer.cadDb.reset(db);
        // The layer takes ownership of the database and is placed at the drawing's reference
        // point.
        layer.setProjectedPosition(db->refPoint());
    } else {
        // Kept with its error: a drawing missing once must not drop the layer.
        if (layer.errors.isEmpty())
            layer.errors = QStringLiteral("The drawing could not be imported");
        qDebug("Failed to add layer %s with errors:\n%s", path.toLocal8Bit().constData(), errors.c_str());
    }
    return layer;
}

void loadLayersThread_t::run() {
    layers.clear();
    const lxcad::distanceUnit_t defaultUnit = cadDistanceUnit(vorn_common_qt_gui::guiSettings_t::get().distanceUnit());
    // Interruption is checked only between layers, so a drawing already being imported finishes
    // first.
    for (int i = 0; !isInterruptionRequested(); ++i) {
        const std::string prefix = "layer_" + std::to_string(i) + "_";
        QString path;
        if (!config.getValue(prefix + "path", path))
            break;
        bool visible = true;
        config.getValue(prefix + "visible", visible);
        lxcad::distanceUnit_t unit = defaultUnit;
        QString unitText;
        if (config.getValue(prefix + "distance_units", unitText))
            unit = cadDistanceUnit(vorn_common_qt::distanceUnitFromString(unitText));
        layers.push_back(importLayer(path, visible, unit));
    }
}
