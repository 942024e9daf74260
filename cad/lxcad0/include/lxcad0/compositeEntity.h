#pragma once

#include <lxcad0/entity.h>

#include <string>
#include <vector>

namespace lxcad {

class shape_t;

// A named entity that owns shapes.
class compositeEntity_t : public entity_t {
public:
    ~compositeEntity_t() override;

    bool setName(const std::string& name);
    const std::string& name() const;
    bool addShape(shape_t* shape);
    const std::vector<shape_t*>& shapes() const;

protected:
    struct private_t;
    compositeEntity_t();
    explicit compositeEntity_t(private_t* record);   // the record of the derived class

private:
    friend class cadDb_t;   // frees a drawing's shapes itself
    private_t* d;
};

}
