#pragma once
// Reads the objects of an objects file's contents on a worker thread,
// converting their vertices there. The objects stay in its result list, living
// in the thread that made this one; the object manager takes them over on the
// GUI thread after finished(), and the next run deletes any left.

#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/surveyFile.h>

#include <QFuture>
#include <QThread>
#include <vector>

class loadObjectsThread_t : public QThread {
    Q_OBJECT
public:
    explicit loadObjectsThread_t(QObject* parent = nullptr);
    ~loadObjectsThread_t() override;

    // The file to read, once `write` (a save's write to it) is done; only
    // while the thread is not running.
    void setFileName(const QString& fileName, const QFuture<bool>& write = QFuture<bool>());
    // How the last run found the file.
    hestrel::overhead::surveyFileRead_t result() const;
    const std::vector<hestrel::overhead::object_t*>& objects() const;
    // Hands the result list over to the caller, which then owns and deletes it.
    std::vector<hestrel::overhead::object_t*> takeObjects();
    // For each result item, whether an earlier one has its name.
    const std::vector<bool>& repeatedNames() const;

protected:
    void run() override;

private:
    void clearObjects();
    // Builds the result list from the file's entries.
    void readObjects(const lxconfig::config_t& config);
    QString fileName_;
    QFuture<bool> write_;
    hestrel::overhead::surveyFileRead_t result_ = hestrel::overhead::surveyFileRead_t::missing;
    std::vector<hestrel::overhead::object_t*> objects_;
    std::vector<bool> repeated_;
};
