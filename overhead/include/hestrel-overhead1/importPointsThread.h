#pragma once
// Reads a points CSV file on a worker thread: one point a line, nine fields.
// Faulty lines are skipped with a numbered message; the points stay in the
// result list until the next run, the point manager takes them over after finished().

#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/surveyImportThread.h>

#include <vorn-common-qt1/units.h>

#include <vector>

class QIODevice;

class importPointsThread_t
    : public hestrel::overhead::surveyImportThread_t<importPointsThread_t, hestrel::overhead::point_t> {
    Q_OBJECT
public:
    explicit importPointsThread_t(QObject* parent = nullptr);

    // Takes an open file, deleted at the end of the run; distances in the file
    // are in `unit`. Only while the thread is not running.
    void setInput(QFile* file, vorn_common_qt::distanceUnit_t unit);
    const std::vector<hestrel::overhead::point_t*>& points() const;

    // Reads every line of the device into the result list and the messages.
    void readLines(QIODevice& device);

private:
    vorn_common_qt::distanceUnit_t unit_ = vorn_common_qt::distanceMetres;
};
