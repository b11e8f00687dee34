#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

class QNetworkReply;
class QNetworkRequest;

// Which file of a picture cache folder holds the picture of which address.
// Every cache file name comes from here. An address's picture is kept under
// the usual name (pictureCacheName(): its last folder and file name) unless
// another address holds that name already; it then gets a name of its own,
// the usual one with a digest of the whole address before the suffix, which
// stays the same for that address. A record beside each file (in the
// folder's hidden ".addresses" folder) names the address the file was
// fetched from, when, and what the server said of it. A file without a record
// is no address's: files kept before the records were are fetched again
// rather than shown for an address they may not be of.
//
// A copy is used as it is while it is fresh: for a day after the server last
// sent or confirmed it, or less when the server's Cache-Control says so. A
// page that changed what an address shows marks it stale at once
// (changedAtServer()). A stale copy is still shown, and asked for again.
//
// Safe to use from any thread; the files are the only state.
class PictureCache
{
public:
    explicit PictureCache(const QString &folder);

    // What the server said of a copy, for asking again.
    struct Said
    {
        QByteArray etag;
        QByteArray lastModified;
        // Seconds the copy stays fresh; below 0: the usual day.
        qint64 maxAge = -1;
    };

    struct Copy
    {
        // The file; empty when the folder holds no copy of the address.
        QString path;
        bool fresh = false;
        Said said;
    };

    QString folder() const { return cacheFolder; }

    // The folder's copy of url's picture; with mendSuffix, a file that does
    // not decode is first moved to the other suffix (settle()).
    Copy find(const QString &url, bool mendSuffix = true) const;
    // The file url's picture is stored in, its name claimed for url.
    QString claim(const QString &url) const;
    // Writes bytes, as they came from the server, whole or not at all as the
    // copy of url at path (a claimed file, or one the caller named), and
    // records it. False when nothing could be written.
    bool store(const QString &url, const QString &path, const QByteArray &bytes, const Said &said) const;
    // A smaller picture replaces the file at path; its record stays.
    bool rewrite(const QString &path, const QByteArray &bytes) const;
    // The server confirmed the copy of url at path: fresh again.
    void confirm(const QString &url, const QString &path, const Said &said) const;
    // bytes are what the copy at path was stored from.
    bool holdsSame(const QString &path, const QByteArray &bytes) const;
    // The file a picture stored at path is read from: path, or the file of
    // the other suffix (png and jpg) it is moved to when it does not decode.
    QString settle(const QString &path) const;

    // Asks for url only if it changed since copy.
    static void askIfChanged(QNetworkRequest &request, const Copy &copy);
    static Said saidBy(QNetworkReply *reply);

    // A page has changed what url shows: every folder's copy of it is
    // stale, and every picture showing it is asked for again.
    static void changedAtServer(const QString &url);
    // url's copy was replaced by what the server sends now.
    static void announceChanged(const QString &url);
    // Tells pictures on the screen that an address's copy changed.
    static QObject *notices();

    // How long a copy stays fresh when the server says nothing.
    static constexpr qint64 usualMaxAge = 24 * 3600;
    // Tests replace the clock; an empty function gives the real one back.
    static void setClock(std::function<QDateTime()> clock);

private:
    QString cacheFolder;
};

// Emits pictureChanged() with the address as downloads request it.
class PictureCacheNotices : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void pictureChanged(const QString &address);
};
