#include <hestrel-overhead1/loadObjectsThread.h>
#include <hestrel-overhead1/objectType.h>

#include <string>

using hestrel::overhead::object_t;

loadObjectsThread_t::loadObjectsThread_t(QObject* parent) : QThread(parent) {}

loadObjectsThread_t::~loadObjectsThread_t() {
    wait();
    clearObjects();
}

void loadObjectsThread_t::setConfig(const lxconfig::config_t& config) { config_ = config; }

const std::vector<object_t*>& loadObjectsThread_t::objects() const { return objects_; }

void loadObjectsThread_t::clearObjects() {
    for (object_t* o : objects_)
        delete o;
    objects_.clear();
}

void loadObjectsThread_t::run() {
    using namespace hestrel::overhead;
    clearObjects();
    for (unsigned i = 0;; ++i) {
        const std::string prefix = "object_" + std::to_string(i) + "_";
        auto key = [&](const std::string& field) { return prefix + field; };
        QString name;
        if (!config_.getValue(key("name"), name))
            break;
        QString typeText, colorText;
        int lineWidth = 0, lineStyle = 0;
        bool polyline = false;
        double warnScale = 1.0;
        if (!config_.getValue(key("type"), typeText) || !config_.getValue(key("line_width"), lineWidth) ||
            !config_.getValue(key("line_style"), lineStyle) || !config_.getValue(key("polyline"), polyline) ||
            !config_.getValue(key("warn_scale"), warnScale) || !config_.getValue(key("color"), colorText))
            continue;
        int refPoint = -1;
        config_.getValue(key("ref_point"), refPoint);
        bool visible = true;
        config_.getValue(key("visible"), visible);
        std::vector<lxgeodesy::coordLL_t> vertices;
        for (unsigned j = 0;; ++j) {
            const std::string vertex = "point_" + std::to_string(j) + "_";
            lxgeodesy::coordLL_t p;
            if (!config_.getValue(key(vertex + "lat"), p.latitude) ||
                !config_.getValue(key(vertex + "lon"), p.longitude))
                break;
            vertices.push_back(p);
        }
        if (vertices.empty())
            continue;
        auto* o = new object_t;
        o->setName(name);
        o->setType(objectTypeFromString(typeText));
        o->setLineWidth(lineWidth);
        o->setLineStyle(object_t::lineStyleFromValue(lineStyle));
        o->setIsPolyline(polyline);
        o->setWarnAreaScale(warnScale);
        o->setColor(QColor(colorText));
        o->setVisible(visible);
        o->setPoints(vertices);
        o->setRefPointIndex(refPoint);
        objects_.push_back(o);
    }
}
