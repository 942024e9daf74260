#pragma once
// offsetItem_t: one lever-arm offset drawn with its vessel: the offset's
// symbol at its position, its name, its watch circle, and a "Create Bearing
// Line To" menu of every survey point and object, filled as it opens (a
// project may hold many thousands). The datum offset is a plain cross and
// cannot be picked. Drawn in the vessel item's context, in pixels.
//
// The offset is not owned; once it is destroyed the item draws nothing and
// offers no menu. GUI thread only.

#include <lxgeoview2/decoration.h>

#include <QPointer>

class QAction;

namespace hestrel::overhead {

class offset_t;

class offsetItem_t : public lxgeoview::decoration_t {
    Q_OBJECT
public:
    offsetItem_t(offset_t* offset, QObject* parent);
    ~offsetItem_t() override;

    void findHits(lxgeoview::hitDetector_t* detector) const override;
    std::string info(const lxgeoview::hit_t* hit) const override;
    std::list<QAction*> actions() const override;
    void draw(const lxgeoview::drawContext_t* context, const lxgeoview::itemContext_t& item) override;

protected:
    offset_t* offset() const;

private slots:
    void noticeOffsetDeleted();
    void updateList();
    void createBearingLine(QAction* action);

private:
    struct private_t;
    private_t* d;
};

}
