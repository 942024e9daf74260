#pragma once

#include <QObject>

#include <string>

namespace lxcad {

class cadDb_t;
class lineStyle_t;

// Base of everything in a drawing. The parent chain (not QObject's) says which
// database an entity belongs to: a database is its own parent.
//
// A derived class's private record extends its base's, so that an entity's
// records are one allocation (a drawing holds many thousands of shapes): the
// most derived constructor makes it and hands it down, and the entity frees it.
class entity_t : public QObject {
public:
    entity_t();
    ~entity_t() override;

    const entity_t* parent() const;
    const cadDb_t* database() const;
    virtual bool canAttach(const cadDb_t* db) const;

protected:
    struct private_t;
    explicit entity_t(private_t* record);

    static bool validateReference(const cadDb_t* db, const entity_t* entity);
    // The line style of that name in the entity's database, or null with a warning.
    const lineStyle_t* lineStyleByName(const std::string& name, const char* noDatabaseMessage) const;

private:
    friend class cadDb_t;
    friend class compositeEntity_t;
    bool setParent(entity_t* parent);

    private_t* d;
};

}
