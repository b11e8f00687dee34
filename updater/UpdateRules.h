#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>

// One file of an update as it is to be fetched and stored.
struct UpdateFilePlan
{
    QUrl address;
    // Below the update folder, "/"-separated, never leaving it
    // ("Domora", "platforms/libqxcb.so").
    QString relativePath;
    // Expected digests as lower-case hex; empty when the entry names none.
    QByteArray sha256Hex;
    QByteArray md5Hex;
};

// What the updater accepts from the server: https addresses (plain http only
// to this machine's own loopback addresses) and only targets inside the update
// folder. All of it is pure, so the rules can be checked without a network or
// a file system.
class UpdateRules
{
public:
    // The address to fetch for text, or an empty QUrl when it is refused.
    // Spaces are removed; text without a scheme is given "https://". https is
    // taken for any host; plain http only for a loopback host (127.0.0.0/8,
    // ::1 or "localhost"), whose traffic never leaves the machine. Every other
    // scheme is refused, and so is an address without a host.
    static QUrl fetchAddress(const QString &text);
    // Whether host names this machine's loopback interface.
    static bool isLoopbackHost(const QString &host);

    // Entries of the file list with one of these names are never fetched:
    // they would replace the updater that is running.
    static bool isUpdaterItself(const QString &name);
    // The name an entry of the file list is saved under: its member "name",
    // or when that is empty the last part of the path of its "url".
    static QString entryFileName(const QVariantMap &entry);

    // Whether save is a sub-folder the update may write into: empty (the
    // update folder itself) or "/" followed by "/"-separated folder names.
    static bool isSafeSaveFolder(const QString &save);
    // Whether name names a file directly inside a folder: not empty, no "/",
    // "\", ":" (drive letters), control characters or "..", not ".".
    static bool isSafeFileName(const QString &name);

    // Plans one entry of the file list: its members "url", "save" and
    // "name" (an empty name is the last part of the address's path) and,
    // when present and not empty, "sha256" and "md5" as hex digests of the
    // file. Returns nothing and says why in *why when the address, the
    // folder, the name or a digest is refused, or when the target would be
    // the completion marker.
    static std::optional<UpdateFilePlan> planFile(const QVariantMap &entry, QString *why = nullptr);
};

// Name of the completion marker inside the update folder.
extern const QString completionMarkerName;   // "download_end.txt"
