#pragma once
// What the two point editors (a survey point, one point of an object) share:
// distances in the GUI's unit, the grid fields, a position picked on the map
// and Escape ending a pick. Main thread only; positions are radians, grid
// values metres until shown.

#include <hestrel-overhead1/operatorPrompts.h>

#include "surveyRows.h"

#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordXY.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/units.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace hestrel::overhead::pointEditor {

inline vorn_common_qt::distanceUnit_t guiUnit() { return vorn_common_qt_gui::guiSettings_t::get().distanceUnit(); }
inline double toGui(double metres) {
    return vorn_common_qt::convertDistance(metres, vorn_common_qt::distanceMetres, guiUnit());
}
inline double toMetres(double value) {
    return vorn_common_qt::convertDistance(value, guiUnit(), vorn_common_qt::distanceMetres);
}

// Shows a display position's grid values; the grid origin where it has none.
inline void showGrid(const lxgeodesy::coordLL_t& display, QLineEdit* northing, QLineEdit* easting) {
    lxgeodesy::coordXY_t xy;
    if (!hestrel::geodetics::geodeticSettings_t::instance().displayLL2XY(display, xy))
        xy = lxgeodesy::coordXY_t(0, 0);
    easting->setText(surveyText::fixed(toGui(xy.x), 12, 3));
    northing->setText(surveyText::fixed(toGui(xy.y), 12, 3));
}

// A point picked on the map as display and raw position; false, after telling
// the operator, where this coordinate system has none for it.
inline bool pickedPosition(const lxgeodesy::coordXY_t& point, lxgeodesy::coordLL_t& display,
                           lxgeodesy::coordLL_t& raw) {
    auto& geodetics = hestrel::geodetics::geodeticSettings_t::instance();
    if (geodetics.displayXY2LL(point, display) && geodetics.displayToRaw(display, raw))
        return true;
    operatorPrompts_t::current().warning(
        QCoreApplication::translate("pointEditor", "Invalid Point Selected"),
        QCoreApplication::translate("pointEditor",
                                    "The selected point is invalid in this coordinate system.  Please try again."));
    return false;
}

// Escape ends a map pick while one runs (the editor is then see-through),
// else hides the editor; other keys go on to the parent.
template <typename cancelPick_t>
void handleEscape(QWidget* editor, QKeyEvent* event, cancelPick_t cancelPick) {
    if (event->key() != Qt::Key_Escape) {
        event->ignore();
        return;
    }
    if (editor->windowOpacity() < 1.0)
        cancelPick();
    else
        editor->hide();
    event->accept();
}

}
