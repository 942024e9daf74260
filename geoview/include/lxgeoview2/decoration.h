#pragma once

#include <lxgeoview2/hittable.h>

namespace lxgeoview {

class decorationList_t;
class drawContext_t;
class itemContext_t;

// Something drawn around an item with the item's context (trail, rings, badge).
// Not hittable by default; owned by the one decorationList_t it is added to.
class decoration_t : public hittable_t {
    Q_OBJECT
public:
    decoration_t(const std::string& type, QObject* parent);
    ~decoration_t() override;

    const std::string& type() const override;
    virtual void draw(const drawContext_t* context, const itemContext_t& item) = 0;
    // True for a decoration whose draw leaves the painter as it found it: its
    // list then draws it without a save and restore. False by default.
    virtual bool restoresPainter() const;
    // True while a draw would paint nothing in any context (an empty trail);
    // whatever ends that emits requestUpdate. False by default.
    virtual bool hasNothingToDraw() const;

    void updateModel();   // takes the model of the list it belongs to

private:
    friend class decorationList_t;
    const decorationList_t* parentList() const;
    void parentList(const decorationList_t* list);

    struct private_t;
    private_t* d;
};

}
