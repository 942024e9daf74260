/*
 * Shows the pitch solution status with two extra columns for the pitch value and its delta. Both
 * use the pitch parameter, so valueText formats both as angles with one decimal, and any other
 * parameter gets empty text.
 */
#include <vorn-gui-blended1/pitchStatusWidget.h>

#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>

namespace vorn_common_qt_gui {

using namespace vorn_common_qt;

pitchStatusWidget_t::pitchStatusWidget_t(QWidget* parent) : solutionStatusWidget_t(blendedSolutionPitch, tr("Pitch"), parent) {
    setObjectName(QStringLiteral("pitchStatus"));
    addValueColumn(blendedParamPitch, tr("Pitch"), true);
    addDeltaColumn(blendedParamPitch, tr("Delta"));
}

pitchStatusWidget_t::~pitchStatusWidget_t() = default;

QString pitchStatusWidget_t::valueText(blendedParamId_t param, double value) const {
    return param == blendedParamPitch ? angleString(value, 1) : QString();
}

}
