#pragma once

#include <QObject>

#include <string>

namespace lxcad {

class cadDb_t;
class lineStyle_t;

// Base of everything in a drawing. The parent chain (not QObject's) says which
// database an entity belongs to: a database is its own parent.
class entity_t : public QObject {
public:
    entity_t();
    ~entity_t() override;

    const entity_t* parent() const;
    const cadDb_t* database() const;
    virtual bool canAttach(const cadDb_t* db) const;

protected:
    static bool validateReference(const cadDb_t* db, const entity_t* entity);
    // The line style of that name in the entity's database, or null with a warning.
    const lineStyle_t* lineStyleByName(const std::string& name, const char* noDatabaseMessage) const;

private:
    friend class cadDb_t;
    friend class compositeEntity_t;
    bool setParent(entity_t* parent);

    struct private_t;
    private_t* d;
};

}
