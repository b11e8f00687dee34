/*
 * Builds the news part of a project's sales page: a paged list with a coupon picture above it, the
 * rows of that list, and the form that adds or edits one entry. Setting a project starts two
 * downloads, one for the coupon and one for page 1; accepted rows are kept and turned into row
 * widgets. A row does no work on its own: its menu sends the row's data back to the page, which
 * checks rights and opens the form or asks before deleting. After a successful add, edit or delete
 * the page shown is downloaded again, so the list is not patched locally.
 */
#include "newhouse/sales/NewHouseSalesNews.h"
#include "core/FieldRules.h"
#include "core/JsonFields.h"

#include "core/ReplyShape.h"

#include "apphost/SiteLeadOpeners.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/PhotoCompression.h"
#include "core/PhotosUploadObject.h"
#include "newhouse/NewHouseFormKit.h"
#include "newhouse/sales/SalesKit.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/requests/FormSender.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/keyboard/TileKeys.h"
#include "widgets/controls/KeptText.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Used in two places that must agree: the limit handed to takeRows for one reply, and nextPage's
// test for a full page.
constexpr int kNewsPageSize = 20;

const char kNewsBlueTool[] = "QToolButton{color:white;background-color:rgb(14,145,235);border:0px;border-radius:3px;}";
const char kNewsPagingButton[] = "QPushButton{border:1px solid rgb(200,200,200);background:white;padding:0 6px;}"
                                 "QPushButton:hover{border:1px solid rgb(12,145,235);}";
const char kNewsSubmitStyle[] = "QPushButton{color:white;font-size:16px;background-color:rgb(12,145,235);border:0px;"
                                "border-radius:20px;}";

// The order is part of what is sent: submitData posts the chosen index plus 1, so the first name
// goes out as 1 and the sixth as 6. Inserting or reordering names would change the number posted
// for the names after them. The list is built on first use and shared afterwards.
const QStringList &newsTypeNames()
{
    static const QStringList names{QStringLiteral("楼盘资讯"), QStringLiteral("优惠信息"), QStringLiteral("销控信息"),
                                   QStringLiteral("施工进度"), QStringLiteral("最新活动"), QStringLiteral("销售动态")};
    return names;
}

QToolButton *newsToolButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setMaximumHeight(25);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QLatin1String(kNewsBlueTool));
    return button;
}

QPushButton *newsSubmitButton(QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("提交"), parent);
    button->setObjectName(QStringLiteral("submitButton"));
    // The style's corner radius of 20px is half of this height of 40, which gives the button round
    // ends; change the two together.
    button->setFixedSize(210, 40);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QLatin1String(kNewsSubmitStyle));
    return button;
}

QLabel *newsCaption(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    // One width for the captions keeps the three fields of the form starting at the same x
    // position.
    label->setFixedWidth(90);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// ---------------------------------------------------------------------------

NewHouseProductSaleDynamicWidget::NewHouseProductSaleDynamicWidget(QWidget *parent)
    : QWidget(parent)
    , m_host(parent)
{
    setObjectName(QStringLiteral("NewHouseProductSaleDynamicWidget"));
    resize(399, 616);
    QWidget *panel = newhousekit::whitePanel(this, QStringLiteral("*{font:14px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    label_coupons = new ImageShowLabel(panel);
    label_coupons->setObjectName(QStringLiteral("label_coupons"));
    label_coupons->setFixedHeight(70);
    // Hidden until showCoupon decides otherwise. A hidden widget takes no room in the layout, so
    // the list starts at the top when no coupon is shown.
    label_coupons->hide();
    column->addWidget(label_coupons);
    listView = new ScrollListWidget(panel);
    listView->setObjectName(QStringLiteral("listView"));
    column->addWidget(listView, 1);
    auto *paging = new QWidget(panel);
    paging->setFixedHeight(40);
    auto *pagingRow = new QHBoxLayout(paging);
    pagingRow->setContentsMargins(10, 0, 10, 0);
    pagingRow->addStretch();
    const QList<QPair<QString, QString>> pagingButtons{
        {QStringLiteral("pushButton_lastButton"), QStringLiteral("上一条")},
        {QStringLiteral("pushButton_nextButton"), QStringLiteral("下一条")}};
    // The slot is picked by comparing the caption, not the position or object name. Rewording
    // "上一条" in the list above without changing the comparison would connect both buttons to
    // nextPage.
    for (const auto &pair : pagingButtons) {
        auto *button = new QPushButton(pair.second, paging);
        button->setObjectName(pair.first);
        button->setMinimumWidth(50);
        button->setMaximumHeight(25);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QLatin1String(kNewsPagingButton));
        pagingRow->addWidget(button);
        connect(button, &QPushButton::clicked, this,
                pair.second == QStringLiteral("上一条") ? &NewHouseProductSaleDynamicWidget::lastPage
                                                         : &NewHouseProductSaleDynamicWidget::nextPage);
    }
    column->addWidget(paging);
    auto *line = new QFrame(panel);
    line->setObjectName(QStringLiteral("line_3"));
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color:rgb(212,212,212);border:0px;"));
    column->addWidget(line);
    auto *bar = new QWidget(panel);
    bar->setFixedHeight(45);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(10, 0, 10, 0);
    toolButton_add = newsToolButton(bar, "toolButton_add", QStringLiteral("  添加动态 "));
    toolButton_counps = newsToolButton(bar, "toolButton_counps", QStringLiteral(" 优惠券设置 "));
    barRow->addWidget(toolButton_add);
    barRow->addWidget(toolButton_counps);
    barRow->addStretch();
    column->addWidget(bar);
    connect(toolButton_add, &QToolButton::clicked, this, &NewHouseProductSaleDynamicWidget::addDynamicMessage);
    connect(toolButton_counps, &QToolButton::clicked, this, &NewHouseProductSaleDynamicWidget::setCoupons);

    // Rights are read once, when the page is made.
    if (salesinfo::isManager(this)) {
        // For a manager the coupon picture is clickable as well and opens the same settings as the
        // button; for others the picture can still be shown, but a click on it is not connected.
        connect(label_coupons, &ImageShowLabel::clickLabel, this, &NewHouseProductSaleDynamicWidget::setCoupons);
        setKeyboardWay(label_coupons, QStringLiteral("优惠券设置 beside it opens the same settings"), toolButton_counps);
    } else {
        toolButton_counps->hide();
        // The right to add is tested here, through the button's visibility; addDynamicMessage has
        // no test of its own. The right to edit or delete is tested at the moment of the click, in
        // editItem and deleteItem.
        toolButton_add->setVisible(salesinfo::sectionRight(this, 60, QStringLiteral("楼盘动态")));
    }
}

// Maps the number stored with an entry to its badge colour. Since the form posts index plus 1, the
// fourth name, "施工进度", is 4 and gets #F9933F. The sixth name has no case of its own and shares the
// default green with numbers outside the list.
QString NewHouseProductSaleDynamicWidget::typeColour(int type)
{
    switch (type) {
    case 1: return QStringLiteral("#00B1FF");
    case 2: return QStringLiteral("#49C8A6");
    case 3: return QStringLiteral("#A060BC");
    case 4: return QStringLiteral("#F9933F");
    case 5: return QStringLiteral("#F94283");
    default: return QStringLiteral("rgb(0, 170, 0)");
    }
}

void NewHouseProductSaleDynamicWidget::setProductId(RecordId id)
{
    // An invalid id changes nothing: the project set before, its rows and its coupon stay.
    if (!id.isValid())
        return;
    // Must come before the two downloads, since both put m_id into their forms.
    m_id = id;
    downloadCoupons();
    // Another project has pages of its own.
    loadPage(1);
}

// Asks again for the page shown rather than page 1, so someone who edits an entry on page 3 stays
// on page 3. It serves as the slot run after a successful add, edit or delete.
void NewHouseProductSaleDynamicWidget::downloadSaleDynamic()
{
    loadPage(m_pages.shown());
}

// m_pages.ask(page) notes the page as asked while the form is being filled; deal_saleDynamicData
// later reads it through asked(). The page counts as shown only when its reply has been accepted
// there.
void NewHouseProductSaleDynamicWidget::loadPage(int page)
{
    // Paging clicks and project changes may overlap: the newest request wins.
    salesinfo::downloadLatest(this, m_listGeneration, api::nhouse_nhdongtaiposts,
                              FormBody().add(QStringLiteral("nhid"), m_id).add(QStringLiteral("pageindex"), m_pages.ask(page)),
                              [this](const QJsonValue &value) { deal_saleDynamicData(value); });
}

void NewHouseProductSaleDynamicWidget::deal_saleDynamicData(QJsonValue result_value)
{
    // One page of news; more than a page holds is a failure. A project
    // without news answers its first page with nothing: none shown. A page
    // turned to (forward or back) answered so is a failure, and the page
    // shown stays.
    if (replyshape::isNothing(result_value) && (m_pages.asked() > 1 || m_pages.shown() > 1)) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    if (!newhousekit::takeRows(result_value, kNewsPageSize, &m_rows, {replyshape::recordKey()}))
        return;
    // Reached only when the rows were taken. If page 3 is asked from page 2 and its reply is
    // refused, the page shown remains 2, and the next click asks for 3 again.
    m_pages.accept();
    loadList();
}

// Replaces the row widgets from m_rows, with an item's position in the list equal to its index
// there. Each item holds its own row and passes it along with its signals, so editItem and
// deleteItem need no index into m_rows, which a reload may have changed meanwhile.
void NewHouseProductSaleDynamicWidget::loadList()
{
    listView->clearItems();
    for (int i = 0; i < m_rows.size(); ++i) {
        auto *item = new NewHouseProductSaleDynamicListView(this);
        connect(item, &NewHouseProductSaleDynamicListView::deleteItem, this, &NewHouseProductSaleDynamicWidget::deleteItem);
        connect(item, &NewHouseProductSaleDynamicListView::editItem, this, &NewHouseProductSaleDynamicWidget::editItem);
        listView->addItem(i, item);
        item->setData(m_rows.at(i));
    }
}

void NewHouseProductSaleDynamicWidget::lastPage()
{
    if (m_pages.shown() <= 1) {
        showWarning(QStringLiteral("当前已经是第一页了"));
        return;
    }
    loadPage(m_pages.shown() - 1);
}

// The total is not known, so a page that is not full counts as the last. With 45 entries the pages
// hold 20, 20 and 5, and page 3 stops here. With exactly 40, page 2 is full and page 3 is still
// asked for; an answer with nothing then brings a warning and page 2 stays.
void NewHouseProductSaleDynamicWidget::nextPage()
{
    if (m_rows.size() != kNewsPageSize) {
        showWarning(QStringLiteral("当前已经是最后一页了"));
        return;
    }
    // Counted from the page shown, not the page asked: two quick clicks on page 1 both ask for
    // page 2 instead of skipping ahead to 3.
    loadPage(m_pages.shown() + 1);
}

// Uses a generation counter separate from the list's, so turning pages does not make a coupon
// download stale, nor the other way round.
void NewHouseProductSaleDynamicWidget::downloadCoupons()
{
    salesinfo::downloadLatest(this, m_couponGeneration, api::nhouse_getyhqphoto,
                              FormBody().add(QStringLiteral("nhid"), m_id),
                              [this](const QJsonValue &value) { dealCouponsData(value); });
}

void NewHouseProductSaleDynamicWidget::dealCouponsData(QJsonValue value)
{
    // {"yhqshow": flag, "yhqphoto": address}; nothing for a project whose
    // coupon was never set, which then shows none. Anything else is told,
    // and the coupon shown stays.
    if (replyshape::isNothing(value)) {
        showCoupon(false, QString());
        return;
    }
    if (!value.isObject()) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    const QJsonObject coupon = value.toObject();
    showCoupon(jsonfields::flag(coupon.value(QStringLiteral("yhqshow"))),
               jsonfields::text(coupon.value(QStringLiteral("yhqphoto"))));
}

// Common end of the download and of the settings callback. The picture is replaced only when the
// coupon is to be shown and has an address; hiding it leaves the last picture in the label.
void NewHouseProductSaleDynamicWidget::showCoupon(bool show, const QString &photo)
{
    label_coupons->setVisible(show);
    if (show && !photo.isEmpty())
        label_coupons->setBackgroundImage(photo, false, 0);
}

// The coupon settings are the micro website's page.
void NewHouseProductSaleDynamicWidget::setCoupons()
{
    // The opener is an optional hook: while none is set, a click does nothing.
    if (!siteLeadOpeners().couponSettings)
        return;
    siteLeadOpeners().couponSettings(this, m_id, [this](bool show, const QString &photo) {
        // The coupon was changed: a download still under way is stale.
        ++m_couponGeneration;
        // A coupon switched on but without a picture is treated as hidden here, so no empty strip
        // of 70 pixels opens above the list.
        showCoupon(show && !photo.isEmpty(), photo);
    });
}

void NewHouseProductSaleDynamicWidget::addDynamicMessage()
{
    auto *editor = new NewHouseProductDynamicAddWidget(m_id, this);
    CommonAddWidget *popup = newhousekit::openShadedPopup(this, QSize(662, 512), QStringLiteral("添加楼盘动态"), editor);
    // Connected before the reload below, and slots of one signal run in the order of their
    // connection: the popup is told to close first, then the list is asked for again.
    connect(editor, &NewHouseProductDynamicAddWidget::addSuccess, popup, &CommonAddWidget::closeWidget);
    connect(editor, &NewHouseProductDynamicAddWidget::addSuccess, this, &NewHouseProductSaleDynamicWidget::downloadSaleDynamic);
}

void NewHouseProductSaleDynamicWidget::editItem(QVariantMap row)
{
    if (!salesinfo::sectionRight(this, 61, QStringLiteral("楼盘动态"))) {
        showWarning(QStringLiteral("您没有编辑楼盘动态的权限，请联系管理员！"));
        return;
    }
    auto *editor = new NewHouseProductDynamicAddWidget(m_id, this);
    CommonAddWidget *popup = newhousekit::openShadedPopup(this, QSize(662, 512), QStringLiteral("修改楼盘动态"), editor);
    // Filling in the row is what turns the form into an editor: with a valid id in the row,
    // submitData posts a change instead of a new entry.
    editor->setData(row);
    connect(editor, &NewHouseProductDynamicAddWidget::addSuccess, popup, &CommonAddWidget::closeWidget);
    connect(editor, &NewHouseProductDynamicAddWidget::addSuccess, this, &NewHouseProductSaleDynamicWidget::downloadSaleDynamic);
}

void NewHouseProductSaleDynamicWidget::deleteItem(QVariantMap row)
{
    if (!salesinfo::sectionRight(this, 61, QStringLiteral("楼盘动态"))) {
        showWarning(QStringLiteral("您没有删除楼盘动态的权限，请联系管理员！"));
        return;
    }
    // A row without a valid id cannot be named to the service, so it is dropped quietly before the
    // question is asked.
    const RecordId id = RecordId::of(row.value(QStringLiteral("id")));
    if (!id.isValid())
        return;
    // A delete cannot be undone: ask first.
    salesinfo::askDelete(this, QStringLiteral("您确定要删除这条楼盘动态吗？"), [this, id] { sendDelete(id); });
}

// Runs only from the confirmation in deleteItem. The cover goes over the parent given at
// construction, or over this page if there was none. The row stays in the list until the reload
// after success, so a failed delete leaves it visible.
void NewHouseProductSaleDynamicWidget::sendDelete(RecordId id)
{
    auto *request = FormSender(this)
                        .coverOn(m_host ? m_host : this)
                        .post(api::nhouse_nhdongtaidelete, FormBody().add(QStringLiteral("id"), id));
    connect(request, &NetRequestObjecet::loadSuccess, this, &NewHouseProductSaleDynamicWidget::downloadSaleDynamic);
}

// ---------------------------------------------------------------------------

NewHouseProductSaleDynamicListView::NewHouseProductSaleDynamicListView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseProductSaleDynamicListView"));
    resize(649, 137);
    // The news's only work is its 修改/删除 menu: the keyboard opens it on the
    // row with Space, Return or the menu key, as a right click does.
    const auto menuOnRow = [this] { showMenu(mapToGlobal(rect().center())); };
    pressTileByKeys(this, menuOnRow, [this](const QPoint &at) { showMenu(at); });
    QWidget *panel = newhousekit::whitePanel(
        this, QStringLiteral("#widget{border-bottom:1px solid rgb(221,221,221);}*{font:14px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(10, 8, 10, 8);
    auto *header = new QHBoxLayout;
    // Only the fixed gap after the badge: every other pixel goes to the title.
    header->setSpacing(0);
    label_type = new QLabel(panel);
    label_type->setObjectName(QStringLiteral("label_type"));
    label_type->setMinimumHeight(20);
    label_type->setAlignment(Qt::AlignCenter);
    // Badge, title, date and content come from the service and are shown as plain text, so any
    // markup in them appears as typed instead of being rendered.
    label_type->setTextFormat(Qt::PlainText);
    label_title = new OmitLabel(panel);
    label_title->setObjectName(QStringLiteral("label_title"));
    label_title->setTextFormat(Qt::PlainText);
    label_title->setStyleSheet(QStringLiteral("font-weight:bold;"));
    label_date = new QLabel(panel);
    label_date->setObjectName(QStringLiteral("label_date"));
    label_date->setFixedHeight(24);
    label_date->setTextFormat(Qt::PlainText);
    label_date->setStyleSheet(QStringLiteral("font:12px \"微软雅黑\";color:rgb(80,80,80);padding:0 3px;"));
    header->addWidget(label_type);
    header->addSpacing(5);
    header->addWidget(label_title, 1);
    header->addWidget(label_date);
    column->addLayout(header);
    label_content = new QLabel(panel);
    label_content->setObjectName(QStringLiteral("label_content"));
    label_content->setWordWrap(true);
    label_content->setTextFormat(Qt::PlainText);
    column->addWidget(label_content);
    // One menu belongs to the row and is reused; rebuildMenu refills it before it opens.
    m_menu = new QMenu(this);
    m_menu->setStyleSheet(salesinfo::itemMenuStyle());
}

// Keeps the row whole, including fields not displayed such as "id", because the menu sends this
// copy back to the page. The key "typeanme" is read with the same spelling in the form's setData;
// a different spelling would leave the badge without text.
void NewHouseProductSaleDynamicListView::setData(const QVariantMap &row)
{
    m_row = row;
    const QString colour = NewHouseProductSaleDynamicWidget::typeColour(jsonfields::number(row.value(QStringLiteral("type"))));
    label_type->setStyleSheet(QStringLiteral("padding:0px 6px 0px 6px;background-color:%1;color:white;font:bold 12px "
                                             "\"微软雅黑\";border-radius:3px;")
                                  .arg(colour));
    label_type->setText(jsonfields::text(row.value(QStringLiteral("typeanme"))));
    label_title->setOmitText(jsonfields::text(row.value(QStringLiteral("title"))));
    label_date->setText(jsonfields::text(row.value(QStringLiteral("time"))));
    label_content->setText(jsonfields::text(row.value(QStringLiteral("content"))));
}

void NewHouseProductSaleDynamicListView::rebuildMenu()
{
    // Clearing also deletes the actions the menu owns, and their connections with them. Without
    // it, each opening would add another 修改/删除 pair.
    m_menu->clear();
    QAction *edit = m_menu->addAction(QStringLiteral("修改"));
    QAction *remove = m_menu->addAction(QStringLiteral("删除"));
    connect(edit, &QAction::triggered, this, [this] {
        // Before setData has run the row is empty, and choosing an entry then sends nothing.
        if (!m_row.isEmpty())
            emit editItem(m_row);
    });
    connect(remove, &QAction::triggered, this, [this] {
        if (!m_row.isEmpty())
            emit deleteItem(m_row);
    });
}

// Expects a global position, as QMenu::exec does: the keyboard way maps the row's centre, the
// mouse way passes the cursor's position. exec returns only once the menu has closed.
void NewHouseProductSaleDynamicListView::showMenu(const QPoint &at)
{
    rebuildMenu();
    m_menu->exec(at);
}

void NewHouseProductSaleDynamicListView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->buttons() & Qt::RightButton)
        showMenu(QCursor::pos());
}

// ---------------------------------------------------------------------------

NewHouseProductDynamicAddWidget::NewHouseProductDynamicAddWidget(RecordId projectId, QWidget *parent)
    : QWidget(parent)
    , m_id(projectId)
{
    setObjectName(QStringLiteral("NewHouseProductDynamicAddWidget"));
    resize(600, 450);
    QWidget *panel = newhousekit::whitePanel(this, QStringLiteral("*{font:14px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(10, 15, 20, 10);
    column->setSpacing(12);
    const QString boxStyle = QStringLiteral("border:1px solid rgb(221,221,221);");
    comboBox_type = new CustomComboBox(panel);
    comboBox_type->setObjectName(QStringLiteral("comboBox_type"));
    comboBox_type->setStyleSheet(newhousekit::comboStyle(15));
    comboBox_type->addItems(newsTypeNames());
    comboBox_type->setMaximumHeight(40);
    comboBox_type->setMinimumHeight(36);
    comboBox_type->setComboItemHeight(30);
    lineEdit_title = new QLineEdit(panel);
    lineEdit_title->setObjectName(QStringLiteral("lineEdit_title"));
    lineEdit_title->setPlaceholderText(QStringLiteral("请输入楼盘动态消息标题"));
    lineEdit_title->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit_title->setFixedHeight(40);
    lineEdit_title->setStyleSheet(boxStyle);
    // The content is written inside a framed box, 5 pixels in from its
    // border, as a sheet to write on.
    auto *contentBox = new QWidget(panel);
    contentBox->setObjectName(QStringLiteral("widget_content"));
    contentBox->setAttribute(Qt::WA_StyledBackground);
    // The selector names the box, so the border is not inherited by the text field inside, which
    // sets a border of 0px for itself.
    contentBox->setStyleSheet(QStringLiteral("#widget_content{border:1px solid rgb(221,221,221);}"));
    contentBox->setFixedHeight(180);
    auto *contentLayout = new QVBoxLayout(contentBox);
    contentLayout->setContentsMargins(5, 5, 5, 5);
    textEdit_content = new QTextEdit(contentBox);
    textEdit_content->setObjectName(QStringLiteral("textEdit_content"));
    textEdit_content->setPlaceholderText(QStringLiteral("请输入楼盘动态消息详情"));
    // Pasted text loses its formatting, in keeping with content that is stored and shown as plain
    // text.
    textEdit_content->setAcceptRichText(false);
    textEdit_content->setContextMenuPolicy(Qt::NoContextMenu);
    textEdit_content->setStyleSheet(QStringLiteral("border:0px;"));
    contentLayout->addWidget(textEdit_content);
    const QList<QPair<QString, QWidget *>> rows{{QStringLiteral("类型："), comboBox_type},
                                                {QStringLiteral("标题："), lineEdit_title},
                                                {QStringLiteral("内容："), contentBox}};
    for (const auto &row : rows) {
        auto *line = new QHBoxLayout;
        line->addWidget(newsCaption(panel, row.first), 0, Qt::AlignTop);
        line->addWidget(row.second);
        column->addLayout(line);
    }
    column->addStretch();
    QPushButton *submit = newsSubmitButton(panel);
    column->addWidget(submit, 0, Qt::AlignHCenter);
    connect(submit, &QPushButton::clicked, this, &NewHouseProductDynamicAddWidget::submitData);
}

// Turns the empty form into an editor for one entry. Call it after construction, once the six
// known names are in the combo box, since the entry's kind is looked up there by name.
void NewHouseProductDynamicAddWidget::setData(const QVariantMap &row)
{
    m_newsId = RecordId::of(row.value(QStringLiteral("id")));
    const QString type = jsonfields::text(row.value(QStringLiteral("typeanme")));
    int index = comboBox_type->findText(type);
    // A kind the list lacks is offered by its name beside the others and
    // goes back under its own number.
    m_storedType = jsonfields::number(row.value(QStringLiteral("type")));
    if (index < 0 && !type.isEmpty() && m_storedType > 0) {
        comboBox_type->addItem(type);
        index = comboBox_type->count() - 1;
        // Remembers which position stands for the stored number. For an unknown name with type 9,
        // the name is added at index 6 after the six known ones; submitData then posts 9 for index
        // 6, not 6 + 1 = 7. Choosing another name goes back to index plus 1.
        m_storedTypeIndex = index;
    }
    // An entry without a kind name, or with an unknown name and no positive number, leaves the
    // combo box's selection as it was.
    if (!type.isEmpty() && index >= 0)
        comboBox_type->setCurrentIndex(index);
    lineEdit_title->setText(jsonfields::text(row.value(QStringLiteral("title"))));
    // The content is what a user typed: shown as text, never as markup.
    keepText(textEdit_content, jsonfields::text(row.value(QStringLiteral("content"))));
}

// Checks the fields, then posts either a change or a new entry. The blank tests only decide
// whether to go on: the title is posted as typed, outer spaces included. With both fields blank
// the warning appears at the content, which is tested first.
void NewHouseProductDynamicAddWidget::submitData()
{
    const QString content = keptText(textEdit_content);
    const QString title = lineEdit_title->text();
    if (fieldrules::isBlank(content)) {
        warnAt(textEdit_content, QStringLiteral("请填写消息内容"));
        return;
    }
    if (fieldrules::isBlank(title)) {
        warnAt(lineEdit_title, QStringLiteral("请填写消息标题"));
        return;
    }
    FormBody body;
    body.add(QStringLiteral("content"), content)
        .add(QStringLiteral("title"), title)
        .add(QStringLiteral("type"), comboBox_type->currentIndex() == m_storedTypeIndex ? m_storedType
                                                                                         : comboBox_type->currentIndex() + 1);
    // The entry's id decides the whole request: a change posts "id" to the modify path, a new
    // entry posts the project as "nhid" to the add path. The two keys are not sent together.
    const bool change = m_newsId.isValid();
    if (change)
        body.add(QStringLiteral("id"), m_newsId);
    else
        body.add(QStringLiteral("nhid"), m_id);
    // post can hand back null, and then there is no reply to wait for; the form stays open with
    // its text.
    auto *request = FormSender(this).once().post(change ? api::nhouse_nhdongtaimodify : api::nhouse_nhdongtaiadd, body);
    if (!request)
        return;
    QPointer<NewHouseProductDynamicAddWidget> self(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, [self] {
        if (!self)
            return;
        // The notice goes first: whoever hears addSuccess may close this form.
        salesinfo::announceChange(self);
        // Both the adding and the editing popup close on this signal, and the list reloads on it.
        // It is sent only on loadSuccess, so after a failed request the form and what was typed
        // remain.
        emit self->addSuccess();
    });
}

// ---------------------------------------------------------------------------

