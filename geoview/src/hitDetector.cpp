/*
 * Searches the model for the item under a pixel. findHit builds a hit context for the pixel and
 * lets the root layer report candidates through addHit. It then keeps only the nearest hit,
 * deletes the rest and emits the result. hitContext() is non-null only while a search runs.
 */
#include <lxgeoview2/hitDetector.h>

#include <lxgeoview2/hit.h>
#include <lxgeoview2/hitContext.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/view.h>

namespace lxgeoview {

struct hitDetector_t::private_t {
    viewContext_t view;
    const hitContext_t* current = nullptr;
    std::vector<const hit_t*> hits;
    const hit_t* best = nullptr;
};

hitDetector_t::hitDetector_t(QObject* parent) : QObject(parent), d(new private_t) {}

hitDetector_t::~hitDetector_t() { delete d; }   // the hits are QObject children

void hitDetector_t::setViewContext(viewContext_t context) { d->view = context; }
const hitContext_t* hitDetector_t::hitContext() const { return d->current; }
const std::vector<const hit_t*>& hitDetector_t::hitList() const { return d->hits; }

bool hitDetector_t::isHitAllowed(const hittable_t* object) const { return object && object->isHittable(); }

void hitDetector_t::findHit(const QPoint& pixel) {
    // The previous result is deleted only here, so the emitted hit stays valid until the next
    // search.
    delete d->best;
    d->best = nullptr;
    hitContext_t context(d->view);
    context.setPixelHit(pixel);
    // The context lives on this stack frame, so current is reset before returning.
    d->current = &context;
    const view_t* view = d->view.view();
    if (view && view->model())
        view->model()->rootLayer()->findHits(this);
    d->best = bestHit();
    for (const hit_t* hit : d->hits)
        if (hit != d->best)
            delete hit;
    d->hits.clear();
    emit hitDetected(d->best);
    d->current = nullptr;
}

void hitDetector_t::addHit(hit_t* hit) {
    if (!hit)
        return;
    // Parenting to the detector lets hit_t::context() find it, and lets Qt delete the hits with
    // the detector.
    hit->setParent(this);
    const int distance = hit->distance();
    // Accepts distances 0 to 10, the same reach hitContext_t uses; anything else is deleted at
    // once.
    if (distance >= 0 && distance <= 10 && isHitAllowed(hit->item()))
        d->hits.push_back(hit);
    else
        delete hit;
}

// With equal distances the hit added first wins, since only a strictly smaller distance replaces
// it.
const hit_t* hitDetector_t::bestHit() const {
    const hit_t* best = nullptr;
    for (const hit_t* hit : d->hits)
        if (!best || hit->distance() < best->distance())
            best = hit;
    return best;
}

}
