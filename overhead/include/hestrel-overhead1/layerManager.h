#pragma once
// The single owner of the current project's CAD layers: the list, the
// project's layers.ini and the drawings, imported on a worker thread when a
// project loads. Every change of the list is announced by layersChanged.
//
// GUI thread only (the load thread works on its own copies). A layer whose
// drawing fails to import stays listed with its error and stays in layers.ini;
// a save never writes while a load runs (the list is partial then). A project
// set while a load runs ends with that project's layers only: the running
// load's result is dropped and the project's own load follows it.

#include <hestrel-overhead1/cadObject.h>

#include <QObject>
#include <QString>

#include <vector>

namespace hestrel::overhead {

class layerManager_t : public QObject {
    Q_OBJECT
public:
    static layerManager_t& instance();

    const std::vector<cadObject_t>& layers() const;
    int layerIndex(const QString& name) const;
    cadObject_t* layerForIndex(int index);
    cadObject_t* layerForName(const QString& name);
    void setLayers(const std::vector<cadObject_t>& layers);
    // Empties the list; no signal.
    void clearLayers();
    void loadLayers();
    // The project directory's layers.ini becomes the layers file and loads
    // (after the running load, whose result is then dropped); an empty
    // directory changes nothing.
    void loadProject(const QString& projectPath);
    bool isThreadRunning() const;
    // The layers file in use; empty before a project was set.
    const QString& fileName() const;

public slots:
    void saveLayers();
    void handleNewProject();

signals:
    void layersChanged();
    void newAlertMessage(const QString& message_, unsigned alertLevel_);

private slots:
    void resetConfigOpInProgress();
    void handleProjectionChange();
    void loadThreadFinished();

private:
    layerManager_t();
    ~layerManager_t() override;
    struct private_t;
    private_t* d;
};

}
