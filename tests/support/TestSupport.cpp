/*
 * Builds files and pictures for tests, drives widgets with synthetic keys, reads back what they
 * show, and swaps process-wide settings for the life of an object. TempAppRoot, RecordingRequestUi
 * and LanOnLoopback change global state in their constructors and undo it in their destructors, so
 * two of one kind should not overlap. LockHolder keeps its lock on a thread of its own, which
 * hands its result to the constructor and waits for release(). The QVERIFY and QCOMPARE checks in
 * the free functions return from the helper alone: the test is marked failed, but its caller runs
 * on.
 */
#include "TestSupport.h"

#include "core/LocalSocketServerObject.h"

#include <QHostAddress>
#include <QRandomGenerator>

#include "platform/AppPaths.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTextDocument>
#include <QDirIterator>
#include <QFile>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include "widgets/controls/NumberInput.h"
#include <QWidget>
#include <QtTest>
#include <QElapsedTimer>

#include <chrono>
#include <ctime>
#include <future>

namespace {

// The CRC of a PNG chunk (type and data).
quint32 pngCrc(const QByteArray &bytes)
{
    // PNG starts the register at all ones and stores its complement; the bits go in from the low
    // end, without a table.
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
    }
    return ~crc;
}

void appendBigEndian(QByteArray &bytes, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xff));
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    // The length counts the data alone, while the CRC covers type and data but not the length.
    QByteArray chunk;
    appendBigEndian(chunk, quint32(data.size()));
    chunk += type + data;
    appendBigEndian(chunk, pngCrc(type + data));
    return chunk;
}

// count zero bytes as a zlib stream, written by hand so that the test never
// holds them: one block of fixed codes, a literal zero and then copies of
// 258 bytes from one byte back.
QByteArray deflatedZeros(qint64 count)
{
    QByteArray out("\x78\x01", 2);
    quint32 pending = 0;
    int pendingBits = 0;
    // Deflate fills each byte from its lowest bit. At most 7 bits stay pending between calls, so
    // the small values put here cannot overflow the 32 bits.
    const auto put = [&](quint32 value, int bits) {
        pending |= value << pendingBits;
        pendingBits += bits;
        while (pendingBits >= 8) {
            out.append(char(pending & 0xff));
            pending >>= 8;
            pendingBits -= 8;
        }
    };
    // Codes go out from their most significant bit.
    const auto code = [&](quint32 value, int bits) {
        for (int i = bits - 1; i >= 0; --i)
            put((value >> i) & 1, 1);
    };
    put(1, 1);   // the last block
    put(1, 2);   // fixed codes
    // This literal is what the copies below repeat, and it is written whatever count is, so count
    // must be at least 1.
    code(0x30, 8);   // literal 0
    qint64 left = count - 1;
    // Each round spends 13 bits on 258 bytes. For side 20000, count is 400020000: 1550465 copies
    // and then 29 single zeros, about 2.5 MB in all.
    for (; left >= 258; left -= 258) {
        code(0xc5, 8);   // length 258
        code(0, 5);      // distance 1
    }
    for (; left > 0; --left)
        code(0x30, 8);
    code(0, 7);   // end of block
    // The checksum has to begin on a whole byte, so the last one is filled up with zero bits.
    if (pendingBits > 0)
        put(0, 8 - pendingBits);
    // Over zeros the low sum stays 1 and the high sum grows by 1 a byte, which leaves count modulo
    // 65521 in the upper half. For 400020000 bytes that is 14295.
    appendBigEndian(out, (quint32(count % 65521) << 16) | 1u);   // Adler-32 of zeros
    return out;
}

} // namespace

namespace testfiles {

QByteArray pictureBomb(int side)
{
    QByteArray header;
    appendBigEndian(header, quint32(side));
    appendBigEndian(header, quint32(side));
    header += QByteArray("\x08\x00\x00\x00\x00", 5);   // 8 bits of grey, no interlace
    // Each row is led by a filter byte, hence side + 1 bytes a row; 0 there means no filter, so
    // the whole picture is one run of zeros. The cast comes before the product because a side of
    // 50000 would already overflow an int.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header)
           + pngChunk("IDAT", deflatedZeros(qint64(side) * (side + 1))) + pngChunk("IEND", QByteArray());
}

void writeFile(const QString &path, const QByteArray &bytes, bool executable)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    if (executable)
        QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ReadOwner));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An empty file and one that cannot be opened give the same answer; a test that must tell them
    // apart has to check that the file exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    // Cuts off folder and the slash after it, so folder must come without a trailing slash: below
    // "/tmp/a", "/tmp/a/b/c.txt" becomes "b/c.txt".
    while (it.hasNext())
        files << it.next().mid(folder.size() + 1);
    files.sort();
    return files;
}

QStringList programSources(const QString &top, const QStringList &also)
{
    const QDir root(top);
    QStringList sources;
    // The names are tested on the folders directly under top: a "tests" folder deeper down is
    // still read, and sources lying in top itself are not listed.
    for (const QString &folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (folder.startsWith(QLatin1String("build")) || folder == QLatin1String("tests") || folder == QLatin1String("tools")
            || folder == QLatin1String("bench") || folder.startsWith(QLatin1Char('.')) || also.contains(folder))
            continue;
        QDirIterator files(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            sources << root.relativeFilePath(files.next());
    }
    sources.sort();
    return sources;
}

} // namespace testfiles

void verifyOpaqueLightCorners(const QImage &image)
{
    for (const QPoint &corner : {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
                                 QPoint(image.width() - 1, image.height() - 1)}) {
        const QColor pixel = image.pixelColor(corner);
        QCOMPARE(pixel.alpha(), 255);
        // value() is the largest of red, green and blue, so a strongly coloured corner passes as
        // light too.
        QVERIFY2(pixel.value() > 100, qPrintable(pixel.name()));
    }
}

void answerFileChoosers(QObject *owner, const QString &path)
{
    // The timer is owner's child and ends with it. It also fires inside the event loop a modal
    // chooser runs, which is how a chooser that blocks the test gets its answer.
    auto *chooser = new QTimer(owner);
    QObject::connect(chooser, &QTimer::timeout, chooser, [path] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QFileDialog *>(window);
            // The field is looked up by the name it has in the dialog Qt draws itself; a chooser
            // without such a field is left open.
            auto *name = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            if (name && dialog->isVisible()) {
                name->setText(path);
                // QFileDialog makes accept() protected, QDialog has it public; the call is virtual
                // and still ends in QFileDialog's own version.
                static_cast<QDialog *>(dialog)->accept();
            }
        }
    });
    chooser->start(50);
}

void verifyTypedField(QWidget *page, const QString &field, const QString &typed, const QString &kept,
                      const QString &hint)
{
    auto *edit = page->findChild<QLineEdit *>(field);
    QVERIFY2(edit, qPrintable(field));
    // The spy has to stand before the first key, or an early refusal would go uncounted.
    QSignalSpy refused(edit, &QLineEdit::inputRejected);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), kept);
    // Checks both directions at once: with a hint at least one key must have been refused, without
    // one none.
    QCOMPARE(refused.isEmpty(), hint.isEmpty());
    if (!hint.isEmpty())
        QCOMPARE(shownRefusal(), hint);
}

qint64 threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Parts of a millisecond are dropped: 2 s and 345678901 ns give 2345.
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

int pixelsOffGround(const QImage &image)
{
    // -1 keeps a picture that was never made from passing as one with nothing drawn on it.
    if (image.isNull())
        return -1;
    const QRgb ground = image.pixel(image.width() - 1, image.height() / 2);
    int off = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            off += image.pixel(x, y) != ground;
    }
    return off;
}

FormPlace formPlace(const QWidget *form, const QWidget *object, const QRect &place)
{
    // mapTo() needs form to be an ancestor of object.
    const QRect shown(object->mapTo(form, QPoint(0, 0)), object->size());
    // Each of the four numbers is chosen by itself: place (-1, 40, 200, -1) takes y 40 and width
    // 200 and keeps the shown x and height, so a comparison of the two can fail on y and width
    // alone.
    const QRect wanted(place.x() >= 0 ? place.x() : shown.x(), place.y() >= 0 ? place.y() : shown.y(),
                       place.width() >= 0 ? place.width() : shown.width(),
                       place.height() >= 0 ? place.height() : shown.height());
    return {shown, wanted};
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // ASCII letters and digits get their Qt key code, which is the capital's character code
        // ('a' gives 65); the rest go out as key 0 and reach the widget through the event's text.
        const int key = (c.isDigit() || c.isLetter()) && c.unicode() < 128 ? int(c.toUpper().unicode()) : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        // Sent straight to widget and handled before the call returns, whether or not it has the
        // focus.
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

QList<QPoint> placesInWindow(const QList<QWidget *> &widgets)
{
    QList<QPoint> places;
    for (QWidget *widget : widgets)
        places << widget->mapTo(widget->window(), QPoint());
    return places;
}

QString typeWhileWaiting(const std::function<bool()> &arrived, int keysAfter, int maxKeys, qint64 *longestGapMs)
{
    QString typed;
    int after = 0;
    QElapsedTimer sinceKey;
    if (longestGapMs)
        *longestGapMs = 0;
    // after counts the keys whose wait ended with arrived() true, the first such key included: if
    // the answer comes during the tenth key and keysAfter is 5, fourteen keys are typed.
    for (int i = 0; i < maxKeys && after < keysAfter; ++i) {
        // Asked anew for each key, so the letters follow the focus when it moves; with no focus
        // the typing ends early and the answer is shorter.
        QWidget *target = QApplication::focusWidget();
        if (!target)
            break;
        const char letter = char('a' + i % 26);
        if (longestGapMs && sinceKey.isValid())
            *longestGapMs = qMax(*longestGapMs, sinceKey.elapsed());
        sinceKey.restart();
        QTest::keyClick(target, letter);
        typed += QLatin1Char(letter);
        // The wait runs the event loop, without which the awaited answer could not be handled
        // between keys.
        QTest::qWait(20);
        if (arrived())
            ++after;
    }
    return typed;
}

TempAppRoot::TempAppRoot()
{
    // Test mode is for the whole process and stays on after this object is gone.
    QStandardPaths::setTestModeEnabled(true);
    AppPaths::setRootForTests(m_dir.path());
}

TempAppRoot::~TempAppRoot()
{
    // Runs before m_dir, a member, removes the folder.
    AppPaths::setRootForTests(QString());
}

RecordingRequestUi::RecordingRequestUi()
{
    setRequestUi(this);
}

RecordingRequestUi::~RecordingRequestUi()
{
    // A request UI installed after this one stays in place.
    if (requestUi() == this)
        setRequestUi(nullptr);
}

void RecordingRequestUi::showWarning(const QString &text)
{
    events << QStringLiteral("warning:") + text;
}

void RecordingRequestUi::showError(const QString &text)
{
    events << QStringLiteral("error:") + text;
}

void RecordingRequestUi::showReloginPrompt(const QString &text)
{
    events << QStringLiteral("relogin:") + text;
    // The prompt is recorded first, so whatever its action reports comes after it in events.
    if (answerRelogin)
        runReloginAction();
}

void RecordingRequestUi::hideBusyIndicator()
{
    events << QStringLiteral("hideBusy");
}

LockHolder::LockHolder(const QString &path, int holdMs)
    : m_holdMs(holdMs)
{
    std::promise<bool> locked;
    std::future<bool> taken = locked.get_future();
    m_thread = std::thread([this, path, &locked] {
        const QString name = QStringLiteral("another-program");
        {
            // Qt wants a database connection used in the thread that made it, so opening, locking
            // and closing all happen here. The inner block ends the life of db and query before
            // removeDatabase(), which warns of a connection still in use otherwise.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            bool ok = db.open();
            QSqlQuery query(db);
            // The first step that fails stops the chain and makes locked() false; the thread then
            // still waits like one that got its lock, and release() ends it the same way.
            ok = ok && query.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
            ok = ok && query.exec(QStringLiteral("BEGIN EXCLUSIVE"));
            // A write of its own keeps the lock whatever the file's journal
            // mode, and needs none of the file's tables.
            ok = ok && query.exec(QStringLiteral("create table another_program_was_here(v)"));
            locked.set_value(ok);
            std::unique_lock<std::mutex> lock(m_mutex);
            // The condition is tested before sleeping, so a release() that comes first is not
            // missed, and a stray wake-up does not drop the lock. With holdMs 200 the lock goes
            // after 200 ms at the latest, though locked() stays true.
            if (m_holdMs < 0)
                m_wake.wait(lock, [this] { return m_released; });
            else
                m_wake.wait_for(lock, std::chrono::milliseconds(m_holdMs), [this] { return m_released; });
            query.exec(QStringLiteral("ROLLBACK"));
            query.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    // Blocks until the thread has tried for the lock, so a test can rely on the file being held as
    // soon as the constructor returns.
    m_locked = taken.get();
}

LockHolder::~LockHolder()
{
    release();
}

void LockHolder::release()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
    }
    // The join means the rollback is done and the connection closed when release() returns. A
    // second call, such as the destructor's, finds nothing to join.
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

LanOnLoopback::LanOnLoopback()
{
    // The offset lies between 40000 and 59999, so two test processes running at once seldom meet
    // on the same ports.
    LocalSocketServerObject::setPortOffset(40000 + int(QRandomGenerator::global()->bounded(20000)));
    LocalSocketServerObject::setDestinationAddress(QHostAddress(QStringLiteral("127.255.255.255")));
}

LanOnLoopback::~LanOnLoopback()
{
    LocalSocketServerObject::clearPortOffset();
    LocalSocketServerObject::setDestinationAddress(QHostAddress());
}

QString shownAs(const QString &text, Qt::TextFormat format)
{
    // "<b>3</b>" left to guess comes back as "3", while as Qt::PlainText it keeps its tags.
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}
