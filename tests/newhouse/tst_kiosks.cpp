#include "TestSupport.h"
#include "DemoStandin.h"
#include "core/ReplyShape.h"
#include "NewHouseFixture.h"
#include "../widgets/ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "newhouse/WatchHouseMachinePages.h"
#include "newhouse/WatchHouseMachinePictures.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/Tip.h"
#include "widgets/controls/LiteralText.h"
#include "widgets/lists/SortWidget.h"

#include <QComboBox>
#include <QImage>
#include <QKeySequence>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

using standin::Reply;

namespace {

QString boxText(AlertWidget *box)
{
    return box ? box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text() : QString();
}

template<typename T>
T *child(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

// A noisy picture, so that it does not compress below the limits at once.
QString noisyPicture(const QString &folder, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator rng(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, rng.generate());
    const QString path = folder + QStringLiteral("/noise.png");
    return image.save(path) ? path : QString();
}

} // namespace

// The viewing kiosks against the demo stand-in: binding, the home menu,
// the picture lists and editors, the project chooser.
class TestKiosks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void bindingWarnsInOrderAndLists();
    void returnInABindFieldSubmits_data();
    void returnInABindFieldSubmits();
    void menuIsSavedTickedFirst();
    void menuChoiceIsSavedAsTrueOrFalse_data();
    void menuChoiceIsSavedAsTrueOrFalse();
    void pictureDeleteAsksFirst();
    void homePagePictureIsAddedForChosenMachineAndProject();
    void editorClosedWhileCompressingIsSafe();
    void failedUploadAddsNoPicture();
    void noMachineClosesTheAddPopup();
    void machinesPastAnIntAreNamedWhole();
    void chooserDropsSupersededSearches();
    void projectIsChosenByArrowKeys();
    void projectNameShowsAsTyped();
    void kioskPageOpensItsTiles();

private:
    std::unique_ptr<NewHouseFixture> m_fixture;
};

void TestKiosks::initTestCase()
{
    m_fixture = std::make_unique<NewHouseFixture>();
    QVERIFY(m_fixture->start());
}

void TestKiosks::cleanupTestCase()
{
    m_fixture.reset();
}

void TestKiosks::init()
{
    m_fixture->server().clearScripts();
    m_fixture->server().clearLog();
}

void TestKiosks::bindingWarnsInOrderAndLists()
{
    ScriptedAlerts alerts;
    WatchHouseMachineBingListWidget list;
    QTRY_COMPARE(list.machines().size(), 2);
    WatchHouseMachineAddBindWidget form;
    auto *submit = child<QPushButton>(&form, "pushButton_submit");
    submit->click();
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(boxText(alerts.shown.at(0)), QStringLiteral("请填写看房机的名字！"));
    child<QLineEdit>(&form, "lineEdit_name")->setText(QStringLiteral("大厅 & 入口"));
    submit->click();
    QVERIFY(alerts.waitForBox(1));
    QCOMPARE(boxText(alerts.shown.at(1)), QStringLiteral("请填写软件冠名！"));
    child<QLineEdit>(&form, "lineEdit_guanMing")->setText(QStringLiteral("看房=好 %1"));
    submit->click();
    QVERIFY(alerts.waitForBox(2));
    QCOMPARE(boxText(alerts.shown.at(2)), QStringLiteral("请填写看房机的机器唯一识别号！"));
    QVERIFY(m_fixture->server().requestsTo("nhouse/kfjbind").isEmpty());
    child<QLineEdit>(&form, "lineEdit_num")->setText(QStringLiteral("KFJ#9&id=1"));
    QSignalSpy bound(&form, &WatchHouseMachineAddBindWidget::addSuccess);
    submit->click();
    QVERIFY(bound.wait(20000));
    const standin::Request sent = m_fixture->server().requestsTo("nhouse/kfjbind").first();
    QCOMPARE(sent.form.at(0), qMakePair(QStringLiteral("name"), QStringLiteral("大厅 & 入口")));
    QCOMPARE(sent.form.at(1), qMakePair(QStringLiteral("device"), QStringLiteral("KFJ#9&id=1")));
    QCOMPARE(sent.form.at(2), qMakePair(QStringLiteral("guanming"), QStringLiteral("看房=好 %1")));
    list.download_data();
    QTRY_COMPARE(list.machines().size(), 3);
    QCOMPARE(list.machines().last().value("device").toString(), QStringLiteral("KFJ#9&id=1"));
}

void TestKiosks::returnInABindFieldSubmits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("device");
    QTest::newRow("machine name") << QStringLiteral("lineEdit_name") << QStringLiteral("KFJ-RET-1");
    QTest::newRow("software title") << QStringLiteral("lineEdit_guanMing") << QStringLiteral("KFJ-RET-2");
    QTest::newRow("device number") << QStringLiteral("lineEdit_num") << QStringLiteral("KFJ-RET-3");
}

// Return in any field of the small binding pop-up presses 提交, once however
// often the key repeats; an empty field is still told, not sent.
void TestKiosks::returnInABindFieldSubmits()
{
    QFETCH(QString, field);
    QFETCH(QString, device);
    ScriptedAlerts alerts;
    WatchHouseMachineAddBindWidget form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *target = form.findChild<QLineEdit *>(field);
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key_Return);
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(boxText(alerts.shown.at(0)), QStringLiteral("请填写看房机的名字！"));
    child<QLineEdit>(&form, "lineEdit_name")->setText(QStringLiteral("回车 & 提交"));
    child<QLineEdit>(&form, "lineEdit_guanMing")->setText(QStringLiteral("Domora看房"));
    child<QLineEdit>(&form, "lineEdit_num")->setText(device);
    QSignalSpy bound(&form, &WatchHouseMachineAddBindWidget::addSuccess);
    QTest::keyClick(target, Qt::Key_Return);
    QTest::keyClick(target, Qt::Key_Enter);
    QVERIFY(bound.wait(20000));
    QCOMPARE(m_fixture->server().requestsTo("nhouse/kfjbind").size(), 1);
    QCOMPARE(m_fixture->server().requestsTo("nhouse/kfjbind").first().form.at(1),
             qMakePair(QStringLiteral("device"), device));
}

void TestKiosks::menuIsSavedTickedFirst()
{
    ScriptedAlerts alerts;
    WatchHouseMachineSetWidget page;
    SortWidget *chooser = page.chooser();
    QTRY_COMPARE(chooser->storedItems().size(), 7);
    // A (ticked), B (not), C (ticked): saved as A, C, B.
    chooser->setItems({{{"id", 1}, {"title", "A"}, {"choose", true}, {"icon", "x&y"}},
                       {{"id", 2}, {"title", "B"}, {"choose", false}},
                       {{"id", 3}, {"title", "C"}, {"choose", true}}},
                      5);
    child<QPushButton>(&page, "pushButton_sure")->click();
    QTRY_COMPARE(m_fixture->server().requestsTo("nhouse/kfjconfig").size(), 1);
    QVERIFY(alerts.waitForBox());
    QCOMPARE(boxText(alerts.shown.first()), QStringLiteral("看房机设置成功！"));
    const QString menu = sessionCall(api::nhouse_kfjgetconfig).data.toObject().value("menu").toString();
    const QJsonArray saved = QJsonDocument::fromJson(menu.toUtf8()).array();
    QCOMPARE(saved.size(), 3);
    QCOMPARE(saved.at(0).toObject().value("title").toString(), QStringLiteral("A"));
    QCOMPARE(saved.at(0).toObject().value("icon").toString(), QStringLiteral("x&y"));
    QCOMPARE(saved.at(1).toObject().value("title").toString(), QStringLiteral("C"));
    QCOMPARE(saved.at(2).toObject().value("title").toString(), QStringLiteral("B"));

    chooser->setItems({{{"id", 2}, {"title", "B"}, {"choose", false}}}, 5);
    child<QPushButton>(&page, "pushButton_sure")->click();
    QVERIFY(alerts.waitForBox(1));
    QCOMPARE(boxText(alerts.shown.at(1)), QStringLiteral("请至少选择首页图标一个类目项显示"));
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(m_fixture->server().requestsTo("nhouse/kfjconfig").size(), 1);
}

void TestKiosks::menuChoiceIsSavedAsTrueOrFalse_data()
{
    QTest::addColumn<QJsonValue>("choose");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("number 1") << QJsonValue(1) << true;
    QTest::newRow("text 1") << QJsonValue("1") << true;
    QTest::newRow("number 0") << QJsonValue(0) << false;
    QTest::newRow("text 0") << QJsonValue("0") << false;
}

void TestKiosks::menuChoiceIsSavedAsTrueOrFalse()
{
    QFETCH(QJsonValue, choose);
    QFETCH(bool, ticked);
    ScriptedAlerts alerts;
    // A is spelt as the row says; B is ticked only when A is not, so that
    // the saved menu always has one item shown.
    const QJsonArray menu{QJsonObject{{"id", 1}, {"title", "A"}, {"choose", choose}},
                          QJsonObject{{"id", 2}, {"title", "B"}, {"choose", !ticked}}};
    m_fixture->server().scriptOnce(
        "nhouse/kfjgetconfig",
        Reply::envelope(200, QJsonObject{{"menu", QString::fromUtf8(QJsonDocument(menu).toJson(QJsonDocument::Compact))}}));
    WatchHouseMachineSetWidget page;
    QTRY_COMPARE(page.chooser()->storedItems().size(), 2);
    child<QPushButton>(&page, "pushButton_sure")->click();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(boxText(alerts.shown.first()), QStringLiteral("看房机设置成功！"));
    const QString stored = sessionCall(api::nhouse_kfjgetconfig).data.toObject().value("menu").toString();
    QJsonValue savedA;
    for (const QJsonValue &item : QJsonDocument::fromJson(stored.toUtf8()).array()) {
        if (item.toObject().value("title") == QLatin1String("A"))
            savedA = item.toObject().value("choose");
    }
    QVERIFY2(savedA.isBool(), qPrintable(stored));
    QCOMPARE(savedA.toBool(), ticked);
}

void TestKiosks::pictureDeleteAsksFirst()
{
    ScriptedAlerts alerts;
    WatchHouseMachineScrollPhotoListWidget list;
    QTRY_VERIFY(list.groups().size() >= 2);   // the demo's two machines, and any bound since
    QCOMPARE(m_fixture->server().requestsTo("nhouse/kfjlunboadposts").first().body, QByteArray());
    const QVariantMap photo = list.groups().first().value("photos").toList().first().toMap();
    const int before = list.groups().first().value("photos").toList().size();
    list.deletePhoto({{"id", 0}});
    list.deletePhoto(photo);
    QVERIFY(alerts.waitForBox());
    QCOMPARE(alerts.shown.size(), 1);
    QCOMPARE(boxText(alerts.shown.first()), QStringLiteral("您确定要删除该图片吗？"));
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QVERIFY(m_fixture->server().requestsTo("nhouse/kfjlunboaddelete").isEmpty());
    emit alerts.shown.first()->sureClick();
    QTRY_COMPARE(m_fixture->server().requestsTo("nhouse/kfjlunboaddelete").size(), 1);
    QTRY_COMPARE(list.groups().first().value("photos").toList().size(), before - 1);

    // The machine filter: "请选择" asks for all, a machine for its own.
    list.deal_allMachineData(sessionCall(api::nhouse_mybindposts).data);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    const int asked = m_fixture->server().requestsTo("nhouse/kfjlunboadposts").size();
    list.activedIndex(2);
    QTRY_COMPARE(list.groups().size(), 1);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    // Every list asked since the machine was picked is that machine's own.
    const QList<standin::Request> machineLists = m_fixture->server().requestsTo("nhouse/kfjlunboadposts").mid(asked);
    QVERIFY(!machineLists.isEmpty());
    for (const standin::Request &request : machineLists)
        QCOMPARE(request.field("kid"), list.machineId().toString());
    list.activedIndex(0);
    QTRY_VERIFY(list.groups().size() >= 2);
}

void TestKiosks::homePagePictureIsAddedForChosenMachineAndProject()
{
    ScriptedAlerts alerts;
    QTemporaryDir folder;
    const QString file = noisyPicture(folder.path(), 900, 700);
    QVERIFY(!file.isEmpty());
    WatchHouseMachineAddHomePagePhotoWidget editor;
    QTRY_VERIFY(editor.machineId().isValid());
    editor.submitData();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(boxText(alerts.shown.first()), QStringLiteral("请选择图片！"));

    editor.takePhoto(file);
    QVERIFY(editor.processing());
    editor.submitData();
    QVERIFY(alerts.waitForBox(1));
    QCOMPARE(boxText(alerts.shown.at(1)), QStringLiteral("请选择图片！"));
    QTRY_VERIFY_WITH_TIMEOUT(!editor.processing(), 20000);
    QVERIFY(QFileInfo(editor.normalCopy()).size() <= 153600);
    QVERIFY(QFileInfo(editor.hdCopy()).exists());

    // Link a project through the chooser, pick the second machine.
    editor.chooseNewHouse();
    auto *chooser = editor.findChild<NewHouseChooseWidget *>();
    QVERIFY(chooser);
    QTRY_VERIFY(!chooser->rows().isEmpty());
    const NewHouseList_Model::ListData project = chooser->rows().at(3);
    emit chooser->chooseNewHouse(project);
    QCOMPARE(editor.projectId(), project.id);
    QCOMPARE(child<QPushButton>(&editor, "pushButton_newHouse")->text(), project.name);
    editor.activedIndex(1);
    const RecordId kid = editor.machineId();

    QSignalSpy added(&editor, &WatchHouseMachineAddPhotoWidget::addSuccess);
    editor.submitData();
    QVERIFY(added.wait(20000));
    QCOMPARE(m_fixture->server().requestsTo("app/upphoto").size(), 2);
    const standin::Request sent = m_fixture->server().requestsTo("nhouse/kfjpageadadd").first();
    QCOMPARE(sent.field("kid"), kid.toString());
    QCOMPARE(sent.field("itemid"), project.id.toString());
    QVERIFY(sent.field("photo").startsWith("http"));
    QVERIFY(sent.field("hdphoto").startsWith("http"));

    WatchHouseMachineHomePageListWidget list;
    QTRY_VERIFY(!list.groups().isEmpty());
    bool found = false;
    for (const QVariantMap &group : list.groups()) {
        for (const QVariant &photo : group.value("photos").toList())
            found = found || photo.toMap().value("title").toString() == project.name;
    }
    QVERIFY(found);
}

void TestKiosks::editorClosedWhileCompressingIsSafe()
{
    QTemporaryDir folder;
    const QString file = noisyPicture(folder.path(), 1600, 1200);
    auto *editor = new WatchHouseMachineAddScrollPhotoWidget;
    QTRY_VERIFY(editor->machineId().isValid());
    editor->takePhoto(file);
    editor->takePhoto(file);   // a second pick supersedes the first
    QVERIFY(editor->processing());
    delete editor;
    // The workers are the editor's alone, with no handle the test can wait
    // on: this pause only lets their late results come to an editor that is
    // gone. Nothing is checked after it but that nothing broke.
    QTest::qWait(1500);
}

// A picture whose copies did not reach the server is not added without them:
// the failure is told, and the same pick is sent again on the next press.
void TestKiosks::failedUploadAddsNoPicture()
{
    ScriptedAlerts alerts;
    QTemporaryDir folder;
    const QString file = noisyPicture(folder.path(), 900, 700);
    QVERIFY(!file.isEmpty());
    WatchHouseMachineAddScrollPhotoWidget editor;
    QTRY_VERIFY(editor.machineId().isValid());
    editor.takePhoto(file);
    QTRY_VERIFY_WITH_TIMEOUT(!editor.processing(), 20000);
    QSignalSpy added(&editor, &WatchHouseMachineAddPhotoWidget::addSuccess);

    m_fixture->server().scriptOnce("app/upphoto", Reply::raw(500, "down"));
    editor.submitData();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(boxText(alerts.shown.last()), QStringLiteral("图片上传失败，请检查网络后重试！"));
    QTRY_COMPARE(m_fixture->server().answerCount("app/upphoto"), 2);
    QVERIFY(m_fixture->server().requestsTo("nhouse/kfjlunboadAdd").isEmpty());
    QCOMPARE(added.size(), 0);

    editor.submitData();
    QVERIFY(added.wait(20000));
    const standin::Request sent = m_fixture->server().requestsTo("nhouse/kfjlunboadAdd").first();
    QVERIFY(sent.field("photo").startsWith("http"));
    QVERIFY(sent.field("hdphoto").startsWith("http"));
}

void TestKiosks::noMachineClosesTheAddPopup()
{
    ScriptedAlerts alerts;
    WatchHouseMachineHomePageListWidget list;
    m_fixture->server().script("nhouse/mybindposts", Reply::envelope(200, QJsonArray{QJsonValue(3), QJsonValue("x")}));
    list.addPhotos();
    QPointer<CommonAddWidget> popup = list.findChild<CommonAddWidget *>();
    QVERIFY(popup);
    QVERIFY(alerts.waitForBox());
    QCOMPARE(boxText(alerts.shown.first()),
             QStringLiteral("暂未绑定任何机器，请前往看房机主页至少绑定一台机器后再添加图片！"));
    QTRY_VERIFY(popup.isNull());
}

// Machines and pictures past an int, as numbers or as their text: the
// pictures asked for, a picture added and one deleted name their own
// machine and picture whole; a machine list with a machine that names none
// is refused and the machines shown stay.
void TestKiosks::machinesPastAnIntAreNamedWhole()
{
    ScriptedAlerts alerts;
    standin::StandinServer &server = m_fixture->server();
    const QJsonArray machines{QJsonObject{{"id", 3000000000.0}, {"name", "甲"}},
                              QJsonObject{{"id", "3000000001"}, {"name", "乙"}}};
    server.script("nhouse/mybindposts", Reply::envelope(200, machines));
    server.script("nhouse/kfjlunboaddelete", Reply::envelope(200, QJsonValue()));
    server.script("nhouse/kfjlunboadAdd", Reply::envelope(200, QJsonValue()));
    WatchHouseMachineScrollPhotoListWidget list;
    QTRY_COMPARE(child<QComboBox>(&list, "comboBox_machine")->count(), 3);
    const QStringList kids{QStringLiteral("3000000000"), QStringLiteral("3000000001")};
    for (int i = 0; i < kids.size(); ++i) {
        list.activedIndex(i + 1);
        QTRY_COMPARE(server.requestsTo("nhouse/kfjlunboadposts").last().field("kid"), kids.at(i));
    }
    list.deletePhoto({{"id", "3000000002"}});
    AlertWidget *question = alerts.waitForBox();
    QVERIFY(question);
    emit question->sureClick();
    QTRY_COMPARE(server.requestsTo("nhouse/kfjlunboaddelete").size(), 1);
    QCOMPARE(server.requestsTo("nhouse/kfjlunboaddelete").first().field("id"), QStringLiteral("3000000002"));

    WatchHouseMachineAddScrollPhotoWidget editor;
    QTRY_COMPARE(editor.machineId(), RecordId::of("3000000000"));
    for (int i = 0; i < kids.size(); ++i) {
        editor.activedIndex(i);
        editor.realSubmitData();
        QTRY_COMPARE(server.requestsTo("nhouse/kfjlunboadAdd").size(), i + 1);
        QCOMPARE(server.requestsTo("nhouse/kfjlunboadAdd").last().field("kid"), kids.at(i));
    }

    const auto toldWrongShape = [&list] {
        const QList<Tip *> tips = list.window()->findChildren<Tip *>();
        return std::any_of(tips.cbegin(), tips.cend(),
                           [](const Tip *tip) { return tip->text() == replyshape::wrongShapeText(); });
    };
    for (const QJsonValue &none : {QJsonValue(0), QJsonValue(12.5), QJsonValue("abc"), QJsonValue()}) {
        QJsonObject spoilt{{"name", "丙"}};
        if (!none.isNull())
            spoilt.insert("id", none);
        server.script("nhouse/mybindposts", Reply::envelope(200, QJsonArray{machines.at(0), spoilt}));
        qDeleteAll(list.window()->findChildren<Tip *>());
        list.download_allMachina();
        QTRY_VERIFY(toldWrongShape());
        QCOMPARE(child<QComboBox>(&list, "comboBox_machine")->count(), 3);
        list.activedIndex(2);
        QTRY_COMPARE(server.requestsTo("nhouse/kfjlunboadposts").last().field("kid"), kids.at(1));
    }
}

void TestKiosks::chooserDropsSupersededSearches()
{
    m_fixture->server().scriptOnce("nhouse/posts", Reply::envelope(200, QJsonObject{{"total", 1},
                                                                                      {"data", QJsonArray{QJsonObject{{"id", 1}, {"name", "全部"}}}}}));
    NewHouseChooseWidget chooser;
    QTRY_COMPARE(chooser.rows().size(), 1);
    QCOMPARE(m_fixture->server().requestsTo("nhouse/posts").first().body, QByteArray("name="));
    m_fixture->server().scriptOnce("nhouse/posts", Reply::envelope(200, QJsonObject{{"total", 1},
                                                                                      {"data", QJsonArray{QJsonObject{{"id", 2}, {"name", "旧"}}}}})
                                                        .withDelay(600));
    m_fixture->server().scriptOnce("nhouse/posts", Reply::envelope(200, QJsonObject{{"total", 1},
                                                                                      {"data", QJsonArray{QJsonObject{{"id", 3}, {"name", "新"}}}}}));
    auto *edit = child<QLineEdit>(&chooser, "lineEdit");
    const int asked = m_fixture->server().requestsTo("nhouse/posts").size();
    edit->setText(QStringLiteral("万"));
    // The slow reply is for the first search once it has arrived.
    QTRY_COMPARE(m_fixture->server().requestsTo("nhouse/posts").size(), asked + 1);
    edit->setText(QStringLiteral("万科"));
    QTRY_COMPARE(chooser.rows().first().id, idOf(3));
    QTRY_COMPARE(m_fixture->server().answerCount("nhouse/posts"), 3);
    // The slow answer read too: it changed nothing.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(chooser.rows().first().id, idOf(3));
    // Both searches went, each with its own text.
    QStringList names;
    for (const standin::Request &request : m_fixture->server().requestsTo("nhouse/posts").mid(asked))
        names << request.field("name");
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("万"), QStringLiteral("万科")}));
}

void TestKiosks::projectIsChosenByArrowKeys()
{
    WatchHouseMachineAddHomePagePhotoWidget editor;
    editor.resize(800, 700);
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    editor.chooseNewHouse();
    auto *chooser = editor.findChild<NewHouseChooseWidget *>();
    QVERIFY(chooser);
    QTRY_VERIFY(chooser->rows().size() >= 3);
    const QList<NewHouseList_Model::ListData> rows = chooser->rows();
    auto *edit = child<QLineEdit>(chooser, "lineEdit");
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up})
        QTest::keyClick(QApplication::focusWidget(), key);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(editor.projectId(), rows.at(1).id);
    QCOMPARE(child<QPushButton>(&editor, "pushButton_newHouse")->text(), rows.at(1).name);
    QTRY_VERIFY(!editor.findChild<CommonAddWidget *>());
}

// "A&B" in the chooser and on the editor's button, never "AB" with Alt+B.
void TestKiosks::projectNameShowsAsTyped()
{
    const QString name = QStringLiteral("A&B");
    m_fixture->server().scriptOnce("nhouse/posts", Reply::envelope(200, QJsonObject{{"total", 1},
                                                                                      {"data", QJsonArray{QJsonObject{{"id", 7}, {"name", name}}}}}));
    WatchHouseMachineAddHomePagePhotoWidget editor;
    editor.chooseNewHouse();
    auto *chooser = editor.findChild<NewHouseChooseWidget *>();
    QVERIFY(chooser);
    QTRY_COMPARE(chooser->rows().size(), 1);
    QStringList offered;
    for (QPushButton *button : chooser->findChildren<QPushButton *>()) {
        if (shownText(button->text()) == name && QKeySequence::mnemonic(button->text()).isEmpty())
            offered << button->text();
    }
    QCOMPARE(offered.size(), 1);
    emit chooser->chooseNewHouse(chooser->rows().first());
    auto *project = child<QPushButton>(&editor, "pushButton_newHouse");
    QCOMPARE(shownText(project->text()), name);
    QVERIFY(QKeySequence::mnemonic(project->text()).isEmpty());
}

void TestKiosks::kioskPageOpensItsTiles()
{
    WatchHouseMachineMainWidget page;
    QCOMPARE(child<QWidget>(&page, "widget_functions")->minimumHeight(), 55);
    for (int id : {1, 2, 3})
        QVERIFY(child<QPushButton>(&page, QString("function_%1").arg(id).toLatin1().constData()));
    page.openFunction(9);
    QVERIFY(!page.findChild<CommonAddWidget *>());
    page.openFunction(3);
    auto *popup = page.findChild<CommonAddWidget *>();
    QVERIFY(popup);
    QVERIFY(page.findChild<WatchHouseMachineBingListWidget *>());
    popup->closeWidget();
}

QTEST_MAIN(TestKiosks)
#include "tst_kiosks.moc"
