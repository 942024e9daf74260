#pragma once

#include <QObject>
#include <QVariant>

#include <string>

namespace lxgeoview {

class hittable_t;
class hitContext_t;

// One candidate found under the tested pixel. The detector that receives it with
// addHit owns it.
class hit_t : public QObject {
    Q_OBJECT
public:
    hit_t(const hittable_t* item, int distance, QObject* parent = nullptr);
    ~hit_t() override;

    const hittable_t* item() const;
    int distance() const;                   // pixels

    // The owning detector's hit context: valid only while its search runs.
    const hitContext_t* context() const;

    // Stored as the dynamic property "_lxgeoview_hit_" + name.
    QVariant hitProperty(const std::string& name) const;
    void hitProperty(const std::string& name, const QVariant& value);

private:
    struct private_t;
    private_t* d;
};

}
