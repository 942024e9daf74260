#pragma once
// deviceGraphSet_t: the graphs of one device, stacked in the order they were
// added. It owns them, holds the device model by a guarded pointer and, on
// each tick, gives every graph one sample of the device (a gap for each once
// the device is gone). GUI thread only.

#include <QList>
#include <QWidget>

namespace vorn_common_qt { class remoteDevice_t; }

namespace vorn_common_qt_gui {

class deviceGraph_t;

class deviceGraphSet_t : public QWidget {
    Q_OBJECT
public:
    explicit deviceGraphSet_t(QWidget* parent = nullptr);
    ~deviceGraphSet_t() override;

    // Takes the graph over and shows it below the others.
    void addSource(deviceGraph_t* graph);
    const QList<deviceGraph_t*>& graphs() const;

    void setDevice(vorn_common_qt::remoteDevice_t* device);
    vorn_common_qt::remoteDevice_t* device() const;

public slots:
    // One sample of every graph at that data time.
    void sample(double now);
    // One sample at the current data time (the console's clock tick).
    void tick();

private:
    struct private_t;
    private_t* d;
};

}
