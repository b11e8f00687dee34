/*
 * Builds the detail page of one sale or rent customer: a fixed column with the record and its
 * actions at the left, the tabs at the right. setCustomerId() stores the kind, sets up the number
 * widgets and asks for the record; showRecord() then fills the page from detailData, rights first
 * and texts after. The actions under "操作" and the state change send customerId through
 * postAction() and emit refreshList() on success, so the list behind follows. Here kind 2 is rent
 * and other kinds are treated as sale, while the entry form and the settings table count their
 * kinds differently, so a kind is converted before it is handed on.
 */
#include "SaleCustomer_DetailWidget.h"
#include "core/JsonFields.h"

#include "CustomerBookPendingForms.h"
#include "CustomerDetailRights.h"
#include "CustomerKinds.h"
#include "widgets/tags/TagChipRow.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/requests/FormSender.h"
#include "widgets/listing/HouseDetailOpener.h"
#include "widgets/controls/MoreTipChooseWidget.h"
#include "widgets/controls/OmitLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char kLinkButton[] = "QPushButton{border:0px;color: rgb(12, 145, 235);font: 13px \"微软雅黑\";}";

// The dealt stamp, drawn here: a tilted red seal reading "已成交".
class DealtStamp : public QWidget
{
public:
    explicit DealtStamp(QWidget *parent) : QWidget(parent)
    {
        // The seal lies over the widgets of the left column; clicks have to pass through it to
        // reach them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("dealtStamp"));
    }

protected:
    // Draws around the widget's centre: the origin is moved there before the turn, so both rings
    // and the text tilt together about the middle. At the 185 x 170 that customerIsCompelete()
    // gives it, r is 170 / 2 - 6 = 79, the inner ring 71 and the text 39 pixels high. The 6 pixels
    // taken off leave room for the outer ring's pen, which reaches 2 pixels beyond r.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(-20);
        const QColor red(220, 40, 40, 200);
        const int r = qMin(width(), height()) / 2 - 6;
        painter.setPen(QPen(red, 4));
        painter.drawEllipse(QPoint(0, 0), r, r);
        painter.setPen(QPen(red, 2));
        painter.drawEllipse(QPoint(0, 0), r - 8, r - 8);
        QFont font(QStringLiteral("微软雅黑"));
        font.setPixelSize(r / 2);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(-r, -r, 2 * r, 2 * r), Qt::AlignCenter, QStringLiteral("已成交"));
    }
};

QPushButton *linkButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setStyleSheet(QLatin1String(kLinkButton));
    return button;
}

// The name is optional: fixed captions go without one, and labels that are filled later get one so
// that they can be found by it.
QLabel *textLabel(const QString &text, QWidget *parent, const QString &name = QString())
{
    auto *label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\"; color: rgb(80, 80, 80);"));
    return label;
}

} // namespace

// buildForm() comes first because the lines after it use the widgets it makes. The guarded
// controls start hidden and appear only once setCustomerId(), quanXianDeal() or loadContent() has
// decided that they may, so nothing is offered before a record is known.
SaleCustomer_DetailWidget::SaleCustomer_DetailWidget(QWidget *parent, int tab)
    : CustomerDetailPage(parent, 1)
{
    buildForm();
    // The casts give the braced list one element type; the loop cannot deduce it from a mix of
    // combo box and button pointers.
    for (QWidget *guarded : {static_cast<QWidget *>(comboBox_modify), static_cast<QWidget *>(pushButton_jianRu),
                             static_cast<QWidget *>(editPushButton), static_cast<QWidget *>(matchPutton),
                             static_cast<QWidget *>(pushButton_modifyStatus), static_cast<QWidget *>(pushButton_realNum)})
        guarded->hide();
    switchTab(tab);
    connect(matchPutton, &QPushButton::clicked, this, &SaleCustomer_DetailWidget::deal_matchHouse);
    connect(editPushButton, &QPushButton::clicked, this, &SaleCustomer_DetailWidget::deal_editClick);
    connect(pushButton_jianRu, &QPushButton::clicked, this, &SaleCustomer_DetailWidget::jianRuCustomer);
    // textActivated fires only on a pick by the user. Refilling the box in quanXianDeal() or
    // setting it back to index 0 therefore starts no action, as a signal for any index change
    // would.
    connect(comboBox_modify, &QComboBox::textActivated, this,
            &SaleCustomer_DetailWidget::modifyButtonClick);
    connect(pushButton_phone, &QPushButton::clicked, this, &SaleCustomer_DetailWidget::getHiddenNumber);
    connect(pushButton_modifyStatus, &QPushButton::clicked, this, &SaleCustomer_DetailWidget::chooseWillChangeToState);
    connect(pushButton_realNum, &QPushButton::clicked, this, &SaleCustomer_DetailWidget::getRealPhone);
}

SaleCustomer_DetailWidget::~SaleCustomer_DetailWidget() = default;

// Creates the widgets and layouts with stand-by texts such as "0 套" and "暂无", which loadContent()
// replaces. The order in which rows are added is the order on screen, and loadContent() relies on
// part of it.
void SaleCustomer_DetailWidget::buildForm()
{
    // The style sheet below selects the page by this name, so the white background applies to the
    // page alone and is not inherited by its children. leftWidget and rightWidget work the same
    // way: rename one and its style is lost.
    setObjectName(QStringLiteral("SaleCustomer_DetailWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(850, 610);
    setStyleSheet(QStringLiteral("#SaleCustomer_DetailWidget{background:white;}"));
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);

    leftWidget = new QWidget(this);
    leftWidget->setObjectName(QStringLiteral("leftWidget"));
    leftWidget->setFixedWidth(330);
    leftWidget->setAttribute(Qt::WA_StyledBackground);
    leftWidget->setStyleSheet(QStringLiteral("#leftWidget{background: rgb(250,250,250);border-right:1px solid rgb(221,221,221);}"));
    auto *left = new QVBoxLayout(leftWidget);
    left->setContentsMargins(20, 15, 15, 10);
    left->setSpacing(8);

    auto *head = new QHBoxLayout;
    headImageLabel = new QLabel(leftWidget);
    headImageLabel->setObjectName(QStringLiteral("headImageLabel"));
    headImageLabel->setFixedSize(50, 50);
    headImageLabel->setScaledContents(true);
    headImageLabel->setPixmap(QPixmap(QStringLiteral(":/res/icon_img_header.png")));
    head->addWidget(headImageLabel);
    auto *names = new QVBoxLayout;
    auto *nameRow = new QHBoxLayout;
    // A long name is cut with an ellipsis and shown whole as a tooltip: the
    // salutation and the operations box stay in the row.
    nameLabel = new OmitLabel(leftWidget);
    nameLabel->setFitsText(true);
    nameLabel->setOmitText(QStringLiteral("张三"));
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A label left to itself guesses whether its text is markup. Plain text makes a name that
    // contains tags show as typed; the other labels that carry text of the record are set the same
    // way.
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setStyleSheet(QStringLiteral("font: bold 16px \"微软雅黑\"; color: rgb(60,60,60);"));
    sexLabel = textLabel(QStringLiteral("先生"), leftWidget, QStringLiteral("sexLabel"));
    sexLabel->setTextFormat(Qt::PlainText);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(sexLabel);
    nameRow->addStretch();
    names->addLayout(nameRow);
    auto *countRow = new QHBoxLayout;
    countRow->addWidget(textLabel(QStringLiteral("带看量"), leftWidget));
    daiKanCountLabel = textLabel(QStringLiteral("0 套"), leftWidget, QStringLiteral("daiKanCountLabel"));
    countRow->addWidget(daiKanCountLabel);
    countRow->addStretch();
    // The operations box stands under the name line, at the right of the
    // count: beside the name it left a name of three characters no room
    // for its source.
    comboBox_modify = new CustomComboBox(leftWidget);
    comboBox_modify->setObjectName(QStringLiteral("comboBox_modify"));
    comboBox_modify->setFixedSize(80, 30);
    // Only a first filling: quanXianDeal() replaces these entries with those the viewer may use.
    // The words must stay equal to the ones modifyButtonClick() compares with.
    comboBox_modify->addItems({QStringLiteral("操作"), QStringLiteral("分配他人"), QStringLiteral("转为公客"),
                               QStringLiteral("已成交"), QStringLiteral("删除")});
    countRow->addWidget(comboBox_modify);
    names->addLayout(countRow);
    head->addLayout(names, 1);
    left->addLayout(head);

    widget_phone = new QWidget(leftWidget);
    widget_phone->setObjectName(QStringLiteral("widget_phone"));
    auto *phoneRow = new QHBoxLayout(widget_phone);
    phoneRow->setContentsMargins(0, 0, 0, 0);
    phoneRow->addWidget(textLabel(QStringLiteral("联系号码："), widget_phone));
    phoneLabel = textLabel(QString(), widget_phone, QStringLiteral("phoneLabel"));
    phoneLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    phoneLabel->setTextFormat(Qt::PlainText);
    phoneRow->addWidget(phoneLabel, 1);
    left->addWidget(widget_phone);
    widget_yinHao = new QWidget(leftWidget);
    widget_yinHao->setObjectName(QStringLiteral("widget_yinHao"));
    auto *safeRow = new QHBoxLayout(widget_yinHao);
    safeRow->setContentsMargins(0, 0, 0, 0);
    pushButton_phone = linkButton(QStringLiteral("点击获取号码"), QStringLiteral("pushButton_phone"), widget_yinHao);
    pushButton_realNum = linkButton(QStringLiteral("查看真实号码"), QStringLiteral("pushButton_realNum"), widget_yinHao);
    safeRow->addWidget(pushButton_phone);
    safeRow->addWidget(pushButton_realNum);
    safeRow->addStretch();
    left->addWidget(widget_yinHao);
    // The further contacts, under the customer's own number and its buttons.
    contactsLabel = textLabel(QString(), leftWidget, QStringLiteral("contactsLabel"));
    contactsLabel->setTextFormat(Qt::PlainText);
    contactsLabel->setWordWrap(true);
    contactsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    contactsLabel->hide();
    left->addWidget(contactsLabel);

    auto *belongRow = new QHBoxLayout;
    label_belong = textLabel(QStringLiteral("归属："), leftWidget, QStringLiteral("label_belong"));
    label_belong->setTextFormat(Qt::PlainText);
    pushButton_jianRu = linkButton(QStringLiteral("拣入>"), QStringLiteral("pushButton_jianRu"), leftWidget);
    belongRow->addWidget(label_belong, 1);
    belongRow->addWidget(pushButton_jianRu);
    left->addLayout(belongRow);

    auto *scroll = new QScrollArea(leftWidget);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *scrollBody = new QWidget(scroll);
    scrollBody->setObjectName(QStringLiteral("scrollBody"));
    scroll_verticalLayout = new QVBoxLayout(scrollBody);
    scroll_verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto *stateRow = new QHBoxLayout;
    stateRow->addWidget(textLabel(QStringLiteral("客户状态："), scrollBody));
    label_status = textLabel(QStringLiteral("暂无"), scrollBody, QStringLiteral("label_status"));
    label_status->setTextFormat(Qt::PlainText);
    stateRow->addWidget(label_status, 1);
    pushButton_modifyStatus = linkButton(QStringLiteral("修改>"), QStringLiteral("pushButton_modifyStatus"), scrollBody);
    stateRow->addWidget(pushButton_modifyStatus);
    scroll_verticalLayout->addLayout(stateRow);
    auto *demandRow = new QHBoxLayout;
    demandRow->addWidget(textLabel(QStringLiteral("客户需求："), scrollBody), 1);
    editPushButton = linkButton(QStringLiteral("编辑>"), QStringLiteral("editPushButton"), scrollBody);
    demandRow->addWidget(editPushButton);
    scroll_verticalLayout->addLayout(demandRow);
    demandLabel = textLabel(QString(), scrollBody, QStringLiteral("demandLabel"));
    demandLabel->setWordWrap(true);
    demandLabel->setTextFormat(Qt::PlainText);
    scroll_verticalLayout->addWidget(demandLabel);
    // loadContent() looks up this heading's place in the layout and inserts the matched houses
    // right below it. The row with "去配房>" is added next, so it ends up under the last house.
    pipeiLabel = new QLabel(QStringLiteral("匹配房源："), scrollBody);
    pipeiLabel->setObjectName(QStringLiteral("pipeiLabel"));
    pipeiLabel->setMinimumHeight(25);
    pipeiLabel->setStyleSheet(QStringLiteral("font: bold 14px \"微软雅黑\"; color: rgb(60,60,60);"));
    scroll_verticalLayout->addWidget(pipeiLabel);
    auto *matchRow = new QHBoxLayout;
    matchRow->addStretch();
    matchPutton = linkButton(QStringLiteral("去配房>"), QStringLiteral("matchPutton"), scrollBody);
    matchRow->addWidget(matchPutton);
    scroll_verticalLayout->addLayout(matchRow);
    widget_tag = new QWidget(scrollBody);
    widget_tag->setObjectName(QStringLiteral("widget_tag"));
    gridLayout_tag = new QGridLayout(widget_tag);
    gridLayout_tag->setContentsMargins(0, 5, 0, 5);
    gridLayout_tag->setSpacing(5);
    scroll_verticalLayout->addWidget(widget_tag);
    // Takes up the spare height, so a short record stays at the top of the scroll area instead of
    // being spread over it.
    scroll_verticalLayout->addStretch();
    scroll->setWidget(scrollBody);
    left->addWidget(scroll, 1);

    // addPagerButtons() has to run before the loop below, which styles the two buttons it
    // provides.
    left->addLayout(addPagerButtons(leftWidget));
    for (QPushButton *button : {lastPushButton, nextPushButton}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(32);
        button->setStyleSheet(QStringLiteral("QPushButton{border:1px solid rgb(12,145,235);border-radius:4px;"
                                             "color: rgb(12,145,235);background:white;font: 13px \"微软雅黑\";}"));
    }
    columns->addWidget(leftWidget);

    auto *rightWidget = new QWidget(this);
    rightWidget->setObjectName(QStringLiteral("rightWidget"));
    rightWidget->setAttribute(Qt::WA_StyledBackground);
    rightWidget->setStyleSheet(QStringLiteral("#rightWidget{background:white;}"));
    auto *right = new QVBoxLayout(rightWidget);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    auto *navWidget = new QWidget(rightWidget);
    navWidget->setObjectName(QStringLiteral("navWidget"));
    navWidget->setFixedHeight(44);
    auto *nav = new QHBoxLayout(navWidget);
    nav->setContentsMargins(10, 0, 10, 0);
    addTabButtons(navWidget, nav);
    right->addWidget(navWidget);
    tabStack = new QStackedWidget(rightWidget);
    tabStack->setObjectName(QStringLiteral("stackedWidget"));
    right->addWidget(tabStack, 1);
    columns->addWidget(rightWidget, 1);
}

// Tells whether numbers of this kind are hidden behind a safe number. Both the general switch and
// the setting of the kind must be on: kind 1 asks for setting 5, any other kind for 6. The same
// row goes to both calls, the general switch first; when that is off the second is not asked.
bool SaleCustomer_DetailWidget::phoneProtected(int kind)
{
    BaseMessage_SqlTable table;
    QVariantMap row;
    return table.isRingletOpen(row) && table.getRingletSet(kind == 1 ? 5 : 6, row);
}

bool SaleCustomer_DetailWidget::addAllowedNow() const
{
    return customerrights::addAllowed(detailData);
}

// Points the page at another customer. The kind is stored before the request, because showRecord()
// and the actions read it afterwards. Under phone protection the number label gives way to the
// button that fetches a safe number, and the button for the real number depends on the viewer's
// right; without protection only the label is shown.
void SaleCustomer_DetailWidget::setCustomerId(RecordId id, int kind)
{
    customerKind = kind;
    if (phoneProtected(kind)) {
        phoneLabel->hide();
        pushButton_phone->show();
        pushButton_realNum->setVisible(customerrights::realNumberRight(CustomerViewer::current()));
    } else {
        phoneLabel->show();
        pushButton_phone->hide();
        pushButton_realNum->hide();
    }
    askCustomerAndTabs(id);
}

// Fills the page from detailData. A record without a valid id still passes through the rights and
// the texts, so what the last customer left is overwritten; only the tab is not pointed at it.
void SaleCustomer_DetailWidget::showRecord()
{
    if (detailData.id.isValid())
        pointTab(2);
    quanXianDeal();
    loadContent();
}

// Writes every text of the record anew and can run any number of times for one page. Protection is
// read again here, and while it is on phoneLabel's text is not set, since setCustomerId() hides
// that label.
void SaleCustomer_DetailWidget::loadContent()
{
    // The tooltip follows the customer shown, not the first one cut.
    nameLabel->setTipText(QString());
    nameLabel->setOmitText(nameText());
    sexLabel->setText(salutation());
    const CustomerViewer viewer = CustomerViewer::current();
    const bool protectedPhones = phoneProtected(customerKind);
    if (!protectedPhones)
        phoneLabel->setText(customerrights::phoneText(viewer, detailData, customerKind));
    // Under phone protection a further contact's number is masked, as the
    // customer's own is hidden; "查看真实号码" shows them all.
    const QString contacts = contactsText([&](const QString &phone) {
        return protectedPhones ? customerrights::maskedPhone(phone)
                               : customerrights::contactPhoneText(viewer, detailData, customerKind, phone);
    });
    contactsLabel->setText(contacts.isEmpty() ? QString() : QStringLiteral("其他联系人：\n") + contacts);
    contactsLabel->setVisible(!contacts.isEmpty());
    label_belong->setText(belongText());
    pushButton_jianRu->setVisible(detailData.ntype != 0);
    daiKanCountLabel->setText(QStringLiteral("%1 套").arg(detailData.daikancount));
    label_status->setText(stateText());
    // The price unit follows the kind: rent is counted in 元 a month, a sale in 万元.
    demandLabel->setText(demandText(customerKind == 2 ? QStringLiteral("元/月") : QStringLiteral("万元"), true));

    // The links of the record shown before are taken out first; otherwise each reload would add
    // another set under the heading.
    for (QLabel *label : qAsConst(matchLabels)) {
        scroll_verticalLayout->removeWidget(label);
        delete label;
    }
    matchLabels.clear();
    // Looked up each time instead of being fixed, so rows added above the heading do no harm. With
    // the heading at index 3 and two houses, the links go in at 4 and 5 and the line for the rest
    // at 6, which pushes the "去配房>" row to 7.
    const int heading = scroll_verticalLayout->indexOf(pipeiLabel);
    const QList<CustomerBookDetail_Model::HouseItem> houses = shownHouses();
    for (int i = 0; i < houses.size(); ++i) {
        const auto &house = houses.at(i);
        auto *label = new QLabel(this);
        label->setWordWrap(true);
        label->setTextFormat(Qt::RichText);
        // The house name comes from the server: escaped, so it stays text.
        label->setText(QStringLiteral("<html><head/><body><p><a href=\"%1\"><span style=\"font-family:'微软雅黑';"
                                      "font-size:14px;color:rgb(80,80,80);text-decoration: none;\">%2</span></a></p>"
                                      "</body></html>")
                           .arg(house.id.toString())
                           .arg(house.name.toHtmlEscaped()));
        matchLabels << label;
        connect(label, &QLabel::linkActivated, this, &SaleCustomer_DetailWidget::openMatchedHouse);
        scroll_verticalLayout->insertWidget(heading + i + 1, label);
    }
    const QString leftOut = leftOutText(QStringLiteral("套房源"));
    if (!leftOut.isEmpty()) {
        auto *more = new QLabel(leftOut, this);
        more->setObjectName(QStringLiteral("label_moreHouses"));
        // Kept in the same list as the house links, so the next load removes it with them.
        matchLabels << more;
        scroll_verticalLayout->insertWidget(heading + houses.size() + 1, more);
    }
    showHouseTag(chipTexts().join(QLatin1Char(',')));
}

// The link is the house id that loadContent() wrote into the label. Text that does not read as an
// id opens nothing.
void SaleCustomer_DetailWidget::openMatchedHouse(const QString &link)
{
    RecordId id;
    if (!RecordId::read(link, &id))
        return;
    openHouseDetailById(this, id);
}

// Splits the comma-joined tags and hands them to the chip row; empty parts are dropped, so ",,"
// gives no chip. A tag that itself contains a comma becomes two chips.
void SaleCustomer_DetailWidget::showHouseTag(QString tags)
{
    const QStringList parts = tags.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // The chip row is made once and given new tags afterwards. tagLabels must be read again after
    // setTags(), since it is meant to name the chips now shown.
    if (!tagRow)
        tagRow = new TagChipRow(gridLayout_tag, this, this);
    tagRow->setTags(parts);
    tagLabels = tagRow->chips();
    const int n = parts.size();
    // Room for one row of five chips is 30 pixels, and each further row adds 25. Five tags give (1
    // - 1) * 25 + 30 = 30, seven give (1 - 0) * 25 + 30 = 55 and ten again 55: the 1 taken off at
    // exact multiples of five keeps a full row from counting as two. No tags leave 5.
    widget_tag->setMaximumHeight((n / 5 - (n % 5 == 0 ? 1 : 0)) * 25 + 30);
}

// Handles a tab whose page is created after the record has come. Without a valid id, as while the
// constructor switches to its first tab, there is nothing to point it at.
void SaleCustomer_DetailWidget::tabMade(int tab)
{
    // Only a page made once a record is shown is pointed at it here.
    if (!detailData.id.isValid())
        return;
    pointTab(tab);
    showAddButton(tab, customerrights::addAllowed(detailData));
}

// Asks for a safe number to dial in place of the customer's own. Spaces are removed in detailData
// itself, so the length check and the mask count digits only and later readers of the record get
// the number without spaces.
void SaleCustomer_DetailWidget::getHiddenNumber()
{
    detailData.phone.remove(QLatin1Char(' '));
    const QString phone = detailData.phone;
    // Three characters are kept in front and four at the end. With seven or fewer those two parts
    // would cover the whole number and the mask would hide nothing, so no request is sent.
    if (phone.size() <= 7)
        return;
    // "12345678901" becomes "123****8901".
    const QString halfMasked = phone.left(3) + QStringLiteral("****") + phone.right(4);
    auto *request = FormSender(this)
                        .waitWord(QStringLiteral("获取号码中..."))
                        .post(api::call_getPhonex, FormBody()
                                                       .add(QStringLiteral("type"), 1)
                                                       .add(QStringLiteral("itemid"), detailData.id)
                                                       .add(QStringLiteral("wphone"), halfMasked));
    // The request is the context of the connection and the lambda captures it alone, not the page,
    // so the answer can be shown without touching any of the page's members. The safe number
    // arrives as the message of the reply.
    connect(request, &NetRequestObjecet::loadSuccess, request, [request] {
        const QString safeNumber = request->lastMessage();
        UserMessage_DataSqlTable user;
        const QString own = user.getUserMessage().userinfo.phone;
        // Both numbers go into rich text: escaped.
        showTip(QStringLiteral("<html><head/><body><p><span style=\" font-size:13px;\">请使用您的授权号</span>"
                               "<span style=\" font-size:13px; color:#ff0000;\">%1</span><span style=\" "
                               "font-size:13px;\">拨打安全号【%2】，拨号动作请在1分钟内完成，超出请重试</span></p>"
                               "</body></html>")
                    .arg(own.toHtmlEscaped(), safeNumber.toHtmlEscaped()));
    });
}

// Shows the full numbers from the record already loaded, without a request. A record with no
// number of its own shows nothing, not even its further contacts.
void SaleCustomer_DetailWidget::getRealPhone()
{
    if (detailData.phone.isEmpty())
        return;
    QString text = QStringLiteral("真实号码 %1").arg(detailData.phone.toHtmlEscaped());
    const QString contacts = contactsText([](const QString &phone) { return phone; });
    // The contacts are escaped before their line breaks become tags. The other way round the tags
    // would be escaped too and appear as text.
    if (!contacts.isEmpty())
        text += QStringLiteral("<br/>") + contacts.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    showTip(text);
}

// Decides what the viewer may do with this record. Edit and match belong to the viewer's own
// customers. customerIsCompelete() must come last: for a dealt customer it hides again what the
// lines before it have just shown.
void SaleCustomer_DetailWidget::quanXianDeal()
{
    const CustomerViewer viewer = CustomerViewer::current();
    const QStringList menu = customerrights::menuItems(viewer, detailData);
    // Only "操作" itself: a box that opens empty is not offered.
    comboBox_modify->setVisible(menu.size() > 1);
    comboBox_modify->clear();
    comboBox_modify->addItems(menu);
    comboBox_modify->makeActsMenu();
    comboBox_modify->setComboItemHeight(30);
    comboBox_modify->hideFirstPopupItem();
    pushButton_modifyStatus->setVisible(customerrights::changeStateShown(viewer, detailData));
    const bool own = customerrights::isOwn(viewer, detailData);
    editPushButton->setVisible(own);
    matchPutton->setVisible(own);
    customerIsCompelete(detailData.chengjiao);
}

// Shows or hides the seal and settles the tabs' add buttons. For a customer not dealt only the
// seal goes away here; the operations box, edit and match keep what quanXianDeal() set a moment
// before. Adding is open when the customer is not dealt and ntype is 0 or less.
void SaleCustomer_DetailWidget::customerIsCompelete(bool dealt)
{
    bool add = false;
    if (dealt) {
        if (!m_stamp) {
            m_stamp = new DealtStamp(leftWidget);
            // The seal is in no layout, so its place is fixed: x is 140 and the right edge 140 +
            // 185 = 325, just inside the 330 pixels of the left column.
            m_stamp->setGeometry(270 - 130, 50, 185, 170);
        }
        m_stamp->show();
        // Without this, widgets of the column created or raised later could cover the seal.
        m_stamp->raise();
        matchPutton->hide();
        editPushButton->hide();
        comboBox_modify->hide();
        pushButton_jianRu->hide();
    } else {
        if (m_stamp)
            m_stamp->hide();
        add = detailData.ntype <= 0;
    }
    showAddButtons(add);
}

// ----- Actions -----

void SaleCustomer_DetailWidget::modifyButtonClick(QString text)
{
    // The box's list still opens while an action runs: a second pick would
    // ask again for what is already being done.
    if (FormSender::isSending(this)) {
        comboBox_modify->setCurrentIndex(0);
        return;
    }
    // Compared by word, not by index, because the menu's entries depend on the viewer's rights and
    // an index would mean different actions. "操作" matches none of them and does nothing.
    if (text == QStringLiteral("分配他人"))
        fenPeiCustomerToOther();
    else if (text == QStringLiteral("转为公客"))
        changeToPublicCustomer();
    else if (text == QStringLiteral("已成交"))
        customerChenJiao();
    else if (text == QStringLiteral("删除"))
        deal_deleteCustomer();
    // Back to the title entry, so the box reads "操作" again instead of the last action picked.
    if (comboBox_modify->currentText() != QStringLiteral("操作"))
        comboBox_modify->setCurrentIndex(0);
}

// The chooser answers later, when this page may already be gone; the guarded pointer turns such an
// answer into nothing.
void SaleCustomer_DetailWidget::fenPeiCustomerToOther()
{
    QPointer<SaleCustomer_DetailWidget> self(this);
    customerforms::openStaffChooser(this, [self](const QVariantMap &staff) {
        if (self)
            self->submit_fenPeiChooseStaff(staff);
    });
}

// Asks before assigning. The staff id is taken out as text now and copied into the callback, so
// the staff map need not outlive this call.
void SaleCustomer_DetailWidget::submit_fenPeiChooseStaff(QVariantMap staff)
{
    const QString text = QStringLiteral("您确定要分配该客户给员工%1-%2吗？")
                             .arg(jsonfields::text(staff.value(QStringLiteral("name"))),
                                  jsonfields::text(staff.value(QStringLiteral("storename"))));
    const QString staffId = jsonfields::text(staff.value(QStringLiteral("id")));
    confirm(text, [this, staffId] {
        postAction(api::app_clientfenpei,
                   FormBody().add(QStringLiteral("id"), customerId).add(QStringLiteral("staffid"), staffId), true,
                   [this] {
                       showTip(QStringLiteral("分配成功！"));
                       emit refreshList();
                   });
    });
}

void SaleCustomer_DetailWidget::changeToPublicCustomer()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(200, 122);
    popup->showWidget(QStringLiteral("转入公客"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *chooser = new MoreTipChooseWidget(this);
    chooser->setObjectName(QStringLiteral("poolChooser"));
    chooser->setAllChooseList({QStringLiteral("转入门店公客"), QStringLiteral("转入公司公客")}, QString());
    popup->insertContent(0, chooser);
    popup->show();
    // Slots run in the order they are connected: the pop-up is told to close before the request is
    // started by the next line.
    connect(chooser, &MoreTipChooseWidget::clickItem, popup, &CommonAddWidget::closeWidget);
    connect(chooser, &MoreTipChooseWidget::clickItem, this, [this](int index, QString) { submit_changeToPublicCustomer(index); });
}

// The chooser's index goes out unchanged as the type, so the order of the two entries in
// changeToPublicCustomer() is part of the request.
void SaleCustomer_DetailWidget::submit_changeToPublicCustomer(int index)
{
    postAction(api::app_clientgongke, FormBody().add(QStringLiteral("id"), customerId).add(QStringLiteral("type"), index),
               true, [this] {
                   // refreshList() is emitted from this object right after closeWidget(), so a
                   // slot on closeWidget() must not delete the page on the spot; deleteLater() is
                   // fine. The same holds in deal_deleteCustomer().
                   emit closeWidget();
                   emit refreshList();
                   showTip(QStringLiteral("转入公客成功！"));
               });
}

void SaleCustomer_DetailWidget::customerChenJiao()
{
    confirm(QStringLiteral("您确定要更改客户状态为成交吗？"), [this] {
        postAction(api::app_clientqianyue, FormBody().add(QStringLiteral("id"), customerId), true, [this] {
            showTip(QStringLiteral("操作成功！"));
            // The list shows the dealt mark too, so it reloads as after every action.
            emit refreshList();
        });
    });
}

void SaleCustomer_DetailWidget::jianRuCustomer()
{
    pickIn(true);
}

// After a deletion there is no record left to show, so the page closes, unlike after a deal or an
// assignment, where it stays open.
void SaleCustomer_DetailWidget::deal_deleteCustomer()
{
    confirm(QStringLiteral("您是否要删除该客户？"), [this] {
        postAction(api::app_clientdelete, FormBody().add(QStringLiteral("id"), customerId), false, [this] {
            emit closeWidget();
            emit refreshList();
            showTip(QStringLiteral("删除成功！"));
        });
    });
}

// Offers the states A to D under the words of the settings table, whose kinds are numbered
// differently from this page's, hence the conversion. The pop-up grows with its rows: four make 4
// * 35 + 52 = 192 pixels.
void SaleCustomer_DetailWidget::chooseWillChangeToState()
{
    BaseMessage_SqlTable table;
    QVariantMap row = table.readMessage();
    const int settingsKind = customerkinds::stateSettingsKindOfDetailKind(customerKind);
    QStringList rows;
    for (const QString &letter : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
        rows << table.getCustomerSetStates(settingsKind, letter, row);
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(200, rows.size() * 35 + 52);
    popup->showWidget(QStringLiteral("选择要修改的客户状态"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *chooser = new MoreTipChooseWidget(this);
    chooser->setObjectName(QStringLiteral("stateChooser"));
    chooser->setAllChooseList(rows, QString());
    popup->insertContent(0, chooser);
    popup->show();
    connect(chooser, &MoreTipChooseWidget::clickIndex, popup, &CommonAddWidget::closeWidget);
    connect(chooser, &MoreTipChooseWidget::clickIndex, this, &SaleCustomer_DetailWidget::changeState);
}

// Turns the chosen row back into its letter: 0 is A, 2 is C. The letters must stand in the same
// order as in chooseWillChangeToState(), or a pick would store another state than the one read.
// The range check keeps an index outside 0 to 3 from reading past the list.
void SaleCustomer_DetailWidget::changeState(int state)
{
    static const QStringList letters{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    const QString letter = state >= 0 && state < letters.size() ? letters.at(state) : QString();
    QMap<QString, QString> fields{{QStringLiteral("id"), customerId.toString()}, {QStringLiteral("state"), letter}};
    postAction(api::app_clientchangestate, FormBody::fromMap(fields), true, [this] { emit refreshList(); },
               QStringLiteral("修改客户状态中..."));
}

// The entry form counts sale as 0 and rent as 1, so the kind is translated here. On success the
// record is loaded again instead of patched, which also renews the rights and the matched houses;
// the guarded pointer covers a page closed while the form was open.
void SaleCustomer_DetailWidget::deal_editClick()
{
    const bool rent = customerKind == 2;
    QPointer<SaleCustomer_DetailWidget> self(this);
    customerforms::openEntryForm(this, rent ? 1 : 0, rent ? QStringLiteral("编辑出租客户") : QStringLiteral("编辑出售客户"),
                                 &detailData, [self] {
                                     if (!self)
                                         return;
                                     self->download_DetailMessage();
                                     emit self->refreshList();
                                     showTip(QStringLiteral("修改客户信息成功！"));
                                 });
}

// Reached from a button that quanXianDeal() shows for the viewer's own customers and
// customerIsCompelete() hides once the customer is dealt.
void SaleCustomer_DetailWidget::deal_matchHouse()
{
    openMatcher(QStringLiteral("匹配房源"));
}
