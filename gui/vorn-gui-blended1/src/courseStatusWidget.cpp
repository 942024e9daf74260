/*
 * Shows the course solution as a course value column and a delta column, formatting course values
 * as angles to one decimal place.
 */
#include <vorn-gui-blended1/courseStatusWidget.h>

#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>

namespace vorn_common_qt_gui {

using namespace vorn_common_qt;

courseStatusWidget_t::courseStatusWidget_t(QWidget* parent) : solutionStatusWidget_t(blendedSolutionCourse, tr("Course"), parent) {
    setObjectName(QStringLiteral("courseStatus"));
    addValueColumn(blendedParamCourse, tr("Course"), true);
    addDeltaColumn(blendedParamCourse, tr("Delta"));
}

courseStatusWidget_t::~courseStatusWidget_t() = default;

QString courseStatusWidget_t::valueText(blendedParamId_t param, double value) const {
    // Any parameter other than course gets an empty string.
    return param == blendedParamCourse ? angleString(value, 1) : QString();
}

}
