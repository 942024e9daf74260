/*
 * Connects the console to the engine over a local socket and keeps one device model per engine
 * port. Bytes read from the socket go through a frame reader. Device-list frames rebuild the set
 * of ports and models, while device-message and data-item frames are decoded and handed to the
 * model on their port. A registry of creators, keyed by type name, decides which model class is
 * built for a port. Losing the link removes all models and, while a connection is wanted, starts
 * the single-shot reconnect timer, which calls openSocket again.
 */
#include <vorn-common-qt1/remoteController.h>

#include <vorn-common-qt1/allDeviceInfo.h>
#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/msg.h>
#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/remotePort.h>

#include <vorn-codec/decoder.h>
#include <vorn-codec/linkFrame.h>

#include <QLocalSocket>
#include <QTimer>

#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace vorn_common_qt {

namespace {
// A function-local static, so the registry is built on first use, even when registerDeviceKind
// runs during other static initialisation.
std::map<QString, remoteController_t::deviceCreator_t>& creators()
{
    static std::map<QString, remoteController_t::deviceCreator_t> theCreators;
    return theCreators;
}

// One engine port. The port object is owned through the unique_ptr; the model is held as a raw
// pointer that removeDevice deletes before the port.
struct entry_t {
    std::unique_ptr<remotePort_t> port;
    remoteDevice_t* device = nullptr;
};

// Type codes of the engine's data items that the models take (the engine
// core numbers them; the link carries them unchanged). Target accuracy and
// depth have no setter on the models and are passed by.
enum dataType_t : uint32_t {
    dataCourse = 1,
    dataFixMode = 4,
    dataHdop = 8,
    dataHeight = 9,
    dataPosition = 10,
    dataSpeed = 16,
    dataRoll = 31,
    dataPitch = 32,
    dataHeave = 33,
    dataHeading = 35,
    dataTargetRangeBearing = 37,
    dataTargetVesselOffsets = 42,
    dataTargetCardinalOffsets = 43,
};
// Category that every data item's header must carry; deliverDataItem rejects items of any other
// category.
constexpr uint32_t dataCategory = 2;

// The engine's socket is trusted only in a folder of this user that nobody
// else can enter: otherwise another user could stand in for the engine.
bool socketFolderIsPrivate(const std::string& socketPath)
{
    struct stat st {};
    const std::string folder = vorn::link::socketFolder(socketPath);
    // Passes only when the folder exists, is a directory, is owned by the effective user and
    // grants no group or other permission bits. For example, mode 0700 passes and 0750 fails.
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & 077) == 0;
}
}

// wanted is the caller's request to be linked and connected is the socket's actual state. reader
// holds partial frames between reads and is reset before each connection attempt.
struct remoteController_t::private_t {
    coordConverter_t* converter = nullptr;
    std::map<unsigned, entry_t> devices;
    QLocalSocket* socket = nullptr;
    QTimer* reconnect = nullptr;
    QString path;
    bool wanted = false;
    bool connected = false;
    vorn::link::frameReader_t reader;
    // Counts only data items of known types whose fields all decoded; unknown types and truncated
    // items are not counted.
    quint64 itemsDelivered = 0;
};

// The reconnect timer is single-shot: each failure or loss schedules exactly one new attempt,
// reconnectMilliseconds later.
remoteController_t::remoteController_t(QObject* parent) : QObject(parent), d(new private_t)
{
    d->reconnect = new QTimer(this);
    d->reconnect->setSingleShot(true);
    d->reconnect->setInterval(reconnectMilliseconds);
    connect(d->reconnect, &QTimer::timeout, this, [this] { openSocket(); });
}

remoteController_t::~remoteController_t()
{
    // Cut the socket's signals first: the socket is a child that outlives this body, and its
    // callbacks use d, which is deleted below.
    if (d->socket)
        d->socket->disconnect(this);
    // Models are removed while d is still alive; each removal emits deviceRemoved.
    removeAllDevices();
    delete d;
}

bool remoteController_t::isConnected() const { return d->connected; }

// An empty stored path means the link's default socket path.
QString remoteController_t::engineSocketPath() const
{
    return d->path.isEmpty() ? QString::fromStdString(vorn::link::defaultSocketPath()) : d->path;
}

// Stores the path and marks the link as wanted. The socket and its signal hookups are made only on
// the first call; later calls reuse them.
void remoteController_t::connectToEngine(const QString& socketPath)
{
    d->path = socketPath;
    d->wanted = true;
    if (!d->socket) {
        d->socket = new QLocalSocket(this);
        connect(d->socket, &QLocalSocket::connected, this, [this] { onConnected(); });
        // A lost link and a failed attempt both end in the unconnected state
        // (a failed attempt reports its error while still "connecting"):
        // either way the next attempt is scheduled.
        connect(d->socket, &QLocalSocket::stateChanged, this, [this](QLocalSocket::LocalSocketState state) {
            if (state == QLocalSocket::UnconnectedState)
                onDisconnected();
        });
        connect(d->socket, &QLocalSocket::readyRead, this, [this] { onReadyRead(); });
    }
    // abort drops a current link, which reaches onDisconnected through stateChanged and may start
    // the reconnect timer. When that timer fires it finds the socket busy and does nothing,
    // because openSocket below has already started the attempt.
    d->socket->abort();
    openSocket();
}

void remoteController_t::disconnectFromEngine()
{
    d->wanted = false;
    d->reconnect->stop();
    if (d->socket)
        d->socket->abort();
    // Called directly because abort signals a state change only when a link existed. A second call
    // after abort's own change finds nothing left to do, and with wanted false it does not restart
    // the timer.
    onDisconnected();
}

void remoteController_t::openSocket()
{
    // Runs from the timer and from connectToEngine. An unwanted link, or a socket already
    // connecting or connected, is left alone.
    if (!d->wanted || !d->socket || d->socket->state() != QLocalSocket::UnconnectedState)
        return;
    const QString path = engineSocketPath();
    // A folder that fails the privacy check is not an error here: the attempt is simply retried
    // after the reconnect interval.
    if (!socketFolderIsPrivate(path.toStdString())) {
        d->reconnect->start();
        return;
    }
    // A fresh reader, so that leftover bytes of a previous link cannot join the first frame of
    // this one.
    d->reader = vorn::link::frameReader_t();
    d->socket->connectToServer(path);
}

void remoteController_t::onConnected()
{
    d->connected = true;
    std::vector<uint8_t> hello;
    // As soon as the link is up, the console announces itself with a hello frame that has an empty
    // payload and port value 255.
    vorn::link::appendFrame(hello, vorn::link::frameHello, 255, nullptr, 0);
    d->socket->write(reinterpret_cast<const char*>(hello.data()), qint64(hello.size()));
    emit connectionChanged(true);
}

void remoteController_t::onDisconnected()
{
    const bool was = d->connected;
    d->connected = false;
    // Announced while the models are still there, so that what listeners keep
    // of them (a settings save) can still be taken.
    if (was)
        emit connectionChanged(false);
    // The engine may come back with other devices: the models go with the link.
    removeAllDevices();
    // The isActive check keeps repeated state changes from restarting, and so delaying, an attempt
    // that is already pending.
    if (d->wanted && !d->reconnect->isActive())
        d->reconnect->start();
}

// Reads everything available, then takes whole frames until the reader needs more bytes. A
// malformed frame, or one that handleFrame refuses, aborts the socket; that leads through
// onDisconnected to a reconnect and skips engineDataProcessed.
void remoteController_t::onReadyRead()
{
    const QByteArray bytes = d->socket->readAll();
    d->reader.feed(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    vorn::link::frame_t frame;
    for (;;) {
        const auto r = d->reader.next(frame);
        if (r == vorn::link::frameReader_t::needMore)
            break;
        if (r == vorn::link::frameReader_t::malformed || !handleFrame(frame)) {
            qWarning("Engine link: malformed frame; reconnecting");
            d->socket->abort();
            return;
        }
    }
    // Emitted once per read, after every complete frame in it has been applied.
    emit engineDataProcessed();
}

// Returns false only for an undecodable device list or a frame kind the console does not accept.
// Device messages and data items are accepted even when no model takes them, so they never break
// the link.
bool remoteController_t::handleFrame(const vorn::link::frame_t& frame)
{
    const QByteArray payload(reinterpret_cast<const char*>(frame.payload.data()), qsizetype(frame.payload.size()));
    switch (frame.kind) {
    case vorn::link::frameDeviceList: {
        std::vector<vorn::link::deviceListEntry_t> list;
        if (!vorn::link::decodeDeviceList(frame.payload, list))
            return false;
        applyDeviceList(list);
        return true;
    }
    case vorn::link::frameDeviceMessage:
        deliverDeviceMessage(frame.port, payload);
        return true;
    case vorn::link::frameDataItem:
        deliverDataItem(frame.port, payload);
        return true;
    default:
        return false;   // a hello is the console's to send
    }
}

// Reconciles the models with the engine's list. A port missing from the list, or listed with a
// different type name, loses its model; a kept port only gets its connection updated; new ports
// get fresh models. For example, with models on ports 1 (typeA) and 2 (typeB) and a list of 2
// (typeC) and 3 (typeA), ports 1 and 2 are removed and then ports 2 and 3 are added.
void remoteController_t::applyDeviceList(const std::vector<vorn::link::deviceListEntry_t>& list)
{
    // Keyed by port, so a port listed twice keeps its last entry. The pointers into list stay
    // valid for the whole call.
    std::map<unsigned, const vorn::link::deviceListEntry_t*> wanted;
    for (const auto& e : list)
        wanted[e.port] = &e;
    // Ports to remove are collected first, because removeDevice erases from the map being walked.
    std::vector<unsigned> gone;
    for (const auto& [port, e] : d->devices) {
        auto it = wanted.find(port);
        if (it == wanted.end() || e.device->deviceInfo().typeName != QString::fromStdString(it->second->typeName))
            gone.push_back(port);
    }
    for (unsigned port : gone)
        removeDevice(port);
    for (const auto& [port, e] : wanted) {
        if (auto kept = d->devices.find(port); kept != d->devices.end()) {
            kept->second.port->setConnection(e->connection);   // the engine may feed it otherwise now
            continue;
        }
        deviceInfo_t info;
        info.typeName = QString::fromStdString(e->typeName);
        info.deviceName = info.typeName;
        info.displayName = QString::fromStdString(e->displayName);
        info.capabilities = e->capabilities;
        addDevice(port, QString::fromStdString(e->portName), info, e->connection);
    }
    emit deviceListReceived();
}
void remoteController_t::setCoordConverter(coordConverter_t* converter) { d->converter = converter; }
coordConverter_t* remoteController_t::coordConverter() const { return d->converter; }

// Replaces any creator already registered for the type name.
void remoteController_t::registerDeviceKind(const QString& typeName, deviceCreator_t creator)
{
    creators()[typeName] = std::move(creator);
}

void remoteController_t::registerDeviceKind(const deviceInfo_t& info, deviceCreator_t creator)
{
    allDeviceInfo_t::instance().add(info);
    registerDeviceKind(info.typeName, std::move(creator));
}

// Port ids at or above noPortId are refused with nullptr. Any model already on the port is removed
// first, so deviceRemoved precedes deviceAdded. The registered creator builds the model; when
// there is no creator, or it returns null, a plain remoteDevice_t is built from info with the
// controller as parent.
remoteDevice_t* remoteController_t::addDevice(unsigned portId, const QString& portName, const deviceInfo_t& info,
                                              vorn::link::connection_t connection)
{
    if (portId >= noPortId)
        return nullptr;
    removeDevice(portId);
    // operator[] recreates the entry that the removal above erased, leaving an empty device
    // pointer.
    entry_t& e = d->devices[portId];
    e.port = std::make_unique<remotePort_t>(portId, portName, this, connection);
    const auto creator = creators().find(info.typeName);
    if (creator != creators().end() && creator->second)
        e.device = creator->second(e.port.get(), this);
    if (!e.device)
        e.device = new remoteDevice_t(info, e.port.get(), this);
    emit deviceAdded(e.device);
    return e.device;
}

bool remoteController_t::removeDevice(unsigned portId)
{
    auto it = d->devices.find(portId);
    if (it == d->devices.end())
        return false;
    // The port goes after its model, which may still use it while it is destroyed.
    entry_t e = std::move(it->second);
    d->devices.erase(it);
    delete e.device;
    e.port.reset();
    // The signal carries only the id, because the model is already gone.
    emit deviceRemoved(portId);
    return true;
}

void remoteController_t::removeAllDevices()
{
    // Looks up the first entry anew on each pass, because each removal changes the map.
    while (!d->devices.empty())
        removeDevice(d->devices.begin()->first);
}

remoteDevice_t* remoteController_t::device(unsigned portId) const
{
    auto it = d->devices.find(portId);
    return it == d->devices.end() ? nullptr : it->second.device;
}

std::vector<remoteDevice_t*> remoteController_t::devices() const
{
    std::vector<remoteDevice_t*> all;
    for (const auto& [port, e] : d->devices)
        all.push_back(e.device);
    return all;
}

// False when no model sits on the port, or when the header is unreadable or not in
// deviceMessageCategory. The decoder, already past the header, is handed on so the model reads
// only the contents.
bool remoteController_t::deliverDeviceMessage(unsigned portId, const QByteArray& message)
{
    remoteDevice_t* target = device(portId);
    if (!target)
        return false;
    msgDecoder_t decoder(message);
    vorn::codec::messageHeader_t header;
    if (!decoder.getHeader(header) || header.category != deviceMessageCategory)
        return false;
    target->handleDeviceMessage(&decoder);
    return true;
}

// deviceMessageOut is emitted for every message, even one then dropped because the link is down,
// the port id is noPortId or above, or appendFrame refuses it. The frame carries the port id cast
// to uint8_t.
void remoteController_t::sendDeviceMessage(unsigned portId, const QByteArray& message)
{
    emit deviceMessageOut(portId, message);
    if (!d->connected || portId >= noPortId)
        return;
    std::vector<uint8_t> frame;
    if (!vorn::link::appendFrame(frame, vorn::link::frameDeviceMessage, uint8_t(portId),
                                 reinterpret_cast<const uint8_t*>(message.constData()), size_t(message.size())))
        return;
    d->socket->write(reinterpret_cast<const char*>(frame.data()), qint64(frame.size()));
}

// The payload is a header of category dataCategory, a 64-bit time, then the fields of the item's
// type in the order read below. A model's update runs only when every field of that item decoded.
bool remoteController_t::deliverDataItem(unsigned portId, const QByteArray& item)
{
    remoteDevice_t* target = device(portId);
    if (!target)
        return false;
    vorn::codec::decoder_t dec(item.constData(), size_t(item.size()));
    vorn::codec::messageHeader_t header;
    double time = 0;
    if (!dec.getHeader(header) || header.category != dataCategory || !dec.getF64(time))
        return false;
    float f = 0;
    bool valid = false, valid2 = false;
    double a = 0, b = 0;
    switch (header.id) {
    case dataRoll:
        if (dec.getF32(f))
            target->updateRoll(f, time);
        break;
    case dataPitch:
        if (dec.getF32(f))
            target->updatePitch(f, time);
        break;
    case dataHeave:
        if (dec.getF32(f))
            target->updateHeave(f, time);
        break;
    case dataHeading:
        if (dec.getF32(f))
            target->updateHeading(f, time);
        break;
    case dataCourse:
        if (dec.getBool(valid) && dec.getF32(f))
            target->updateDataCourseOverGround(valid, f, time);
        break;
    case dataSpeed:
        if (dec.getBool(valid) && dec.getF32(f))
            target->updateDataSpeedOverGround(valid, f, time);
        break;
    case dataFixMode: {
        uint8_t mode = 0;
        if (dec.getU8(mode))
            target->updateDataFixMode(fixMode_t(mode), time);
        break;
    }
    case dataHdop:
        if (dec.getBool(valid) && dec.getF32(f))
            target->updateDataHdop(valid, f, time);
        break;
    case dataPosition:
        // Both validity flags, for latitude and then longitude, come before the two values.
        if (dec.getBool(valid) && dec.getBool(valid2) && dec.getF64(a) && dec.getF64(b)) {
            position_t p;
            p.latitudeValid = valid;
            p.latitude = a;
            p.longitudeValid = valid2;
            p.longitude = b;
            target->updateDataPosition(p, time);
        }
        break;
    case dataHeight:
        // Height above the geoid, then the ellipsoidal height the models keep.
        if (dec.getBool(valid) && dec.getF64(a) && dec.getBool(valid2) && dec.getF64(b))
            target->updateDataEllipsoidalHeight(valid2, b, time);
        break;
    case dataTargetRangeBearing:
    case dataTargetVesselOffsets:
    case dataTargetCardinalOffsets: {
        // Target name, then the two values of the item's kind.
        std::string name;
        if (!dec.getString(name) || !dec.getF64(a) || !dec.getF64(b))
            break;
        const QByteArray id = QByteArray::fromStdString(name);
        if (header.id == dataTargetRangeBearing)
            target->updateTargetRangeBearing(id, a, b, time);
        else if (header.id == dataTargetVesselOffsets)
            target->updateTargetVesselOffsets(id, a, b, time);
        else
            target->updateTargetCardinalOffsets(id, a, b, time);
        break;
    }
    // An unknown type is passed by: the result only reports whether the header and time decoded,
    // and the counter is left untouched.
    default:
        return dec.ok();
    }
    // The bool adds 1 only when every read succeeded. For example, a roll item with its float cut
    // off adds 0 and returns false.
    d->itemsDelivered += dec.ok();
    return dec.ok();
}

quint64 remoteController_t::dataItemsDelivered() const { return d->itemsDelivered; }

}
