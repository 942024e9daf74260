#pragma once

#include <QObject>

#include <vector>

namespace lxgeoview {

class decoration_t;
class drawContext_t;
class hitDetector_t;
class item_t;
class itemContext_t;
class model_t;

// An item's decorations, drawn in the order added; the list owns them. Made by
// item_t::createDecorationList only.
class decorationList_t : public QObject {
    Q_OBJECT
public:
    ~decorationList_t() override;

    unsigned numDecorations() const;
    decoration_t* decoration(unsigned index) const;
    void addDecoration(decoration_t* decoration);
    void removeDecoration(decoration_t* decoration);   // deletes it
    void clear();

    void draw(const drawContext_t* context, const itemContext_t& item);
    // Whether draw would paint nothing: every decoration hidden or with
    // nothing to draw. Until the list's next requestUpdate it stays so.
    bool hasNothingToDraw() const;
    void findHits(hitDetector_t* detector) const;
    void updateModel();                                // the owner's model changed
    model_t* model() const;

signals:
    void requestUpdate() const;

private slots:
    void cleanupDecoration(QObject* decoration_);

private:
    friend class item_t;
    explicit decorationList_t(item_t* owner);

    struct private_t;
    private_t* d;
};

}
