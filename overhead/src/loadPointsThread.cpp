#include <hestrel-overhead1/loadPointsThread.h>
#include <hestrel-overhead1/pointType.h>

#include <string>

using hestrel::overhead::point_t;

loadPointsThread_t::loadPointsThread_t(QObject* parent) : QThread(parent) {}

loadPointsThread_t::~loadPointsThread_t() {
    wait();
    clearPoints();
}

void loadPointsThread_t::setConfig(const lxconfig::config_t& config) { config_ = config; }

const std::vector<point_t*>& loadPointsThread_t::points() const { return points_; }

void loadPointsThread_t::clearPoints() {
    for (point_t* p : points_)
        delete p;
    points_.clear();
}

void loadPointsThread_t::run() {
    using namespace hestrel::overhead;
    clearPoints();
    for (unsigned i = 0;; ++i) {
        const std::string prefix = "point_" + std::to_string(i) + "_";
        auto key = [&](const char* field) { return prefix + field; };
        QString name;
        if (!config_.getValue(key("name"), name))
            break;
        QString typeText;
        if (!config_.getValue(key("type"), typeText))
            continue;
        const pointType_t type = pointTypeFromString(typeText);
        bool visible = true;
        config_.getValue(key("visible"), visible);
        lxgeodesy::coordLL_t position;
        if (!config_.getValue(key("lat"), position.latitude) || !config_.getValue(key("lon"), position.longitude))
            continue;
        double warn = 0, alert = 0, watchCircle = 0;
        bool joined = false;
        if (type == pointNoGo) {
            if (!config_.getValue(key("nogo_warn"), warn) || !config_.getValue(key("nogo_alert"), alert) ||
                !(alert < warn))
                continue;
        } else if (!config_.getValue(key("watch_circle"), watchCircle) ||
                   !config_.getValue(key("joined_point"), joined)) {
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
