#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// One datagram of the LAN notification bus, as every client on the network
// writes it: two values as a Qt 5.4 data stream writes them, big-endian, with
// nothing before, between or after them (the port tells the message type).
//   payload  a variant, limited to two kinds:
//              invalid: type id 0 (4 bytes), null flag 1 (1 byte), no value
//              text:    type id 10 (4 bytes), null flag 0 (1 accepted), text
//   user key text
// A text is a 4-byte length in bytes (0xFFFFFFFF for a null text) followed by
// that many bytes of UTF-16 code units. Nothing may follow the user key.
//
// Decoding is done by hand so that a datagram from the network can never make
// the program build an arbitrary value: anything outside this form, or over
// the size limits, is refused.
struct LanDatagram
{
    static constexpr int maxDatagramBytes = 8192;
    static constexpr int maxPayloadTextBytes = 4096;   // 2048 UTF-16 code units
    static constexpr int maxUserKeyChars = 64;

    QVariant payload;   // invalid, or a QString
    QString userKey;    // never empty in a valid datagram

    // The datagram bytes; empty when the payload is of another kind, a limit
    // is exceeded or the user key is empty.
    QByteArray encode() const;
    // Fills out and returns true only for a datagram of exactly the form above.
    static bool decode(const QByteArray &bytes, LanDatagram *out);
};
