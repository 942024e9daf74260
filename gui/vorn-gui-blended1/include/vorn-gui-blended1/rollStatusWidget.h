#pragma once

#include <vorn-gui-blended1/solutionStatusWidget.h>

namespace vorn_common_qt_gui {

// The "Roll" solution of the blended status page.
class rollStatusWidget_t : public solutionStatusWidget_t {
    Q_OBJECT
public:
    explicit rollStatusWidget_t(QWidget* parent = nullptr);
    ~rollStatusWidget_t() override;

    QString valueText(vorn_common_qt::blendedParamId_t param, double value) const override;
};

}
