/*
 * Asks the server for one estate by id and keeps the checked answer in m_record, from which the
 * facts, the pictures and the map are drawn. The map takes a second step: loadMap() starts the
 * page, and once that has loaded, handOverTree() reads the building tree into m_tree and passes it
 * to the page's script. showBigMap() needs that tree, so it does nothing until the small map has
 * loaded. Stepping to a neighbouring estate is left to whoever receives lastHouse() and
 * nextHouse(), who then calls downloadCommunityDetail() again on the same page.
 */
#include "BaseCommunityMessageDetailWidget.h"
#include "ui_BaseCommunityMessageDetailWidget.h"
#include "widgets/requests/FormSender.h"
#include "core/ReplyShape.h"
#include "EstateForms.h"

#include "EstateListBars.h"
#include "EstateMapPages.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/JsonFields.h"
#include "storage/BaseSqlObject.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/web/Bridge.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/media/FileExport.h"
#include "widgets/media/HouseMessageCommunityPhotoItemView.h"
#include "widgets/web/MyWeb.h"
#include "widgets/web/MyWebWidget.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/media/PhotoShowWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/media/ShowAdsWidget.h"
#include "widgets/requests/LatestRequest.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Reads one field of a record as text. The lookup uses value(), so a missing key adds nothing to
// the record and reaches jsonfields::text() as an invalid QVariant.
QString textOf(const QVariantMap &record, const char *key)
{
    return jsonfields::text(record.value(QLatin1String(key)));
}

} // namespace

BaseCommunityMessageDetailWidget::BaseCommunityMessageDetailWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::BaseCommunityMessageDetailWidget)
{
    ui->setupUi(this);
    // Position i holds label_(i+1), so m_facts.at(6) is label_7. showCommunityMessage() writes by
    // these positions; a changed order here moves its texts to other labels.
    m_facts = {ui->label_1, ui->label_2, ui->label_3, ui->label_4,  ui->label_5,  ui->label_6,
               ui->label_7, ui->label_8, ui->label_9, ui->label_10, ui->label_11, ui->label_12};
    // The name carries its blue span; every other text is the server's, shown as it is.
    ui->nameLabel->setTextFormat(Qt::RichText);
    // The map is a panel of the page, not a window of its own.
    ui->webView->setWindowFlags(Qt::Widget);

    // Signal to signal: the page knows nothing of the list it was opened from, so it passes both
    // clicks on.
    connect(ui->lastPushButton, &QPushButton::clicked, this, &BaseCommunityMessageDetailWidget::lastHouse);
    connect(ui->nextPushButton, &QPushButton::clicked, this, &BaseCommunityMessageDetailWidget::nextHouse);
    connect(ui->downloadPushButton, &QPushButton::clicked, this, &BaseCommunityMessageDetailWidget::deal_DownloadPic);
    connect(ui->editPushButton, &QPushButton::clicked, this, &BaseCommunityMessageDetailWidget::createEditWidget);
    connect(ui->pushButton_quickAdd, &QPushButton::clicked, this, &BaseCommunityMessageDetailWidget::quickAddButtonClick);
    connect(ui->pushButton_seeBigMap, &QPushButton::clicked, this, &BaseCommunityMessageDetailWidget::showBigMap);
    connect(ui->communityPhotoWidget, QOverload<int>::of(&ShowAdsWidget::click), this,
            &BaseCommunityMessageDetailWidget::clickCommunityPhoto);
    // Runs after each load of the small map, so every loadMap() leads to a fresh handOverTree().
    // The script call has to wait for this, as the page's functions do not exist before it is
    // loaded.
    connect(ui->webView->webView(), &QWebView::loadFinished, this, [this] { handOverTree(); });

    auto *user = new UserMessage_DataSqlTable(this);
    // Import and edit both add the estate to the company's archive, so one condition shows or
    // hides the two buttons together: the right numbered 18 or the manager flag.
    const bool mayImport = user->getAuthSelected(18) || user->getUserMessage().userinfo.ismanager;
    ui->pushButton_quickAdd->setVisible(mayImport);
    ui->editPushButton->setVisible(mayImport);
    m_mapPending = true;
}

// The disconnects belong in the body: ui is released right after it, while the child widgets live
// on until the QWidget destructor deletes them.
BaseCommunityMessageDetailWidget::~BaseCommunityMessageDetailWidget()
{
    // The map page reports its end while the child widgets go; by then
    // there is no page left to hand anything to.
    disconnect(ui->webView->webView(), nullptr, this, nullptr);
    disconnect(ui->webView->webView()->bridge(), nullptr, this, nullptr);
}

// The placeholder shown for a missing value. The literal text "null" counts as missing too, so it
// does not appear on the page as a word.
QString BaseCommunityMessageDetailWidget::noneIfEmpty(const QString &text)
{
    return text.isEmpty() || text == QLatin1String("null") ? QStringLiteral("暂无") : text;
}

// Starts the load and returns at once; deal_ComnunityDetail() fills the page later. The request
// object is made on the first call and kept, so its signals are connected once. Connecting on each
// call would handle one answer several times after a few steps through the list.
void BaseCommunityMessageDetailWidget::downloadCommunityDetail(RecordId id)
{
    // Only the estate asked for last is shown: a slower answer for the
    // estate before never replaces it.
    if (!m_detailRequest) {
        m_detailRequest = new LatestRequest(this);
        connect(m_detailRequest, &LatestRequest::succeeded, this, &BaseCommunityMessageDetailWidget::deal_ComnunityDetail);
        connect(m_detailRequest, &LatestRequest::failed, this, [](int, const QString &reason) {
            if (!reason.isEmpty())
                showWarning(reason);
        });
    }
    m_detailRequest->post(api::app_communitydetails, FormBody().add(QStringLiteral("id"), id).toUtf8());
}

// Takes over a new estate. The shape is checked before anything is changed, and m_record is set
// before the three calls at the end, since each of them reads it. loadMap() ends in
// handOverTree(), which fills m_tree again.
void BaseCommunityMessageDetailWidget::deal_ComnunityDetail(QJsonValue resultValue)
{
    // A record of the wrong shape is a failure: the estate shown stays.
    if (!replyshape::isRecord(resultValue, {QStringLiteral("id")})) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    m_record = resultValue.toObject().toVariantMap();
    // The buildings of the estate before are not this one's: "查看" waits
    // for this estate's map to hand its own over.
    m_tree.clear();
    showCommunityMessage();
    showCommunityPhotos();
    loadMap();
}

// Writes every text anew from m_record, so it can run again for each estate shown on the same
// page.
void BaseCommunityMessageDetailWidget::showCommunityMessage()
{
    const QVariantMap &r = m_record;
    // Both values go into one arg() call, which replaces them in a single pass: a name that itself
    // contains "%2" stays as it is. Escaping comes after noneIfEmpty() and is needed because this
    // label renders rich text.
    ui->nameLabel->setText(QStringLiteral("<html><head/><body><p><span style=\" font-size:15px; color:#0c93f0;\">%1</span>%2</p></body></html>")
                        .arg(estatetext::escaped(noneIfEmpty(textOf(r, "name"))), QString()));
    // 上一条 and 下一条 show another estate on the same page: one without
    // other names shows none, not those of the estate before.
    const QString other = textOf(r, "othrename");
    ui->onameLabel->setText(other.isEmpty() ? QString() : QStringLiteral("(%1)").arg(other));
    ui->desLabel->setText(QStringLiteral("总栋数：%1  总户数：%2").arg(textOf(r, "buildingcount"), textOf(r, "housecount")));
    ui->adressLabel->setOmitText(QStringLiteral("地址：%1").arg(noneIfEmpty(
                               QStringLiteral("%1-%2-%3").arg(textOf(r, "districtname"), textOf(r, "areaname"), textOf(r, "address")))));
    // Sets one fact by its position in m_facts. An OmitLabel gets the text through setOmitText()
    // together with the tip; for a plain QLabel the cast gives null, the text is set directly and
    // the tip is dropped.
    auto omit = [this](int index, const QString &text, const QString &tip = QString()) {
        if (auto *label = qobject_cast<OmitLabel *>(m_facts.at(index)))
            label->setOmitText(text, tip);
        else
            m_facts.at(index)->setText(text);
    };
    omit(0, QStringLiteral("小区均价：%1元/㎡").arg(noneIfEmpty(textOf(r, "price"))));
    omit(1, QStringLiteral("建造年代：%1").arg(noneIfEmpty(textOf(r, "years"))));
    omit(2, QStringLiteral("开发商：%1").arg(noneIfEmpty(textOf(r, "buildingcompany"))), noneIfEmpty(textOf(r, "buildingcompany")));
    // The unit is added just when the server left it out: "35" becomes "35%", and "35%" stays.
    // Empty text gets no unit, otherwise noneIfEmpty() would see "%" and show that instead of the
    // placeholder. The property fee below follows the same rule.
    QString green = textOf(r, "green");
    if (!green.isEmpty() && !green.contains(QLatin1Char('%')))
        green += QLatin1Char('%');
    omit(3, QStringLiteral("绿化率：%1").arg(noneIfEmpty(green)));
    omit(4, QStringLiteral("物业公司：%1").arg(noneIfEmpty(textOf(r, "propertycompany"))), noneIfEmpty(textOf(r, "propertycompany")));
    QString fee = textOf(r, "propertyfee");
    if (!fee.isEmpty() && !fee.contains(QStringLiteral("元/㎡")))
        fee += QStringLiteral("元/㎡");
    omit(5, QStringLiteral("物业费：%1").arg(noneIfEmpty(fee)));
    // A helper for the two counts below, which are looked up under this estate's id. It is a child
    // of the page, so without the deleteLater() further down one more would pile up with every
    // estate stepped to.
    auto *houses = new HouseMessage_DataSqlTable(this);
    const RecordId estate = RecordId::of(r.value(QStringLiteral("id")));
    m_facts.at(6)->setText(QStringLiteral("出售房源：%1套").arg(houses->getCommunitySaleCount(estate)));
    omit(7, QStringLiteral("出售成交：%1套").arg(0));
    m_facts.at(8)->setText(QStringLiteral("出租房源：%1套").arg(houses->getCommunityRentCount(estate)));
    omit(9, QStringLiteral("出租成交：%1套").arg(0));
    houses->deleteLater();
    omit(10, QStringLiteral("小学：%1").arg(noneIfEmpty(textOf(r, "primaryschool"))));
    omit(11, QStringLiteral("中学：%1").arg(noneIfEmpty(textOf(r, "middleschool"))));
}

// The picture addresses come as one comma-separated text. Splitting an empty text gives a list
// with one empty entry, and "a,,b" gives three; removing the empty ones leaves no entry and "a",
// "b". The tiles, the viewer and the download all use this list, so their order and count agree.
QStringList BaseCommunityMessageDetailWidget::pictureList() const
{
    QStringList list = textOf(m_record, "picture").split(QLatin1Char(','));
    list.removeAll(QString());
    return list;
}

void BaseCommunityMessageDetailWidget::showCommunityPhotos()
{
    QList<QWidget *> items;
    const QStringList pictures = pictureList();
    for (int i = 0; i < pictures.size(); ++i) {
        auto *tile = new HouseMessageCommunityPhotoItemView;
        // Counted from 1, as the viewer it opens counts ("1/3") and as a
        // listing's estate page captions the same pictures.
        tile->setPhoto(pictures.at(i), QString::number(i + 1));
        items << tile;
    }
    // Called with an empty list as well, so that an estate without pictures replaces the tiles of
    // the one before.
    ui->communityPhotoWidget->setAds(items, 3, 2);
}

void BaseCommunityMessageDetailWidget::clickCommunityPhoto(int index)
{
    PhotoShowWidget::showPhotos(pictureList(), index);
}

// Loads the small map around the centre worked out from m_record. It returns before the page is
// there; the rest happens in handOverTree().
void BaseCommunityMessageDetailWidget::loadMap()
{
    if (m_record.isEmpty())
        return;
    QString lng, lat;
    estatemap::smallMapCentre(m_record, &lng, &lat);
    ui->webView->loadUrl(estatemap::pageAddress(QStringLiteral("map/residence.html"), lng, lat));
}

// Second half of loadMap(). The tree is kept in m_tree, not just passed on, because showBigMap()
// uses it again. With an empty tree no script is run, and the big map stays closed too.
void BaseCommunityMessageDetailWidget::handOverTree()
{
    if (m_record.isEmpty())
        return;
    auto *table = new CommunityMessage_DataSqlTable(this);
    m_tree = table->getBuildingTree(m_record);
    table->deleteLater();
    if (!m_tree.isEmpty())
        ui->webView->runJsFunction(estatemap::setDataCall(m_tree));
}

// Opens the map in a window of its own, without a parent, so it can outlive this page.
void BaseCommunityMessageDetailWidget::showBigMap()
{
    if (m_record.isEmpty() || m_tree.isEmpty())
        return;
    auto *window = new MyWebWidget(nullptr);
    window->show();
    // Loading ends later, when the page or the window may be gone. Both are held through QPointer,
    // which turns null on deletion, and the lambda checks them before use. It is connected before
    // loadUrl(), so the end of the load cannot be missed.
    QPointer<BaseCommunityMessageDetailWidget> self(this);
    QPointer<MyWebWidget> guard(window);
    connect(window->webView(), &QWebView::loadFinished, window, [self, guard] {
        if (self && guard)
            guard->runJsFunction(estatemap::setDataCall(self->m_tree));
    });
    QString lng, lat;
    estatemap::bigMapCentre(m_record, &lng, &lat);
    window->loadUrl(estatemap::pageAddress(QStringLiteral("map/residence.html"), lng, lat));
    window->setTitle(textOf(m_record, "name"));
}

void BaseCommunityMessageDetailWidget::deal_DownloadPic()
{
    // Checked before the folder is asked for, so nobody picks a folder for nothing. An empty
    // folder name means the choice was cancelled, and the download ends without a message.
    const QStringList pictures = pictureList();
    if (pictures.isEmpty()) {
        showWarning(QStringLiteral("该小区没有图片资源以供下载！"));
        return;
    }
    const QString folder = FileExport::chooseFolder(this);
    if (folder.isEmpty())
        return;
    // Each file gets a sanitised free name inside the chosen folder: no name
    // from an address leaves the folder or replaces a file already there.
    auto *job = new FileExport(this);
    // The job runs on after this method returns, so it deletes itself through its finished signal.
    // That is connected before start(), so even a job that ends at once is reported.
    connect(job, &FileExport::finished, this, [this, job](int saved, int total) {
        job->deleteLater();
        emit picturesSaved(saved, total);
        showTip(QStringLiteral("已下载%1张图片，共%2张").arg(saved).arg(total));
    });
    job->start(folder, pictures);
}

void BaseCommunityMessageDetailWidget::quickAddButtonClick()
{
    if (m_record.isEmpty())
        return;
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("导入"));
    // The id is taken when the question is asked. If the page has moved on to another estate by
    // the time the answer comes, the estate named in the question is still the one imported.
    const RecordId id = RecordId::of(m_record.value(QStringLiteral("id")));
    connect(alert, &AlertWidget::sureClick, this, [this, id] { importCommunity(id); });
    // The name is the server's text: escaped, so its brackets show.
    alert->showMessage(QStringLiteral("您确定要直接导入基础小区&lt;%1&gt;到您的小区档案里吗？")
                           .arg(estatetext::escaped(textOf(m_record, "name"))),
                       2, 1);
}

void BaseCommunityMessageDetailWidget::importCommunity(RecordId id)
{
    // A null result means there is no request to listen to, so nothing further happens.
    auto *request = FormSender(this).once().post(api::app_savetocommunity, FormBody().add(QStringLiteral("id"), id));
    if (!request)
        return;
    // The signal goes out first, and its receiver may close the page. The sync is a static call
    // that uses no member of this page, so it does not depend on the page staying open.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        emit importSuccess();
        BaseSqlObject::syncInBackground();
    });
}

void BaseCommunityMessageDetailWidget::createEditWidget()
{
    // Pre-filled from the catalogue estate, saved as a new estate of the company.
    estateforms::openArchiveForm(this, m_record, true, [] { showTip(QStringLiteral("添加小区档案成功！")); });
}

// Loads the map once more on the first show that finds a record, for an estate that arrived while
// the page was hidden. When the page is shown before its answer, the flag stays set and
// deal_ComnunityDetail() loads the map itself.
void BaseCommunityMessageDetailWidget::showEvent(QShowEvent *event)
{
    if (m_mapPending && !m_record.isEmpty()) {
        m_mapPending = false;
        loadMap();
    }
    QWidget::showEvent(event);
}

// These two widgets are placed by hand: the map fills the right panel and the 40 pixel bar lies
// over its lower edge. In a panel 600 high the bar starts at 560.
void BaseCommunityMessageDetailWidget::resizeEvent(QResizeEvent *event)
{
    const int w = ui->rightWidget->width();
    const int h = ui->rightWidget->height();
    ui->webView->setGeometry(0, 0, w, h);
    ui->widget_webSee->setGeometry(0, h - 40, w, 40);
    QWidget::resizeEvent(event);
}
