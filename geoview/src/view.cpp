#include <lxgeoview2/view.h>

namespace lxgeoview {

struct view_t::private_t {
    model_t* model = nullptr;
    viewContextRecord_t context;
};

view_t::view_t(model_t* model, QWidget* parent) : QWidget(parent), d(new private_t) {
    d->model = model;
    d->context.view = this;
}

view_t::~view_t() { delete d; }

const model_t* view_t::model() const { return d->model; }
viewContext_t view_t::viewContext() const { return viewContext_t(&d->context); }

}
