#pragma once

#include <QWidget>

namespace vorn_common_qt_gui {

// Base of a device's quality-control graphs. A device GUI without quality
// control makes none.
class qcGraphsView_t : public QWidget {
    Q_OBJECT
public:
    // Seconds of history a view shows unless its device GUI says otherwise.
    static constexpr double defaultDuration = 3600.0;

    explicit qcGraphsView_t(QWidget* parent = nullptr) : QWidget(parent) {}
};

}
