/*
 * Specializes the solution status view for the speed solution: a speed column that feeds the
 * header value label, plus a delta column; speed is shown to two decimals in the speed unit read
 * from the GUI settings on each call.
 */
#include <vorn-gui-blended1/speedStatusWidget.h>

#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>

namespace vorn_common_qt_gui {

using namespace vorn_common_qt;

speedStatusWidget_t::speedStatusWidget_t(QWidget* parent) : solutionStatusWidget_t(blendedSolutionSpeed, tr("Speed"), parent) {
    setObjectName(QStringLiteral("speedStatus"));
    addValueColumn(blendedParamSpeed, tr("Speed"), true);
    addDeltaColumn(blendedParamSpeed, tr("Delta"));
}

speedStatusWidget_t::~speedStatusWidget_t() = default;

QString speedStatusWidget_t::valueText(blendedParamId_t param, double value) const {
    return param == blendedParamSpeed ? speedString(value, guiSettings_t::get().speedUnit(), 2) : QString();
}

}
