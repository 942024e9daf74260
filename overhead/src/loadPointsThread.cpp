#include <hestrel-overhead1/loadPointsThread.h>
#include <hestrel-overhead1/surveyList.h>
#include <hestrel-overhead1/pointType.h>

#include <string>
#include <utility>

using hestrel::overhead::point_t;

loadPointsThread_t::loadPointsThread_t(QObject* parent) : QThread(parent) {}

loadPointsThread_t::~loadPointsThread_t() {
    wait();
    clearPoints();
}

void loadPointsThread_t::setFileName(const QString& fileName, const QFuture<bool>& write) {
    fileName_ = fileName;
    write_ = write;
}

hestrel::overhead::surveyFileRead_t loadPointsThread_t::result() const { return result_; }

const std::vector<point_t*>& loadPointsThread_t::points() const { return points_; }

std::vector<point_t*> loadPointsThread_t::takePoints() {
    // A new vector: this one's memory came from the worker's heap, and giving
    // it back from the GUI thread can make the allocator trim that whole heap there.
    std::vector<point_t*> taken(points_.begin(), points_.end());
    points_.clear();
    return taken;
}

const std::vector<bool>& loadPointsThread_t::repeatedNames() const { return repeated_; }

void loadPointsThread_t::clearPoints() {
    for (point_t* p : points_)
        delete p;
    points_.clear();
    repeated_.clear();
}

void loadPointsThread_t::readPoints(const lxconfig::config_t& config) {
    using namespace hestrel::overhead;
    for (unsigned i = 0;; ++i) {
        const std::string prefix = "point_" + std::to_string(i) + "_";
        auto key = [&](const char* field) { return prefix + field; };
        QString name;
        if (!config.getValue(key("name"), name))
            break;
        QString typeText;
        if (!config.getValue(key("type"), typeText))
            continue;
        const pointType_t type = pointTypeFromString(typeText);
        bool visible = true;
        config.getValue(key("visible"), visible);
        lxgeodesy::coordLL_t position;
        if (!config.getValue(key("lat"), position.latitude) || !config.getValue(key("lon"), position.longitude))
            continue;
        double warn = 0, alert = 0, watchCircle = 0;
        bool joined = false;
        if (type == pointNoGo) {
            if (!config.getValue(key("nogo_warn"), warn) || !config.getValue(key("nogo_alert"), alert) ||
                !(alert < warn))
                continue;
        } else if (!config.getValue(key("watch_circle"), watchCircle) ||
                   !config.getValue(key("joined_point"), joined)) {
            continue;
        }
        auto* p = new point_t;
        p->setName(name);
        p->setType(type);
        p->setVisible(visible);
        p->setPosition(position);
        p->setNoGoWarnDistance(warn);
        p->setNoGoAlertDistance(alert);
        p->setWatchCircle(watchCircle);
        p->setJoinedPoint(joined);
        p->setColor(pointTypeColor(type));
        points_.push_back(p);
    }
}

void loadPointsThread_t::run() {
    using namespace hestrel::overhead;
    clearPoints();
    // A save of the file may still be writing it.
    write_.waitForFinished();
    // Read here rather than on the GUI thread: a large file takes seconds.
    {
        lxconfig::config_t config;
        result_ = readSurveyFile(fileName_, "point_0_name", config);
        if (result_ == surveyFileRead_t::read)
            readPoints(config);
    }
    releaseFreedMemory();
    // Handed to the GUI thread, which then owns them; the names are compared
    // here, where it costs the GUI nothing.
    repeated_ = hestrel::overhead::repeatedNames(points_);
    for (auto* p : points_)
        p->moveToThread(thread());
}
