#pragma once

// A 100 x 100 map widget over a model, painted offscreen on demand.

#include "canvas.h"

#include <lxgeoview2/model.h>
#include <lxgeoview2/view.h>

#include <QPropertyAnimation>

namespace geoviewTest {

struct viewFixture_t {
    viewFixture_t() : widget((ensureApplication(), &model)) {
        widget.resize(100, 100);
        widget.enableZoomAnimation(false);
    }
    // One paint: pending values are applied and the model drawn.
    void paint() { widget.grab(); }
    // Centre (x, y) at scale units per pixel, applied by one paint.
    void place(double x, double y, double scale = 1.0, double orientation = 0.0) {
        widget.setCenter(lxgeodesy::coordXY_t(x, y));
        widget.setZoomScale(scale);
        widget.setOrientation(orientation);
        paint();
    }
    QPropertyAnimation* animation(const char* property) {
        for (QPropertyAnimation* a : widget.findChildren<QPropertyAnimation*>())
            if (a->propertyName() == property)
                return a;
        return nullptr;
    }
    lxgeoview::model_t model;
    lxgeoview::view_t widget;
};

}
