#pragma once

#include <QWidget>

namespace vorn_common_qt_gui {

// Base of a device's quality-control settings widget. A device GUI without
// quality control makes none.
class qcConfigWidgetBase_t : public QWidget {
    Q_OBJECT
public:
    explicit qcConfigWidgetBase_t(QWidget* parent = nullptr) : QWidget(parent) {}
};

}
