#pragma once

#include <lxgeoview2/hittable.h>

#include <QBrush>
#include <QPen>
#include <QRectF>
#include <QVariant>

#include <string>
#include <vector>

namespace lxgeoview {

class drawContext_t;
class decorationList_t;

// A map item. The item tree (parent item, children) does not own anything:
// the QObject parent owns the item.
class item_t : public hittable_t {
    Q_OBJECT
public:
    item_t(const std::string& type, QObject* parent);
    item_t(const std::string& type, model_t* model, QObject* parent);
    ~item_t() override;

    const std::string& type() const override;
    void findHits(hitDetector_t* detector) const override;

    virtual bool addChild(item_t* child);
    virtual bool removeChild(item_t* child);
    virtual unsigned numChildren() const;
    virtual std::vector<item_t*> children() const;
    virtual void reorderChildren(const std::vector<item_t*>& order);
    virtual void setPen(const QPen& pen);
    virtual void setBrush(const QBrush& brush);
    virtual void draw(const drawContext_t* context) = 0;
    // Where the item can be hit, in projected coordinates: every hit it reports
    // lies within the hit radius (in pixels, plus rounding) of this rectangle,
    // which may be empty (a single point). A layer of many items finds hits
    // through an index of these. False, the default: unknown, always searched.
    virtual bool hitBounds(QRectF& bounds) const;
    // True for an item whose draw leaves the painter as it found it (transform,
    // pen, brush, font): its layer then draws it without a save and restore,
    // which costs as much as a small symbol. False by default.
    virtual bool restoresPainter() const;

    const std::string& name() const;
    void setName(const std::string& name);
    QPen pen() const;
    QBrush brush() const;

    item_t* parentItem() const;
    void setParentItem(item_t* parent);

    // Stored as the dynamic property "_lxgeoview_" + name; no update is requested.
    QVariant itemProperty(const char* name) const;
    void setItemProperty(const char* name, const QVariant& value);

    bool isOnScreen() const;

protected:
    virtual void calculateOnScreen(const drawContext_t& context);
    // One step of the tree search: a visible child with children is always
    // searched, a visible leaf only when the detector allows it.
    static void findChildHits(const item_t* child, hitDetector_t* detector);
    virtual void modelChanged();
    void setOnScreen(bool onScreen);
    // The list belongs to the item (QObject child); the caller keeps the pointer.
    decorationList_t* createDecorationList();
    // An item with children tells each, as it is destroyed, that it has no
    // parent item any more (a connection per child would cost a map of many
    // thousands of items more than the items themselves).
    static void parentDestroyed(item_t* child);

private:
    void setModel(model_t* model) override;

    struct private_t;
    private_t* d;
};

}
