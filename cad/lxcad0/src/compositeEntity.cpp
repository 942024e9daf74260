#include "compositeEntity_p.h"

#include <lxcad0/shape.h>

#include <QDebug>

namespace lxcad {

compositeEntity_t::compositeEntity_t() : compositeEntity_t(new private_t) {}
compositeEntity_t::compositeEntity_t(private_t* record) : entity_t(record), d(record) {}

compositeEntity_t::~compositeEntity_t()
{
    for (shape_t* s : d->shapes)
        delete s;
}

bool compositeEntity_t::setName(const std::string& name)
{
    if (name.empty()) {
        qWarning("Entity name cannot be empty");
        return false;
    }
    if (database()) {
        qWarning("Entity belongs to a database and cannot be renamed");
        return false;
    }
    d->name = name;
    return true;
}

const std::string& compositeEntity_t::name() const { return d->name; }

bool compositeEntity_t::addShape(shape_t* shape)
{
    const cadDb_t* db = database();
    if (!db) {
        qWarning("Entity must belong to a database before adding shapes");
        return false;
    }
    if (!shape) {
        qWarning("Attempt to add null pointer to composite entity");
        return false;
    }
    if (!shape->canAttach(db))
        return false;
    d->shapes.push_back(shape);
    static_cast<entity_t*>(shape)->setParent(this);
    return true;
}

const std::vector<shape_t*>& compositeEntity_t::shapes() const { return d->shapes; }

}
