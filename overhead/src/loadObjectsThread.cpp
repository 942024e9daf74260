#include <hestrel-overhead1/loadObjectsThread.h>
#include <hestrel-overhead1/surveyList.h>
#include <hestrel-overhead1/objectType.h>

#include <string>
#include <utility>

using hestrel::overhead::object_t;

loadObjectsThread_t::loadObjectsThread_t(QObject* parent) : QThread(parent) {}

loadObjectsThread_t::~loadObjectsThread_t() {
    wait();
    clearObjects();
}

void loadObjectsThread_t::setFileName(const QString& fileName, const QFuture<bool>& write) {
    fileName_ = fileName;
    write_ = write;
}

hestrel::overhead::surveyFileRead_t loadObjectsThread_t::result() const { return result_; }

const std::vector<object_t*>& loadObjectsThread_t::objects() const { return objects_; }

std::vector<object_t*> loadObjectsThread_t::takeObjects() {
    // A new vector: this one's memory came from the worker's heap, and giving
    // it back from the GUI thread can make the allocator trim that whole heap there.
    std::vector<object_t*> taken(objects_.begin(), objects_.end());
    objects_.clear();
    return taken;
}

const std::vector<bool>& loadObjectsThread_t::repeatedNames() const { return repeated_; }

void loadObjectsThread_t::clearObjects() {
    for (object_t* o : objects_)
        delete o;
    objects_.clear();
    repeated_.clear();
}

void loadObjectsThread_t::readObjects(const lxconfig::config_t& config) {
    using namespace hestrel::overhead;
    for (unsigned i = 0;; ++i) {
        const std::string prefix = "object_" + std::to_string(i) + "_";
        auto key = [&](const std::string& field) { return prefix + field; };
        QString name;
        if (!config.getValue(key("name"), name))
            break;
        QString typeText, colorText;
        int lineWidth = 0, lineStyle = 0;
        bool polyline = false;
        double warnScale = 1.0;
        if (!config.getValue(key("type"), typeText) || !config.getValue(key("line_width"), lineWidth) ||
            !config.getValue(key("line_style"), lineStyle) || !config.getValue(key("polyline"), polyline) ||
            !config.getValue(key("warn_scale"), warnScale) || !config.getValue(key("color"), colorText))
            continue;
        int refPoint = -1;
        config.getValue(key("ref_point"), refPoint);
        bool visible = true;
        config.getValue(key("visible"), visible);
        std::vector<lxgeodesy::coordLL_t> vertices;
        for (unsigned j = 0;; ++j) {
            const std::string vertex = "point_" + std::to_string(j) + "_";
            lxgeodesy::coordLL_t p;
            if (!config.getValue(key(vertex + "lat"), p.latitude) ||
                !config.getValue(key(vertex + "lon"), p.longitude))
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

void loadObjectsThread_t::run() {
    using namespace hestrel::overhead;
    clearObjects();
    // A save of the file may still be writing it.
    write_.waitForFinished();
    // Read here rather than on the GUI thread: a large file takes seconds.
    {
        lxconfig::config_t config;
        result_ = readSurveyFile(fileName_, "object_0_name", config);
        if (result_ == surveyFileRead_t::read)
            readObjects(config);
    }
    releaseFreedMemory();
    // Handed to the GUI thread, which then owns them; the names are compared
    // here, where it costs the GUI nothing.
    repeated_ = hestrel::overhead::repeatedNames(objects_);
    for (auto* o : objects_)
        o->moveToThread(thread());
}
