#include "TestSupport.h"
#include "../ScriptedAlerts.h"

#include "core/NetRequestObjecet.h"
#include "standin/server/StandinServer.h"
#include "widgets/keyboard/TypedWork.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QCheckBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using standin::Reply;
using standin::StandinServer;

namespace {

const QString kSavePath = QStringLiteral("app/save");

// A form as the pages have it: a flag of its running send and a sure
// button that sends the form under the overlay.
class SaveForm : public QWidget
{
public:
    SaveForm()
    {
        resize(640, 480);
        sure = new QPushButton(QStringLiteral("确定"), this);
        sure->setGeometry(10, 10, 80, 30);
    }

    NetRequestObjecet *save(const QString &url, bool warn = true, const QString &upload = QString())
    {
        FormSender sender(this, &sending);
        if (!warn)
            sender.withoutWarning();
        return upload.isEmpty() ? sender.post(url, QByteArrayLiteral("name=a")) : sender.upload(url, upload);
    }

    QPushButton *sure = nullptr;
    bool sending = false;
};

// The running spinners of the overlays on widget.
QList<QProgressIndicator *> spinning(QWidget *widget)
{
    QList<QProgressIndicator *> running;
    const auto indicators = widget->findChildren<QProgressIndicator *>(QString(), Qt::FindDirectChildrenOnly);
    for (QProgressIndicator *indicator : indicators) {
        if (indicator->isAnimated() && indicator->isVisible())
            running << indicator;
    }
    return running;
}

// The visible click-catching covers on widget (its own buttons aside).
int visibleCovers(QWidget *widget, QWidget *except = nullptr)
{
    int covers = 0;
    const auto buttons = widget->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (QPushButton *button : buttons) {
        if (button != except && button->isVisible())
            ++covers;
    }
    return covers;
}

QString textOf(AlertWidget *box)
{
    return box ? box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text() : QString();
}

} // namespace

// The sender of the forms that wait for their answer: one send at a time,
// the overlay for exactly as long as the request runs, and the warning of a
// failure the request does not show itself, where the form asks for it.
class TestFormSender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void doubleClickSendsOnce();
    void onceIsPerPageAndAddress();
    void everyEndFreesTheForm_data();
    void everyEndFreesTheForm();
    void overlayCoversWhatItIsTold_data();
    void overlayCoversWhatItIsTold();
    void finishedRequestGoesUnlessKept();
    void refusalOfAValueIsShownAtItsField_data();
    void refusalOfAValueIsShownAtItsField();
    void tickSentAtItsPressIsNoWork_data();
    void tickSentAtItsPressIsNoWork();

private:
    QString url(const QString &path) const { return server.rootUrl() + path; }

    StandinServer server;
    std::unique_ptr<TempAppRoot> root;
};

void TestFormSender::initTestCase()
{
    installTypingWatch();
    QVERIFY(server.start());
}

void TestFormSender::init()
{
    root = std::make_unique<TempAppRoot>();
    server.clearScripts();
    server.clearLog();
}

void TestFormSender::cleanup()
{
    root.reset();
}

void TestFormSender::doubleClickSendsOnce()
{
    ScriptedAlerts alerts;
    server.script(kSavePath, Reply::envelope(200, QJsonObject{{"id", 7}}).withDelay(300));
    SaveForm form;
    form.show();
    QObject::connect(form.sure, &QPushButton::clicked, &form, [&form, this] { form.save(url(kSavePath)); });

    QTest::mouseClick(form.sure, Qt::LeftButton);
    QVERIFY(form.sending);
    // The second click of a double click: on the cover, and, should it reach
    // the form another way (the keyboard), refused by the flag.
    QTest::mouseClick(form.childAt(QPoint(50, 25)), Qt::LeftButton);
    QCOMPARE(form.save(url(kSavePath)), nullptr);
    QCOMPARE(spinning(&form).size(), 1);

    QTRY_COMPARE(server.answerCount(kSavePath), 1);
    QTRY_VERIFY(!form.sending);
    QVERIFY(testwaits::settle(&server));
    QCOMPARE(server.requestsTo(kSavePath).size(), 1);
    QVERIFY(alerts.shown.isEmpty());
}

// Without a flag of its own a page asks for one request of an address at a
// time: a second to the same address waits for the first to end, whatever
// its end; other addresses and other pages go on.
void TestFormSender::onceIsPerPageAndAddress()
{
    ScriptedAlerts alerts;
    const QString other = QStringLiteral("app/other");
    server.script(kSavePath, Reply::raw(500, "down").withDelay(300));
    server.script(other, Reply::envelope(200).withDelay(300));
    QWidget page;
    QWidget secondPage;
    auto send = [this](QWidget *on, const QString &path) {
        return FormSender(on).once().clearCover().post(url(path), QByteArrayLiteral("a=1"));
    };
    NetRequestObjecet *first = send(&page, kSavePath);
    QVERIFY(first);
    QCOMPARE(send(&page, kSavePath), nullptr);
    QVERIFY(send(&page, other));
    QVERIFY(send(&secondPage, kSavePath));
    QSignalSpy finished(first, &NetRequestObjecet::loadFinish);
    QVERIFY(finished.wait(20000));
    // Ended (here by a failure): the page may send again.
    QVERIFY(send(&page, kSavePath));
    QTRY_COMPARE(server.answerCount(kSavePath), 3);
    QCOMPARE(server.requestsTo(other).size(), 1);
}

void TestFormSender::everyEndFreesTheForm_data()
{
    QTest::addColumn<QString>("end");   // "success", "refusal", "upload refusal", "server error" or "dead server"
    QTest::addColumn<bool>("warn");
    QTest::addColumn<QString>("warning");   // the sender's warning box; "*": any network failure text
    QTest::addColumn<QString>("requestShows");   // what the request object showed itself

    QTest::newRow("success") << "success" << true << QString() << QString();
    QTest::newRow("refusal: shown by the request alone") << "refusal" << true << QString()
                                                         << QStringLiteral("warning:该名称已存在");
    QTest::newRow("upload refusal: shown by the request alone, with its reason")
        << "upload refusal" << true << QString() << QStringLiteral("warning:请上传jpg或png格式的图片");
    QTest::newRow("server error, warned") << "server error" << true << QStringLiteral("服务器繁忙") << QString();
    QTest::newRow("server error, not asked") << "server error" << false << QString() << QString();
    QTest::newRow("dead server, warned") << "dead server" << true << QStringLiteral("*") << QString();
    QTest::newRow("dead server, not asked") << "dead server" << false << QString() << QString();
}

void TestFormSender::everyEndFreesTheForm()
{
    QFETCH(QString, end);
    QFETCH(bool, warn);
    QFETCH(QString, warning);
    QFETCH(QString, requestShows);
    ScriptedAlerts alerts;
    RecordingRequestUi requestUi;

    QString target = url(kSavePath);
    QTemporaryDir files;
    QString upload;
    if (end == QLatin1String("upload refusal")) {
        // Text under a picture's name, as a user may pick it.
        upload = files.filePath(QStringLiteral("头像.jpg"));
        QFile text(upload);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();
        server.script(kSavePath, Reply::envelope(405, QJsonValue(), QStringLiteral("请上传jpg或png格式的图片")));
    }
    if (end == QLatin1String("success"))
        server.script(kSavePath, Reply::envelope(200, QJsonObject{{"id", 7}}));
    else if (end == QLatin1String("refusal"))
        server.script(kSavePath, Reply::envelope(405, QJsonValue(), QStringLiteral("该名称已存在")));
    else if (end == QLatin1String("server error"))
        server.script(kSavePath, Reply::envelope(500, QJsonValue(), QStringLiteral("服务器繁忙")));
    if (end == QLatin1String("dead server")) {
        // A port nobody listens on any more.
        StandinServer gone;
        QVERIFY(gone.start());
        target = gone.rootUrl() + kSavePath;
        gone.stop();
    }

    SaveForm form;
    form.show();
    NetRequestObjecet *request = form.save(target, warn, upload);
    QVERIFY(request);
    QSignalSpy succeeded(request, &NetRequestObjecet::loadSuccess);
    QSignalSpy finished(request, &NetRequestObjecet::loadFinish);
    QCOMPARE(spinning(&form).size(), 1);
    QCOMPARE(visibleCovers(&form, form.sure), 1);

    QVERIFY(finished.wait(kTestWaitMs));
    QCOMPARE(succeeded.size(), end == QLatin1String("success") ? 1 : 0);
    QVERIFY(!form.sending);
    QVERIFY(spinning(&form).isEmpty());
    QTRY_COMPARE(visibleCovers(&form, form.sure), 0);
    QCOMPARE(requestUi.events, requestShows.isEmpty() ? QStringList() : QStringList{requestShows});
    if (warning.isEmpty()) {
        // A box comes up from the event loop once asked for: all has run.
        QVERIFY(testwaits::settle(&server));
        QCOMPARE(alerts.shown.size(), 0);
    } else {
        AlertWidget *box = alerts.waitForBox(0);
        QVERIFY(box);
        if (warning == QLatin1String("*"))
            QVERIFY2(textOf(box).startsWith(QStringLiteral("网络加载错误")), qPrintable(textOf(box)));
        else
            QCOMPARE(textOf(box), warning);
        QCOMPARE(alerts.shown.size(), 1);
    }

    // Free again: the next click sends.
    server.script(kSavePath, Reply::envelope(200, QJsonObject()));
    QVERIFY(form.save(url(kSavePath), warn));
    QTRY_VERIFY(!form.sending);
}

void TestFormSender::overlayCoversWhatItIsTold_data()
{
    QTest::addColumn<bool>("clear");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("onPart");   // covers a part of the form instead of the form
    QTest::addColumn<bool>("none");     // covers nothing

    QTest::newRow("dimmed form") << false << QString() << false << false;
    QTest::newRow("clear, with a word") << true << QStringLiteral("获取数据中...") << false << false;
    QTest::newRow("a part of the form") << false << QStringLiteral("提交设置中...") << true << false;
    QTest::newRow("nothing") << false << QString() << false << true;
}

void TestFormSender::overlayCoversWhatItIsTold()
{
    QFETCH(bool, clear);
    QFETCH(QString, word);
    QFETCH(bool, onPart);
    QFETCH(bool, none);
    server.script(kSavePath, Reply::envelope(200, QJsonObject()).withDelay(200));
    QWidget form;
    form.resize(640, 480);
    auto *part = new QWidget(&form);
    part->setGeometry(0, 0, 300, 200);
    form.show();

    FormSender sender(&form);
    if (clear)
        sender.clearCover();
    if (!word.isEmpty())
        sender.waitWord(word);
    if (onPart)
        sender.coverOn(part);
    if (none)
        sender.coverOn(nullptr);
    NetRequestObjecet *request = sender.post(url(kSavePath), QByteArray());
    QCOMPARE(request->parent(), &form);

    QWidget *covered = onPart ? part : &form;
    const QList<QProgressIndicator *> shown = spinning(covered);
    if (none) {
        QVERIFY(shown.isEmpty());
        QCOMPARE(form.findChildren<QProgressIndicator *>().size(), 0);
    } else {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()->waitWord(), word);
        QCOMPARE(shown.first()->color(), clear ? QColor(Qt::lightGray) : QColor(Qt::white));
        if (onPart)
            QVERIFY(spinning(&form).isEmpty());
    }
    QTRY_VERIFY(spinning(covered).isEmpty());
}

void TestFormSender::finishedRequestGoesUnlessKept()
{
    server.script(kSavePath, Reply::envelope(200, QJsonObject()));
    QWidget form;
    QPointer<NetRequestObjecet> released = FormSender(&form).post(url(kSavePath), QByteArray());
    QPointer<NetRequestObjecet> kept = FormSender(&form).keepRequest().post(url(kSavePath), QByteArray());
    QSignalSpy keptFinished(kept.data(), &NetRequestObjecet::loadFinish);
    QTRY_VERIFY(released.isNull());
    QTRY_COMPARE(keptFinished.size(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!kept.isNull());
    QCOMPARE(kept->parent(), &form);
}

void TestFormSender::refusalOfAValueIsShownAtItsField_data()
{
    QTest::addColumn<QStringList>("listed");   // as refusedAt takes them
    QTest::addColumn<QString>("refusal");      // as the server words it
    QTest::addColumn<QString>("shown");        // the box at the field; empty: the request's own warning
    QTest::newRow("as listed") << QStringList{"该楼层已存在"} << "该楼层已存在" << "该楼层已存在";
    QTest::newRow("an amount after the words") << QStringList{"收款金额不能大于未收中介费…"}
                                               << "收款金额不能大于未收中介费300元" << "收款金额不能大于未收中介费300元";
    QTest::newRow("the value before the words") << QStringList{"…已存在"} << "1单元已存在" << "1单元已存在";
    QTest::newRow("a value of markup, shown as typed")
        << QStringList{"…已存在"} << "<b>1</b>单元已存在" << "<span>&lt;b&gt;1&lt;/b&gt;单元已存在</span>";
    QTest::newRow("another refusal") << QStringList{"…已存在"} << "单元不存在或已删除" << "";
    QTest::newRow("the ellipsis alone is no pattern") << QStringList{"…"} << "1单元已存在" << "";
}

// A refusal the form names a field for is shown at that field, which has the
// keyboard when the warning closes; the value it names is shown as the text
// it is. Other refusals are the request's own warning.
void TestFormSender::refusalOfAValueIsShownAtItsField()
{
    QFETCH(QStringList, listed);
    QFETCH(QString, refusal);
    QFETCH(QString, shown);
    ScriptedAlerts alerts;
    RecordingRequestUi requestUi;
    server.script(kSavePath, Reply::envelope(405, QJsonValue(), refusal));
    SaveForm form;
    auto *field = new QLineEdit(&form);
    field->setGeometry(10, 60, 200, 30);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.sure->setFocus();
    NetRequestObjecet *request = FormSender(&form).refusedAt(field, listed).post(url(kSavePath), QByteArrayLiteral("name=a"));
    QVERIFY(request);
    QSignalSpy failed(request, &NetRequestObjecet::loadFail);
    QVERIFY(failed.wait(kTestWaitMs));
    if (shown.isEmpty()) {
        QCOMPARE(requestUi.events, QStringList{QStringLiteral("warning:") + refusal});
        QVERIFY(alerts.shown.isEmpty());
        return;
    }
    QVERIFY(requestUi.events.isEmpty());
    AlertWidget *box = alerts.waitForBox();
    QCOMPARE(textOf(box), shown);
    QCOMPARE(alerts.shown.size(), 1);
    box->closeWidget();
    QTRY_VERIFY(field->hasFocus());
}

void TestFormSender::tickSentAtItsPressIsNoWork_data()
{
    QTest::addColumn<bool>("sends");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("work");
    QTest::newRow("stored at its click") << true << true << false << false;
    QTest::newRow("stored at its Space") << true << true << true << false;
    // The page turns the tick back when the write fails: nothing changed.
    QTest::newRow("refused, turned back") << true << false << false << false;
    // A tick of a form that a later 确定 saves is the form's work till then.
    QTest::newRow("kept for the form") << false << true << false << true;
}

// A tick that stores at its press (a like, a mark) holds no unsaved work
// once stored: Escape on its window closes it without "内容尚未保存…".
void TestFormSender::tickSentAtItsPressIsNoWork()
{
    QFETCH(bool, sends);
    QFETCH(bool, stored);
    QFETCH(bool, byKey);
    QFETCH(bool, work);
    ScriptedAlerts alerts;
    server.script(kSavePath, stored ? Reply::envelope(200, QJsonObject{})
                                    : Reply::envelope(500, QJsonObject{}, QStringLiteral("操作失败")));
    QWidget page;
    page.resize(300, 100);
    auto *tick = new QCheckBox(QStringLiteral("点赞"), &page);
    tick->setGeometry(10, 10, 120, 30);
    bool sending = false;
    int finished = 0;
    QObject::connect(tick, &QCheckBox::clicked, &page, [&, this](bool checked) {
        if (!sends)
            return;
        NetRequestObjecet *request = FormSender(&page, &sending).coverOn(nullptr).post(url(kSavePath), QByteArrayLiteral("id=1"));
        QVERIFY(request);
        QObject::connect(request, &NetRequestObjecet::loadFail, tick, [tick, checked] { tick->setChecked(!checked); });
        QObject::connect(request, &NetRequestObjecet::loadFinish, &page, [&finished] { ++finished; });
    });
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    if (byKey) {
        tick->setFocus();
        QTest::keyClick(tick, Qt::Key_Space);
    } else {
        QTest::mouseClick(tick, Qt::LeftButton, Qt::NoModifier, QPoint(6, tick->height() / 2));
    }
    if (sends)
        QTRY_COMPARE(finished, 1);
    QCOMPARE(tick->isChecked(), stored);
    QCOMPARE(holdsTypedWork(&page), work);
}

QTEST_MAIN(TestFormSender)

#include "tst_formsender.moc"
