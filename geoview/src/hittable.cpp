/*
 * Base for anything that can be hit in a view: it holds a model pointer and visible and hittable
 * flags. By default it reports no hits, no info and no actions.
 */
#include <lxgeoview2/hittable.h>

namespace lxgeoview {

struct hittable_t::private_t {
    model_t* model = nullptr;
    bool visible = true;
    bool hittable = true;
};

// Delegates with no model.
hittable_t::hittable_t(QObject* parent) : hittable_t(nullptr, parent) {}

hittable_t::hittable_t(model_t* model, QObject* parent) : QObject(parent), d(new private_t) {
    d->model = model;
}

hittable_t::~hittable_t() { delete d; }

model_t* hittable_t::model() const { return d->model; }
bool hittable_t::isVisible() const { return d->visible; }
bool hittable_t::isHittable() const { return d->hittable; }
void hittable_t::setHittable(bool hittable) { d->hittable = hittable; }
void hittable_t::setModel(model_t* model) { d->model = model; }

// Only a real change of visibility asks for a repaint; setHittable and setModel ask for none.
void hittable_t::setVisible(bool visible) {
    if (visible == d->visible)
        return;
    d->visible = visible;
    emit requestUpdate();
}

void hittable_t::findHits(hitDetector_t*) const {}
std::string hittable_t::info(const hit_t*) const { return {}; }
std::list<QAction*> hittable_t::actions() const { return {}; }

}
