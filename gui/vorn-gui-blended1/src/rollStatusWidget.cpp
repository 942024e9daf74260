/*
 * Specializes the solution status view for the roll solution: a roll column that also feeds the
 * header value label, plus a delta column, with roll shown as an angle to one decimal.
 */
#include <vorn-gui-blended1/rollStatusWidget.h>

#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>

namespace vorn_common_qt_gui {

using namespace vorn_common_qt;

rollStatusWidget_t::rollStatusWidget_t(QWidget* parent) : solutionStatusWidget_t(blendedSolutionRoll, tr("Roll"), parent) {
    setObjectName(QStringLiteral("rollStatus"));
    addValueColumn(blendedParamRoll, tr("Roll"), true);
    addDeltaColumn(blendedParamRoll, tr("Delta"));
}

rollStatusWidget_t::~rollStatusWidget_t() = default;

QString rollStatusWidget_t::valueText(blendedParamId_t param, double value) const {
    return param == blendedParamRoll ? angleString(value, 1) : QString();
}

}
