/*
 * Holds what a view displays: a root layer, an action table, a selection model and the current
 * coordinate system. Update requests from the root layer are passed on, and draw hands the whole
 * scene to the root.
 */
#include <lxgeoview2/model.h>

#include <lxgeoview2/actionTable.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/selectionModel.h>

namespace lxgeoview {

struct model_t::private_t {
    rootLayer_t* root = nullptr;
    actionTable_t* actions = nullptr;
    selectionModel_t* selection = nullptr;
    lxgeodesy::coordSystemXY_t coordSystem;
};

model_t::model_t(QObject* parent) : QObject(parent), d(new private_t) {
    d->root = new rootLayer_t(this, nullptr);
    d->actions = new actionTable_t;
    d->selection = new selectionModel_t(this);
    connect(d->root, &hittable_t::requestUpdate, this, &model_t::requestUpdate);
}

// The root and the action table have no parent and are deleted here; the selection model has this
// as its parent, so QObject deletes it.
model_t::~model_t() {
    delete d->actions;
    delete d->root;
    delete d;
}

rootLayer_t* model_t::rootLayer() const { return d->root; }
actionTable_t* model_t::actionTable() const { return d->actions; }
selectionModel_t* model_t::selectionModel() const { return d->selection; }
const lxgeodesy::coordSystemXY_t& model_t::coordSystem() const { return d->coordSystem; }

void model_t::setCoordSystem(const lxgeodesy::coordSystemXY_t& system) {
    d->coordSystem = system;
    // Emitted on every call, even when the system is unchanged.
    emit coordSystemChanged();
}

void model_t::draw(const drawContext_t* context) { d->root->draw(context); }

}
