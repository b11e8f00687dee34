#pragma once

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QUdpSocket;

// The kinds of change notified on the LAN bus. Each has its own UDP port;
// 6 and 8 have a port but no name and no users.
enum SocketMessageType {
    HouseSetMsg = 0,      // port 819, "refresh_house_set"
    HouseMsg = 1,         // port 810, "refresh_house"
    CommunityMsg = 2,     // port 811, "refresh_community"
    NewHouseMsg = 3,      // port 812, no payload
    SiteHouseMsg = 4,     // port 813, no payload
    FinancialMsg = 5,     // port 814, no payload
    CompanyLogoMsg = 7,   // port 816, no payload
    BaoBeiMsg = 9,        // port 818, "refresh_baobei"
    PortalHouseMsg = 10,  // port 820, "refresh_all", "refresh_company_house" or "refresh_my_house"
};

// One message type of the LAN notification bus. A sender broadcasts a payload
// tagged with userKey to the type's UDP port; every receiver bound to that
// port in another client on the network emits reviceMsg when the datagram
// carries its own user key. The receivers of the sending process hear it
// directly, once, whether or not their port could be bound; the copy of its
// own broadcast that comes back over the network is dropped. Messages only tell pages to
// reload: a datagram with another user key, in another form (see LanDatagram)
// or with a payload its type does not carry is dropped silently. Nothing is
// sent, bound or emitted while currentWindowName is not "Main".
//
// Ports are the type's port (getUpID) plus a port offset: the setting
// "lan_port_offset" (empty, not a whole number or out of range counts as 0),
// unless a process-wide offset was set with setPortOffset. Ports below 1024
// need privilege on Linux; a failed bind is written once per process to the
// warning output and the bus stays quiet towards the network.
class LocalSocketServerObject : public QObject
{
    Q_OBJECT
public:
    explicit LocalSocketServerObject(SocketMessageType type, QObject *parent = nullptr);
    ~LocalSocketServerObject() override;

    // The port in use (type port plus offset); 0 for a type without a port.
    quint16 port() const { return m_port; }
    // Whether startBind created a bound receive socket that is still listened to.
    bool isReceiving() const;

    // Process-wide overrides, read when a bus object is constructed (offset)
    // or when it binds or sends (addresses). Tests use them to move the bus to
    // free ports on the loopback network.
    static void setPortOffset(int offset);   // takes the place of the setting
    static void clearPortOffset();           // back to the setting
    // Where datagrams go; a null address restores the default, the IPv4
    // broadcast address 255.255.255.255.
    static void setDestinationAddress(const QHostAddress &address);
    // Where sockets bind; a null address restores the default, every local
    // IPv4 address.
    static void setBindAddress(const QHostAddress &address);

signals:
    void reviceMsg(QVariant data);

public slots:
    QString getHostIpAddress();
    void sendMessage(QVariant v_data);
    void sendMessage();
    void startBind();
    void removeBind(bool back);
    void removeBind();
    quint16 getUpID(SocketMessageType type);
    void dealMessage();

private:
    bool carries(const QVariant &payload) const;
    void deliverHere(const QVariant &payload, const QString &key);
    void stopHearingHere();

    SocketMessageType m_type;
    quint16 m_port = 0;
    QPointer<QUdpSocket> m_socket;
    bool m_listening = false;
    bool m_hearsHere = false;   // startBind was called while the main window was current
};
