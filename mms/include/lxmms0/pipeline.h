#pragma once

#include <QObject>
#include <lxgeodesy1/coordLL.h>

#include <string>
#include <vector>

namespace lxmms {

// A pipeline segment: its end texts and its line, WGS84 radians.
class pipeline_t : public QObject {
    Q_OBJECT
public:
    explicit pipeline_t(QObject* parent = nullptr);
    pipeline_t(unsigned id, unsigned segmentId, const std::string& origArea, const std::string& origBlock,
               const std::string& destArea, const std::string& destBlock, QObject* parent = nullptr);
    ~pipeline_t() override;

    unsigned id() const;
    unsigned segmentId() const;
    const std::string& origArea() const;
    const std::string& origBlock() const;
    const std::string& destArea() const;
    const std::string& destBlock() const;
    const std::vector<lxgeodesy::coordLL_t>& points() const;

    void setId(unsigned id);
    void setSegmentId(unsigned segmentId);
    void setOrigArea(const std::string& area);
    void setOrigBlock(const std::string& block);
    void setDestArea(const std::string& area);
    void setDestBlock(const std::string& block);
    void setPoints(const std::vector<lxgeodesy::coordLL_t>& points);

    // Segments are the same segment when their segment ids are equal.
    bool operator==(const pipeline_t& other) const;

private:
    struct private_t;
    private_t* d;
};

}  // namespace lxmms
