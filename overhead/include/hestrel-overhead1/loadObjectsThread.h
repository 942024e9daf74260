#pragma once
// Reads the objects of an objects file's contents on a worker thread,
// converting their vertices there. The objects stay in its result list; the
// object manager copies them on the GUI thread after finished() and the next
// run deletes them.

#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/surveyFile.h>

#include <QThread>
#include <vector>

class loadObjectsThread_t : public QThread {
    Q_OBJECT
public:
    explicit loadObjectsThread_t(QObject* parent = nullptr);
    ~loadObjectsThread_t() override;

    // The file to read; only while the thread is not running.
    void setFileName(const QString& fileName);
    // How the last run found the file.
    hestrel::overhead::surveyFileRead_t result() const;
    const std::vector<hestrel::overhead::object_t*>& objects() const;

protected:
    void run() override;

private:
    void clearObjects();
    QString fileName_;
    hestrel::overhead::surveyFileRead_t result_ = hestrel::overhead::surveyFileRead_t::missing;
    std::vector<hestrel::overhead::object_t*> objects_;
};
