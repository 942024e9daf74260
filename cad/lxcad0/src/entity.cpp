/*
 * Keeps each entity's link to its parent and finds, through that chain, the database an entity
 * belongs to; the database is the one entity that is its own parent. The attach checks, the
 * reference checks and the line-style lookups all rest on that walk, and setParent lets the link
 * be set once.
 */
#include "entity_p.h"

#include <lxcad0/cadDb.h>
#include <lxcad0/lineStyle.h>

#include <QDebug>

namespace lxcad {

entity_t::entity_t() : d(new private_t) {}
entity_t::entity_t(private_t* record) : d(record) {}
entity_t::~entity_t() { delete d; }   // the whole record, derived parts included

const entity_t* entity_t::parent() const { return d->parent; }

const cadDb_t* entity_t::database() const
{
    const entity_t* e = this;
    // Walks up the parents until one is its own parent; an entity with no such ancestor gets null.
    while (e) {
        if (e->d->parent == e)
            return static_cast<const cadDb_t*>(e);
        e = e->d->parent;
    }
    return nullptr;
}

bool entity_t::canAttach(const cadDb_t*) const
{
    // A database, being its own parent, never attaches elsewhere; any other entity attaches when
    // it has no parent or its parent reaches no database.
    if (d->parent == this)
        return false;
    return !d->parent || !d->parent->database();
}

bool entity_t::validateReference(const cadDb_t* db, const entity_t* entity)
{
    if (!entity) {
        qDebug("Attempt to set database reference with null pointer");
        return false;
    }
    const cadDb_t* own = nullptr;
    // The reference's database is the entity itself when it is self-parented, otherwise whatever
    // its parent reaches.
    if (entity->d->parent == entity)
        own = static_cast<const cadDb_t*>(entity);
    else if (entity->d->parent)
        own = entity->d->parent->database();
    if (!own) {
        qDebug("Cannot reference an entity that does not belong to a database");
        return false;
    }
    // A null db accepts a reference into any database.
    if (db && db != own) {
        qDebug("Cannot reference an entity in another database");
        return false;
    }
    return true;
}

const lineStyle_t* entity_t::lineStyleByName(const std::string& name, const char* noDatabaseMessage) const
{
    const cadDb_t* db = database();
    if (!db) {
        qWarning("%s", noDatabaseMessage);
        return nullptr;
    }
    const lineStyle_t* style = db->findLineStyle(name);
    if (!style)
        qWarning("Line style %s not found in database", name.c_str());
    return style;
}

bool entity_t::setParent(entity_t* parent)
{
    // The parent is set at most once; a null argument on an unparented entity returns true and
    // changes nothing.
    if (d->parent) {
        qDebug("Entity's parent is already set");
        return false;
    }
    d->parent = parent;
    return true;
}

}
