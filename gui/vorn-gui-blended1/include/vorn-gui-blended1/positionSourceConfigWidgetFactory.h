#pragma once
// positionSourceConfigWidgetFactory_t: makes the page of a position source
// type for "Configure Position Source". Stateless; one instance for the
// life of the library.

#include <vorn-message-blended1/blendedTypes.h>

class positionSourceConfigWidget_t;

class positionSourceConfigWidgetFactory_t {
public:
    static positionSourceConfigWidgetFactory_t& instance();
    // A new page without parent (the caller owns it): GPS, range/bearing,
    // USBL or LBL; null for any other type.
    positionSourceConfigWidget_t* createWidget(vorn_common_qt::blendedPositionSourceType_t type) const;

private:
    positionSourceConfigWidgetFactory_t() = default;
};
