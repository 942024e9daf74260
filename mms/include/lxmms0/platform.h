#pragma once

#include <QObject>
#include <lxgeodesy1/coordLL.h>

#include <string>

namespace lxmms {

// A platform: its name, lease texts and position, WGS84 radians.
class platform_t : public QObject {
    Q_OBJECT
public:
    explicit platform_t(QObject* parent = nullptr);
    platform_t(unsigned id, const std::string& name, const std::string& area, const std::string& block,
               lxgeodesy::coordLL_t coordinates, QObject* parent = nullptr);
    ~platform_t() override;

    unsigned id() const;
    const std::string& name() const;
    const std::string& area() const;
    const std::string& block() const;
    lxgeodesy::coordLL_t coordinates() const;

    void setId(unsigned id);
    void setName(const std::string& name);
    void setArea(const std::string& area);
    void setBlock(const std::string& block);
    void setCoordinates(lxgeodesy::coordLL_t coordinates);

    // Platforms are the same when both id and name (byte for byte) agree.
    bool operator==(const platform_t& other) const;

private:
    struct private_t;
    private_t* d;
};

}  // namespace lxmms
