#include "BaseCommunityMessageDetailWidget.h"
#include "widgets/kit/FormSender.h"
#include "core/ReplyShape.h"
#include "EstateForms.h"

#include "EstateListBars.h"
#include "EstateMapPages.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseSqlObject.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/web/Bridge.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/media/FileExport.h"
#include "widgets/media/HouseMessageCommunityPhotoItemView.h"
#include "widgets/web/MyWeb.h"
#include "widgets/web/MyWebWidget.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/media/PhotoShowWidget.h"
#include "widgets/kit/QProgressIndicator.h"
#include "widgets/media/ShowAdsWidget.h"
#include "widgets/kit/LatestRequest.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char kFactCaptions[12][16] = {"小区均价：", "建造年代：", "开发商：", "绿化率：", "物业公司：", "物业费：",
                                    "出售房源：", "出售成交：", "出租房源：", "出租成交：", "小学：",   "中学："};

QString textOf(const QVariantMap &record, const char *key)
{
    return record.value(QLatin1String(key)).toString();
}

} // namespace

BaseCommunityMessageDetailWidget::BaseCommunityMessageDetailWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(850, 680);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("leftWidget"));
    left->setFixedWidth(525);
    left->setAttribute(Qt::WA_StyledBackground);
    left->setStyleSheet(QStringLiteral("#leftWidget{background-color:rgb(249,252,252);border-right:1px solid rgb(221,221,221);}"
                                       "QLabel{font:13px \"微软雅黑\";color:rgb(60,60,60);}"));
    auto *column = new QVBoxLayout(left);
    column->setSpacing(0);
    column->setContentsMargins(5, 0, 5, 10);

    auto *head = new QHBoxLayout;
    head->setContentsMargins(25, 0, 15, 0);
    head->setSpacing(7);
    m_name = new QLabel(QStringLiteral("小区名"), left);
    m_name->setObjectName(QStringLiteral("nameLabel"));
    m_name->setTextFormat(Qt::RichText);
    m_otherName = new QLabel(left);
    m_otherName->setObjectName(QStringLiteral("onameLabel"));
    m_otherName->setTextFormat(Qt::PlainText);
    head->addWidget(m_name);
    head->addWidget(m_otherName);
    head->addStretch(1);
    const QString buttonStyle = QStringLiteral("color:rgb(12,145,235);border:1px solid rgb(12,145,235);border-radius:3px;font:13px \"微软雅黑\";");
    m_quickAdd = new QPushButton(QStringLiteral("一键导入"), left);
    m_quickAdd->setObjectName(QStringLiteral("pushButton_quickAdd"));
    m_quickAdd->setFixedSize(75, 24);
    m_edit = new QPushButton(QStringLiteral("编辑"), left);
    m_edit->setObjectName(QStringLiteral("editPushButton"));
    m_edit->setFixedSize(55, 24);
    for (QPushButton *button : {m_quickAdd, m_edit}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(buttonStyle);
        head->addWidget(button);
    }
    column->addLayout(head);

    m_des = new QLabel(QStringLiteral("总栋数：0栋； 总户数：0户"), left);
    m_des->setObjectName(QStringLiteral("desLabel"));
    m_des->setTextFormat(Qt::PlainText);
    m_des->setContentsMargins(25, 0, 0, 0);
    column->addWidget(m_des);
    m_address = new OmitLabel(left);
    m_address->setObjectName(QStringLiteral("adressLabel"));
    m_address->setText(QStringLiteral("地址："));
    m_address->setContentsMargins(25, 0, 15, 0);
    column->addWidget(m_address);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(25, 0, 15, 0);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(0);
    for (int i = 0; i < 12; ++i) {
        QLabel *label = (i == 6 || i == 8) ? new QLabel(left) : new OmitLabel(left);
        label->setObjectName(QStringLiteral("label_%1").arg(i + 1));
        label->setTextFormat(Qt::PlainText);
        label->setText(QString::fromUtf8(kFactCaptions[i]));
        label->setWordWrap(true);
        grid->addWidget(label, 1 + i / 2, i % 2);
        m_facts << label;
    }
    column->addLayout(grid);

    auto *downloadRow = new QHBoxLayout;
    downloadRow->setContentsMargins(25, 0, 15, 0);
    downloadRow->addWidget(new QLabel(QStringLiteral("小区图片"), left));
    auto *download = new QPushButton(QStringLiteral("下载"), left);
    download->setObjectName(QStringLiteral("downloadPushButton"));
    download->setCursor(Qt::PointingHandCursor);
    download->setStyleSheet(buttonStyle);
    downloadRow->addWidget(download);
    downloadRow->addStretch(1);
    column->addLayout(downloadRow);
    m_photos = new ShowAdsWidget(left);
    m_photos->setObjectName(QStringLiteral("communityPhotoWidget"));
    m_photos->setMaximumHeight(130);
    column->addWidget(m_photos);
    column->addStretch(1);
    auto *pager = new QHBoxLayout;
    pager->addStretch(1);
    auto *last = new QPushButton(QStringLiteral("上一条"), left);
    last->setObjectName(QStringLiteral("lastPushButton"));
    auto *next = new QPushButton(QStringLiteral("下一条"), left);
    next->setObjectName(QStringLiteral("nextPushButton"));
    for (QPushButton *button : {last, next}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(buttonStyle);
        pager->addWidget(button);
    }
    column->addLayout(pager);
    layout->addWidget(left);

    m_right = new QWidget(this);
    m_right->setObjectName(QStringLiteral("rightWidget"));
    m_right->setMinimumSize(325, 400);
    layout->addWidget(m_right, 1);
    m_web = new MyWebWidget(m_right);
    m_web->setObjectName(QStringLiteral("webView"));
    m_web->setWindowFlags(Qt::Widget);
    m_webSee = new QWidget(m_web);
    m_webSee->setObjectName(QStringLiteral("widget_webSee"));
    m_webSee->setStyleSheet(QStringLiteral("background-color:rgba(150,150,150,80);"));
    auto *seeRow = new QHBoxLayout(m_webSee);
    seeRow->setContentsMargins(0, 0, 15, 0);
    seeRow->addStretch(1);
    auto *see = new QPushButton(QStringLiteral("查看"), m_webSee);
    see->setObjectName(QStringLiteral("pushButton_seeBigMap"));
    see->setCursor(Qt::PointingHandCursor);
    see->setStyleSheet(QStringLiteral("color:rgb(12,145,235);border:1px solid rgb(12,145,235);border-radius:3px;"));
    seeRow->addWidget(see);

    connect(last, &QPushButton::clicked, this, &BaseCommunityMessageDetailWidget::lastHouse);
    connect(next, &QPushButton::clicked, this, &BaseCommunityMessageDetailWidget::nextHouse);
    connect(download, &QPushButton::clicked, this, &BaseCommunityMessageDetailWidget::deal_DownloadPic);
    connect(m_edit, &QPushButton::clicked, this, &BaseCommunityMessageDetailWidget::createEditWidget);
    connect(m_quickAdd, &QPushButton::clicked, this, &BaseCommunityMessageDetailWidget::quickAddButtonClick);
    connect(see, &QPushButton::clicked, this, &BaseCommunityMessageDetailWidget::showBigMap);
    connect(m_photos, QOverload<int>::of(&ShowAdsWidget::click), this, &BaseCommunityMessageDetailWidget::clickCommunityPhoto);
    connect(m_web->webView(), &QWebView::loadFinished, this, [this] { handOverTree(); });

    auto *user = new UserMessage_DataSqlTable(this);
    const bool mayImport = user->getAuthSelected(18) || user->getUserMessage().userinfo.ismanager;
    m_quickAdd->setVisible(mayImport);
    m_edit->setVisible(mayImport);
    m_mapPending = true;
}

BaseCommunityMessageDetailWidget::~BaseCommunityMessageDetailWidget()
{
    // The map page reports its end while the child widgets go; by then
    // there is no page left to hand anything to.
    disconnect(m_web->webView(), nullptr, this, nullptr);
    disconnect(m_web->webView()->bridge(), nullptr, this, nullptr);
}

QString BaseCommunityMessageDetailWidget::noneIfEmpty(const QString &text)
{
    return text.isEmpty() || text == QLatin1String("null") ? QStringLiteral("暂无") : text;
}

void BaseCommunityMessageDetailWidget::downloadCommunityDetail(int id)
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &BaseCommunityMessageDetailWidget::deal_ComnunityDetail);
    request->download(api::app_communitydetails, FormBody().add(QStringLiteral("id"), id));
}

void BaseCommunityMessageDetailWidget::deal_ComnunityDetail(QJsonValue resultValue)
{
    // A record of the wrong shape is a failure: the estate shown stays.
    if (!replyshape::isRecord(resultValue, {QStringLiteral("id")})) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    m_record = resultValue.toObject().toVariantMap();
    showCommunityMessage();
    showCommunityPhotos();
    loadMap();
}

void BaseCommunityMessageDetailWidget::showCommunityMessage()
{
    const QVariantMap &r = m_record;
    m_name->setText(QStringLiteral("<html><head/><body><p><span style=\" font-size:15px; color:#0c93f0;\">%1</span>%2</p></body></html>")
                        .arg(estatetext::escaped(noneIfEmpty(textOf(r, "name"))), QString()));
    const QString other = textOf(r, "othrename");
    if (!other.isEmpty())
        m_otherName->setText(QStringLiteral("(%1)").arg(other));
    m_des->setText(QStringLiteral("总栋数：%1  总户数：%2").arg(textOf(r, "buildingcount"), textOf(r, "housecount")));
    m_address->setOmitText(QStringLiteral("地址：%1").arg(noneIfEmpty(
                               QStringLiteral("%1-%2-%3").arg(textOf(r, "districtname"), textOf(r, "areaname"), textOf(r, "address")))));
    auto omit = [this](int index, const QString &text, const QString &tip = QString()) {
        if (auto *label = qobject_cast<OmitLabel *>(m_facts.at(index)))
            label->setOmitText(text, tip);
        else
            m_facts.at(index)->setText(text);
    };
    omit(0, QStringLiteral("小区均价：%1元/㎡").arg(noneIfEmpty(textOf(r, "price"))));
    omit(1, QStringLiteral("建造年代：%1").arg(noneIfEmpty(textOf(r, "years"))));
    omit(2, QStringLiteral("开发商：%1").arg(noneIfEmpty(textOf(r, "buildingcompany"))), noneIfEmpty(textOf(r, "buildingcompany")));
    QString green = textOf(r, "green");
    if (!green.isEmpty() && !green.contains(QLatin1Char('%')))
        green += QLatin1Char('%');
    omit(3, QStringLiteral("绿化率：%1").arg(noneIfEmpty(green)));
    omit(4, QStringLiteral("物业公司：%1").arg(noneIfEmpty(textOf(r, "propertycompany"))), noneIfEmpty(textOf(r, "propertycompany")));
    QString fee = textOf(r, "propertyfee");
    if (!fee.isEmpty() && !fee.contains(QStringLiteral("元/㎡")))
        fee += QStringLiteral("元/㎡");
    omit(5, QStringLiteral("物业费：%1").arg(noneIfEmpty(fee)));
    auto *houses = new HouseMessage_DataSqlTable(this);
    const int id = r.value(QStringLiteral("id")).toInt();
    m_facts.at(6)->setText(QStringLiteral("出售房源：%1套").arg(houses->getCommunitySaleCount(id)));
    omit(7, QStringLiteral("出售成交：%1套").arg(0));
    m_facts.at(8)->setText(QStringLiteral("出租房源：%1套").arg(houses->getCommunityRentCount(id)));
    omit(9, QStringLiteral("出租成交：%1套").arg(0));
    houses->deleteLater();
    omit(10, QStringLiteral("小学：%1").arg(noneIfEmpty(textOf(r, "primaryschool"))));
    omit(11, QStringLiteral("中学：%1").arg(noneIfEmpty(textOf(r, "middleschool"))));
}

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
        tile->setPhoto(pictures.at(i), QString::number(i));
        items << tile;
    }
    m_photos->setAds(items, 3, 2);
}

void BaseCommunityMessageDetailWidget::clickCommunityPhoto(int index)
{
    PhotoShowWidget::showPhotos(pictureList(), index);
}

void BaseCommunityMessageDetailWidget::loadMap()
{
    if (m_record.isEmpty())
        return;
    QString lng, lat;
    estatemap::smallMapCentre(m_record, &lng, &lat);
    m_web->loadUrl(estatemap::pageAddress(QStringLiteral("map/residence.html"), lng, lat));
}

void BaseCommunityMessageDetailWidget::handOverTree()
{
    if (m_record.isEmpty())
        return;
    auto *table = new CommunityMessage_DataSqlTable(this);
    m_tree = table->getBuildingTree(m_record);
    table->deleteLater();
    if (!m_tree.isEmpty())
        m_web->runJsFunction(estatemap::setDataCall(m_tree));
}

void BaseCommunityMessageDetailWidget::showBigMap()
{
    if (m_record.isEmpty() || m_tree.isEmpty())
        return;
    auto *window = new MyWebWidget(nullptr);
    window->show();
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
    const int id = m_record.value(QStringLiteral("id")).toInt();
    connect(alert, &AlertWidget::sureClick, this, [this, id] { importCommunity(id); });
    // The name is the server's text: escaped, so its brackets show.
    alert->showMessage(QStringLiteral("您确定要直接导入基础小区&lt;%1&gt;到您的小区档案里吗？")
                           .arg(estatetext::escaped(textOf(m_record, "name"))),
                       2, 1);
}

void BaseCommunityMessageDetailWidget::importCommunity(int id)
{
    auto *request = FormSender(this).once().post(api::app_savetocommunity, FormBody().add(QStringLiteral("id"), id));
    if (!request)
        return;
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

void BaseCommunityMessageDetailWidget::showEvent(QShowEvent *event)
{
    if (m_mapPending && !m_record.isEmpty()) {
        m_mapPending = false;
        loadMap();
    }
    QWidget::showEvent(event);
}

void BaseCommunityMessageDetailWidget::resizeEvent(QResizeEvent *event)
{
    const int w = m_right->width();
    const int h = m_right->height();
    m_web->setGeometry(0, 0, w, h);
    m_webSee->setGeometry(0, h - 40, w, 40);
    QWidget::resizeEvent(event);
}
