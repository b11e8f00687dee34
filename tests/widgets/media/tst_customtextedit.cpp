/*
 * Tests a rich text editor that swaps remote picture addresses for cached local files while
 * showing them and swaps them back when the text is read. setHtml collects the addresses, starts
 * the downloads and sends urlDowloadEnd once the text is shown; toHtml then gives the shown form
 * and getHtml the form with addresses. A separate ImageShowLabel serves to look up where the cache
 * put a picture. Each test gets a fresh server and application root, so both cache and request
 * counts start from nothing.
 */
#include "TestSupport.h"

#include "standin/server/StandinServer.h"
#include "widgets/media/CustomTextEdit.h"
#include "widgets/media/ImageShowLabel.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

using standin::Reply;
using standin::StandinServer;

namespace {

// Encodes a plain picture of 24 by 16 pixels in memory. Tests rely on that size and on the single
// colour to recognise a picture after it has passed through server, cache and document.
QByteArray png(const QColor &colour)
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Remote pictures are shown from the picture cache and come back as their
// addresses; the server is asked once per picture.
class TestCustomTextEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void findsPictureAddresses_data();
    void findsPictureAddresses();
    void roundTripRestoresAddresses();
    void cachedPicturesShowBeforeSetHtmlReturns();
    void samePictureTwiceShowsAfterBothDownloads();
    void failedDownloadKeepsAddress();
    void cacheFirstShowsAtOnceAndDoesNotRedraw();
    void newerTextSupersedesRunningDownloads();
    void pictureTooLargeToDecodeIsLeftOut();
    void refreshKeepsAddresses();
    void picturesOfOneFileNameComeBackEachByPlace();

private:
    // The server's root address is known only once it runs, so this can be called only after
    // init() has started it.
    QString address(const QString &name) const { return server->rootUrl() + "pics/" + name; }

    std::unique_ptr<TempAppRoot> root;
    std::unique_ptr<StandinServer> server;
};

void TestCustomTextEdit::init()
{
    root = std::make_unique<TempAppRoot>();
    server = std::make_unique<StandinServer>();
    QVERIFY(server->start());
    server->script("pics/red.png", Reply::raw(200, png(Qt::red), "image/png"));
    server->script("pics/blue.png", Reply::raw(200, png(Qt::blue), "image/png"));
}

void TestCustomTextEdit::cleanup()
{
    // Taken down in the reverse order of init(), so the server is gone before the application root
    // it was started under.
    server.reset();
    root.reset();
}

void TestCustomTextEdit::findsPictureAddresses_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("blanks inside the address are removed")
        << R"(<p><img src="http://h/a b.png " /></p>)" << QStringList{"http://h/ab.png"};
    QTest::newRow("closed after other attributes")
        << R"(<img width="20" src="https://h/x.jpg" height="10"/>)" << QStringList{"https://h/x.jpg"};
    // Only a tag ending in "/>" counts, even though a browser would also show this one.
    QTest::newRow("tag without closing slash is not a picture")
        << R"(<img src="http://h/a.png"><p>text</p>)" << QStringList();
    QTest::newRow("local files and data are ignored")
        << R"(<img src="/tmp/a.png"/><img src="data:image/png;base64,AA"/><img src="file:///a.png"/>)"
        << QStringList();
    // The list has one entry per place in the text, not per distinct picture; restoring addresses
    // by place depends on that.
    QTest::newRow("repeats kept in order")
        << R"(<img src="http://h/1.png"/><img src="http://h/2.png"/><img src="http://h/1.png"/>)"
        << QStringList{"http://h/1.png", "http://h/2.png", "http://h/1.png"};
    QTest::newRow("single-quoted source is skipped")
        << R"(<img src='http://h/1.png'/>)" << QStringList();
    QTest::newRow("no pictures") << "<p>plain</p>" << QStringList();
}

void TestCustomTextEdit::findsPictureAddresses()
{
    QFETCH(QString, html);
    QFETCH(QStringList, expected);
    CustomTextEdit edit;
    QCOMPARE(edit.getHtmlPhotos(html), expected);
    // Looking up addresses in a given text must not touch the editor's own list.
    QVERIFY(edit.photoUrls.isEmpty());
}

void TestCustomTextEdit::roundTripRestoresAddresses()
{
    CustomTextEdit edit;
    QSignalSpy shown(&edit, &CustomTextEdit::urlDowloadEnd);
    const QString red = address("red.png");
    const QString blue = address("blue.png");
    edit.setHtml(QString("<p>A<img src=\"%1\" />B<img src=\"%2\" /></p>").arg(red, blue));
    // The count is already set when setHtml returns, before any reply can have been handled.
    QCOMPARE(edit.pendingDownloads, 2);
    // Two downloads, but one signal, sent when the last of them is done.
    QTRY_COMPARE(shown.count(), 1);
    QCOMPARE(edit.pendingDownloads, 0);

    ImageShowLabel lookup;
    const QString redFile = lookup.getPath(red);
    const QString blueFile = lookup.getPath(blue);
    QVERIFY(!redFile.isEmpty() && !blueFile.isEmpty());
    const QString shownHtml = edit.toHtml();
    // The shown text names the cache file in place of the address, so only getHtml is fit for
    // saving.
    QVERIFY(shownHtml.contains(redFile));
    QVERIFY(!shownHtml.contains(red));
    // The text engine really has the pictures.
    const QImage picture = edit.document()->resource(QTextDocument::ImageResource, QUrl(redFile)).value<QImage>();
    QCOMPARE(picture.pixelColor(2, 2), QColor(Qt::red));

    const QString back = edit.getHtml();
    QVERIFY(back.contains(red));
    QVERIFY(back.contains(blue));
    // A local path left in the saved text would mean nothing on another machine.
    QVERIFY(!back.contains(redFile));
    QVERIFY(!back.contains(blueFile));
    QCOMPARE(server->requestsTo("pics/red.png").size(), 1);
    QCOMPARE(server->requestsTo("pics/blue.png").size(), 1);
}

void TestCustomTextEdit::cachedPicturesShowBeforeSetHtmlReturns()
{
    const QString html = QString("<img src=\"%1\" />").arg(address("red.png"));
    {
        // The first editor only fills the cache and is gone before the second is made, so the
        // second can get the picture from nowhere else.
        CustomTextEdit first;
        QSignalSpy shown(&first, &CustomTextEdit::urlDowloadEnd);
        first.setHtml(html);
        QTRY_COMPARE(shown.count(), 1);
    }
    CustomTextEdit edit;
    QSignalSpy shown(&edit, &CustomTextEdit::urlDowloadEnd);
    edit.setHtml(html);
    // Checked without waiting: with all pictures cached, the signal is sent inside setHtml, so a
    // listener must be connected beforehand.
    QCOMPARE(shown.count(), 1);
    // This is the first editor's request; the second added none.
    QCOMPARE(server->requestsTo("pics/red.png").size(), 1);
    QVERIFY(edit.getHtml().contains(address("red.png")));
}

void TestCustomTextEdit::samePictureTwiceShowsAfterBothDownloads()
{
    server->script("pics/slow.png", Reply::raw(200, png(Qt::green), "image/png").withDelay(200));
    CustomTextEdit edit;
    QSignalSpy shown(&edit, &CustomTextEdit::urlDowloadEnd);
    const QString slow = address("slow.png");
    // Both %1 marks are filled by the one argument, giving the same address in two places.
    edit.setHtml(QString("<img src=\"%1\" /><img src=\"%1\" />").arg(slow));
    QCOMPARE(edit.photoUrls, (QStringList{slow, slow}));
    // Downloads are counted per place, so one address used twice counts as two and the text is
    // shown only after both have ended.
    QCOMPARE(edit.pendingDownloads, 2);
    QCOMPARE(shown.count(), 0);
    QTRY_COMPARE(shown.count(), 1);
    QCOMPARE(edit.pendingDownloads, 0);
    // Compares answers with requests instead of a fixed number, so the wait ends properly however
    // many requests were sent for the two places.
    QTRY_COMPARE(server->answerCount("pics/slow.png"), server->requestsTo("pics/slow.png").size());
    QVERIFY(testwaits::settle(server.get()));
    QCOMPARE(shown.count(), 1);
    // Both places must get the address back, not just the first.
    QCOMPARE(edit.getHtml().count(slow), 2);
}

void TestCustomTextEdit::failedDownloadKeepsAddress()
{
    server->script("pics/gone.png", Reply::raw(404, "missing"));
    CustomTextEdit edit;
    QSignalSpy shown(&edit, &CustomTextEdit::urlDowloadEnd);
    const QString gone = address("gone.png");
    const QString red = address("red.png");
    edit.setHtml(QString("<img src=\"%1\" /><img src=\"%2\" />").arg(gone, red));
    // A failed download counts as ended too; otherwise one missing picture would keep the whole
    // text from being shown.
    QTRY_COMPARE(shown.count(), 1);
    // The failed picture has no cache file to point to, so its address stays in the shown text
    // while the other one is replaced.
    QVERIFY(edit.toHtml().contains(gone));
    QVERIFY(!edit.toHtml().contains(red));
    const QString back = edit.getHtml();
    QVERIFY(back.contains(gone));
    QVERIFY(back.contains(red));
}

void TestCustomTextEdit::cacheFirstShowsAtOnceAndDoesNotRedraw()
{
    CustomTextEdit edit;
    // Has to be set before setHtml, which decides there whether to wait for the downloads.
    edit.cacheFirst = true;
    QSignalSpy shown(&edit, &CustomTextEdit::urlDowloadEnd);
    const QString red = address("red.png");
    edit.setHtml(QString("<img src=\"%1\" />").arg(red));
    QCOMPARE(shown.count(), 1);
    QVERIFY(edit.toHtml().contains(red));   // not cached yet: shown missing

    ImageShowLabel lookup;
    // The download still runs in the background and fills the cache for a later showing.
    QTRY_VERIFY(!lookup.getPath(red).isEmpty());
    QVERIFY(testwaits::settle(server.get()));
    // The arrival of the picture neither sends a second signal nor changes the text already shown.
    QCOMPARE(shown.count(), 1);
    QVERIFY(edit.toHtml().contains(red));
}

void TestCustomTextEdit::newerTextSupersedesRunningDownloads()
{
    server->script("pics/slow.png", Reply::raw(200, png(Qt::green), "image/png").withDelay(300));
    CustomTextEdit edit;
    QSignalSpy shown(&edit, &CustomTextEdit::urlDowloadEnd);
    edit.setHtml(QString("<img src=\"%1\" />").arg(address("slow.png")));
    // No event loop runs between the two calls, so the first text's download cannot have finished.
    edit.setHtml("<p>second text</p>");
    // The one signal belongs to the second text, which has no pictures and so is shown within the
    // call.
    QCOMPARE(shown.count(), 1);
    QTRY_COMPARE(server->answerCount("pics/slow.png"), 1);
    QVERIFY(testwaits::settle(server.get()));
    // The late picture must not count towards the newer text or bring the old one back.
    QCOMPARE(shown.count(), 1);
    QVERIFY(edit.toPlainText().contains("second text"));
}

void TestCustomTextEdit::refreshKeepsAddresses()
{
    CustomTextEdit edit;
    QSignalSpy shown(&edit, &CustomTextEdit::urlDowloadEnd);
    const QString red = address("red.png");
    edit.setHtml(QString("<p>x<img src=\"%1\" /></p>").arg(red));
    QTRY_COMPARE(shown.count(), 1);
    edit.refreshContent();
    // After a refresh the list still holds one entry; adding the address again or collecting the
    // local path would show here.
    QCOMPARE(edit.photoUrls, QStringList{red});
    QVERIFY(edit.getHtml().contains(red));
    // The refresh took the picture from the cache.
    QCOMPARE(server->requestsTo("pics/red.png").size(), 1);
}

// Two listings' pictures end in the same folder and file name: each is
// shown as its own picture, and a template saved untouched gives both
// addresses back where they stood; a picture the user removes takes no
// other picture's address with it.
void TestCustomTextEdit::picturesOfOneFileNameComeBackEachByPlace()
{
    server->script("pics/house/1201/06/front.png", Reply::raw(200, png(Qt::red), "image/png"));
    server->script("pics/house/3377/06/front.png", Reply::raw(200, png(Qt::blue), "image/png"));
    const QString first = address("house/1201/06/front.png");
    const QString second = address("house/3377/06/front.png");
    CustomTextEdit edit;
    QSignalSpy shown(&edit, &CustomTextEdit::urlDowloadEnd);
    edit.setHtml(QString("<p>A<img src=\"%1\" />B<img src=\"%2\" />C<img src=\"%1\" /></p>").arg(first, second));
    QTRY_COMPARE(shown.count(), 1);
    // Three places with two addresses: matching by file name alone would give the same address
    // three times.
    QCOMPARE(edit.getHtmlPhotos(edit.getHtml()), (QStringList{first, second, first}));

    ImageShowLabel lookup;
    const QString firstFile = lookup.getPath(first);
    const QString secondFile = lookup.getPath(second);
    QVERIFY(!firstFile.isEmpty() && !secondFile.isEmpty());
    // The cache must keep the two apart although both addresses end in "06/front.png".
    QVERIFY(firstFile != secondFile);
    const auto colourOf = [&edit](const QString &file) {
        return edit.document()->resource(QTextDocument::ImageResource, QUrl(file)).value<QImage>().pixelColor(2, 2);
    };
    QCOMPARE(colourOf(firstFile), QColor(Qt::red));
    QCOMPARE(colourOf(secondFile), QColor(Qt::blue));

    // The user removes the first picture (the character after "A").
    QTextCursor cursor(edit.document());
    QVERIFY(edit.find(QStringLiteral("A")));
    cursor = edit.textCursor();
    // find() left "A" selected with the position behind it. Dropping the selection keeps that
    // position, and one step on then selects just the picture, which counts as a single character.
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    // With the first place gone, the rest must be second, first. Handing out the original list
    // from its start would give first, second instead.
    QCOMPARE(edit.getHtmlPhotos(edit.getHtml()), (QStringList{second, first}));
}

void TestCustomTextEdit::pictureTooLargeToDecodeIsLeftOut()
{
    server->script("pics/bomb.png", Reply::raw(200, testfiles::pictureBomb(20000), "image/png"));
    CustomTextEdit edit;
    QSignalSpy shown(&edit, &CustomTextEdit::urlDowloadEnd);
    edit.setHtml(QString("<img src=\"%1\" /><img src=\"%2\" />").arg(address("red.png"), address("bomb.png")));
    QTRY_COMPARE(shown.count(), 1);
    ImageShowLabel cache;
    const QString red = cache.getPath(address("red.png"));
    const QString bomb = cache.getPath(address("bomb.png"));
    // The file is downloaded and cached all the same; it is only the decoding that is refused.
    QVERIFY(!bomb.isEmpty());
    // toHtml escapes special characters in attributes, so the path is escaped likewise before it
    // is searched for.
    QVERIFY(edit.toHtml().contains(bomb.toHtmlEscaped()));
    // The good picture beside it keeps its real size, so one refused picture does not affect the
    // others.
    QCOMPARE(edit.document()->resource(QTextDocument::ImageResource, QUrl(red)).value<QImage>().size(), QSize(24, 16));
    // The placeholder stands in.
    QCOMPARE(edit.document()->resource(QTextDocument::ImageResource, QUrl(bomb)).value<QImage>().size(), QSize(183, 120));
    // The address survives although the picture was never shown, so saving the text loses nothing.
    QVERIFY(edit.getHtml().contains(address("bomb.png")));
}

QTEST_MAIN(TestCustomTextEdit)
#include "tst_customtextedit.moc"
