#pragma once

#include <lxmms0/platform.h>
#include <lxmms0/recordList.h>

#include <QObject>
#include <QString>
#include <QStringList>

#include <string>

namespace lxmms {

// Reads the platforms of a lease-data folder ("Platforms/Platloc.dat") and owns
// them. Every call may come from any thread; reads are serialised.
class platformParser_t : public QObject {
    Q_OBJECT
public:
    explicit platformParser_t(QObject* parent = nullptr);
    ~platformParser_t() override;

    QString errorString() const;
    QStringList recordErrors() const;

    void clear();
    recordList_t<platform_t> platforms() const;
    platform_t* platformForId(unsigned id) const;
    recordList_t<platform_t> platforms(double range, lxgeodesy::coordLL_t position) const;

    bool parse(const std::string& directory);

private:
    struct private_t;
    private_t* d;
};

}  // namespace lxmms
