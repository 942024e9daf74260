#pragma once

#include <QObject>

#include <list>
#include <string>

class QAction;

namespace lxgeoview {

class model_t;
class hit_t;
class hitDetector_t;

// Anything that can be drawn on the map and found under the mouse: items and
// decorations.
class hittable_t : public QObject {
    Q_OBJECT
public:
    explicit hittable_t(QObject* parent = nullptr);
    hittable_t(model_t* model, QObject* parent);
    ~hittable_t() override;

    model_t* model() const;
    bool isVisible() const;
    void setVisible(bool visible);   // emits requestUpdate only on a change
    bool isHittable() const;

    virtual const std::string& type() const = 0;
    virtual void findHits(hitDetector_t* detector) const;
    virtual std::string info(const hit_t* hit) const;   // hover text, HTML
    virtual std::list<QAction*> actions() const;

signals:
    void requestUpdate();

protected:
    void setHittable(bool hittable);
    virtual void setModel(model_t* model);

private:
    struct private_t;
    private_t* d;
};

}
