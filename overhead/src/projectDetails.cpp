/*
 * Holds a project's client name, location, comments, personnel list and logo, and writes and reads
 * them as flat keys in a config. Comments are stored as base64 of their UTF-8 bytes, the logo as
 * base64 of a PNG, and each person as three keys numbered by position. On loading, a field changes
 * only when its key is present, except the personnel list, which is always replaced by whatever
 * consecutive entries are found.
 */
#include <hestrel-overhead1/projectDetails.h>

#include <lxconfig4/config.h>

#include <QBuffer>
#include <QImage>
#include <QStringDecoder>

namespace hestrel::overhead {

namespace {
const char* const clientNameKey = "project_client_name";
const char* const locationKey = "project_location";
const char* const commentsKey = "project_comments";
const char* const logoKey = "project_logo";

// UTF-8 when the bytes are UTF-8, else the Latin-1 of older files.
QString decodeText(const QByteArray& bytes) {
    // Stateless, so hasError reflects only this one buffer. Any invalid UTF-8 sequence switches
    // the whole text to Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// Base64 text is ASCII, so toLatin1 keeps every valid character.
QByteArray fromBase64(const QString& value) { return QByteArray::fromBase64(value.toLatin1()); }
}

struct projectDetails_t::private_t {
    QString clientName;
    QString location;
    QString comments;
    QList<personnel_t> personnel;
    QPixmap logo;
};

projectDetails_t::projectDetails_t() : d(new private_t) {}
// Deep copy of the data. The QObject base is default-constructed because QObject cannot be copied,
// so the parent and connections are not copied.
projectDetails_t::projectDetails_t(const projectDetails_t& other) : QObject(), d(new private_t(*other.d)) {}

// Only the data is assigned; the QObject identity stays the same. Self-assignment just copies the
// data onto itself.
projectDetails_t& projectDetails_t::operator=(const projectDetails_t& other) {
    *d = *other.d;
    return *this;
}

projectDetails_t::~projectDetails_t() { delete d; }

const QString& projectDetails_t::clientName() const { return d->clientName; }
const QString& projectDetails_t::location() const { return d->location; }
const QString& projectDetails_t::comments() const { return d->comments; }
const QList<projectDetails_t::personnel_t>& projectDetails_t::personnel() const { return d->personnel; }
const QPixmap& projectDetails_t::logo() const { return d->logo; }

void projectDetails_t::setClientName(const QString& clientName) { d->clientName = clientName; }
void projectDetails_t::setLocation(const QString& location) { d->location = location; }
void projectDetails_t::setComments(const QString& comments) { d->comments = comments; }
void projectDetails_t::setPersonnel(const QList<personnel_t>& personnel) { d->personnel = personnel; }
void projectDetails_t::setLogo(const QPixmap& logo) { d->logo = logo; }

// For example, index 2 with key "name" gives "project_personnel_2_name".
std::string projectDetails_t::personnelOutputKey(unsigned index, const std::string& key) {
    return "project_personnel_" + std::to_string(index) + "_" + key;
}

void projectDetails_t::saveProjectSettings(lxconfig::config_t& cfg) const {
    cfg.setValue(clientNameKey, d->clientName);
    cfg.setValue(locationKey, d->location);
    // Base64 keeps line breaks and non-Latin characters intact in a single config value.
    cfg.setValue(commentsKey, QString::fromLatin1(d->comments.toUtf8().toBase64()));
    // Numbered from 0 without gaps, because loading stops at the first missing index.
    for (unsigned i = 0; i < unsigned(d->personnel.size()); ++i) {
        const personnel_t& p = d->personnel[i];
        cfg.setValue(personnelOutputKey(i, "title"), p.title);
        cfg.setValue(personnelOutputKey(i, "name"), p.name);
        cfg.setValue(personnelOutputKey(i, "signature"), p.signature);
    }
    QByteArray png;
    // A null logo leaves png empty, so an empty string is written. Loading that gives back a null
    // pixmap.
    if (!d->logo.isNull()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        d->logo.save(&buffer, "PNG");
    }
    cfg.setValue(logoKey, QString::fromLatin1(png.toBase64()));
}

void projectDetails_t::loadProjectSettings(lxconfig::config_t& cfg) {
    QString value;
    if (cfg.getValue(clientNameKey, value))
        d->clientName = value;
    if (cfg.getValue(locationKey, value))
        d->location = value;
    if (cfg.getValue(commentsKey, value))
        d->comments = decodeText(fromBase64(value));
    QList<personnel_t> personnel;
    // Stops at the first index where any of the three keys is missing. That entry and every later
    // one are dropped.
    for (unsigned i = 0;; ++i) {
        personnel_t p;
        if (!cfg.getValue(personnelOutputKey(i, "title"), p.title) || !cfg.getValue(personnelOutputKey(i, "name"), p.name) ||
            !cfg.getValue(personnelOutputKey(i, "signature"), p.signature))
            break;
        personnel.append(p);
    }
    d->personnel = personnel;
    // A present key always replaces the logo. An empty value, or data loadFromData cannot read,
    // leaves a null pixmap.
    if (cfg.getValue(logoKey, value)) {
        QPixmap logo;
        const QByteArray bytes = fromBase64(value);
        if (!bytes.isEmpty())
            logo.loadFromData(bytes);
        d->logo = logo;
    }
}

}
