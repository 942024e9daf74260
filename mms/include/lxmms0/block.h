#pragma once

#include <QObject>
#include <lxgeodesy1/coordLL.h>

#include <string>
#include <vector>

namespace lxmms {

// A lease block: its texts, centre and outline, WGS84 radians.
class block_t : public QObject {
    Q_OBJECT
public:
    explicit block_t(QObject* parent = nullptr);
    block_t(unsigned id, const std::string& area, const std::string& block, const std::string& protraction,
            QObject* parent = nullptr);
    ~block_t() override;

    unsigned id() const;
    const std::string& area() const;
    const std::string& block() const;
    const std::string& protraction() const;
    lxgeodesy::coordLL_t centerCoordinates() const;
    const std::vector<lxgeodesy::coordLL_t>& points() const;

    void setId(unsigned id);
    void setArea(const std::string& area);
    void setBlock(const std::string& block);
    void setProtraction(const std::string& protraction);
    void setCenterCoordinates(lxgeodesy::coordLL_t centre);
    void setPoints(const std::vector<lxgeodesy::coordLL_t>& points);

    // Blocks are the same block when their ids are equal.
    bool operator==(const block_t& other) const;

private:
    struct private_t;
    private_t* d;
};

}  // namespace lxmms
