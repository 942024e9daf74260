#pragma once
// Reads the points of a points file's contents on a worker thread. The points
// it builds stay in its result list; the point manager copies them on the GUI
// thread after finished() and the next run deletes them.

#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/surveyFile.h>

#include <QThread>
#include <vector>

class loadPointsThread_t : public QThread {
    Q_OBJECT
public:
    explicit loadPointsThread_t(QObject* parent = nullptr);
    ~loadPointsThread_t() override;

    // The file to read; only while the thread is not running.
    void setFileName(const QString& fileName);
    // How the last run found the file.
    hestrel::overhead::surveyFileRead_t result() const;
    const std::vector<hestrel::overhead::point_t*>& points() const;

protected:
    void run() override;

private:
    void clearPoints();
    QString fileName_;
    hestrel::overhead::surveyFileRead_t result_ = hestrel::overhead::surveyFileRead_t::missing;
    std::vector<hestrel::overhead::point_t*> points_;
};
