/*
 * Grades the device's latest roll, pitch and heave in rows 0, 1 and 2, in the order the
 * constructor names them. A value is good if it is recent and bad if not; this widget never gives
 * a warning grade.
 */
#include <vorn-common-qt-gui1/attitudeQualityDisplayWidget.h>

#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/widgetQuality.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/timestamp.h>

namespace vorn_common_qt_gui {

namespace {
constexpr int itemCount = 3;
}

attitudeQualityDisplayWidget_t::attitudeQualityDisplayWidget_t(QWidget* parent)
    : gradedValuesWidget_t({{tr("Roll:"), "rollValue"}, {tr("Pitch:"), "pitchValue"}, {tr("Heave:"), "heaveValue"}},
                           parent)
{
    setObjectName(QStringLiteral("attitudeQualityDisplayWidget"));
}

attitudeQualityDisplayWidget_t::~attitudeQualityDisplayWidget_t() = default;

void attitudeQualityDisplayWidget_t::update(double now, vorn_common_qt::remoteDevice_t* device)
{
    if (!device) {
        clear();
        return;
    }
    const auto unit = guiSettings_t::get().distanceUnit();
    const struct {
        const vorn_common_qt::dataItem_t<float>& item;
        bool angle;
    } items[itemCount] = {{device->roll(), true}, {device->pitch(), true}, {device->heave(), false}};
    for (int i = 0; i < itemCount; ++i) {
        const bool good = items[i].item.isRecent(now, vorn_common_qt::recentWindow);
        const double value = items[i].item.value;
        QString text = vorn_common_qt::NoDataString;
        if (good)
            text = items[i].angle ? vorn_common_qt::angleString(value, 2)
                                  : vorn_common_qt::distanceString(value, unit, 2);
        // A value that is not recent shows NoDataString instead of its last value, so stale data
        // never looks current.
        setValue(i, text, good ? widgetQuality_t::goodString : widgetQuality_t::badString);
    }
    // Styles are applied once, after all three rows are set, and not once per row.
    applyStyles();
}

}
