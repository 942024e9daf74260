#pragma once
// The descriptive details of one project (client, location, comments,
// personnel, logo), kept in the project's ProjectInfo.ini. Copyable.

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <string>

namespace lxconfig { class config_t; }

namespace hestrel::overhead {

class projectDetails_t : public QObject {
    Q_OBJECT
public:
    struct personnel_t {
        QString title;
        QString name;
        bool signature = true;   // the person signs the project report
        bool operator==(const personnel_t&) const = default;
    };

    projectDetails_t();
    projectDetails_t(const projectDetails_t& other);
    projectDetails_t& operator=(const projectDetails_t& other);
    ~projectDetails_t() override;

    const QString& clientName() const;
    const QString& location() const;
    const QString& comments() const;
    const QList<personnel_t>& personnel() const;
    const QPixmap& logo() const;

    void setClientName(const QString& clientName);
    void setLocation(const QString& location);
    void setComments(const QString& comments);
    void setPersonnel(const QList<personnel_t>& personnel);
    void setLogo(const QPixmap& logo);

    // Texts are written as UTF-8; files that older installations wrote in
    // Latin-1 still read.
    void saveProjectSettings(lxconfig::config_t& cfg) const;
    void loadProjectSettings(lxconfig::config_t& cfg);

private:
    static std::string personnelOutputKey(unsigned index, const std::string& key);
    struct private_t;
    private_t* d;
};

}
