#pragma once
// Reads the points of a points file's contents on a worker thread. The points
// it builds stay in its result list; the point manager copies them on the GUI
// thread after finished() and the next run deletes them.

#include <hestrel-overhead1/point.h>

#include <lxconfig4/config.h>

#include <QThread>
#include <vector>

class loadPointsThread_t : public QThread {
    Q_OBJECT
public:
    explicit loadPointsThread_t(QObject* parent = nullptr);
    ~loadPointsThread_t() override;

    // Only while the thread is not running.
    void setConfig(const lxconfig::config_t& config);
    const std::vector<hestrel::overhead::point_t*>& points() const;

protected:
    void run() override;

private:
    void clearPoints();
    lxconfig::config_t config_;
    std::vector<hestrel::overhead::point_t*> points_;
};
