#pragma once

#include <lxgeoview2/viewContext.h>

#include <QObject>

#include <vector>

namespace lxgeoview {

class hit_t;
class hitContext_t;
class hittable_t;

// Runs one search of the model's item tree under a pixel and announces the
// nearest hit (the first added among equals) with hitDetected.
class hitDetector_t : public QObject {
    Q_OBJECT
public:
    explicit hitDetector_t(QObject* parent = nullptr);
    ~hitDetector_t() override;

    void setViewContext(viewContext_t context);
    void findHit(const QPoint& pixel);
    void addHit(hit_t* hit);                      // always takes ownership
    const hitContext_t* hitContext() const;       // null outside a search
    virtual bool isHitAllowed(const hittable_t* object) const;

signals:
    void hitDetected(const lxgeoview::hit_t* hit_);

protected:
    const std::vector<const hit_t*>& hitList() const;

private:
    virtual const hit_t* bestHit() const;

    struct private_t;
    private_t* d;
};

}
