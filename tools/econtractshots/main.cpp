// Pictures of the e-contract printing for docs/econtract/: starts the demo
// company's stand-in in this process, signs the demo manager in, opens the
// print chooser of a demo contract, its preview with seal, watermark and
// footer, the client-firm package after a print, a downloaded PDF in the
// viewer, the field editor views and the price part of the sale template's
// fill-in form, and saves each as a PNG into the folder given as the argument.
//
//   domora-econtract-shots docs/econtract

#include "econtract/AddEleContractItemWidget.h"
#include "econtract/AddElectronicContractWidget.h"
#include "econtract/CustomPrintDialog.h"
#include "econtract/EleAreaViews.h"
#include "econtract/EleChoiceViews.h"
#include "econtract/EleChoosePrintContractTypeView.h"
#include "econtract/EleChoosePrintContractTypeWidget.h"
#include "econtract/EleContractListWidget.h"
#include "econtract/ElectronicContractWidget.h"
#include "econtract/EleComboboxAndWindowsView.h"
#include "econtract/EleContractList_Model.h"
#include "econtract/EleDateViews.h"
#include "econtract/EleDongHaoAndRoomNumView.h"
#include "econtract/EleFenDanView.h"
#include "econtract/EleLoanAndCarViews.h"
#include "econtract/EleMoreChooseWidget.h"
#include "econtract/ElePartyViews.h"
#include "econtract/ElePriceView.h"
#include "econtract/EleTextViews.h"

#include "core/NetRequestObjecet.h"
#include "platform/AppPaths.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/listing/EleContractReviewWidget.h"
#include "widgets/media/PDFFileToolWidget.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

#include "../shotsupport/ShotSupport.h"

using namespace shots;

namespace {

// The company's seal as our own drawing: a red ring, a star and the words.
QString drawSeal(const QString &folder)
{
    // Draws into an image with an alpha channel, so that the page shows around and inside the
    // ring. A new QImage has undefined pixels, so it has to be filled before anything is drawn.
    QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // An alpha of 220 out of 255 lets a little of the printed text show through, as with real ink.
    const QColor red(215, 30, 30, 220);
    painter.setPen(QPen(red, 12));
    // The 12 pixel pen is centred on the ellipse's edge. With a radius of 138 around (150, 150)
    // the ring reaches from 6 to 294 and so stays inside the 300 pixel image.
    painter.drawEllipse(QRectF(12, 12, 276, 276));
    QPolygonF star;
    // Ten corners, 36 degrees apart, alternate between the radii 48 and 20. The start at minus 90
    // degrees points the star upwards: corner 0 lies at (150, 102), corner 1 at about (162, 134).
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 48 : 20;
        const double angle = -3.14159265358979 / 2 + i * 3.14159265358979 / 5;
        star << QPointF(150 + radius * std::cos(angle), 150 + radius * std::sin(angle));
    }
    // Brush and pen change only after the ring is drawn: a brush set earlier would have filled the
    // ring, and the pen would give the star a thick outline.
    painter.setBrush(red);
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(star);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    // Text is drawn with the pen, which was switched off for the star, so it must be set again or
    // the words would not appear.
    painter.setPen(red);
    // The two text boxes leave the middle free: the star spans about 102 to 189 in height, with
    // the 30 pixel words centred at 80 above it and at 225 below it.
    painter.drawText(QRect(30, 50, 240, 60), Qt::AlignCenter, QStringLiteral("Domora房产"));
    painter.drawText(QRect(30, 200, 240, 50), Qt::AlignCenter, QStringLiteral("合同专用章"));
    // Painting is finished before the image is written. PNG keeps the alpha channel, and the
    // returned path is what the seal record stores.
    painter.end();
    const QString path = QDir(folder).filePath(QStringLiteral("seal.png"));
    image.save(path);
    return path;
}

// Fetches the pages one after another, waiting for each, and gives them back as one list in the
// server's order. The cap of 20 pages limits it to 2000 contracts.
QList<EleContractList_Model::ListData> contracts()
{
    // The whole list, page by page (the server gives at most 100 a page):
    // the printing side's contracts are among the oldest.
    QList<EleContractList_Model::ListData> found;
    for (int page = 1; page <= 20; ++page) {
        NetRequestObjecet request;
        // done and rows start afresh for each page. If a page can't be loaded, rows stays 0 and
        // the loop ends with what has been collected so far.
        bool done = false;
        int rows = 0;
        QObject::connect(&request, &NetRequestObjecet::loadSuccess, &request, [&](const QJsonValue &value) {
            const auto list = EleContractList_Model(value).list;
            rows = list.size();
            found += list;
        });
        QObject::connect(&request, &NetRequestObjecet::loadFinish, &request, [&] { done = true; });
        request.download(api::itcontract_posts, FormBody().add(QStringLiteral("type"), 0).add(QStringLiteral("pageindex"), page)
                                                    .add(QStringLiteral("pagesize"), 100));
        // The wait must end before the request leaves its scope at the end of the pass, because
        // the page number of the next request depends on how many rows this one brought.
        waitFor([&] { return done; }, 10000);
        // A page that isn't full is the last one: 250 contracts arrive as 100, 100 and 50, and the
        // loop stops after the third. With exactly 200, a third, empty page ends it.
        if (rows < 100)
            break;
    }
    return found;
}

// Gives the first record whose number matches exactly, or a default-made record when there is
// none.
EleContractList_Model::ListData contractNumbered(const QList<EleContractList_Model::ListData> &list, const QString &number)
{
    for (const auto &record : list) {
        if (record.contractno == number)
            return record;
    }
    return {};
}

// Builds the description of one form field as the field views take it in setData: type, name and
// required, plus whatever the caller adds.
QVariantMap item(int type, const QString &name, const QVariantMap &more = {})
{
    QVariantMap map{{QStringLiteral("type"), type}, {QStringLiteral("name"), name}, {QStringLiteral("required"), true}};
    // Insert replaces an existing key, so an entry in more wins over the defaults above; passing
    // "required" as false would make the field optional.
    for (auto it = more.begin(); it != more.end(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

} // namespace

// The steps build on each other: the chooser opened for the first contract later gives the preview
// and the PDF, so it stays open until both are done. Returns 1 if the session can't start or a
// picture or checked wait fails, otherwise 0.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const ShotRun run(argc, argv);
    const QString &folder = run.folder;
    const QTemporaryDir &root = run.root;
    QDir().mkpath(folder);
    // Set before the first widget is made, so that all windows use a font with Chinese characters.
    // The seal uses the same family.
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 10));

    DemoSession session;
    if (!session.start(40))
        return 1;
    const standin::DemoAccount demo = session.company->demoAccount();
    const standin::DemoStaff staff = session.company->staff(demo.phone);
    UserMessage_DataSqlTable user;
    const QJsonObject info{{"ismanager", true}, {"storeid", staff.storeId}, {"phone", demo.phone},
                           {"userid", staff.id}, {"name", staff.name}, {"store", staff.storeName}};
    // Stores the manager as the signed-in person; signInAs below writes the same entry again with
    // other rights.
    user.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(QJsonObject{
        {"companyid", session.company->companyId()}, {"userinfo", info}}).toJson(QJsonDocument::Compact)));

    // The seal is stored before a preview opens, so that the preview has a placement to start
    // from. Its 150 by 150 size keeps the square shape of the 300 by 300 drawing.
    CustomPrintDialog::ZhangData seal;
    seal.key = QStringLiteral("zhang_buy");
    seal.page = 1;
    seal.x = 470;
    seal.y = 150;
    seal.w = 150;
    seal.h = 150;
    // Just the path is kept, so the picture file must stay in the temporary folder for as long as
    // previews are drawn.
    seal.photo = drawSeal(root.path());
    eleseal::writeSeal(seal);

    const QList<EleContractList_Model::ListData> list = contracts();
    // An empty list makes the run fail in the end but doesn't stop it. Further on, ok stands on
    // the right of each &&, so the step on the left is carried out even after an earlier failure.
    bool ok = !list.isEmpty();

    // The module page on its list tab, as the manager and as an agent
    // without rights of the module: the agent's rows lack 预览 and 修改状态.
    const auto signInAs = [&](bool manager) {
        // Works on a copy, so info keeps the manager's rights for the next call.
        QJsonObject member = info;
        member.insert(QStringLiteral("ismanager"), manager);
        user.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(QJsonObject{
            {"companyid", session.company->companyId()}, {"userinfo", member}}).toJson(QJsonDocument::Compact)));
    };
    for (const bool manager : {true, false}) {
        // The rights are written before the module is built, and each pass makes a new module, so
        // nothing from the manager's view carries over into the agent's.
        signInAs(manager);
        auto *module = new ElectronicContractWidget;
        module->setWindowTitle(QStringLiteral("电子合同"));
        module->resize(1280, 760);
        module->show();
        module->setCurrentPage(2);
        // listPage is tested first because it may still be null; after that the table needs at
        // least one row, as an empty list would not show the difference in rights.
        ok = waitFor([&] { return module->listPage() && module->listPage()->table()->rowCount() > 0; }, 10000) && ok;
        ok = save(module, folder, manager ? QStringLiteral("walk-list-manager.png") : QStringLiteral("walk-list-agent.png")) && ok;
        if (manager) {
            module->setCurrentPage(3);
            settle(1500);
            ok = save(module, folder, QStringLiteral("walk-templates-manager.png")) && ok;
        }
        module->close();
        // The module has no parent that would delete it. deleteLater leaves the deletion to the
        // event loop, after pending events have been dealt with.
        module->deleteLater();
    }
    // The loop ended with the agent's rights; the printing below is done as the manager.
    signInAs(true);

    // The chooser of an ordinary contract.
    auto *chooser = new EleChoosePrintContractTypeWidget;
    chooser->setWindowTitle(QStringLiteral("打印合同"));
    chooser->setContractListData(contractNumbered(list, QStringLiteral("HT003")));
    // Waits for the four documents of this contract, since the first of them is changed next and
    // opened from its position.
    ok = waitFor([&] { return chooser->listWidget()->items().size() == 4; }, 10000) && ok;
    if (auto *row = chooser->listWidget()->items().isEmpty()
                        ? nullptr
                        : qobject_cast<EleChoosePrintContractTypeView *>(chooser->listWidget()->items().first())) {
        // Raises the copy count of the first document, so the picture shows a count that a user
        // has changed.
        row->addCopyCount();
    }
    ok = save(chooser, folder, QStringLiteral("print-chooser.png")) && ok;

    // The review of a waiting contract, "驳回" chosen with a reason.
    auto *review = new EleContractReviewWidget;
    review->setWindowTitle(QStringLiteral("审核合同"));
    review->resize(562, 372);
    review->show();
    // A click is used and not setChecked, so that whatever the view has connected to the button's
    // clicked signal runs as well.
    if (auto *reject = review->findChild<QRadioButton *>(QStringLiteral("radioButton_review_close")))
        reject->click();
    if (auto *reason = review->findChild<QTextEdit *>(QStringLiteral("textEdit_reason")))
        reason->setPlainText(QStringLiteral("买方身份证号码有误，请核对后重新提交。"));
    ok = save(review, folder, QStringLiteral("econtract-review-reject.png")) && ok;
    review->close();

    // Its preview: watermark tiles, the seal on page 1, the footer.
    QPointer<CustomPrintDialog> preview;
    // Takes over the showing of the preview and must be set before watchIndex. The dialog is
    // opened with show, which returns at once, so the code below can go on to work its buttons.
    // The QPointer turns null if the dialog is destroyed.
    EleChoosePrintContractTypeWidget::setPreviewShower([&preview](CustomPrintDialog *dialog) {
        preview = dialog;
        dialog->resize(1280, 960);
        dialog->show();
    });
    chooser->watchIndex(0, 3);
    // The hook fills the pointer, so a pointer that isn't null means that the dialog has been
    // built and shown.
    waitFor([&] { return !preview.isNull(); }, 10000);
    if (preview) {
        // Leaves the pages time to be drawn before the view is fitted and saved.
        settle(1500);
        if (auto *fit = preview->findChild<QPushButton *>(QStringLiteral("pushButton_adjust")))
            fit->click();
        ok = save(preview, folder, QStringLiteral("print-preview.png")) && ok;
        // "重置公章": the seal moves and the placement is kept.
        preview->findChild<QLineEdit *>(QStringLiteral("lineEdit_x"))->setText(QStringLiteral("120"));
        preview->findChild<QLineEdit *>(QStringLiteral("lineEdit_y"))->setText(QStringLiteral("560"));
        // Applies the two coordinates just typed: the seal goes from (470, 150), as stored at the
        // start, to (120, 560).
        preview->findChild<QPushButton *>(QStringLiteral("pushButton_zhang"))->click();
        ok = save(preview, folder, QStringLiteral("print-preview-seal-moved.png")) && ok;
        preview->close();
    } else {
        // Without the dialog neither of the two preview pictures exists, so the run counts as
        // failed.
        ok = false;
    }

    // A downloaded PDF in the viewer. The box that tells where the file went
    // is closed at once: a modal box would hold the pictures that follow.
    AlertWidget::setTestHook([](AlertWidget *box) { box->closeWidget(); });
    // Answers the question for a target folder with the temporary one, so no folder dialog waits
    // for a user. It has to be set before the download begins.
    EleChoosePrintContractTypeWidget::setFolderQuestion([&root](QWidget *) { return root.path(); });
    chooser->downloadPdf(0);
    // The name the download is expected to give its file: the document's name, an underscore and
    // the contract's number.
    const QString pdf = QDir(root.path()).filePath(QStringLiteral("委买合同_HT003.pdf"));
    // QFileInfo gives a size of 0 for a missing file as well as for an empty one, so the wait
    // covers both. A new QFileInfo is made for each check, so no remembered size is used.
    waitFor([&] { return QFileInfo(pdf).size() > 0; }, 10000);
    auto *viewer = new PDFFileToolWidget(pdf, true);
    viewer->resize(1000, 900);
    ok = save(viewer, folder, QStringLiteral("pdf-viewer.png")) && ok;
    viewer->close();
    chooser->close();

    // The client-firm package after its contract was printed once.
    const auto clientFirm = contractNumbered(list, QStringLiteral("MRB0001"));
    {
        // Reports one print of document 11 to the server, as printing it would, without a printer.
        // The package is opened only after the answer, so that it loads the new count.
        NetRequestObjecet count;
        bool counted = false;
        QObject::connect(&count, &NetRequestObjecet::loadFinish, &count, [&] { counted = true; });
        count.download(api::itcontract_updateprint,
                       FormBody().add(QStringLiteral("contractid"), clientFirm.id).add(QStringLiteral("mid"), 11));
        waitFor([&] { return counted; }, 10000);
    }
    auto *firm = new EleChoosePrintContractTypeWidget;
    firm->setContractListData(clientFirm);
    // This package holds two documents; the picture waits until both rows are there.
    waitFor([&] { return firm->listWidget()->items().size() == 2; }, 10000);
    ok = save(firm, folder, QStringLiteral("print-chooser-client-firm.png")) && ok;
    firm->close();

    // The field editor views, filled.
    QScrollArea scroll;
    // The page has no parent at first. setWidget below hands it to the scroll area, which then
    // deletes it together with the views, as they are its children.
    auto *page = new QWidget;
    page->setStyleSheet(QStringLiteral("background-color:white;"));
    auto *column = new QVBoxLayout(page);
    column->setSpacing(6);
    // Simple fields such as this one take their content as plain text. Fields made of several
    // parts take a JSON object or array written as text, which is why their quotes are escaped.
    auto *line = new EleLineEditView(page);
    line->setData(item(2, QStringLiteral("房屋坐落"), {{"content", QStringLiteral("长江西路101号 翡翠湖小区")}}));
    // The choices come as one text separated by commas, and the content names the chosen one.
    auto *combo = new EleComboboxView(page);
    combo->setData(item(3, QStringLiteral("房屋用途"), {{"datalist", QStringLiteral("住宅,商业,办公,其他")}, {"last_add", true},
                                                     {"content", QStringLiteral("{\"choose_fill\":\"住宅\",\"normal\":\"住宅\"}")}}));
    auto *date = new EleDateChooseView(page);
    date->setData(item(5, QStringLiteral("签约日期"), {{"content", QStringLiteral("2026-10-01")}}), true);
    auto *room = new EleDongHaoAndRoomNumView(page);
    room->setData(item(17, QStringLiteral("楼栋房号"), {{"content", QStringLiteral("{\"first_value\":\"3\",\"second_value\":\"502\"}")}}));
    auto *radio = new EleRadiusChooseView(page);
    radio->setData(item(12, QStringLiteral("是否出租"), {{"datalist", QStringLiteral("是,否")}, {"content", QStringLiteral("否")}}));
    // The content is an array with one object per owner. Two owners with different kinds of
    // papers, the second without a phone, show that the view repeats its row and copes with an
    // empty cell.
    auto *owners = new EleChanQuanPeopleView(page);
    owners->setData(item(9, QStringLiteral("产权人"), {{"content", QStringLiteral("[{\"cer_num\":\"340104198001012345\",\"cer_type\":\"身份证\","
                                                                                 "\"name\":\"陈建国\",\"phone\":\"13800000009\"},"
                                                                                 "{\"cer_num\":\"E1234567\",\"cer_type\":\"护照\",\"name\":\"林芳\",\"phone\":\"\"}]")}}));
    auto *fee = new EleFenDanView(page);
    fee->setData(item(11, QStringLiteral("税费分担"), {{"content", QStringLiteral("{\"index\":2,\"part_a\":\"3000\",\"part_b\":\"1500\"}")}}));
    // Amounts are given as texts and switches as real JSON booleans; the view gets both kinds in
    // one object.
    auto *price = new ElePriceView(page);
    price->setData(item(13, QStringLiteral("成交价"), {{"content", QStringLiteral("{\"hejia\":\"150\",\"isFillSale\":false,\"zhuangxiu\":\"5.5\","
                                                                                "\"zhuangxiu_topeople\":true}")}}));
    // The chosen way has to be spelled as in the datalist; here it is the first of the three
    // entries.
    auto *loan = new EleLoanWayWidget(page);
    loan->setData(item(15, QStringLiteral("付款方式"), {{"datalist", QStringLiteral("商业贷款,一次性付款,组合贷款")},
                                                      {"content", QStringLiteral("{\"loan_much\":\"80\",\"loan_paytime\":\"15\","
                                                                                 "\"loan_serviceFee\":\"2000\",\"way\":\"商业贷款\"}")}}));
    auto *choice = new EleMoreChooseWidget(page);
    Q_UNUSED(choice);
    // A field whose options are fields themselves, each with its own type and key. The content is
    // looked up by these keys: it has an entry for deposit_money alone, so the other two options
    // come without a value.
    QVariantMap options = item(19, QStringLiteral("定金约定"), {{"key", QStringLiteral("deposit")}});
    options.insert(QStringLiteral("all_choose_list"),
                   QVariantList{QVariantMap{{"type", 0}, {"key", "deposit_none"}, {"name", QStringLiteral("不收定金")}},
                                QVariantMap{{"type", 2}, {"key", "deposit_money"}, {"name", QStringLiteral("定金(万元)")},
                                            {"placehoder", QStringLiteral("请输入定金")}},
                                QVariantMap{{"type", 5}, {"key", "deposit_date"}, {"name", QStringLiteral("约定日期付定金")}}});
    options.insert(QStringLiteral("content"), QStringLiteral("{\"deposit_money\":\"50000\"}"));
    choice->setData(options, true);
    for (QWidget *view : QList<QWidget *>{line, combo, date, room, radio, owners, fee, price, loan, choice})
        column->addWidget(view);
    // Takes up the height left over, so that the views keep together at the top and aren't spread
    // over the page.
    column->addStretch();
    // The page gets its layout and views before it is handed over, as QScrollArea requires for the
    // widget to be shown properly. With setWidgetResizable the page then follows the width of the
    // area.
    scroll.setWidget(page);
    scroll.setWidgetResizable(true);
    scroll.resize(760, 1180);
    ok = save(&scroll, folder, QStringLiteral("field-views.png")) && ok;

    // The fill-in form of the demo's sale template, filled as an agent would.
    QString fieldList;
    {
        // The template's field list arrives as text inside the answer's "model" value, so it is
        // parsed a second time below. If nothing arrives, the text stays empty and parses to an
        // empty array, and the filling loop has nothing to do.
        NetRequestObjecet request;
        bool fetched = false;
        QObject::connect(&request, &NetRequestObjecet::loadSuccess, &request, [&](const QJsonValue &value) {
            fieldList = value.toObject().value(QStringLiteral("model")).toString();
        });
        QObject::connect(&request, &NetRequestObjecet::loadFinish, &request, [&] { fetched = true; });
        request.download(api::itcontract_getmodelInfo, FormBody().add(QStringLiteral("boxid"), 1));
        waitFor([&] { return fetched; }, 10000);
    }
    QJsonArray filled = QJsonDocument::fromJson(fieldList.toUtf8()).array();
    // Values for particular fields, found by the field's key. Compound fields again hold JSON as
    // text.
    const QMap<QString, QString> typed{
        {QStringLiteral("chanquanpeople"), QStringLiteral("[{\"cer_num\":\"340104198001012345\",\"cer_type\":\"身份证\",\"name\":\"陈建国 & 林芳\","
                                                          "\"phone\":\"13800000009\"},{\"cer_num\":\"340104198203034567\",\"cer_type\":\"身份证\","
                                                          "\"name\":\"林芳\",\"phone\":\"13800000010\"}]")},
        {QStringLiteral("maishoupeople"), QStringLiteral("[{\"cer_num\":\"340102199002025678\",\"cer_type\":\"身份证\",\"huji\":\"合肥\","
                                                         "\"name\":\"王小明\",\"phone\":\"13900000001\"}]")},
        {QStringLiteral("house_address"), QStringLiteral("长江西路101号 翡翠湖小区 A&B座")},
        {QStringLiteral("house_rent"), QStringLiteral("否")},
        {QStringLiteral("cityname"), QStringLiteral("{\"city\":\"合肥\",\"quyu\":\"蜀山区\"}")},
        {QStringLiteral("sign_date"), QStringLiteral("2026-10-01")},
        {QStringLiteral("agency_fee"), QStringLiteral("15500")},
    };
    // The key is checked before the type, so a listed field keeps its own value whatever its type
    // is. A field of type 13 that isn't listed gets the price of 150, and one that matches nothing
    // stays as the template sent it.
    for (int i = 0; i < filled.size(); ++i) {
        QJsonObject field = filled.at(i).toObject();
        const QString key = field.value(QStringLiteral("key")).toString();
        const int kind = field.value(QStringLiteral("type")).toInt();
        if (typed.contains(key))
            field.insert(QStringLiteral("content"), typed.value(key));
        else if (kind == 13)
            field.insert(QStringLiteral("content"), QStringLiteral("{\"hejia\":\"150\",\"isFillSale\":false,\"zhuangxiu\":\"5\",\"zhuangxiu_topeople\":true}"));
        else if (kind == 15)
            field.insert(QStringLiteral("content"), QStringLiteral("{\"loan_much\":\"80\",\"loan_paytime\":\"\",\"loan_serviceFee\":\"2000\",\"way\":\"商业贷款\"}"));
        else if (kind == 17)
            field.insert(QStringLiteral("content"), QStringLiteral("{\"first_value\":\"3#\",\"second_value\":\"502\"}"));
        // The array hands out copies of its entries, so a changed field must be put back or the
        // change would be lost.
        filled[i] = field;
    }
    {
        // Writes a small city list that contains the city and district used for cityname above.
        // The block closes the file at its end, so the text is on disk before the form is built.
        QFile cities(AppPaths::ensureDir(AppPaths::programDir()) + QStringLiteral("/city.json"));
        if (cities.open(QIODevice::WriteOnly))
            cities.write(QStringLiteral("[{\"name\":\"合肥\",\"cityid\":1,\"district\":[\"蜀山区\",\"包河区\",\"庐阳区\"]}]").toUtf8());
    }
    auto *form = new AddElectronicContractWidget;
    form->setWindowTitle(QStringLiteral("添加电子合同"));
    form->resize(912, 692);
    // The form gets its fields before it is shown, in the same text form in which the template
    // came from the server.
    form->setContractData(QString::fromUtf8(QJsonDocument(filled).toJson(QJsonDocument::Compact)), RecordId::of("1"), 0, RecordId(), {});
    form->show();
    // Moves the form down to the price part, which is what this picture is meant to show; without
    // it the form would be saved at its top.
    form->itemPage()->scrollToItem(2);
    ok = save(form, folder, QStringLiteral("fill-in-form-money.png")) && ok;
    form->close();

    return ok ? 0 : 1;
}
