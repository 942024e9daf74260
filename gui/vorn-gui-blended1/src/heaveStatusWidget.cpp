/*
 * Shows the heave solution as a heave value column and a delta column, formatting heave values as
 * distances to two decimals.
 */
#include <vorn-gui-blended1/heaveStatusWidget.h>

#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>

namespace vorn_common_qt_gui {

using namespace vorn_common_qt;

heaveStatusWidget_t::heaveStatusWidget_t(QWidget* parent) : solutionStatusWidget_t(blendedSolutionHeave, tr("Heave"), parent) {
    setObjectName(QStringLiteral("heaveStatus"));
    addValueColumn(blendedParamHeave, tr("Heave"), true);
    addDeltaColumn(blendedParamHeave, tr("Delta"));
}

heaveStatusWidget_t::~heaveStatusWidget_t() = default;

QString heaveStatusWidget_t::valueText(blendedParamId_t param, double value) const {
    // The unit is read from the GUI settings on each call, so a change of distance unit shows at
    // the next refresh.
    return param == blendedParamHeave ? distanceString(value, guiSettings_t::get().distanceUnit(), 2) : QString();
}

}
