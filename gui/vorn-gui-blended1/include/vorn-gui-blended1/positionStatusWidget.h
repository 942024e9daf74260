#pragma once

#include <vorn-gui-blended1/solutionStatusWidget.h>

namespace vorn_common_qt_gui {

// The "Position" solution of the blended status page.
class positionStatusWidget_t : public solutionStatusWidget_t {
    Q_OBJECT
public:
    explicit positionStatusWidget_t(QWidget* parent = nullptr);
    ~positionStatusWidget_t() override;

    QString valueText(vorn_common_qt::blendedParamId_t param, double value) const override;
};

}
