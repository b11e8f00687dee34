#include "platform/DataProtector.h"

#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kPrefix[] = "dp1:";
constexpr int kPrefixLength = sizeof(kPrefix) - 1;
constexpr size_t kKeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// The format version is bound into the tag, so a value cannot be replayed
// under a later format.
const unsigned char kAssociated[] = {'d', 'p', '1'};

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Holds the key and wipes it whatever way the caller leaves.
struct KeyBuffer
{
    unsigned char bytes[kKeyBytes];
    KeyBuffer() { sodium_memzero(bytes, sizeof bytes); }
    ~KeyBuffer() { sodium_memzero(bytes, sizeof bytes); }
    KeyBuffer(const KeyBuffer &) = delete;
    KeyBuffer &operator=(const KeyBuffer &) = delete;
};

void wipe(QByteArray &data)
{
    if (!data.isEmpty())
        sodium_memzero(data.data(), size_t(data.size()));
}

bool writeAll(int fd, const unsigned char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Creates path (which must not exist) with mode 0600 from the start, so the
// key is never readable by others, not even while it is being written.
// Returns 0 or the errno of the failure.
int writeNewKeyFile(const QByteArray &path, const KeyBuffer &key)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int error = 0;
    if (::fchmod(fd, 0600) != 0 || !writeAll(fd, key.bytes, sizeof key.bytes) || ::fsync(fd) != 0)
        error = errno ? errno : EIO;
    ::close(fd);
    if (error)
        ::unlink(path.constData());
    return error;
}

enum class ReadResult { Ok, Missing, Unusable };

ReadResult readKeyFile(const QByteArray &path, KeyBuffer &key)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Unusable;

    ReadResult result = ReadResult::Unusable;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == off_t(kKeyBytes)) {
        // Read one byte more than the key to notice a file that grew meanwhile.
        unsigned char buffer[kKeyBytes + 1];
        size_t got = 0;
        while (got < sizeof buffer) {
            const ssize_t n = ::read(fd, buffer + got, sizeof buffer - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += size_t(n);
        }
        if (got == kKeyBytes) {
            memcpy(key.bytes, buffer, kKeyBytes);
            result = ReadResult::Ok;
            // A key file that others may read is made private again rather than refused:
            // refusing would orphan every value sealed with it.
            if (st.st_mode & (S_IRWXG | S_IRWXO))
                ::fchmod(fd, 0600);
        }
        sodium_memzero(buffer, sizeof buffer);
    }
    ::close(fd);
    return result;
}

// Publishes a fresh key under path. It is written completely under a private
// temporary name and then hard-linked into place, so another process never
// sees a half-written key and a key that someone else placed first wins.
bool createKeyFile(const QString &path, KeyBuffer &key)
{
    randombytes_buf(key.bytes, sizeof key.bytes);
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temp = target + ".new-" + QByteArray::number(qint64(::getpid())) + '-'
                            + QByteArray::number(randombytes_random(), 16);
    if (writeNewKeyFile(temp, key) != 0)
        return false;

    const int linked = ::link(temp.constData(), target.constData());
    const int linkError = errno;
    ::unlink(temp.constData());
    if (linked == 0)
        return true;
    if (linkError == EEXIST)
        return readKeyFile(target, key) == ReadResult::Ok;
    // File systems without hard links: create the file in place.
    const int error = writeNewKeyFile(target, key);
    if (error == 0)
        return true;
    return error == EEXIST && readKeyFile(target, key) == ReadResult::Ok;
}

// Loads the user's key, making one only when there is none yet. A key file
// that exists but cannot be used is left alone: replacing it would make every
// value sealed under it unreadable for good.
bool loadKey(KeyBuffer &key)
{
    if (!sodiumReady())
        return false;
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);

    const QString path = AppPaths::protectorKeyFile();
    switch (readKeyFile(QFile::encodeName(path), key)) {
    case ReadResult::Ok:
        return true;
    case ReadResult::Unusable:
        qWarning("DataProtector: the key file %s is unusable; secrets cannot be sealed or opened",
                 qPrintable(QDir::toNativeSeparators(path)));
        return false;
    case ReadResult::Missing:
        break;
    }
    AppPaths::ensureDir(QFileInfo(path).absolutePath());
    if (createKeyFile(path, key))
        return true;
    qWarning("DataProtector: cannot create the key file %s",
             qPrintable(QDir::toNativeSeparators(path)));
    return false;
}

QString refuse(bool *ok)
{
    if (ok)
        *ok = false;
    return QString();
}

} // namespace

QString DataProtector::protect(const QString &plain)
{
    if (plain.isEmpty())
        return QString();
    KeyBuffer key;
    if (!loadKey(key))
        return QString();

    QByteArray message = plain.toUtf8();
    QByteArray sealed(int(kNonceBytes + size_t(message.size()) + kTagBytes), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    randombytes_buf(nonce, kNonceBytes);
    unsigned long long sealedLength = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        nonce + kNonceBytes, &sealedLength,
        reinterpret_cast<const unsigned char *>(message.constData()), size_t(message.size()),
        kAssociated, sizeof kAssociated, nullptr, nonce, key.bytes);
    wipe(message);
    sealed.resize(int(kNonceBytes + sealedLength));
    return QLatin1String(kPrefix) + QString::fromLatin1(sealed.toBase64());
}

QString DataProtector::unprotect(const QString &sealed, bool *ok)
{
    if (sealed.isEmpty()) {
        // protect() gives nothing for nothing; that is no secret to refuse.
        if (ok)
            *ok = true;
        return QString();
    }
    if (!isProtected(sealed))
        return refuse(ok);

    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        sealed.mid(kPrefixLength).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || size_t(decoded.decoded.size()) < kNonceBytes + kTagBytes)
        return refuse(ok);

    KeyBuffer key;
    if (!loadKey(key))
        return refuse(ok);

    const auto *nonce = reinterpret_cast<const unsigned char *>(decoded.decoded.constData());
    const size_t cipherLength = size_t(decoded.decoded.size()) - kNonceBytes;
    QByteArray message(int(cipherLength - kTagBytes), Qt::Uninitialized);
    unsigned long long messageLength = 0;
    const int failed = crypto_aead_xchacha20poly1305_ietf_decrypt(
        reinterpret_cast<unsigned char *>(message.data()), &messageLength, nullptr,
        nonce + kNonceBytes, cipherLength, kAssociated, sizeof kAssociated, nonce, key.bytes);
    if (failed) {
        wipe(message);
        return refuse(ok);
    }
    message.resize(int(messageLength));
    const QString plain = QString::fromUtf8(message);
    wipe(message);
    if (ok)
        *ok = true;
    return plain;
}

bool DataProtector::isProtected(const QString &text)
{
    return text.startsWith(QLatin1String(kPrefix));
}
