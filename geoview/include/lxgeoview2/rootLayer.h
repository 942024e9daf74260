#pragma once

#include <lxgeoview2/layer.h>

namespace lxgeoview {

// The top layer of a model: a background layer first, a foreground layer last.
// Everything but the foreground is drawn through one pixmap cache, rebuilt only
// when something outside the foreground changed or the geometry changed. The
// foreground (the vessels) asks for one update per paint.
class rootLayer_t : public layer_t {
    Q_OBJECT
public:
    explicit rootLayer_t(QObject* parent = nullptr);
    rootLayer_t(model_t* model, QObject* parent);
    ~rootLayer_t() override;

    layer_t* foreground() const;
    layer_t* background() const;

    bool addChild(item_t* child) override;
    bool removeChild(item_t* child) override;
    void reorderChildren(const std::vector<item_t*>& order) override;
    void draw(const drawContext_t* context) override;

protected slots:
    void handleUpdate() override;

private:
    void init();
    struct private_t;
    private_t* d;
};

}
