#pragma once

#include <QObject>

namespace lxcad {

class cadDb_t;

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

private:
    friend class cadDb_t;
    friend class compositeEntity_t;
    bool setParent(entity_t* parent);

    struct private_t;
    private_t* d;
};

}
