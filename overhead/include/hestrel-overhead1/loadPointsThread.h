#pragma once
// Reads the points of a points file's contents on a worker thread. The points
// it builds stay in its result list, living in the thread that made this one;
// the point manager takes them over on the GUI thread after finished(), and
// the next run deletes any left.

#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/surveyFile.h>

#include <QFuture>
#include <QThread>
#include <vector>

class loadPointsThread_t : public QThread {
    Q_OBJECT
public:
    explicit loadPointsThread_t(QObject* parent = nullptr);
    ~loadPointsThread_t() override;

    // The file to read, once `write` (a save's write to it) is done; only
    // while the thread is not running.
    void setFileName(const QString& fileName, const QFuture<bool>& write = QFuture<bool>());
    // How the last run found the file.
    hestrel::overhead::surveyFileRead_t result() const;
    const std::vector<hestrel::overhead::point_t*>& points() const;
    // Hands the result list over to the caller, which then owns and deletes it.
    std::vector<hestrel::overhead::point_t*> takePoints();
    // For each result item, whether an earlier one has its name.
    const std::vector<bool>& repeatedNames() const;

protected:
    void run() override;

private:
    void clearPoints();
    // Builds the result list from the file's entries.
    void readPoints(const lxconfig::config_t& config);
    QString fileName_;
    QFuture<bool> write_;
    hestrel::overhead::surveyFileRead_t result_ = hestrel::overhead::surveyFileRead_t::missing;
    std::vector<hestrel::overhead::point_t*> points_;
    std::vector<bool> repeated_;
};
