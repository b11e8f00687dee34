/*
 * Shows one housing estate in two columns, facts and gallery on the left and two switchable pages
 * on the right, and starts its editing, deletion, photo upload and picture export. loadCommunity
 * reads the estate from the local table into m_record, which the labels, the gallery, the map page
 * and the history page are then filled from. A change on the server therefore shows here only
 * after the local table has followed and the record is read again. Deleting runs from a
 * confirmation through a count of remaining listings to a delete or a move of those listings. An
 * upload runs through compression, file upload, attaching to the estate, a sync and a reload, and
 * the estate's id is kept aside during both chains because the page may show another estate by
 * then.
 */
#include "HouseDetailThirdPageWidget.h"
#include "widgets/media/PictureChoice.h"

#include "DetailPlaceholders.h"
#include "DetailRights.h"

#include "apphost/EstateOpeners.h"
#include "core/ReplyShape.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/FormSender.h"
#include "core/PhotoCompression.h"
#include "core/JsonFields.h"
#include "storage/BaseSqlObject.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "widgets/popups/AlertFlashWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/media/FileExport.h"
#include "widgets/media/HouseMessageCommunityPhotoItemView.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/media/PhotoShowWidget.h"
#include "widgets/popups/PopupHosts.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/media/ShowAdsWidget.h"
#include "platform/AppPaths.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Compared with the pictures already in the record before the file dialog opens: with 19 another
// one may be chosen, with 20 the upload is refused.
constexpr int kEstatePhotoLimit = 20;

QString estateStartFolder()
{
    return AppPaths::pickerStartDir();
}

// Only an empty text is replaced; one that holds just blanks passes through as it is.
QString orNone(const QString &value)
{
    return value.isEmpty() ? QStringLiteral("暂无") : value;
}

// The index is shared: entry i names factLabels[i], whose first text is initial[i], whose grid row
// is rowsOf[i] and whose later content is texts[i] in showCommunityMessage. Adding or moving a
// fact means changing all of them together. The names are also what labelText looks up.
const char *const kEstateFactNames[12] = {"label_1", "label_2", "label_3", "label_4", "label_5",  "label_6",
                                          "label_7", "label_8", "label_9", "label_10", "label_11", "label_12"};

} // namespace

// Builds both columns, connects the buttons and applies the viewer's rights. No estate is known
// yet, so the labels carry placeholder texts until loadCommunity is called.
HouseDetailThirdPageWidget::HouseDetailThirdPageWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HouseDetailThirdPageWidget"));
    resize(850, 680);
    setStyleSheet(QStringLiteral("QWidget{font-family:\"微软雅黑\";}"));
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);

    auto *leftWidget = new QWidget(this);
    leftWidget->setObjectName(QStringLiteral("leftWidget"));
    leftWidget->setAttribute(Qt::WA_StyledBackground);
    // The texts stand on the column's colour: a host whose sheet paints every
    // widget white (the estate detail window) would box each label in white.
    leftWidget->setStyleSheet(QStringLiteral("QWidget#leftWidget{background-color: rgb(249, 252, 252);"
                                             "border-right:1px solid rgb(221,221,221);}"
                                             "QLabel, QWidget#widget_3{background-color: transparent;}"));
    auto *left = new QVBoxLayout(leftWidget);
    auto *widget_3 = new QWidget(leftWidget);
    // The column's style sheet above selects this row by its object name, so renaming it here
    // alone would lose the transparent background.
    widget_3->setObjectName(QStringLiteral("widget_3"));
    widget_3->setFixedHeight(35);
    auto *head = new QHBoxLayout(widget_3);
    head->setContentsMargins(0, 0, 0, 0);
    nameLabel = new QLabel(QStringLiteral("小区名"), leftWidget);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    // Rich text because the name and the red marker are set as one piece of markup; any record
    // text that goes into it has to be escaped first.
    nameLabel->setTextFormat(Qt::RichText);
    nameLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    nameLabel->setStyleSheet(QStringLiteral("color: rgb(12, 145, 235);font-size:15px;"));
    onameLabel = new QLabel(leftWidget);
    onameLabel->setObjectName(QStringLiteral("onameLabel"));
    onameLabel->setTextFormat(Qt::PlainText);
    onameLabel->setStyleSheet(QStringLiteral("color: rgb(60, 60, 60);font-size:13px;"));
    pushButton_delete = new QPushButton(QStringLiteral("删除"), leftWidget);
    pushButton_delete->setObjectName(QStringLiteral("pushButton_delete"));
    pushButton_delete->setMaximumWidth(55);
    pushButton_delete->setCursor(Qt::PointingHandCursor);
    pushButton_delete->setStyleSheet(QStringLiteral("color:red;border:1px solid red;border-radius:3px;padding:2px 8px;"));
    editPushButton = new QPushButton(QStringLiteral("编辑"), leftWidget);
    editPushButton->setObjectName(QStringLiteral("editPushButton"));
    editPushButton->setMaximumWidth(55);
    editPushButton->setCursor(Qt::PointingHandCursor);
    editPushButton->setStyleSheet(QStringLiteral("color: rgb(12, 145, 235);border:1px solid rgb(12, 145, 235);"
                                                 "border-radius:3px;padding:2px 8px;"));
    head->addWidget(nameLabel);
    head->addWidget(onameLabel);
    head->addStretch();
    head->addWidget(pushButton_delete);
    head->addWidget(editPushButton);
    left->addWidget(widget_3);
    desLabel = new QLabel(QStringLiteral("总栋数：0栋； 总户数：0户"), leftWidget);
    desLabel->setObjectName(QStringLiteral("desLabel"));
    desLabel->setTextFormat(Qt::RichText);
    desLabel->setFixedHeight(30);
    left->addWidget(desLabel);
    adressLabel = new OmitLabel(leftWidget);
    adressLabel->setObjectName(QStringLiteral("adressLabel"));
    adressLabel->setTextFormat(Qt::PlainText);
    adressLabel->setStyleSheet(QStringLiteral("color: rgb(60, 60, 60);font-size:13px;"));
    adressLabel->setFixedHeight(30);
    left->addWidget(adressLabel);
    int separators = 0;
    // The counter is captured by reference, so the three calls in this constructor name their
    // lines line, line_2 and line_3. The lambda must not outlive the constructor, since the
    // counter is a local variable.
    auto separator = [leftWidget, &separators] {
        auto *l = new QFrame(leftWidget);
        l->setObjectName(separators == 0 ? QStringLiteral("line") : QStringLiteral("line_%1").arg(separators + 1));
        ++separators;
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Sunken);
        l->setFixedHeight(1);
        l->setStyleSheet(QStringLiteral("background-color: rgb(152, 152, 152);"));
        return l;
    };
    left->addWidget(separator());
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(0);
    grid->setContentsMargins(25, 0, 15, 0);
    static const char *const initial[12] = {"小区均价：", "建造年代：", "开发商：", "绿化率：", "物业公司：", "物业费：",
                                            "出售房源：", "出售成交：", "出租房源：", "出租成交：", "小学：", "中学："};
    // Two facts share a row, the even index on the left and the odd one on the right: index 4 goes
    // to row 3, column 0 and index 5 to row 3, column 1. Row 6 stays unused, so the two schools at
    // indexes 10 and 11 land in row 7.
    static const int rowsOf[12] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 7, 7};
    for (int i = 0; i < 12; ++i) {
        // The two listing counts at 6 and 8 are plain labels, the other ten are OmitLabels. Code
        // that writes or reads these labels has to tell the two kinds apart by a cast, as
        // showCommunityMessage and labelText do.
        QLabel *label = (i == 6 || i == 8) ? new QLabel(leftWidget) : new OmitLabel(leftWidget);
        label->setObjectName(QLatin1String(kEstateFactNames[i]));
        label->setTextFormat(Qt::PlainText);
        label->setText(QString::fromUtf8(initial[i]));
        label->setStyleSheet(QStringLiteral("color: rgb(60, 60, 60);font-size:13px;"));
        label->setMinimumHeight(26);
        grid->addWidget(label, rowsOf[i], i % 2);
        factLabels[i] = label;
    }
    left->addLayout(grid);
    label_remark = new QLabel(QStringLiteral("备注："), leftWidget);
    label_remark->setObjectName(QStringLiteral("label_remark"));
    label_remark->setTextFormat(Qt::PlainText);
    label_remark->setWordWrap(true);
    label_remark->setStyleSheet(QStringLiteral("color: rgb(52, 133, 234);font-size:13px;padding:0 10px 5px 23px;"));
    left->addWidget(label_remark);
    left->addWidget(separator());
    auto *photoRow = new QHBoxLayout;
    auto *label_33 = new QLabel(QStringLiteral("小区图库："), leftWidget);
    label_33->setObjectName(QStringLiteral("label_33"));
    photoRow->addWidget(label_33);
    photoRow->addStretch();
    downloadPushButton = new QPushButton(QStringLiteral("下载"), leftWidget);
    downloadPushButton->setObjectName(QStringLiteral("downloadPushButton"));
    upPicPushButton = new QPushButton(QStringLiteral("上传"), leftWidget);
    upPicPushButton->setObjectName(QStringLiteral("upPicPushButton"));
    for (QPushButton *b : {downloadPushButton, upPicPushButton}) {
        b->setMaximumSize(50, 25);
        b->setMinimumSize(50, 25);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("color:white;background-color: rgb(68, 153, 255);border-radius:4px;font-size:14px;"));
        photoRow->addWidget(b);
    }
    left->addLayout(photoRow);
    // The gallery's row, 130 px high.
    auto *widget = new QWidget(leftWidget);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setFixedHeight(130);
    auto *galleryRow = new QVBoxLayout(widget);
    galleryRow->setContentsMargins(0, 0, 0, 0);
    communityPhotoWidget = new ShowAdsWidget(widget);
    communityPhotoWidget->setObjectName(QStringLiteral("communityPhotoWidget"));
    galleryRow->addWidget(communityPhotoWidget);
    left->addWidget(widget);
    left->addStretch();
    left->addWidget(separator());
    auto *turns = new QHBoxLayout;
    turns->addStretch();
    lastPushButton = new QPushButton(QStringLiteral("上一条"), leftWidget);
    lastPushButton->setObjectName(QStringLiteral("lastPushButton"));
    nextPushButton = new QPushButton(QStringLiteral("下一条"), leftWidget);
    nextPushButton->setObjectName(QStringLiteral("nextPushButton"));
    for (QPushButton *b : {lastPushButton, nextPushButton}) {
        b->setMaximumHeight(25);
        b->setMinimumWidth(60);
        b->setStyleSheet(QStringLiteral("border:1px solid rgb(221, 221, 221);border-radius:3px;font-size:14px;background:white;"));
        turns->addWidget(b);
    }
    left->addLayout(turns);
    // The numbers are stretch factors, not fixed widths. They add up to the 850 of the initial
    // size, so at that width the columns aim at 525 and 325 pixels, and a resized page keeps about
    // the same proportion.
    columns->addWidget(leftWidget, 525);

    auto *rightWidget = new QWidget(this);
    rightWidget->setObjectName(QStringLiteral("rightWidget"));
    rightWidget->setAttribute(Qt::WA_StyledBackground);
    rightWidget->setStyleSheet(QStringLiteral("QWidget#rightWidget{background:white;}"));
    auto *right = new QVBoxLayout(rightWidget);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    auto *navWidget = new QWidget(rightWidget);
    navWidget->setObjectName(QStringLiteral("navWidget"));
    navWidget->setMaximumHeight(40);
    navWidget->setMinimumHeight(40);
    navWidget->setAttribute(Qt::WA_StyledBackground);
    navWidget->setStyleSheet(QStringLiteral("QWidget#navWidget{background-color: rgb(249, 252, 252);"
                                            "border-bottom:1px solid rgb(221,221,221);}"));
    auto *nav = new QHBoxLayout(navWidget);
    btn_1 = new QPushButton(QStringLiteral("楼盘精耕"), navWidget);
    btn_1->setObjectName(QStringLiteral("btn_1"));
    btn_2 = new QPushButton(QStringLiteral("修改记录"), navWidget);
    btn_2->setObjectName(QStringLiteral("btn_2"));
    for (QPushButton *b : {btn_1, btn_2}) {
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        nav->addWidget(b);
    }
    nav->addStretch();
    right->addWidget(navWidget);
    stackedWidget = new QStackedWidget(rightWidget);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    right->addWidget(stackedWidget, 1);
    columns->addWidget(rightWidget, 325);

    connect(lastPushButton, &QPushButton::clicked, this, &HouseDetailThirdPageWidget::lastHouse);
    connect(nextPushButton, &QPushButton::clicked, this, &HouseDetailThirdPageWidget::nextHouse);
    connect(downloadPushButton, &QPushButton::clicked, this, &HouseDetailThirdPageWidget::deal_DownloadPic);
    connect(upPicPushButton, &QPushButton::clicked, this, &HouseDetailThirdPageWidget::deal_UpPic);
    connect(editPushButton, &QPushButton::clicked, this, &HouseDetailThirdPageWidget::createEditWidget);
    // The signal is overloaded, so the int version has to be named for the connection to compile.
    connect(communityPhotoWidget, qOverload<int>(&ShowAdsWidget::click), this,
            &HouseDetailThirdPageWidget::clickCommunityPhoto);
    connect(pushButton_delete, &QPushButton::clicked, this, &HouseDetailThirdPageWidget::deleteButtonClick);
    connect(btn_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(btn_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });

    // The rights are read once, here: a change of rights while the page lives does not alter the
    // buttons. A manager passes without the single right being selected. Right 19 governs both
    // upload and edit, right 54 governs delete, and the download button depends on neither.
    const bool manager = detailrights::viewer().manager;
    canEdit = manager || detailrights::selected(19);
    canDelete = manager || detailrights::selected(54);
    upPicPushButton->setVisible(canEdit);
    editPushButton->setVisible(canEdit);
    pushButton_delete->setVisible(canDelete);
    // Must come after stackedWidget and both tab buttons exist, since it uses all three. The map
    // page is created at this point with no estate set, because m_record is still empty;
    // loadCommunity hands the estate over later.
    setCurrentPage(1);
}

void HouseDetailThirdPageWidget::hideTurnButtons()
{
    lastPushButton->hide();
    nextPushButton->hide();
}

// The addresses are kept in one comma-separated text. Empty parts are skipped, so "a.jpg,,b.jpg,"
// gives two entries and an empty text gives an empty list instead of one blank address. The
// gallery, the viewer, the upload limit and the export all use this list, so they agree on order
// and count.
QStringList HouseDetailThirdPageWidget::pictureList() const
{
    return jsonfields::text(m_record.value(QStringLiteral("picture"))).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Returns what the label was given, which after showCommunityMessage is the whole markup and not
// the bare name.
QString HouseDetailThirdPageWidget::nameText() const
{
    return nameLabel->text();
}

// Finds a label anywhere below this page by object name. For an OmitLabel the full text is
// returned instead of the label's own text. An unknown name gives an empty string, as both the
// cast and the last line cope with a null pointer.
QString HouseDetailThirdPageWidget::labelText(const char *objectName) const
{
    auto *label = findChild<QLabel *>(QLatin1String(objectName));
    if (auto *omit = qobject_cast<OmitLabel *>(label))
        return omit->fullText();
    return label ? label->text() : QString();
}

// The placeholder is chosen before escaping, so an estate without a name still gets a readable
// text. A name such as A<B becomes A&lt;B and cannot break the surrounding markup.
QString HouseDetailThirdPageWidget::escapedName(const QVariantMap &estate)
{
    return orNone(jsonfields::text(estate.value(QStringLiteral("name")))).toHtmlEscaped();
}

// An estate counts as unmarked only when longitude and latitude are both empty; one with just a
// single coordinate filled in gets no marker. The result is markup and belongs in a rich text
// label.
QString HouseDetailThirdPageWidget::markerFor(const QVariantMap &estate)
{
    if (jsonfields::text(estate.value(QStringLiteral("lng"))).isEmpty() && jsonfields::text(estate.value(QStringLiteral("lat"))).isEmpty())
        return QStringLiteral("<span style=\" font-size:13px; color:#ff0000;\">(小区未标注)</span>");
    return QString();
}

// The single way an estate gets onto the page, used for the first display and for each later
// refresh. m_record has to be replaced first, because everything after it reads the new record
// from there.
void HouseDetailThirdPageWidget::loadCommunity(RecordId id)
{
    CommunityMessage_DataSqlTable estates;
    m_record = estates.getCommunity(id);
    showCommunityMessage();
    showCommunityPhotos();
    // The right-hand pages are created on demand, so each is updated only if it exists already.
    // One opened later takes the estate from m_record in setCurrentPage.
    if (mapPage && estateOpeners().setEstateOnMapPanel)
        estateOpeners().setEstateOnMapPanel(mapPage, m_record);
    if (historyPage)
        loadModifyHistory(historyPage, RecordId::of(m_record.value(QStringLiteral("id"))), 4);
}

// True as soon as one building has neither longitude nor latitude, the same rule as markerFor uses
// for the estate. An estate without buildings gives false, so no warning stands beside a count of
// 0.
bool HouseDetailThirdPageWidget::haveLoudongUnMark()
{
    for (const QVariantMap &b : jsonfields::maps(m_record.value(QStringLiteral("building")))) {
        if (jsonfields::text(b.value(QStringLiteral("lng"))).isEmpty() && jsonfields::text(b.value(QStringLiteral("lat"))).isEmpty())
            return true;
    }
    return false;
}

// Writes the texts of m_record into the labels of the left column. It also runs for an empty
// record, where the name becomes the placeholder and the listing counts become 0.
void HouseDetailThirdPageWidget::showCommunityMessage()
{
    const QVariantMap &r = m_record;
    // Both values go in with a single arg call, which replaces the two places at once. With two
    // chained calls, a name that itself contained %2 would swallow the marker. An empty record
    // gets no red marker, since there is no estate that could be unmarked.
    auto text = [&r](const char *key) { return jsonfields::text(r.value(QLatin1String(key))); };
    // Names and other texts of the record are data: escaped inside the markup.
    nameLabel->setText(QStringLiteral("<html><head/><body><p><span style=\" font-size:15px; color:#0c93f0;\">%1</span>%2"
                                      "</p></body></html>")
                           .arg(escapedName(r), r.isEmpty() ? QString() : markerFor(r)));
    // This label is plain text, so the other name needs no escaping, unlike the name beside it.
    const QString other = text("othrename");
    onameLabel->setText(other.isEmpty() ? QString() : QStringLiteral("(%1)").arg(other));
    const int buildings = jsonfields::maps(r.value(QStringLiteral("building"))).size();
    desLabel->setText(QStringLiteral("<html><head/><body><p><span style=\" font-size:14px;\">总栋数：%1栋</span>%2</p>"
                                     "</body></html>")
                          .arg(buildings)
                          .arg(haveLoudongUnMark()
                                   ? QStringLiteral("<span style=\" font-size:12px; color:#ff0000;\">(有未标注的楼栋号)</span>")
                                   : QString()));
    adressLabel->setOmitText(QStringLiteral("地址：%1")
                                 .arg(QStringLiteral("%1-%2-%3").arg(text("districtname"), text("areaname"), text("address"))),
                             QString());
    // The unit is added only when the stored text lacks it: 35 becomes 35%, while 35% stays as it
    // is. An empty value is left alone so that orNone can still recognise it; with the unit added
    // first it would read as a lone percent sign. The fee below follows the same rule.
    QString green = text("green");
    if (!green.isEmpty() && !green.contains(QLatin1Char('%')))
        green = QStringLiteral("%1%").arg(green);
    QString fee = text("propertyfee");
    if (!fee.isEmpty() && !fee.contains(QStringLiteral("元/㎡")))
        fee = QStringLiteral("%1元/㎡").arg(fee);
    // The listings are counted in the local table, and only for a valid id; otherwise 0 is shown
    // without a query.
    const RecordId id = RecordId::of(r.value(QStringLiteral("id")));
    HouseMessage_DataSqlTable houses;
    const QString texts[12] = {
        QStringLiteral("小区均价：%1元/㎡").arg(orNone(text("price"))),
        QStringLiteral("建造年代：%1").arg(orNone(text("years"))),
        QStringLiteral("开发商：%1").arg(orNone(text("buildingcompany"))),
        QStringLiteral("绿化率：%1").arg(orNone(green)),
        QStringLiteral("物业公司：%1").arg(orNone(text("propertycompany"))),
        QStringLiteral("物业费：%1").arg(orNone(fee)),
        QStringLiteral("出售房源：%1套").arg(id.isValid() ? houses.getCommunitySaleCount(id) : 0),
        QStringLiteral("出售成交：%1套").arg(0),
        QStringLiteral("出租房源：%1套").arg(id.isValid() ? houses.getCommunityRentCount(id) : 0),
        QStringLiteral("出租成交：%1套").arg(0),
        QStringLiteral("小学：%1").arg(orNone(text("primaryschool"))),
        QStringLiteral("中学：%1").arg(orNone(text("middleschool"))),
    };
    // The cast picks the setter: OmitLabels take the text through setOmitText, the two plain count
    // labels through setText.
    for (int i = 0; i < 12; ++i) {
        if (auto *omit = qobject_cast<OmitLabel *>(factLabels[i]))
            omit->setOmitText(texts[i], QString());
        else
            factLabels[i]->setText(texts[i]);
    }
    const QString remark = text("remark");
    // An empty remark hides the whole label, so its prefix does not stand there alone. The old
    // text stays in the hidden label and is replaced before it is seen again.
    label_remark->setVisible(!remark.isEmpty());
    if (!remark.isEmpty())
        label_remark->setText(QStringLiteral("备注：%1").arg(remark));
}

void HouseDetailThirdPageWidget::showCommunityPhotos()
{
    QList<QWidget *> items;
    const QStringList pictures = pictureList();
    for (int i = 0; i < pictures.size(); ++i) {
        auto *item = new HouseMessageCommunityPhotoItemView(nullptr);
        // Counted from 1, as a user counts the photos.
        item->setPhoto(pictures.at(i), QString::number(i + 1));
        items << item;
    }
    // Called for an empty list too, so turning to an estate without pictures still updates the
    // gallery.
    communityPhotoWidget->setAds(items, 3, 2);
}

// The index is passed on unchanged and refers to the same pictureList order that the tiles were
// built from. Only the number printed on a tile starts at 1.
void HouseDetailThirdPageWidget::clickCommunityPhoto(int index)
{
    PhotoShowWidget::showPhotos(pictureList(), index);
}

// Switches the right column to page 1, the map, or page 2, the history, and creates each page at
// its first showing. Created pages are kept and reused, so switching back and forth does not build
// them again. Any other number turns both buttons off and leaves the stack as it was.
void HouseDetailThirdPageWidget::setCurrentPage(int page)
{
    const QString off = QStringLiteral("QPushButton{color: rgb(140, 140, 140);border:0px;border-bottom:3px solid "
                                       "rgb(249, 252, 252);font:13px \"微软雅黑\";}");
    const QString on = QStringLiteral("QPushButton{color: rgb(12, 145, 235);border:0px;border-bottom:3px solid "
                                      "rgb(12, 145, 235);font:13px \"微软雅黑\";}");
    btn_1->setStyleSheet(page == 1 ? on : off);
    btn_2->setStyleSheet(page == 2 ? on : off);
    QWidget *shown = nullptr;
    if (page == 1) {
        if (!mapPage) {
            const EstateOpeners &openers = estateOpeners();
            // The panel keeps this callback and may call it after the page is gone, so it holds a
            // guarded pointer that turns null instead of a bare this.
            QPointer<HouseDetailThirdPageWidget> self(this);
            mapPage = openers.mapPanel ? openers.mapPanel(this, [self] {
                if (self)
                    self->reloadRecord();
            })
                                       : nullptr;
            if (mapPage) {
                // An estate loaded before the panel existed is handed over now; without this the
                // panel would wait for the next loadCommunity.
                if (!m_record.isEmpty() && openers.setEstateOnMapPanel)
                    openers.setEstateOnMapPanel(mapPage, m_record);
            } else {
                // With no map panel on offer, a notice takes its place and is stored in mapPage
                // like a real panel, so it is made only once.
                auto *label = new QLabel(QStringLiteral("楼盘精耕暂未开放"), this);
                label->setAlignment(Qt::AlignCenter);
                label->setStyleSheet(QStringLiteral("color: rgb(140, 140, 140);font:13px \"微软雅黑\";"));
                mapPage = label;
            }
        }
        shown = mapPage;
    } else if (page == 2) {
        if (!historyPage) {
            historyPage = createModifyHistoryPage(this);
            const RecordId id = RecordId::of(m_record.value(QStringLiteral("id")));
            if (id.isValid())
                loadModifyHistory(historyPage, id, 4);
        }
        shown = historyPage;
    }
    if (!shown)
        return;
    // A page is put into the stack just once; later calls find it there and only raise it.
    if (stackedWidget->indexOf(shown) < 0)
        stackedWidget->addWidget(shown);
    stackedWidget->setCurrentWidget(shown);
}

// Opens the estate form for the shown record; with no record loaded it does nothing.
void HouseDetailThirdPageWidget::createEditWidget()
{
    if (m_record.isEmpty())
        return;
    // The estate form belongs to the estate family; without it the edit says
    // so.
    const auto &archiveForm = estateOpeners().archiveForm;
    if (!archiveForm) {
        showTip(QStringLiteral("修改小区档案暂未开放，敬请期待！"));
        return;
    }
    // The id is taken when the form opens, so after saving, the page loads the edited estate even
    // if it has turned to another one in between.
    const RecordId id = RecordId::of(m_record.value(QStringLiteral("id")));
    QPointer<HouseDetailThirdPageWidget> self(this);
    archiveForm(this, m_record, false, [self, id] {
        if (!self)
            return;
        self->loadCommunity(id);
        showTip(QStringLiteral("修改小区档案成功！"));
    });
}

// First step of deleting: asks the user, then has the server count the estate's listings. Nothing
// is deleted yet when this box is confirmed.
void HouseDetailThirdPageWidget::deleteButtonClick()
{
    if (m_record.isEmpty())
        return;
    const RecordId id = RecordId::of(m_record.value(QStringLiteral("id")));
    auto *box = new AlertWidget(nullptr);
    // The name is data and stands between angle brackets, which rich text would read as a tag,
    // hence a plain message.
    box->setPlainMessage();
    box->setSureText(QStringLiteral("删除"));
    // The id is captured here, so the answer concerns the estate named in the question. With this
    // as context, the connection ends if the page is destroyed before the user answers.
    connect(box, &AlertWidget::sureClick, this, [this, id] { downloadCommunityHouseCount(id); });
    box->showMessage(QStringLiteral("您确定要删除小区<%1>吗？").arg(jsonfields::text(m_record.value(QStringLiteral("name")))), 2, 1);
}

void HouseDetailThirdPageWidget::downloadCommunityHouseCount(RecordId id)
{
    // The reply brings only the counts, so the id and the name are kept in members for
    // dealHouseCount. The name is taken only if the page still shows that estate; otherwise it
    // stays empty, so that another estate's name cannot appear in the next question.
    m_deletingId = id;
    m_deletingName = RecordId::of(m_record.value(QStringLiteral("id"))) == id ? jsonfields::text(m_record.value(QStringLiteral("name")))
                                                                       : QString();
    auto *request = FormSender(this).post(api::app_communityhousecount, FormBody().add(QStringLiteral("id"), id));
    connect(request, &NetRequestObjecet::loadSuccess, this, &HouseDetailThirdPageWidget::dealHouseCount);
}

// Decides how the deletion goes on. With 0 for sale and 0 for rent the estate is deleted at once,
// since the user has already confirmed; with 0 and 3, say, a second box offers to move the
// listings.
void HouseDetailThirdPageWidget::dealHouseCount(const QJsonValue &value)
{
    int sale = 0;
    int rent = 0;
    // Both counts must be readable. A malformed reply must not pass for 0 and 0, because that
    // would start the deletion without a further question.
    if (!replyshape::countOf(value, QStringLiteral("sellcount"), &sale)
        || !replyshape::countOf(value, QStringLiteral("rentcount"), &rent)) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    // The counts are the confirmed estate's, whatever the page shows now.
    const RecordId id = m_deletingId;
    if (!id.isValid())
        return;
    if (sale == 0 && rent == 0) {
        deleteCommunity(id);
        return;
    }
    const QString text = QStringLiteral("整个公司内还有房源存在该小区<%1>,请选择操作？").arg(m_deletingName);
    auto *box = new AlertWidget(nullptr);
    box->setPlainMessage();
    box->setSureText(QStringLiteral("处理到其他小区"));
    box->setCancelText(QStringLiteral("取消"));
    connect(box, &AlertWidget::sureClick, this, [this, id] { chooseDealCommunity(id); });
    // The forced delete is offered only to a manager or with right 55. It sits on knowClick, while
    // sureClick moves the listings, so the two connections must not be swapped. The last argument
    // of showMessage is 2 with this extra button and 1 without it.
    if (detailrights::viewer().manager || detailrights::selected(55)) {
        box->setKnowText(QStringLiteral("强制删除"));
        connect(box, &AlertWidget::knowClick, this, [this, id] { deleteCommunity(id); });
        box->showMessage(text, 2, 2);
    } else {
        box->showMessage(text, 2, 1);
    }
}

// Reached from two places: directly when no listings are left, and from the forced delete when
// there are some. The request is the same in both cases.
void HouseDetailThirdPageWidget::deleteCommunity(RecordId id)
{
    auto *request = FormSender(this).once().post(api::app_communitydelete,
                                                 FormBody().add(QStringLiteral("id"), id).add(QStringLiteral("type"), 1));
    // A sender set to once may hand back no request, and then there is nothing to connect to.
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        // The server changed the estate's listings: the local store follows
        // at once, and its end tells every open list and count to reload.
        BaseSqlObject::syncInBackground();
        emit deleteSuccess();
        showTip(QStringLiteral("删除小区档案成功！"));
    });
}

// Moves the listings to an estate the user chooses, by means of the merge opener. That opener gets
// the id of the estate to be removed and calls back when it is done.
void HouseDetailThirdPageWidget::chooseDealCommunity(RecordId id)
{
    const auto &merge = estateOpeners().merge;
    if (!merge) {
        showTip(QStringLiteral("处理到其他小区暂未开放，敬请期待！"));
        return;
    }
    // The popup is made before the chooser, because the chooser's callback has to be able to close
    // it.
    auto *popup = new CommonAddWidget(this, true);
    QPointer<CommonAddWidget> guard(popup);
    QPointer<HouseDetailThirdPageWidget> self(this);
    // Popup and page are guarded separately, since either may be gone when the callback comes. The
    // page reports the deletion even if the user has already closed the popup.
    QWidget *chooser = merge(this, id, [guard, self] {
        if (guard)
            guard->closeWidget();
        if (self) {
            // The listings moved to the chosen estate on the server.
            BaseSqlObject::syncInBackground();
            emit self->deleteSuccess();
            self->tellDeleted();
        }
    });
    // With no chooser the popup would stay empty, so it is discarded before it is ever shown.
    if (!chooser) {
        popup->deleteLater();
        return;
    }
    popup->resize(550, 600);
    popup->showWidget(QStringLiteral("选择房源要处理到小区"), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->insertContent(0, chooser);
    popup->show();
}

void HouseDetailThirdPageWidget::tellDeleted()
{
    showTip(QStringLiteral("删除小区档案成功！"));
}

void HouseDetailThirdPageWidget::deal_UpPic()
{
    if (pictureList().size() >= kEstatePhotoLimit) {
        showWarning(QStringLiteral("该小区图片上传数量已达上限！"));
        return;
    }
    // A cancelled dialog leaves no file name, and the upload then ends here without a message.
    const QString file = chosenPicture(QFileDialog::getOpenFileName(this, tr("选取图片"), estateStartFolder(),
                                                      tr("图片文件(*.jpg *.png)")));
    if (!file.isEmpty())
        chooseUpdatePhoto(file);
}

// Compresses the chosen picture on another thread and continues in compressionResult. The wait
// cover goes up here and stays through the uploads that follow.
void HouseDetailThirdPageWidget::chooseUpdatePhoto(const QString &file)
{
    // An earlier cover has to be stopped first; once the pointer is overwritten, nothing here
    // could reach it any more.
    stopBusy();
    busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    // Remembered now because the page may turn to another estate while the compression runs.
    m_photoEstateId = RecordId::of(m_record.value(QStringLiteral("id")));
    PhotoCompression::startInThread(this, file, QVariant(), 153600, QString(), 1.0,
                                    [this](const QString &address, const QVariant &) { compressionResult(address); });
}

// May be called when no cover is up. Clearing the pointer makes a second call harmless, which
// matters because several steps of an upload end in it.
void HouseDetailThirdPageWidget::stopBusy()
{
    if (busy)
        busy->stopAnimation();
    busy = nullptr;
}

// Sends two requests in turn: the file itself, whose success yields an address, and then a form
// that attaches this address to the estate. The cover comes down when the first fails or when the
// second finishes, so it spans both.
void HouseDetailThirdPageWidget::compressionResult(const QString &file)
{
    // The photo goes to the estate it was chosen for.
    const RecordId id = m_photoEstateId;
    auto *upload = new NetRequestObjecet(this);
    connect(upload, &NetRequestObjecet::loadFail, this, [this] { stopBusy(); });
    connect(upload, &NetRequestObjecet::loadFinish, upload, &QObject::deleteLater);
    connect(upload, &NetRequestObjecet::fileUploadSuccess, this, [this, id, file](const QString &address) {
        // The part after the last slash: for /tmp/a/b.jpg the slash is at 6 and the title starts
        // at 7, giving b.jpg. Without a slash lastIndexOf gives -1, so the title starts at 0 and
        // is the whole name.
        const QString title = file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
        // The page's cover is up since the photo was chosen.
        auto *attach = FormSender(this).once().coverOn(nullptr).post(api::app_aloneupphoto,
                                                                     FormBody()
                                                                         .add(QStringLiteral("id"), id)
                                                                         .add(QStringLiteral("purl"), address)
                                                                         .add(QStringLiteral("ptitle"), title)
                                                                         .add(QStringLiteral("type"), 0));
        if (!attach)
            return;
        connect(attach, &NetRequestObjecet::loadFinish, this, [this] { stopBusy(); });
        connect(attach, &NetRequestObjecet::loadSuccess, this, [this] {
            // The new picture is known only to the server so far, so the local table has to be
            // synced before the gallery can show it. The connections are made before the download
            // starts, so its end cannot be missed.
            auto *sync = new BaseSqlObject(this);
            connect(sync, &BaseSqlObject::loadDataFinish, this, &HouseDetailThirdPageWidget::updataLocalSuccess);
            connect(sync, &BaseSqlObject::loadDataFinish, sync, &QObject::deleteLater);
            sync->download_house(true, false);
        });
    });
    upload->uploadFile(api::app_upphoto, file, {{QStringLiteral("type"), QStringLiteral("1")}});
}

// Reloads only when the sync reports type 1; other results leave the page as it is. The estate
// shown now is reloaded, which need not be the one the photo went to.
void HouseDetailThirdPageWidget::updataLocalSuccess(int type)
{
    if (type == 1)
        loadCommunity(RecordId::of(m_record.value(QStringLiteral("id"))));
}

void HouseDetailThirdPageWidget::deal_DownloadPic()
{
    if (pictureList().isEmpty()) {
        showWarning(QStringLiteral("该小区没有图片资源以供下载！"));
        return;
    }
    const QString folder = FileExport::askFolder(this, estateStartFolder());
    if (!folder.isEmpty())
        exportTo(folder);
}

// Starts saving all pictures of the estate and returns the running job. The job deletes itself
// after it finishes, so a caller must not keep the pointer beyond that. The check for an empty
// list is made in deal_DownloadPic, not here.
FileExport *HouseDetailThirdPageWidget::exportTo(const QString &folder)
{
    auto *job = new FileExport(this);
    connect(job, &FileExport::finished, this, [job](int arrived, int total) {
        // The job is the sender of this signal, so it is deleted later from the event loop and not
        // in the middle of its own emit.
        job->deleteLater();
        // Reports the missing ones: with 3 of 5 arrived, the warning speaks of 2.
        if (arrived < total)
            showWarning(QStringLiteral("有%1张图片下载失败，请检查网络后重试！").arg(total - arrived));
        else
            showTip(QStringLiteral("小区图片下载成功！"));
    });
    job->start(folder, pictureList());
    return job;
}

// Reads the shown estate again under its own id; the map panel calls this through the callback
// given in setCurrentPage.
void HouseDetailThirdPageWidget::reloadRecord()
{
    loadCommunity(RecordId::of(m_record.value(QStringLiteral("id"))));
}
