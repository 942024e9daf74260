/*
 * Three-row graded readout of a device's fix mode, HDOP and input-position age. update fills each
 * row with text and a good, warn or bad grade from qcGrades_t, then restyles. A missing value
 * shows No Data graded bad, and a null device clears every row.
 */
#include <vorn-common-qt-gui1/qualityPanel.h>

#include <vorn-common-qt-gui1/qcGrades.h>
#include <vorn-common-qt-gui1/widgetQuality.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/timestamp.h>

#include <algorithm>

namespace vorn_common_qt_gui {

using namespace vorn_common_qt;

namespace {
}

qualityPanel_t::qualityPanel_t(QWidget* parent)
    : gradedValuesWidget_t({{tr("Fix Mode:"), "fixModeValue"}, {tr("HDOP:"), "hdopValue"}, {tr("Age (s):"), "ageValue"}},
                           parent)
{
    setObjectName(QStringLiteral("qualityPanel"));
}

qualityPanel_t::~qualityPanel_t() = default;

void qualityPanel_t::update(double now, remoteDevice_t* device)
{
    if (!device) {
        clear();
        return;
    }
    auto show = [this](item_t item, bool has, const QString& text, const QString& grade) {
        setValue(item, has ? text : NoDataString, has ? grade : widgetQuality_t::badString);
    };
    const auto& fix = device->fixMode();
    show(fixModeItem, fix.valid, qcGrades_t::fixModeText(fix.value), qcGrades_t::gradeFixMode(fix.value));
    const auto& hdop = device->hdop();
    // HDOP must also be recent within recentWindow, while fix mode and age need only their valid
    // flag.
    show(hdopItem, hdop.isRecent(now, vorn_common_qt::recentWindow), QString::number(hdop.value, 'f', 1),
         qcGrades_t::instance().gradeHdop(hdop.value));
    const auto& position = device->inputPosition();
    // Clamped at zero, so a position stamped ahead of now shows 0.0.
    const double age = std::max(0.0, now - position.time);
    show(ageItem, position.valid, QString::number(age, 'f', 1), qcGrades_t::gradeAge(age));
    applyStyles();
}

}
