#pragma once

#include <lxgeoview2/decoration.h>
#include <lxgeoview2/geodesy.h>


namespace lxgeoview {

// A trail of past positions, kept for a duration in the unit of the times the
// caller passes (records arrive in time order).
class history_t : public decoration_t {
    Q_OBJECT
public:
    static const std::string TYPE;

    explicit history_t(QObject* parent = nullptr);
    ~history_t() override;
    void addPosition(double time, const lxgeodesy::coordLL_t& position);
    void addHeading(double time, double heading);
    void setHistoryDuration(double duration);   // takes effect at the next append
    void setColor(const QColor& color);
    void clear();
    void draw(const drawContext_t* context, const itemContext_t& item) override;
    bool restoresPainter() const override;
    bool hasNothingToDraw() const override;   // no positions

private:
    void projectPositions(bool onlyNew);
    void pruneHistory(double time);

    struct private_t;
    private_t* d;
};

}
