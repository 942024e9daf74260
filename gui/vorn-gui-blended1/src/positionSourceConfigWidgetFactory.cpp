/*
 * A single shared factory turns a position source type into a new configuration page of the
 * matching class. The page is returned without a parent. The configuration dialog adds it to its
 * layout and deletes it when the type changes.
 */
#include <vorn-gui-blended1/positionSourceConfigWidgetFactory.h>

#include <vorn-gui-blended1/gpsSourceConfigWidget.h>
#include <vorn-gui-blended1/lblSourceConfigWidget.h>
#include <vorn-gui-blended1/rangeBearingSourceConfigWidget.h>
#include <vorn-gui-blended1/usblSourceConfigWidget.h>

positionSourceConfigWidgetFactory_t& positionSourceConfigWidgetFactory_t::instance() {
    static positionSourceConfigWidgetFactory_t factory;
    return factory;
}

positionSourceConfigWidget_t* positionSourceConfigWidgetFactory_t::createWidget(
    vorn_common_qt::blendedPositionSourceType_t type) const {
    switch (type) {
    case vorn_common_qt::blendedPositionSourceGps: return new gpsSourceConfigWidget_t;
    case vorn_common_qt::blendedPositionSourceRangeBearing: return new rangeBearingSourceConfigWidget_t;
    case vorn_common_qt::blendedPositionSourceUsbl: return new usblSourceConfigWidget_t;
    case vorn_common_qt::blendedPositionSourceLbl: return new lblSourceConfigWidget_t;
    // None and any unknown type give null, which the dialog treats as having no page.
    default: return nullptr;
    }
}
