#pragma once
// The single owner of the current project's survey points: the list, the
// project's points.ini (loaded on a worker thread) and the points CSV files.
//
// A save never writes while a load of the project runs (the list is partial
// then) or, after a project change, waits for a running import (the list is
// not the project's then), also after the 5000 ms guard has run out, and
// never replaces a points file that exists but could not be read as one:
// that save is reported as failed and the file is kept.
//
// A save copies the list a slice at a time while the event loop turns (a
// large project at once would stall the window), writes the copy on a worker
// thread and reports when the file is written (isWriting() until then). The
// file holds the list as it stands when the copy is done: a save asked
// meanwhile starts the copy afresh, and a project change or reload first
// finishes it into the file of the project it was asked in. Writes follow
// each other in the order of the saves, and a load reads the file only once
// they are done.

#include <hestrel-overhead1/point.h>

#include <lxgeodesy1/coordLL.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace hestrel::overhead {

class pointManager_t : public QObject {
    Q_OBJECT
public:
    static pointManager_t& instance();

    const std::vector<point_t*>& points() const;
    // The first point of exactly that name (case-sensitive), else null.
    point_t* pointForName(const QString& name) const;
    point_t* firstPoint() const;
    bool isEmpty() const;
    // A load or an import runs.
    bool isThreadRunning() const;
    // The list does not hold the current project's points yet: their load runs,
    // or waits for the import that a project change found running. What is
    // added now would not be kept, and a save writes nothing: whoever adds
    // asks first.
    bool isLoading() const;
    // A save's write runs (on a worker) or its outcome is still to be reported.
    bool isWriting() const;

    // Appends a copy unless the name is taken (false); no signal.
    bool addPoint(const point_t& point);
    // Takes over each point (of this thread) whose name is not taken, in
    // order, as addPoint would add a copy, and deletes the others; `repeated`
    // tells which repeat an earlier point's name (repeatedNames). Returns the
    // names left out; no signal.
    QStringList takePoints(std::vector<point_t*> points, const std::vector<bool>& repeated);
    // Removes and deletes the first point of that name; emits pointListChanged()
    // unless the list was empty.
    void deletePoint(const QString& name);
    // Removes and deletes these points of the list in one pass; no signal.
    void deletePoints(const std::vector<point_t*>& points);
    // Removes and deletes every point; no signal.
    void clearPoints();
    void editPointForName(const QString& name);

    // Starts loading the points file; returns at once.
    void loadPoints();
    // The project directory's points.ini becomes the points file and loads.
    void loadProject(const QString& projectPath);

    // The CSV files (distances in the GUI's distance unit). exportPoints is
    // false when the file cannot be written; the old file is then kept.
    bool exportPoints(const QString& fileName);
    void importPoints(const QString& fileName, bool clearFirst);
    const QStringList& importErrors() const;

public slots:
    void savePoints();
    // Loads the points of the project manager's current project.
    void handleNewProject();
    void triggerSignal();
    bool centerOnPoint(const QString& name);

signals:
    void pointListChanged();
    void importPointsFinished();
    void editPoint(const QString& name);
    void setMapCenter(const lxgeodesy::coordLL_t& position);
    void newAlertMessage(const QString& message, unsigned level);

private slots:
    void resetConfigOpInProgress();
    void handleProjectionChange();
    void importThreadFinished();
    void loadThreadFinished();

private:
    pointManager_t();
    ~pointManager_t() override;
    struct private_t;
    private_t* d;
};

}
