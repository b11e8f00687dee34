/*
 * Describes the writing actions of the new-house pages to the shared one-send suite, which does
 * the pressing and counting. For a name from actionNames(), action() gives the server path to
 * watch, a function that builds and fills the page, a test for when it can be pressed, and the
 * button, menu or box entry to press. returnRow(), blankRow() and noWorkRow() describe keyboard
 * cases by name in the same manner. prepare() has to run first, because several actions use the
 * picture path and the report ids it leaves in the members. Some rows delete what an earlier row
 * added, so the order of the names matters too.
 */
#include "../estate/OneSendFamilyTest.h"
#include "newhouse/NewHouse_ProductList_ItemView.h"

#include "DemoStandin.h"
#include "NewHouseFixture.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "newhouse/NewHouseProductDetail.h"
#include "newhouse/album/NewHouseProductAlbumWidget.h"
#include "newhouse/NewHouseProductListWidget.h"
#include "newhouse/NewHouseSetWidget.h"
#include "newhouse/baobei/NewHouseBaoBeiListWidget.h"
#include "newhouse/baobei/BaoBeiDetailWidget.h"
#include "newhouse/WatchHouseMachinePages.h"
#include "newhouse/WatchHouseMachinePictures.h"
#include "newhouse/album/NewHouseAlbumBasePhotoWidget.h"
#include "newhouse/album/NewHouseAlbumHuTypePhotoView.h"
#include "newhouse/album/NewHouseAlbumHuTypePhotoWidget.h"
#include "newhouse/sales/NewHouseBuildingMarks.h"
#include "newhouse/sales/NewHouseSalesIntro.h"
#include "newhouse/sales/NewHouseSalesNews.h"
#include "newhouse/sales/NewHouseSalesPolicy.h"
#include "widgets/lists/SortWidget.h"
#include "widgets/media/NewHouseAlbumBasePhotoView.h"
#include "newhouse/album/NewHouseAlbumBasePhotoAddWidget.h"
#include "newhouse/album/NewHouseAlbumHuTypeAddWidget.h"
#include "standin/server/StandinServer.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTextEdit>
#include <QTemporaryDir>
#include "core/NetRequestObjecet.h"

#include <QPushButton>

#include <QMap>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QApplication>
#include <QtTest>

// Every writing action of the new houses sends once per press, by mouse or by key,
// while its request is out.
class TestNewHouseOneSend : public OneSendFamilyTest
{
    Q_OBJECT

private slots:
    void projectRowOpensByKeys();

protected:
    QStringList noWorkRowNames() const override { return {"album kind chosen"}; }
    // The name is ignored because noWorkRowNames() lists a single row; a second name there needs a
    // choice made here, or both would get this album.
    keyboard::NoWorkRow noWorkRow(const QString &) override
    {
        // 楼盘相册: 效果图 chosen by Space only chooses the photos shown.
        keyboard::NoWorkRow row;
        row.popup = [](QWidget *host) {
            auto *album = new NewHouseProductAlbumWidget;
            album->setProductId(servedId(3009));
            return keyboard::framed(host, album, QStringLiteral("楼盘相册"), QSize(1000, 700));
        };
        row.field = keyboard::widgetNamed("radioButton_xiaoGu");
        // The target is a radio button, so this one space is the key that checks it and not a
        // character to be entered.
        row.text = QStringLiteral(" ");
        return row;
    }
    QStringList actionNames() const override
    {
        // Each name must match a branch of action(). Adding rows come before the rows that delete
        // from the same place: album photos and sales news of project 3009, house types of project
        // 3013, kiosk pictures, building marks. Several deleting rows are ready only with more
        // than one item present, so moving one ahead of its adding row can leave it waiting.
        return {"tag settings",         "collect a project",    "add a house type",  "add album photos",
                "album thumbnail",      "delete an album photo", "bind a kiosk",      "kiosk menu",
                "add a kiosk picture",  "delete a kiosk picture", "add sales news", "delete sales news",
                "sales policy",         "sales introduction", "add a building mark", "delete a building mark", "building plan picture",
                "delete a house type",  "delete a report", "delete a project from its box",
                "order a project from its box"};
    }
    onesend::Action action(const QString &name) override;
    QStringList blankRowNames() const override
    {
        return {"kiosk name of blanks", "kiosk title of blanks", "kiosk number of blanks", "news content of blanks", "introduction of blanks", "building mark of blanks", "news title of blanks", "project tag of blanks"};
    }
    BlankRow blankRow(const QString &name) override
    {
        // The first column is a name from actionNames(), the second the object name of the field
        // in that form, the third the message expected when the field holds only blanks. The tag
        // has no field until its button is pressed, so its row leaves the first two empty and
        // names a row of returnRow() in the last column instead.
        static const QMap<QString, BlankRow> rows{
            {"project tag of blanks", {{}, {}, "请填写内容", "project tag"}},
            {"kiosk name of blanks", {"bind a kiosk", "lineEdit_name", "请填写看房机的名字！"}},
            {"kiosk title of blanks", {"bind a kiosk", "lineEdit_guanMing", "请填写软件冠名！"}},
            {"kiosk number of blanks", {"bind a kiosk", "lineEdit_num", "请填写看房机的机器唯一识别号！"}},
            {"news content of blanks", {"add sales news", "textEdit_content", "请填写消息内容"}},
            {"introduction of blanks", {"sales introduction", "textEdit", "请填写楼盘介绍"}},
            {"building mark of blanks", {"add a building mark", "lineEdit_title", "请填写楼栋名！"}},
            {"news title of blanks", {"add sales news", "lineEdit_title", "请填写消息标题"}}};
        // An unlisted name gets a default BlankRow and no error, so the keys above and
        // blankRowNames() have to be changed together.
        return rows.value(name);
    }
    bool prepare() override;
    bool checksEveryPage() const override { return true; }
    QStringList popupActionNames() const override
    {
        // These repeat names of actionNames() to the letter, since action() finds its branch by
        // the text.
        return {"tag settings", "add a house type", "bind a kiosk", "add a kiosk picture", "add sales news",
                "sales policy", "sales introduction", "add a building mark", "delete a report"};
    }
    QStringList returnRowNames() const override
    {
        // "project tag" is also named in the last column of the blankRow() table, so a new
        // spelling has to be made there as well.
        return {"project filter", "report filter", "report filter of the manager", "project tag"};
    }
    keyboard::ReturnRow returnRow(const QString &name) override;

private:
    // Holds the file m_picture points to; the folder is removed with this object, so the path is
    // good only during the run.
    QTemporaryDir m_folder;
    QString m_picture;   // a small picture to add to an album
    int m_kiosks = 0;    // kiosks bound so far: each gets a device of its own
    RecordIds m_reports;   // clients' reports, one to delete per way of pressing
};

bool TestNewHouseOneSend::prepare()
{
    // Only the path is made here. The file itself is written by the last statement of prepare().
    m_picture = m_folder.filePath(QStringLiteral("entrance.png"));
    // Every way of pressing deletes or moves the same project: the answers
    // are given without being kept.
    for (const char *path : {"nhouse/delete", "nhouse/paixu"})
        fixture().server().script(QLatin1String(path), standin::Reply::envelope(200));
    // An answer without a "data" array ends as an empty array here, and the count at the end then
    // makes prepare() fail.
    const QJsonArray reports = sessionCall(api::nhbaobei_managerposts, FormBody().add("pageindex", 1).add("pagesize", 10))
                                   .data.toObject()
                                   .value("data")
                                   .toArray();
    for (const QJsonValue &report : reports)
        m_reports << RecordId::of(report.toObject().value("id"));
    // Opening the page of "delete a report" uses up one id, so fewer than four reports fail the
    // preparation at once instead of leaving a later way of pressing without a report. The picture
    // is written only when the count holds, as && stops at the first false.
    return m_reports.size() >= 4 && EstateFixture::writePicture(m_picture, 120, 90);
}

keyboard::ReturnRow TestNewHouseOneSend::returnRow(const QString &name)
{
    // An unknown name returns this row with none of its functions set.
    keyboard::ReturnRow row;
    standin::StandinServer &server = fixture().server();
    if (name == QLatin1String("project filter")) {
        row.open = [](QWidget *host) { return new NewHouseProductListWidget(host); };
        row.ready = onesend::noCoverShown;
        row.field = keyboard::fieldNamed("lineEdit_name");
        row.button = keyboard::buttonNamed("searchButton");
        row.text = QStringLiteral("花园 & 城");
        // The "&" in the typed text is deliberate: in a form body it separates fields, so sent raw
        // the name would arrive as "花园 " and the comparison with the whole text would not hold.
        row.done = keyboard::sentTo(server, QStringLiteral("nhouse/posts"), QStringLiteral("name"), row.text);
    } else if (name == QLatin1String("report filter") || name == QLatin1String("report filter of the manager")) {
        // One number picks both the list that is opened and the path expected to be asked: 0 goes
        // with nhouse/nhbaobeiposts, 1 with nhbaobei/managerposts. The search field and the button
        // have the same names in both.
        const int mode = name == QLatin1String("report filter") ? 0 : 1;
        row.open = [mode](QWidget *host) { return new NewHouseBaoBeiListWidget(host, mode); };
        row.ready = onesend::noCoverShown;
        row.field = keyboard::fieldNamed("lineEdit_name");
        row.button = keyboard::buttonNamed("pushButton_search");
        row.text = QStringLiteral("王 & 李");
        row.done = keyboard::sentTo(server, mode == 1 ? QStringLiteral("nhbaobei/managerposts") : QStringLiteral("nhouse/nhbaobeiposts"),
                                    QStringLiteral("cname"), row.text);
    } else if (name == QLatin1String("project tag")) {
        row.open = [](QWidget *host) { return new NewHouseSetWidget(host); };
        row.ready = [](QWidget *page) { return page->findChildren<NetRequestObjecet *>().isEmpty(); };
        // The entry field is not there when the page opens; pressing tagsAddButton brings it up,
        // so the field is given as the result of that press.
        row.field = keyboard::entryOpenedBy(keyboard::buttonNamed("tagsAddButton"));
        row.button = keyboard::entrySure;
        row.text = QStringLiteral("地铁");
        // No request is looked for in this row. It is done when the entry is gone or merely
        // hidden; the test for null comes first because isVisible() needs an object.
        row.done = [](QWidget *page) { return !keyboard::entryField(page) || !keyboard::entryField(page)->isVisible(); };
    }
    return row;
}

// Builds the description of one action and presses nothing itself. The functions stored in it run
// after this method has returned, so they capture locals such as remove, photo and picture by
// value. Those that capture this read or change the members at the time a page is opened, not when
// the description is made.
onesend::Action TestNewHouseOneSend::action(const QString &name)
{
    onesend::Action a;
    a.name = name;
    // Both box rows are caught by their ending before any full name is compared, and their first
    // word then tells deletion from moving.
    if (name.endsWith(QLatin1String(" from its box"))) {
        // An entry of a project row's "操作" box; the delete asks first.
        const bool remove = name.startsWith(QLatin1String("delete"));
        a.path = remove ? QStringLiteral("nhouse/delete") : QStringLiteral("nhouse/paixu");
        a.confirms = remove;
        a.tips = 0;
        a.open = [](QWidget *host) {
            auto *list = new NewHouseProductListWidget(host);
            list->resize(1100, 800);
            list->setSearchType(0);
            return list;
        };
        a.ready = [](QWidget *page) {
            // The box must exist and be visible, since the list has no row to operate on until its
            // projects have arrived.
            auto *box = onesend::child<QComboBox>(page, "comboBox_operate");
            return box && box->isVisible();
        };
        // The entry is found by its text, so these words must equal those in the row's box.
        a.pick = onesend::boxEntry("comboBox_operate", remove ? QStringLiteral("删除") : QStringLiteral("下移"));
    } else if (name == QLatin1String("tag settings")) {
        a.path = QStringLiteral("nhouse/newhouseconfig");
        a.open = [](QWidget *host) { return new NewHouseSetWidget(host); };
        // Loaded once the request of its settings is gone.
        a.ready = [](QWidget *page) { return page->findChildren<NetRequestObjecet *>().isEmpty(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("surePushButton")); };
        a.tips = 0;
        // SIGNAL() only makes a text, so a renamed or changed signal of the page still compiles
        // here and shows up only when the test runs. The same goes for the object names given to
        // findChild(), which returns null when nothing matches.
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("collect a project")) {
        a.path = QStringLiteral("kfj/collection");
        a.open = [](QWidget *host) {
            auto *page = new NewHouseProductBaseMessageWidget(host);
            page->resize(1100, 760);
            page->house_id(servedId(3013));
            return page;
        };
        a.ready = [](QWidget *page) {
            // Readiness is judged by the loaded record, not by the absence of a request: before
            // the answer the id is not that of project 3013. The cast holds because page is the
            // widget this row's open function returned; the other casts in this method rest on the
            // same pairing.
            return RecordId::of(static_cast<NewHouseProductBaseMessageWidget *>(page)->detail().value("id")) == servedId(3013);
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("collectButton")); };
        a.tips = 0;
    } else if (name == QLatin1String("add a house type")) {
        // Its picture is on the server already: the press posts the house type.
        a.path = QStringLiteral("nhouse/nhhuxingadd");
        // The address is joined without a slash of its own, so it relies on rootUrl() ending in
        // one.
        const QString photo = fixture().server().rootUrl() + QStringLiteral("files/kfjphoto.svg?n=5");
        a.open = [photo](QWidget *host) {
            auto *editor = new NewHouseAlbumHuTypeAddWidget(servedId(3013), host);
            editor->resize(800, 700);
            // The record goes in before the texts, so whatever setData() puts into the fields
            // cannot replace the title, size, price and room count set below.
            editor->setData({{"photos", photo}, {"hdphotos", photo}});
            editor->findChild<QLineEdit *>(QStringLiteral("lineEdit_title"))->setText(QStringLiteral("南北通透三居室"));
            editor->findChild<QLineEdit *>(QStringLiteral("lineEdit_size"))->setText(QStringLiteral("89"));
            editor->findChild<QLineEdit *>(QStringLiteral("lineEdit_price"))->setText(QStringLiteral("120"));
            editor->findChild<QLineEdit *>(QStringLiteral("lineEdit_shi"))->setText(QStringLiteral("3"));
            return editor;
        };
        // The offered tags are the last thing waited for; an empty list means that they have not
        // arrived yet.
        a.ready = [](QWidget *page) { return !static_cast<NewHouseAlbumHuTypeAddWidget *>(page)->offeredTags().isEmpty(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("submitButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(addSuccess());
    } else if (name == QLatin1String("add album photos")) {
        // The press uploads the picture, then registers it in the album.
        a.path = QStringLiteral("nhouse/nhphotoadd");
        const QString picture = m_picture;
        a.open = [picture](QWidget *host) {
            // Project 3009 and album 10 are the pair that the thumbnail and delete rows open, so a
            // change here has to be made there as well.
            auto *form = new NewHouseAlbumBasePhotoAddWidget(servedId(3009), 10, QStringLiteral("小区配套"), host);
            form->resize(900, 700);
            form->addPhotoFiles({picture});
            return form;
        };
        // Files given to addPhotoFiles() may still be in work when the form opens, so the press
        // waits until the form is idle.
        a.ready = [](QWidget *page) { return !static_cast<NewHouseAlbumBasePhotoAddWidget *>(page)->isBusy(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("submitButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(addSuccess());
    } else if (name == QLatin1String("album thumbnail") || name == QLatin1String("delete an album photo")) {
        // A photo's menu in the album the row above adds to; the last photo
        // goes, the first is made the thumbnail.
        const bool remove = name.startsWith(QLatin1String("delete"));
        a.path = remove ? QStringLiteral("nhouse/nhphtotdelete") : QStringLiteral("nhouse/nhthumbnail");
        a.open = [](QWidget *host) {
            auto *album = new NewHouseAlbumBasePhotoWidget(host);
            album->resize(1000, 700);
            album->setProductId(servedId(3009), 10);
            return album;
        };
        // With at least two tiles, first() and last() are different photos, so the thumbnail row
        // and the delete row never work on the same one within a list, and a deletion leaves one
        // behind.
        a.ready = [](QWidget *page) { return static_cast<NewHouseAlbumBasePhotoWidget *>(page)->tiles().size() > 1; };
        a.menuTarget = [remove](QWidget *page) -> QWidget * {
            const QList<NewHouseAlbumBasePhotoView *> tiles = static_cast<NewHouseAlbumBasePhotoWidget *>(page)->tiles();
            return remove ? tiles.last() : tiles.first();
        };
        a.menuText = remove ? QStringLiteral("删除") : QStringLiteral("列表缩略图");
        a.confirms = remove;
        // Making a thumbnail is the one action here that sets this to 1. The kiosk menu and the
        // report deletion do not set it and keep the default of onesend::Action.
        a.tips = remove ? 0 : 1;
    } else if (name == QLatin1String("bind a kiosk")) {
        a.path = QStringLiteral("nhouse/kfjbind");
        a.open = [this](QWidget *host) {
            auto *form = new WatchHouseMachineAddBindWidget(host);
            // "&" and "=" are the separators of a form body. In these two texts they would break
            // the fields apart if they were sent without escaping.
            form->findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->setText(QStringLiteral("大厅 & 入口"));
            form->findChild<QLineEdit *>(QStringLiteral("lineEdit_guanMing"))->setText(QStringLiteral("看房=好"));
            // Counts up at each opening, which is why the function captures this: the first form
            // gets KFJ-1, the second KFJ-2. A number fixed outside the function would bind the
            // same device again at the second way of pressing.
            form->findChild<QLineEdit *>(QStringLiteral("lineEdit_num"))->setText(QStringLiteral("KFJ-%1").arg(++m_kiosks));
            return form;
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_submit")); };
        a.tips = 0;
        a.successSignal = SIGNAL(addSuccess());
    } else if (name == QLatin1String("kiosk menu")) {
        a.path = QStringLiteral("nhouse/kfjconfig");
        a.open = [](QWidget *host) { return new WatchHouseMachineSetWidget(host); };
        a.ready = [](QWidget *page) {
            // Waits for the stored menu to be loaded into the chooser, so that the press sends a
            // real choice and not an empty one.
            return !static_cast<WatchHouseMachineSetWidget *>(page)->chooser()->storedItems().isEmpty();
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_sure")); };
    } else if (name == QLatin1String("add a kiosk picture")) {
        // The press uploads both copies of the picture, then adds it.
        a.path = QStringLiteral("nhouse/kfjlunboadAdd");
        const QString picture = m_picture;
        a.open = [picture](QWidget *host) {
            auto *editor = new WatchHouseMachineAddScrollPhotoWidget(host);
            editor->takePhoto(picture);
            return editor;
        };
        a.ready = [](QWidget *page) {
            // The page is a WatchHouseMachineAddScrollPhotoWidget, but what is asked of it is
            // reached through this more general type.
            auto *editor = static_cast<WatchHouseMachineAddPhotoWidget *>(page);
            // Two things run side by side after opening: finding the machine and preparing the
            // picture given to takePhoto(). Either may finish first, so both are tested.
            return editor->machineId().isValid() && !editor->processing();
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_submit")); };
        a.tips = 0;
        a.successSignal = SIGNAL(addSuccess());
    } else if (name == QLatin1String("delete a kiosk picture")) {
        // The last carousel picture's menu, asked first.
        a.path = QStringLiteral("nhouse/kfjlunboaddelete");
        a.open = [](QWidget *host) {
            auto *list = new WatchHouseMachineScrollPhotoListWidget(host);
            list->resize(1000, 700);
            return list;
        };
        // One picture is enough here, unlike in the album: the test only has to make sure that
        // last() below is not called on an empty list.
        a.ready = [](QWidget *page) { return !page->findChildren<NewHouseAlbumBasePhotoView *>().isEmpty(); };
        a.menuTarget = [](QWidget *page) -> QWidget * { return page->findChildren<NewHouseAlbumBasePhotoView *>().last(); };
        a.menuText = QStringLiteral("删除");
        a.tips = 0;
        a.confirms = true;
    } else if (name == QLatin1String("add sales news")) {
        a.path = QStringLiteral("nhouse/nhdongtaiadd");
        a.open = [](QWidget *host) {
            auto *editor = new NewHouseProductDynamicAddWidget(servedId(3009), host);
            editor->resize(700, 500);
            editor->findChild<QLineEdit *>(QStringLiteral("lineEdit_title"))->setText(QStringLiteral("加推 & 优惠"));
            editor->findChild<QTextEdit *>(QStringLiteral("textEdit_content"))->setPlainText(QStringLiteral("9.5折 = 限时"));
            return editor;
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("submitButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(addSuccess());
    } else if (name == QLatin1String("delete sales news")) {
        // The last news item's menu, asked first.
        a.path = QStringLiteral("nhouse/nhdongtaidelete");
        a.open = [](QWidget *host) {
            auto *news = new NewHouseProductSaleDynamicWidget(host);
            news->resize(900, 700);
            news->setProductId(servedId(3009));
            return news;
        };
        a.ready = [](QWidget *page) {
            // Waits for a second item, so the deletion leaves at least one news item for the next
            // opening to build on.
            return page->findChildren<NewHouseProductSaleDynamicListView *>().size() > 1;
        };
        a.menuTarget = [](QWidget *page) -> QWidget * {
            return page->findChildren<NewHouseProductSaleDynamicListView *>().last();
        };
        a.menuText = QStringLiteral("删除");
        a.tips = 0;
        a.confirms = true;
    } else if (name == QLatin1String("sales policy")) {
        a.path = QStringLiteral("nhouse/updatezhengce");
        a.open = [](QWidget *host) {
            // The policy is filled through the record and not by typing into the fields. Its texts
            // hold "&", "=" and "%", which all have a meaning in a form body: a raw "%" would be
            // read as the start of an escape.
            const QVariantMap record{{"yongjinticheng", "1+2"}, {"yongjin", QStringLiteral("成交 & 结佣")},
                                     {"baobei", QStringLiteral("提前 = 报备")}, {"houseinfo", QStringLiteral("在售 50%")},
                                     {"telbefore", "3"}, {"telafter", "4"}};
            auto *policy = new NewHouseSalesPolicySetWidget(servedId(3009), record, host);
            policy->resize(700, 700);
            return policy;
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("submitButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("sales introduction")) {
        // As text: no pictures to upload first.
        a.path = QStringLiteral("nhouse/updatemaidian");
        a.open = [](QWidget *host) {
            auto *intro = new NewHouseProductAddSalePointWidget(servedId(3009), QString(), host);
            intro->resize(700, 700);
            // The switch to text comes before the text is set, so the words go into the editor
            // that the press will send from.
            intro->changeToWordModel();
            intro->findChild<QTextEdit *>(QStringLiteral("textEdit"))->setPlainText(QStringLiteral("地铁 & 学区 = 100%"));
            return intro;
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("submitButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(setSuccess());
    } else if (name == QLatin1String("add a building mark")) {
        a.path = QStringLiteral("nhouse/nhloudongadd");
        a.open = [](QWidget *host) {
            auto *mark = new NewHouseBuildAddLouDongMarkWidget(servedId(3009), host);
            mark->resize(700, 600);
            mark->setRates(0.3, 0.4);
            mark->findChild<QLineEdit *>(QStringLiteral("lineEdit_title"))->setText(QStringLiteral("7# & 8#"));
            return mark;
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("submitButton")); };
        a.tips = 0;
        a.successSignal = SIGNAL(addSuccess());
    } else if (name == QLatin1String("building plan picture")) {
        // "上传底图" of a project's building page: the chosen picture, made in
        // two sizes and uploaded, becomes the plan the marks sit on.
        a.path = QStringLiteral("nhouse/nhloudongphoto");
        a.open = [this](QWidget *host) {
            // The answer to the file chooser is arranged at opening, before the button can be
            // pressed; otherwise the chooser would wait for a person and the press would never
            // reach the upload.
            answerFileChoosers(host, m_picture);
            auto *plan = new NewHouseProductBuildingMessageWidget(host);
            plan->resize(1000, 700);
            plan->setProductId(servedId(3009));
            return plan;
        };
        // Both conditions are needed: the cover being gone shows that the page can be clicked, and
        // no request object left shows that its own loading will not be mixed up with what the
        // press sends.
        a.ready = [](QWidget *page) { return onesend::noCoverShown(page) && page->findChildren<NetRequestObjecet *>().isEmpty(); };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_upPhoto")); };
        a.tips = 0;
    } else if (name == QLatin1String("delete a building mark")) {
        // The mark drawn last (on top of the others), from its menu, asked first.
        a.path = QStringLiteral("nhouse/nhloudongdelete");
        a.open = [](QWidget *host) {
            auto *marks = new NewHouseBuildMessageMarkShowWidget(host);
            marks->resize(1000, 700);
            marks->setProductId(servedId(3009));
            return marks;
        };
        a.ready = [](QWidget *page) { return page->findChildren<NewHouseBuildMessageLouDongItemView *>().size() > 1; };
        a.menuTarget = [](QWidget *page) -> QWidget * {
            // Qt draws sibling widgets in the order of their parent's child list, so the last one
            // found lies on top and a click at its place cannot land on another mark.
            return page->findChildren<NewHouseBuildMessageLouDongItemView *>().last();
        };
        a.menuText = QStringLiteral("删除");
        a.tips = 0;
        a.confirms = true;
    } else if (name == QLatin1String("delete a house type")) {
        // The last house type of the album the row above adds to, from its menu.
        a.path = QStringLiteral("nhouse/nhhuxingdelete");
        a.open = [](QWidget *host) {
            auto *types = new NewHouseAlbumHuTypePhotoWidget(host);
            types->resize(900, 700);
            // The same project as in "add a house type", whose additions keep more than one card
            // in this list.
            types->setProductId(servedId(3013));
            return types;
        };
        a.ready = [](QWidget *page) { return static_cast<NewHouseAlbumHuTypePhotoWidget *>(page)->cards().size() > 1; };
        a.menuTarget = [](QWidget *page) -> QWidget * {
            return static_cast<NewHouseAlbumHuTypePhotoWidget *>(page)->cards().last();
        };
        a.menuText = QStringLiteral("删除");
        a.tips = 0;
        a.confirms = true;
    } else if (name == QLatin1String("delete a report")) {
        a.path = QStringLiteral("nhbaobei/baobeidelete");
        // The return type is written out because the function returns a null pointer in one place
        // and a BaoBeiDetailWidget in another, from which one type could not be deduced.
        a.open = [this](QWidget *host) -> QWidget * {
            if (m_reports.isEmpty())
                return nullptr;
            auto *detail = new BaoBeiDetailWidget(host);
            detail->resize(1000, 700);
            // The id is taken out of the list and not just read, so the next way of pressing opens
            // a report that the previous one has not deleted.
            const RecordId report = m_reports.takeFirst();
            // The ready function is given only the page, so the id travels on it as a property and
            // is compared there with the report shown.
            detail->setProperty("report", report.toVariant());
            detail->loadBaoBeiIds(0, {report});
            return detail;
        };
        a.ready = [](QWidget *page) {
            return static_cast<BaoBeiDetailWidget *>(page)->shown().id == RecordId::of(page->property("report"));
        };
        a.button = [](QWidget *page) { return page->findChild<QPushButton *>(QStringLiteral("pushButton_delete")); };
        a.confirms = true;
    }
    // A name that no branch knows comes back with only its name filled in.
    return a;
}

// A project of the list opens by keyboard as by a click: Tab reaches its
// row before the row's 操作, Return or Space opens it.
void TestNewHouseOneSend::projectRowOpensByKeys()
{
    // The layout, the field and the row are children of this window and are deleted with it. The
    // spy is declared later and so goes first, while the row still exists.
    QWidget host;
    auto *column = new QVBoxLayout(&host);
    auto *before = new QLineEdit(&host);
    // Made after the line edit on purpose: without an explicit tab order, Qt moves the focus in
    // the order of creation, so Tab goes from the field to this row.
    auto *row = new NewHouse_ProductList_ItemView(&host, false);
    column->addWidget(before);
    column->addWidget(row);
    QSignalSpy opened(row, &NewHouse_ProductList_ItemView::clickItem);
    host.show();
    // Key focus belongs to the active window only; without this wait focusWidget() could still be
    // null when it is compared.
    QVERIFY(QTest::qWaitForWindowActive(&host));
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), row);
    QTest::keyClick(row, Qt::Key_Return);
    QTest::keyClick(row, Qt::Key_Space);
    // One signal for Return and one for Space. A key that opened the project twice would give 3, a
    // key that was ignored 1.
    QCOMPARE(opened.count(), 2);
}

QTEST_MAIN(TestNewHouseOneSend)
#include "tst_newhouseonesend.moc"
