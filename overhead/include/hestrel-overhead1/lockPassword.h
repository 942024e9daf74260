#pragma once
// The overhead settings lock's password, kept only as a salted PBKDF2-SHA256
// record "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>" in the
// installation configuration (key "overhead_lock_password"), never in the
// console's settings files. The text itself is never stored, logged or shown.

#include <QByteArray>
#include <QString>

namespace lxconfig { class config_t; }

namespace hestrel::overhead {

class lockPassword_t {
public:
    // The delivered default (five characters).
    lockPassword_t();

    // The record of a configuration; false (this unchanged) when the key is
    // missing or its record is malformed.
    bool read(const lxconfig::config_t& cfg);
    bool setRecord(const QString& record);

    // Whether the text is the password; the digests are compared in constant time.
    bool matches(const QString& candidate) const;

    // A record for a password (installation tooling and tests).
    static QString makeRecord(const QString& password, const QByteArray& salt, int iterations);
    // The installation's lock: its configuration file when it holds a valid
    // record, else the delivered default.
    static lockPassword_t installationDefault();
    // <program folder>/../share/dravel/overhead.cnf
    static QString installationConfigFile();

private:
    QByteArray salt_;
    QByteArray digest_;
    int iterations_ = 0;
};

}
