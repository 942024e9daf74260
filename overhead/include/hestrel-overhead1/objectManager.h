#pragma once
// The single owner of the current project's objects: the list, the project's
// objects.ini (loaded on a worker thread) and the objects CSV files.
//
// A save never writes while a load of the project runs (the list is partial
// then) or, after a project change, waits for a running import (the list is
// not the project's then), also after the 5000 ms guard has run out, and
// never replaces an objects file that exists but could not be read as one:
// that save is reported as failed and the file is kept.
//
// A save writes a copy of the list on a worker thread and reports when the
// file is written (isWriting() until then); writes follow each other in the
// order of the saves, and a load reads the file only once they are done.

#include <hestrel-overhead1/object.h>

#include <lxgeodesy1/coordLL.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace hestrel::overhead {

class objectManager_t : public QObject {
    Q_OBJECT
public:
    static objectManager_t& instance();

    const std::vector<object_t*>& objects() const;
    // The first object of exactly that name (case-sensitive), else null.
    object_t* objectForName(const QString& name) const;
    object_t* firstObject() const;
    bool isEmpty() const;
    // A load or an import runs.
    bool isThreadRunning() const;
    // The list does not hold the current project's objects yet: their load runs,
    // or waits for the import that a project change found running. What is
    // added now would not be kept, and a save writes nothing: whoever adds
    // asks first.
    bool isLoading() const;
    // A save's write runs (on a worker) or its outcome is still to be reported.
    bool isWriting() const;

    // Appends a copy unless the name is taken (false); no signal.
    bool addObject(const object_t& object);
    // Removes and deletes the first object of that name; no signal.
    void deleteObject(const QString& name);
    // Removes and deletes these objects of the list in one pass; no signal.
    void deleteObjects(const std::vector<object_t*>& objects);
    // Removes and deletes every object; no signal.
    void clearObjects();
    void editObjectForName(const QString& name);

    // Starts loading the objects file; returns at once.
    void loadObjects();
    // The project directory's objects.ini becomes the objects file and loads.
    void loadProject(const QString& projectPath);

    // The CSV files. exportObjects is false when the file cannot be written;
    // the old file is then kept.
    bool exportObjects(const QString& fileName);
    void importObjects(const QString& fileName, bool clearFirst);
    const QStringList& importErrors() const;

public slots:
    void saveObjects();
    // Loads the objects of the project manager's current project.
    void handleNewProject();
    void triggerSignal();
    bool centerOnObject(const QString& name);

signals:
    void objectListChanged();
    void importObjectsFinished();
    void editObject(const QString& name_);
    void setMapCenter(const lxgeodesy::coordLL_t& pos_);
    void newAlertMessage(const QString& message_, unsigned alertLevel_);

private slots:
    void resetConfigOpInProgress();
    void handleProjectionChange();
    void importThreadFinished();
    void loadThreadFinished();

private:
    objectManager_t();
    ~objectManager_t() override;
    struct private_t;
    private_t* d;
};

}
