/*
 * Checks a lock password against a stored PBKDF2-SHA256 record written as
 * scheme$iterations$salt$digest, with salt and digest in base64. A new lock starts from the
 * built-in record, and read or setRecord replace it only when the new record parses, so a failed
 * read keeps whatever was held before. installationDefault tries the installation's configuration
 * file and otherwise keeps the built-in record. makeRecord writes strings in the same layout that
 * setRecord accepts.
 */
#include <hestrel-overhead1/lockPassword.h>

#include <lxconfig4/config.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <QStringList>

namespace hestrel::overhead {

namespace {
// The record of the delivered configuration, used when the installation's file
// is missing or unreadable.
const char* const deliveredRecord =
    "pbkdf2-sha256$10000$ax88mlLgTX6KEcLwfTueRQ==$EIVl7lIgS2MTU8Bf1tQwRqBgTOcqWUHvC3BATk4H5lc=";
const char* const recordKey = "overhead_lock_password";
const QString scheme = QStringLiteral("pbkdf2-sha256");
constexpr int digestLength = 32;

// Each derivation yields digestLength (32) bytes, the length that setRecord requires of a stored
// digest, so matches compares equal-sized arrays.
QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              digestLength);
}
}

lockPassword_t::lockPassword_t() { setRecord(QString::fromLatin1(deliveredRecord)); }

bool lockPassword_t::read(const lxconfig::config_t& cfg) {
    QString record;
    return cfg.getValue(recordKey, record) && setRecord(record);
}

bool lockPassword_t::setRecord(const QString& record) {
    // The record is trimmed first, so surrounding whitespace from a configuration value is
    // tolerated, but exactly four '$'-separated fields are required.
    const QStringList parts = record.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != scheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto digest = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Each check rejects the whole record, and no member is touched until all pass: a non-numeric
    // or zero iteration count, invalid base64, an empty salt, or a digest that is not 32 bytes.
    if (!ok || iterations < 1 || !salt || salt.decoded.isEmpty() || !digest || digest.decoded.size() != digestLength)
        return false;
    salt_ = salt.decoded;
    digest_ = digest.decoded;
    iterations_ = iterations;
    return true;
}

bool lockPassword_t::matches(const QString& candidate) const {
    const QByteArray given = derive(candidate, salt_, iterations_);
    if (given.size() != digest_.size())
        return false;
    // Differences are OR-ed over every byte, so the loop always runs the full length instead of
    // stopping at the first mismatching byte.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ digest_[i]);
    return difference == 0;
}

// With 5000 iterations, the result reads pbkdf2-sha256$5000$ followed by the base64 salt, '$', and
// the base64 digest of the password under that salt.
QString lockPassword_t::makeRecord(const QString& password, const QByteArray& salt, int iterations) {
    return QStringLiteral("%1$%2$%3$%4")
        .arg(scheme)
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(derive(password, salt, iterations).toBase64()));
}

QString lockPassword_t::installationConfigFile() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/dravel/overhead.cnf");
}

lockPassword_t lockPassword_t::installationDefault() {
    lockPassword_t lock;
    const QString file = installationConfigFile();
    lxconfig::config_t cfg;
    // A missing file, an unreadable file, or a bad record all leave the built-in record in place,
    // because read changes nothing on failure.
    if (QFileInfo::exists(file) && cfg.read(file))
        lock.read(cfg);
    return lock;
}

}
