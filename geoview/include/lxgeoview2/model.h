#pragma once

#include <lxgeoview2/geodesy.h>

#include <QObject>

namespace lxgeoview {

class rootLayer_t;
class actionTable_t;
class selectionModel_t;
class drawContext_t;

// The map document: the item tree, the projected coordinate system it is drawn
// in, the actions by item type and the selection.
class model_t : public QObject {
    Q_OBJECT
public:
    explicit model_t(QObject* parent = nullptr);
    ~model_t() override;

    rootLayer_t* rootLayer() const;
    actionTable_t* actionTable() const;
    selectionModel_t* selectionModel() const;

    const lxgeodesy::coordSystemXY_t& coordSystem() const;
    // Always emits coordSystemChanged, also for an unchanged system.
    void setCoordSystem(const lxgeodesy::coordSystemXY_t& system);

public slots:
    void draw(const lxgeoview::drawContext_t* context);

signals:
    void requestUpdate();
    void coordSystemChanged();

private:
    struct private_t;
    private_t* d;
};

}
