/*
 * Shows the ellipsoidal height solution as a height value column and a delta column, formatting
 * height values as distances to two decimals.
 */
#include <vorn-gui-blended1/heightStatusWidget.h>

#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>

namespace vorn_common_qt_gui {

using namespace vorn_common_qt;

heightStatusWidget_t::heightStatusWidget_t(QWidget* parent) : solutionStatusWidget_t(blendedSolutionHeight, tr("Ellipsoidal Height"), parent) {
    setObjectName(QStringLiteral("heightStatus"));
    addValueColumn(blendedParamHeight, tr("Height"), true);
    addDeltaColumn(blendedParamHeight, tr("Delta"));
}

heightStatusWidget_t::~heightStatusWidget_t() = default;

QString heightStatusWidget_t::valueText(blendedParamId_t param, double value) const {
    // Uses the distance unit currently chosen in the GUI settings; any other parameter gets an
    // empty string.
    return param == blendedParamHeight ? distanceString(value, guiSettings_t::get().distanceUnit(), 2) : QString();
}

}
