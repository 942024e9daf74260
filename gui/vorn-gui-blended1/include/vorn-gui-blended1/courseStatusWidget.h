#pragma once

#include <vorn-gui-blended1/solutionStatusWidget.h>

namespace vorn_common_qt_gui {

// The "Course" solution of the blended status page.
class courseStatusWidget_t : public solutionStatusWidget_t {
    Q_OBJECT
public:
    explicit courseStatusWidget_t(QWidget* parent = nullptr);
    ~courseStatusWidget_t() override;

    QString valueText(vorn_common_qt::blendedParamId_t param, double value) const override;
};

}
