#pragma once

#include <QWidget>

namespace vorn_common_qt_gui {

// Base of the widgets in which the operator sees and sets how a device's data
// is graded; a device GUI hands one to the monitor, which owns it.
class qualityConfigWidget_t : public QWidget {
    Q_OBJECT
public:
    explicit qualityConfigWidget_t(QWidget* parent = nullptr) : QWidget(parent) {}
};

}
