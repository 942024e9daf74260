#pragma once
// targetStatusSummaryWidget_t: one row per target of a sensor device (in the
// order the device first reported them) saying whether it is being heard:
// "OK" while its latest reading of any kind is at most 3 s old, "Stale"
// after that, with the time of that reading (UTC) and its age in seconds.
// Names are plain text. GUI thread only.

#include <QTreeWidget>

namespace vorn_common_qt { class remoteDevice_t; }

namespace vorn_common_qt_gui {

class targetStatusSummaryWidget_t : public QTreeWidget {
    Q_OBJECT
public:
    enum column_t { columnName, columnStatus, columnTime, columnAge, columnCount };
    static constexpr double recentWindow = 3.0;
    static const QString okText;
    static const QString staleText;

    explicit targetStatusSummaryWidget_t(QWidget* parent = nullptr);
    ~targetStatusSummaryWidget_t() override;

    using QTreeWidget::update;
    // Shows the device's targets as they stand at now; no device: no rows.
    void update(double now, const vorn_common_qt::remoteDevice_t* device);
};

}
