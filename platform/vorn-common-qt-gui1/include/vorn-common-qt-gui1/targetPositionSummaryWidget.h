#pragma once
// targetPositionSummaryWidget_t: one row per target of a sensor device (in
// the order the device first reported them) with its latest relative fix:
// north and east offsets, range and bearing. A value older than 3 s at the
// update's time, or never reported, shows the no-data text. Names are plain
// text. Distances in metres, bearings in degrees. GUI thread only.

#include <QTreeWidget>

namespace vorn_common_qt { class remoteDevice_t; }

namespace vorn_common_qt_gui {

class targetPositionSummaryWidget_t : public QTreeWidget {
    Q_OBJECT
public:
    enum column_t { columnName, columnNorth, columnEast, columnRange, columnBearing, columnCount };
    static constexpr double recentWindow = 3.0;

    explicit targetPositionSummaryWidget_t(QWidget* parent = nullptr);
    ~targetPositionSummaryWidget_t() override;

    using QTreeWidget::update;
    // Shows the device's targets as they stand at now; no device: no rows.
    void update(double now, const vorn_common_qt::remoteDevice_t* device);
};

}
