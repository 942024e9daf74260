#pragma once

#include <vorn-gui-blended1/solutionStatusWidget.h>

namespace vorn_common_qt_gui {

// The "Heave" solution of the blended status page.
class heaveStatusWidget_t : public solutionStatusWidget_t {
    Q_OBJECT
public:
    explicit heaveStatusWidget_t(QWidget* parent = nullptr);
    ~heaveStatusWidget_t() override;

    QString valueText(vorn_common_qt::blendedParamId_t param, double value) const override;
};

}
