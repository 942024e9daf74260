#pragma once

#include <lxgeoview2/item.h>

namespace lxgeoview {

// An item holding an ordered list of children, drawn first to last. The layer
// does not own its children.
class layer_t : public item_t {
    Q_OBJECT
public:
    static const std::string TYPE;

    explicit layer_t(QObject* parent = nullptr);
    layer_t(model_t* model, QObject* parent);
    ~layer_t() override;

    bool addChild(item_t* child) override;
    bool removeChild(item_t* child) override;
    unsigned numChildren() const override;
    std::vector<item_t*> children() const override;
    void findHits(hitDetector_t* detector) const override;
    void reorderChildren(const std::vector<item_t*>& order) override;
    void draw(const drawContext_t* context) override;

protected slots:
    virtual void handleUpdate();

private:
    struct private_t;
    private_t* d;
};

}
