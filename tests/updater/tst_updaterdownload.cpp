#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "platform/AppPaths.h"
#include "standin/server/StandinServer.h"
#include "updater/ExeCheckUpdateObject.h"
#include "updater/UpdateRules.h"

#include <QtTest>

using standin::Reply;

// Lets a whole scripted reply be a column of a data table and be fetched with QFETCH.
Q_DECLARE_METATYPE(standin::Reply)

using namespace testfiles;

namespace {

QString hex(const QByteArray &bytes, QCryptographicHash::Algorithm algorithm)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, algorithm).toHex());
}

// The marker lies inside the update folder, so removing that folder removes the marker with it.
QString markerPath()
{
    return AppPaths::updateDir() + QStringLiteral("/download_end.txt");
}

} // namespace

// The download pass against the stand-in server: version check, file list,
// the files themselves and the completion marker.
class TestUpdaterDownload : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void downloadsEveryFile();
    void noNewerVersion_data();
    void noNewerVersion();
    void serverRefusals_data();
    void serverRefusals();
    void failedFileLeavesNoMarker_data();
    void failedFileLeavesNoMarker();
    void failureSaysWhyInWords_data();
    void failureSaysWhyInWords();
    void unsafeEntryFetchesNothing_data();
    void unsafeEntryFetchesNothing();
    void plainHttpOnlyToThisMachine_data();
    void plainHttpOnlyToThisMachine();
    void wholenessProvenByLengthOrDigest_data();
    void wholenessProvenByLengthOrDigest();
    void updaterItselfNeverFetched_data();
    void updaterItselfNeverFetched();

private:
    ExeCheckUpdateObject::Outcome run();
    void scriptVersion(const QString &version);
    void scriptFileList(const QJsonArray &entries);
    QString fileUrl(const QString &name) const { return m_server->rootUrl() + QStringLiteral("files/") + name; }

    // Declared before the server, so that on destruction the server goes first, in the same order
    // as in cleanup().
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<standin::StandinServer> m_server;
};

void TestUpdaterDownload::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_server = std::make_unique<standin::StandinServer>();
    // The server has to be started before its root address is handed to the API paths on the next
    // line.
    QVERIFY(m_server->start());
    initApiPaths(m_server->rootUrl());
    writeFile(AppPaths::versionFile(), R"({"dm":"2.9.0.0"})");
}

void TestUpdaterDownload::cleanup()
{
    // Undoes the short timeout of failureSaysWhyInWords. It is done here because a failed check
    // returns from the test at once, while cleanup() runs all the same.
    requestTransferTimeoutMs = 30000;
    m_server.reset();
    m_root.reset();
}

// Runs one updater to its end and returns the outcome it reported. Negative values stand for a run
// without a usable result: -1 when no end came in time, -3 when the program did not go quiet
// afterwards, -2 when the end was reported more than once.
ExeCheckUpdateObject::Outcome TestUpdaterDownload::run()
{
    ExeCheckUpdateObject updater;
    updater.setInstallDir(m_root->path() + QStringLiteral("/never"));
    // Reports a successful launch without starting any program, so a completed download has no
    // effect outside the test.
    updater.setLauncher([](const QString &, const QStringList &) { return true; });
    QSignalSpy finished(&updater, &ExeCheckUpdateObject::runFinished);
    updater.startUpdate();
    // The signal may already have come during startUpdate(). wait() only notices a new emission,
    // so calling it then would run into the timeout.
    if (finished.isEmpty() && !finished.wait(kTestWaitMs))
        return ExeCheckUpdateObject::Outcome(-1);
    // A run ends once: nothing more comes once the program has gone quiet.
    if (!testwaits::settle(m_server.get()))
        return ExeCheckUpdateObject::Outcome(-3);
    if (finished.size() != 1)
        return ExeCheckUpdateObject::Outcome(-2);
    return finished.at(0).at(0).value<ExeCheckUpdateObject::Outcome>();
}

void TestUpdaterDownload::scriptVersion(const QString &version)
{
    m_server->script(QStringLiteral("publics/getcurrentVersion"),
                     Reply::envelope(200, QJsonObject{{"version", version}}));
}

void TestUpdaterDownload::scriptFileList(const QJsonArray &entries)
{
    m_server->script(QStringLiteral("publics/updateinfo"), Reply::envelope(200, entries));
}

void TestUpdaterDownload::downloadsEveryFile()
{
    const QByteArray program("new program");
    const QByteArray plugin("new plugin");
    const QByteArray readme("read me");
    m_server->script(QStringLiteral("files/Domora"), Reply::raw(200, program, "application/octet-stream"));
    m_server->script(QStringLiteral("files/libqxcb.so"), Reply::raw(200, plugin, "application/octet-stream"));
    m_server->script(QStringLiteral("files/readme.txt"), Reply::raw(200, readme));
    // Numerically newer, though smaller as text.
    scriptVersion(QStringLiteral("2.10.0.0"));
    // The entries differ on purpose: one with a SHA-256, one with an empty name and an MD5, one
    // with no digest, the updater's own image, and a number instead of an object. The nameless one
    // must take libqxcb.so from its address, and the last two must be passed over without failing
    // the run. The address of readme.txt has a space, while its reply is scripted at a path
    // without one.
    scriptFileList({
        QJsonObject{{"name", "Domora"}, {"save", ""}, {"url", fileUrl("Domora")},
                    {"sha256", hex(program, QCryptographicHash::Sha256)}},
        QJsonObject{{"name", ""}, {"save", "/platforms"}, {"url", fileUrl("libqxcb.so")},
                    {"md5", hex(plugin, QCryptographicHash::Md5)}},
        QJsonObject{{"name", "readme.txt"}, {"save", "/doc"}, {"url", fileUrl("read me.txt")}},
        QJsonObject{{"name", "dm_backupdata.exe"}, {"save", ""}, {"url", fileUrl("dm_backupdata.exe")}},
        QJsonValue(42),
    });
    // Left by an earlier attempt for another version.
    writeFile(AppPaths::updateDir() + QStringLiteral("/stale.dll"), "old");

    QCOMPARE(run(), ExeCheckUpdateObject::Downloaded);

    const QString update = AppPaths::updateDir();
    // The exact list also proves that stale.dll is gone and that the skipped entries left no file.
    QCOMPARE(filesBelow(update), QStringList({"Domora", "doc/readme.txt", "download_end.txt", "platforms/libqxcb.so"}));
    QCOMPARE(readFile(update + "/Domora"), program);
    QCOMPARE(readFile(update + "/platforms/libqxcb.so"), plugin);
    QCOMPARE(readFile(update + "/doc/readme.txt"), readme);
    // Only shows that the marker is empty; that it exists follows from the list above.
    QCOMPARE(readFile(markerPath()), QByteArray());

    const QList<standin::Request> listRequests = m_server->requestsTo(QStringLiteral("publics/updateinfo"));
    QCOMPARE(listRequests.size(), 1);
    QCOMPARE(listRequests.at(0).method, QByteArray("POST"));
    QCOMPARE(listRequests.at(0).field(QStringLiteral("version")), QStringLiteral("2.9.0.0"));
    QCOMPARE(m_server->requestsTo(QStringLiteral("files/dm_backupdata.exe")).size(), 0);
    // The version check must go out without cookies.
    QVERIFY(m_server->requestsTo(QStringLiteral("publics/getcurrentVersion")).at(0).cookies.isEmpty());

    // The version file names this updater beside the main program's version.
    QCOMPARE(readFile(AppPaths::versionFile()), QByteArray(R"({"dm":"2.9.0.0","dm_backupdata":"3.0.0.0"})"));
}

void TestUpdaterDownload::noNewerVersion_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QByteArray>("versionFile");

    QTest::newRow("equal") << "2.9.0.0" << QByteArray(R"({"dm":"2.9.0.0"})");
    QTest::newRow("older") << "2.8.10.0" << QByteArray(R"({"dm":"2.9.0.0"})");
    QTest::newRow("newer as text only") << "2.9.0.0" << QByteArray(R"({"dm":"2.10.0.0"})");
    QTest::newRow("installed version unknown") << "9.0.0.0" << QByteArray(R"({"other":1})");
}

void TestUpdaterDownload::noNewerVersion()
{
    QFETCH(QString, server);
    QFETCH(QByteArray, versionFile);
    writeFile(AppPaths::versionFile(), versionFile);
    scriptVersion(server);

    QCOMPARE(run(), ExeCheckUpdateObject::NothingToDo);
    // The run must stop after the version check, before asking for the file list.
    QCOMPARE(m_server->requestsTo(QStringLiteral("publics/updateinfo")).size(), 0);
    QVERIFY(!QFileInfo::exists(markerPath()));
}

void TestUpdaterDownload::serverRefusals_data()
{
    QTest::addColumn<Reply>("version");
    QTest::addColumn<Reply>("fileList");
    QTest::addColumn<ExeCheckUpdateObject::Outcome>("outcome");

    const Reply newer = Reply::envelope(200, QJsonObject{{"version", "3.0.0.0"}});
    // A filler for rows that end at the version check, and at the same time the real input of the
    // empty file list row.
    const Reply unused = Reply::envelope(200, QJsonArray());
    // The data would be a valid newer version, so only the envelope's code 500 can make this run
    // fail. The file list row with code 500 works the same way.
    QTest::newRow("version code 500") << Reply::envelope(500, QJsonObject{{"version", "3.0.0.0"}}) << unused
                                      << ExeCheckUpdateObject::Failed;
    QTest::newRow("version not JSON") << Reply::raw(200, "<html>") << unused << ExeCheckUpdateObject::Failed;
    QTest::newRow("version data not an object") << Reply::envelope(200, QJsonArray{1}) << unused
                                                << ExeCheckUpdateObject::Failed;
    QTest::newRow("version HTTP 502") << Reply::raw(502, "") << unused << ExeCheckUpdateObject::Failed;
    QTest::newRow("file list code 500") << newer << Reply::envelope(500, QJsonArray{QJsonObject{{"url", "x"}}})
                                        << ExeCheckUpdateObject::Failed;
    QTest::newRow("empty file list") << newer << unused << ExeCheckUpdateObject::NothingToDo;
    // A list of the wrong shape counts as nothing to do, whereas version data of the wrong shape
    // is a failure.
    QTest::newRow("file list not an array") << newer << Reply::envelope(200, QJsonObject{{"name", "a"}})
                                            << ExeCheckUpdateObject::NothingToDo;
    // The address is not a usable one, which does no harm because the entry is dropped before any
    // fetch.
    QTest::newRow("only the updater itself")
        << newer << Reply::envelope(200, QJsonArray{QJsonObject{{"name", "dm_backupdata.exe"}, {"url", "h/x"}}})
        << ExeCheckUpdateObject::NothingToDo;
}

void TestUpdaterDownload::serverRefusals()
{
    QFETCH(Reply, version);
    QFETCH(Reply, fileList);
    QFETCH(ExeCheckUpdateObject::Outcome, outcome);
    m_server->script(QStringLiteral("publics/getcurrentVersion"), version);
    m_server->script(QStringLiteral("publics/updateinfo"), fileList);

    QCOMPARE(run(), outcome);
    QVERIFY(!QFileInfo::exists(markerPath()));
    // The two paths together account for every request, so no file was asked for.
    QCOMPARE(m_server->requestCount(), m_server->requestsTo("publics/getcurrentVersion").size()
                                           + m_server->requestsTo("publics/updateinfo").size());
}

void TestUpdaterDownload::failedFileLeavesNoMarker_data()
{
    QTest::addColumn<Reply>("middle");
    QTest::addColumn<QString>("sha256");

    const QByteArray body(4096, 'm');
    const QString rightDigest = hex(body, QCryptographicHash::Sha256);
    // Announces the full length but breaks off early; the framing rows below copy this reply and
    // change only how its end is marked.
    Reply truncated = Reply::raw(200, body, "application/octet-stream");
    truncated.truncate = true;
    QTest::newRow("cut off in transfer") << truncated << QString();
    QTest::newRow("not found") << Reply::raw(404, "missing") << QString();
    // Sends the same bytes as a good download, so the status alone must cause the refusal.
    QTest::newRow("server error page") << Reply::raw(500, body) << QString();
    // A redirect is not followed to its new address but counts as a failed file.
    QTest::newRow("moved elsewhere") << Reply::objectMoved(QStringLiteral("/files/other")) << QString();
    // The digest belongs to the 4096 bytes of body, while 4097 arrive in full; the length is right
    // and only the digest gives the fault away.
    QTest::newRow("digest mismatch") << Reply::raw(200, body + "x", "application/octet-stream") << rightDigest;
    // Neither a length nor chunks: a body cut off midway looks whole.
    QTest::newRow("unframed, cut off")
        << Reply(truncated).withFraming(Reply::Framing::None) << QString();
    // Nothing is missing here, yet the run must fail: with no length and no digest, a whole body
    // cannot be told from one cut short.
    QTest::newRow("unframed and whole, but nothing proves it")
        << Reply::raw(200, body, "application/octet-stream").withFraming(Reply::Framing::None) << QString();
    QTest::newRow("unframed, cut off, with a digest")
        << Reply(truncated).withFraming(Reply::Framing::None) << rightDigest;
    // Qt may end a chunked body cut off before the last chunk without an
    // error, so chunks prove nothing either.
    QTest::newRow("chunked, cut off before the last chunk")
        << Reply(truncated).withFraming(Reply::Framing::Chunked) << QString();
    QTest::newRow("chunked and whole, but nothing proves it")
        << Reply::raw(200, body, "application/octet-stream").withFraming(Reply::Framing::Chunked) << QString();
    QTest::newRow("chunked, cut off, with a digest")
        << Reply(truncated).withFraming(Reply::Framing::Chunked) << rightDigest;
}

// Puts the bad file between two good ones. The first shows that files which arrived whole are
// removed too, and the delayed third may still be outstanding when the second fails.
void TestUpdaterDownload::failedFileLeavesNoMarker()
{
    QFETCH(Reply, middle);
    QFETCH(QString, sha256);
    m_server->script(QStringLiteral("files/a.dll"), Reply::raw(200, "first", "application/octet-stream"));
    m_server->script(QStringLiteral("files/b.dll"), middle);
    m_server->script(QStringLiteral("files/c.dll"), Reply::raw(200, "third", "application/octet-stream").withDelay(200));
    scriptVersion(QStringLiteral("3.0.0.0"));
    scriptFileList({
        QJsonObject{{"name", "a.dll"}, {"url", fileUrl("a.dll")}},
        QJsonObject{{"name", "b.dll"}, {"url", fileUrl("b.dll")}, {"sha256", sha256}},
        QJsonObject{{"name", "c.dll"}, {"url", fileUrl("c.dll")}},
    });

    QCOMPARE(run(), ExeCheckUpdateObject::Failed);
    // A download refused leaves nothing behind: neither the failed file,
    // nor a part of it under another name, nor the files that arrived whole
    // (a run that failed is never installed, and the next one fetches the
    // whole list again).
    QVERIFY2(!QFileInfo::exists(AppPaths::updateDir()), qPrintable(filesBelow(AppPaths::updateDir()).join(',')));
    // Nor may anything stay beside the update folder under the .partial name.
    QVERIFY(!QFileInfo::exists(AppPaths::updateDir() + QStringLiteral(".partial")));
    QVERIFY(!QFileInfo::exists(markerPath()));
}

void TestUpdaterDownload::failureSaysWhyInWords_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<bool>("serverUp");
    QTest::addColumn<QString>("reason");

    Reply silent = Reply::raw(200, "never sent");
    silent.noAnswer = true;
    QTest::newRow("stalled") << silent << true << QStringLiteral("下载更新文件失败：b.dll（服务器长时间没有回应）");
    QTest::newRow("not found") << Reply::raw(404, "missing") << true
                               << QStringLiteral("下载更新文件失败：b.dll（服务器上没有这个文件）");
    // The reply is a filler: with serverUp false the entry's address points to a port without a
    // listener, so this server is never asked for the file.
    QTest::newRow("nobody listening") << Reply() << false
                                      << QStringLiteral("下载更新文件失败：b.dll（服务器拒绝连接）");
}

// The reason the user is told is the program's own, never Qt's English text.
void TestUpdaterDownload::failureSaysWhyInWords()
{
    QFETCH(Reply, reply);
    QFETCH(bool, serverUp);
    QFETCH(QString, reason);
    // Keeps the stalled row short, as that run ends only when the transfer times out.
    requestTransferTimeoutMs = 300;
    m_server->script(QStringLiteral("files/b.dll"), reply);
    scriptVersion(QStringLiteral("3.0.0.0"));
    // Nothing listens on the discard port.
    const QString url = serverUp ? fileUrl("b.dll") : QStringLiteral("http://127.0.0.1:9/files/b.dll");
    scriptFileList({QJsonObject{{"name", "b.dll"}, {"url", url}}});

    // Built here instead of through run(), because the failure text has to be read from the
    // updater after its end.
    ExeCheckUpdateObject updater;
    updater.setInstallDir(m_root->path() + QStringLiteral("/never"));
    QSignalSpy finished(&updater, &ExeCheckUpdateObject::runFinished);
    updater.startUpdate();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kTestWaitMs);
    QCOMPARE(updater.failureText(), reason);
}

void TestUpdaterDownload::unsafeEntryFetchesNothing_data()
{
    QTest::addColumn<QJsonObject>("entry");

    QTest::newRow("parent folder") << QJsonObject{{"name", "a.dll"}, {"save", "/../bin"}};
    QTest::newRow("absolute name") << QJsonObject{{"name", "/usr/bin/a"}, {"save", ""}};
    QTest::newRow("backslash name") << QJsonObject{{"name", "..\\a.dll"}, {"save", ""}};
    QTest::newRow("drive letter") << QJsonObject{{"name", "a.dll"}, {"save", "C:/Windows"}};
    // This row brings its own address, since the address itself is what must be refused; the other
    // rows get a good one in the test.
    QTest::newRow("plain http elsewhere") << QJsonObject{{"name", "a.dll"}, {"url", "http://files.example.cn/a.dll"}};
    // An MD5 digest has 32 hex digits, so four cannot be one. The entry must be refused, not
    // treated as having no digest.
    QTest::newRow("malformed digest") << QJsonObject{{"name", "a.dll"}, {"md5", "1234"}};
}

// Checks that one bad entry stops the whole list before the first fetch. The good b.dll stands
// ahead of the bad entry and both files have replies ready, so a run that fetched while still
// checking would show up as a request for b.dll.
void TestUpdaterDownload::unsafeEntryFetchesNothing()
{
    QFETCH(QJsonObject, entry);
    if (!entry.contains("url"))
        entry.insert("url", fileUrl("a.dll"));
    m_server->script(QStringLiteral("files/a.dll"), Reply::raw(200, "a"));
    m_server->script(QStringLiteral("files/b.dll"), Reply::raw(200, "b"));
    scriptVersion(QStringLiteral("3.0.0.0"));
    scriptFileList({QJsonObject{{"name", "b.dll"}, {"url", fileUrl("b.dll")}}, entry});

    QCOMPARE(run(), ExeCheckUpdateObject::Failed);
    QCOMPARE(m_server->requestsTo(QStringLiteral("files/a.dll")).size(), 0);
    QCOMPARE(m_server->requestsTo(QStringLiteral("files/b.dll")).size(), 0);
    QVERIFY(!QFileInfo::exists(markerPath()));
    QVERIFY(!QFileInfo::exists(m_root->path() + "/data/bin/a.dll"));
}

void TestUpdaterDownload::plainHttpOnlyToThisMachine_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<ExeCheckUpdateObject::Outcome>("outcome");
    QTest::newRow("127.0.0.1") << "127.0.0.1" << ExeCheckUpdateObject::NothingToDo;
    QTest::newRow("localhost") << "localhost" << ExeCheckUpdateObject::NothingToDo;
    // A documentation address: never asked, so the run does not wait for it.
    QTest::newRow("another machine") << "192.0.2.1" << ExeCheckUpdateObject::Failed;
}

void TestUpdaterDownload::plainHttpOnlyToThisMachine()
{
    QFETCH(QString, host);
    QFETCH(ExeCheckUpdateObject::Outcome, outcome);
    // Replaces the root address set by init(), keeping the server's port and changing only the
    // host.
    initApiPaths(QStringLiteral("http://%1:%2/").arg(host).arg(m_server->port()));
    scriptVersion(QStringLiteral("2.9.0.0"));

    // Neither expected outcome downloads anything, so the install folder and launcher stay unset.
    ExeCheckUpdateObject updater;
    QSignalSpy finished(&updater, &ExeCheckUpdateObject::runFinished);
    updater.startUpdate();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<ExeCheckUpdateObject::Outcome>(), outcome);
    if (outcome == ExeCheckUpdateObject::Failed) {
        QCOMPARE(m_server->requestCount(), 0);
        // The message must name the refused address; the host is written out because a single row
        // expects a failure.
        QVERIFY(updater.failureText().contains(QStringLiteral("http://192.0.2.1")));
    } else {
        QCOMPARE(m_server->requestsTo(QStringLiteral("publics/getcurrentVersion")).size(), 1);
    }
}

// The counterpart of the refused rows in failedFileLeavesNoMarker: a length alone is enough, and a
// chunked or unframed body is accepted once a digest matches.
void TestUpdaterDownload::wholenessProvenByLengthOrDigest_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<bool>("withDigest");

    const QByteArray body(100000, 'w');
    QTest::newRow("length") << Reply::raw(200, body, "application/octet-stream") << false;
    QTest::newRow("chunked with a digest")
        << Reply::raw(200, body, "application/octet-stream").withFraming(Reply::Framing::Chunked) << true;
    QTest::newRow("unframed with a digest")
        << Reply::raw(200, body, "application/octet-stream").withFraming(Reply::Framing::None) << true;
}

void TestUpdaterDownload::wholenessProvenByLengthOrDigest()
{
    QFETCH(Reply, reply);
    QFETCH(bool, withDigest);
    m_server->script(QStringLiteral("files/a.dll"), reply);
    scriptVersion(QStringLiteral("3.0.0.0"));
    QJsonObject entry{{"name", "a.dll"}, {"url", fileUrl("a.dll")}};
    // Taken from the very bytes the server sends, so the digest always matches here.
    if (withDigest)
        entry.insert("sha256", hex(reply.body, QCryptographicHash::Sha256));
    scriptFileList({entry});

    QCOMPARE(run(), ExeCheckUpdateObject::Downloaded);
    QCOMPARE(readFile(AppPaths::updateDir() + "/a.dll"), reply.body);
    QVERIFY(QFileInfo::exists(markerPath()));
}

void TestUpdaterDownload::updaterItselfNeverFetched_data()
{
    // The entry's members; "url" is the last part of its address on the server.
    QTest::addColumn<QJsonObject>("entry");
    // The updater must be known by its name or, when that is missing or empty, by the last part of
    // its address, with or without .exe. In the last row %5F is an encoded underscore, so the
    // address has to be decoded before it is compared.
    QTest::newRow("named") << QJsonObject{{"name", "dm_backupdata.exe"}, {"url", "dm_backupdata"}};
    QTest::newRow("named by its address") << QJsonObject{{"url", "dm_backupdata"}};
    QTest::newRow("empty name, Windows image") << QJsonObject{{"name", ""}, {"url", "dm_backupdata.exe"}};
    QTest::newRow("empty name, encoded address") << QJsonObject{{"url", "dm%5Fbackupdata"}};
}

void TestUpdaterDownload::updaterItselfNeverFetched()
{
    QFETCH(QJsonObject, entry);
    // Turns the row's last part into a full address, which needs the running server.
    entry.insert("url", fileUrl(entry.value("url").toString()));
    m_server->script(QStringLiteral("files/a.dll"), Reply::raw(200, "a", "application/octet-stream"));
    // Both addresses would answer successfully, so a wrong fetch would leave a file and a logged
    // request instead of passing as a failed download.
    for (const char *name : {"files/dm_backupdata", "files/dm_backupdata.exe"})
        m_server->script(QString::fromLatin1(name), Reply::raw(200, "another updater", "application/octet-stream"));
    scriptVersion(QStringLiteral("3.0.0.0"));
    // The ordinary a.dll gives the run something to fetch; with the updater's entry alone it would
    // end as nothing to do.
    scriptFileList({QJsonObject{{"name", "a.dll"}, {"url", fileUrl("a.dll")}}, entry});

    QCOMPARE(run(), ExeCheckUpdateObject::Downloaded);
    QCOMPARE(filesBelow(AppPaths::updateDir()), QStringList({"a.dll", "download_end.txt"}));
    QCOMPARE(m_server->requestsTo(QStringLiteral("files/dm_backupdata")).size(), 0);
    QCOMPARE(m_server->requestsTo(QStringLiteral("files/dm_backupdata.exe")).size(), 0);
}

// Starts the tests with a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestUpdaterDownload)
#include "tst_updaterdownload.moc"
