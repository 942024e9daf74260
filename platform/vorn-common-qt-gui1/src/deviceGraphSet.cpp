/*
 * Stacks graph widgets vertically and feeds every one of them samples from a single remote device.
 * addSource places a graph in the layout and the list, and a destroyed connection takes it out of
 * the list again. sample hands the given time and the device to each graph in list order; tick
 * does the same with the current data timestamp. The device is held through a QPointer, so graphs
 * are passed null once it is destroyed.
 */
#include <vorn-common-qt-gui1/deviceGraphSet.h>
#include <vorn-common-qt-gui1/deviceGraph.h>

#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/timestamp.h>

#include <QPointer>
#include <QVBoxLayout>

namespace vorn_common_qt_gui {

struct deviceGraphSet_t::private_t {
    QVBoxLayout* layout = nullptr;
    QList<deviceGraph_t*> graphs;
    QPointer<vorn_common_qt::remoteDevice_t> device;
};

deviceGraphSet_t::deviceGraphSet_t(QWidget* parent) : QWidget(parent), d(new private_t) {
    setObjectName(QStringLiteral("deviceGraphSet"));
    d->layout = new QVBoxLayout(this);
}

deviceGraphSet_t::~deviceGraphSet_t() {
    // The graphs go first: their destroyed signals still find the record.
    const QList<deviceGraph_t*> graphs = d->graphs;
    qDeleteAll(graphs);
    delete d;
}

void deviceGraphSet_t::addSource(deviceGraph_t* graph) {
    // Null and already added graphs are ignored, so a graph is sampled at most once per call.
    if (!graph || d->graphs.contains(graph))
        return;
    d->layout->addWidget(graph);
    d->graphs.append(graph);
    connect(graph, &QObject::destroyed, this, [this, graph] { d->graphs.removeAll(graph); });
}

const QList<deviceGraph_t*>& deviceGraphSet_t::graphs() const { return d->graphs; }

void deviceGraphSet_t::setDevice(vorn_common_qt::remoteDevice_t* device) { d->device = device; }
vorn_common_qt::remoteDevice_t* deviceGraphSet_t::device() const { return d->device; }

void deviceGraphSet_t::sample(double now) {
    for (deviceGraph_t* graph : d->graphs)
        graph->sample(now, d->device);
}

void deviceGraphSet_t::tick() { sample(vorn_common_qt::dataTimestamp()); }

}
