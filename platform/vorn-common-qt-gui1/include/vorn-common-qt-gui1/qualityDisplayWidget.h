#pragma once

#include <QWidget>

namespace vorn_common_qt { class remoteDevice_t; }

namespace vorn_common_qt_gui {

// A small panel that grades a device's current data; the monitor refreshes
// it on its clock tick.
class qualityDisplayWidget_t : public QWidget {
    Q_OBJECT
public:
    explicit qualityDisplayWidget_t(QWidget* parent = nullptr) : QWidget(parent) {}

    using QWidget::update;
    // Shows the device's data as it stands at `now` (a data time).
    virtual void update(double now, vorn_common_qt::remoteDevice_t* device) = 0;
    // Back to the empty display, as before the first update.
    virtual void clear() = 0;
};

}
