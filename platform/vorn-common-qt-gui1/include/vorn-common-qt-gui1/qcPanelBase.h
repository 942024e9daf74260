#pragma once

#include <QWidget>

namespace vorn_common_qt_gui {

// Base of a device's quality-control panel. A device GUI without quality
// control makes none.
class qcPanelBase_t : public QWidget {
    Q_OBJECT
public:
    explicit qcPanelBase_t(QWidget* parent = nullptr) : QWidget(parent) {}
};

}
