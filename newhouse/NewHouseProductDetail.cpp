/*
 * Shows one new-house project in a window with four tabs and steps through a list of projects. The
 * outer window owns the list; its base page fetches the record, checks it, and only then signals
 * that the project is shown, which is when the outer window moves its row, the album and the sand
 * table. The base page also sends the record's place as JSON, which the outer window keeps so that
 * a map tab opened later still gets it. Pages are built on the first visit to their tab and kept,
 * so each must be given the current project at creation and again at every later move. Collecting
 * or editing a project also announces the change to the rest of the program.
 */
#include "NewHouseProductDetail.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"

#include "AddNewHouseProductWidget.h"
#include "NewHouseFormKit.h"
#include "NewHouseSalesPages.h"
#include "album/NewHouseProductAlbumWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "core/NetRequestObjecet.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/web/MyWeb.h"
#include "widgets/web/MyWebWidget.h"
#include "widgets/controls/LiteralText.h"
#include "widgets/controls/OmitLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// %1 is the colour of the bottom line. Callers pass the colour of the bar behind it, so the line
// can't be seen, yet it takes the same 3 px as the chosen tab's blue one and the caption doesn't
// jump when the tab changes.
const QString kTabIdle = QStringLiteral("QPushButton{color:rgb(140,140,140);border:none;border-bottom:3px solid %1;"
                                        "border-radius:0px;font:15px \"微软雅黑\";}");
const QString kTabChosen = QStringLiteral("QPushButton{color:rgb(12,145,235);border:none;border-bottom:3px solid "
                                          "rgb(12,145,235);border-radius:0px;font:15px \"微软雅黑\";}");

QPushButton *detailTabButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setMinimumSize(80, 30);
    button->setMaximumWidth(120);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // A page of the detail is opened by keys too: Tab reaches each tab.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QFrame *detailLine(QWidget *parent, const QString &name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    // With the border off, the background colour alone draws the line, at the fixed height of 1.
    line->setStyleSheet(QStringLiteral("background-color: rgb(212, 212, 212);border:none;"));
    return line;
}

// Reads one field of the record as text. The key is wrapped as Latin-1, so it must be plain ASCII
// as the server's field names here are; an absent key passes an empty QVariant on to
// jsonfields::text.
QString detailText(const QVariantMap &detail, const char *key)
{
    return jsonfields::text(detail.value(QLatin1String(key)));
}

// "name phone" per contact, one a line.
QString contactLines(const QVariant &value)
{
    QStringList lines;
    for (const QVariantMap &contact : jsonfields::maps(value)) {
        // Both texts go in through one arg call, so a "%2" inside a name stays as written and
        // isn't replaced by the phone.
        lines << QStringLiteral("%1 %2").arg(jsonfields::text(contact.value(QStringLiteral("name"))),
                                            jsonfields::text(contact.value(QStringLiteral("phone"))));
    }
    // Joining puts breaks only between contacts: two give "A 1" and "B 2" on two lines with no
    // empty line after them, and an empty list gives an empty text.
    return lines.join(QLatin1Char('\n'));
}

// Sends an empty message on the NewHouseMsg channel. It carries no project id, so a listener
// learns only that something changed and has to fetch what it needs itself.
void announceNewHouseChange(QObject *parent)
{
    auto *bus = new LocalSocketServerObject(NewHouseMsg, parent);
    bus->sendMessage(QVariant());
}

} // namespace

// Builds the text the map page's setData script takes: one object whose "residenceData" is a list
// holding this single place, as in {"residenceData":[{"id":…,"lat":…,"lng":…,"name":…}]}. Latitude
// and longitude are written as JSON strings, not as numbers.
QString newHouseMapJson(const QVariantMap &detail)
{
    const QJsonObject place{{"id", RecordId::of(detail.value(QStringLiteral("id"))).value()},
                            {"lat", detailText(detail, "lat")},
                            {"lng", detailText(detail, "lng")},
                            {"name", detailText(detail, "name")}};
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{"residenceData", QJsonArray{place}}}).toJson(QJsonDocument::Compact));
}

// ---------------------------------------------------------------------------

NewHouseProductAroundMacthWidget::NewHouseProductAroundMacthWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseProductAroundMacthWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(713, 534);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    m_web = new MyWebWidget(this);
    m_web->setObjectName(QStringLiteral("webView"));
    grid->addWidget(m_web, 0, 0);
    // Whatever the load result, the page gets the project it should show.
    connect(m_web->webView(), &QWebView::loadFinished, this, [this](bool) { sendData(); });
    // Loading starts only after the handler above is connected, so the end of the load can't be
    // missed.
    m_web->loadUrl(pageRootUrl + QStringLiteral("map/zhoubian.html"));
}

// May be called before or after the page has loaded. The JSON is kept first and sent at once; if
// the page isn't ready yet, the end of its load sends the kept text again. An empty text is
// ignored, so the place set earlier stays.
void NewHouseProductAroundMacthWidget::setData(const QString &json)
{
    if (json.isEmpty())
        return;
    m_json = json;
    sendData();
}

// Runs from setData and after each load. The check covers a page that finishes loading before a
// project has arrived.
void NewHouseProductAroundMacthWidget::sendData()
{
    if (!m_json.isEmpty())
        m_web->runJsFunction(MyWeb::scriptCall(QStringLiteral("setData"), m_json));
}

// ---------------------------------------------------------------------------

NewHouseProductBaseMessageWidget::NewHouseProductBaseMessageWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseProductBaseMessageWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(946, 606);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    // The white is tied to the one panel by name, while the font and text colour reach every
    // widget below it unless that widget's own sheet says otherwise.
    widget->setStyleSheet(QStringLiteral("#widget{background-color:white;}QWidget{font:14px \"微软雅黑\";"
                                         "color:rgb(60,60,60);}"));
    grid->addWidget(widget, 0, 0);
    auto *split = new QHBoxLayout(widget);
    split->setObjectName(QStringLiteral("horizontalLayout"));
    split->setSpacing(0);
    split->setContentsMargins(0, 0, 0, 0);

    auto *left = new QWidget(widget);
    left->setObjectName(QStringLiteral("widget_left"));
    // The first rule draws the dividing line on the column itself; the second gives the widgets
    // inside it their pale background.
    left->setStyleSheet(QStringLiteral("#widget_left{border-right:1px solid rgb(212,212,212);}"
                                       "#widget_left QWidget{background-color:rgb(248,248,253);}"));
    left->setAttribute(Qt::WA_StyledBackground, true);
    auto *column = new QVBoxLayout(left);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(0);
    column->setContentsMargins(30, 10, 30, 5);

    auto *nameBox = new QWidget(left);
    nameBox->setObjectName(QStringLiteral("widget_name"));
    nameBox->setMaximumHeight(100);
    auto *nameColumn = new QVBoxLayout(nameBox);
    nameColumn->setObjectName(QStringLiteral("verticalLayout"));
    nameColumn->setSpacing(5);
    nameColumn->setContentsMargins(0, 0, 0, 0);
    auto *nameRow = new QWidget(nameBox);
    nameRow->setObjectName(QStringLiteral("widget_3"));
    auto *nameLine = new QHBoxLayout(nameRow);
    nameLine->setObjectName(QStringLiteral("horizontalLayout_2"));
    nameLine->setSpacing(5);
    nameLine->setContentsMargins(0, 0, 0, 0);
    label_name = new QLabel(nameRow);
    label_name->setObjectName(QStringLiteral("label_name"));
    // Rich text is needed because name and hours differ in size and colour within one label. This
    // makes the label read markup, so whatever showName puts in has to be escaped.
    label_name->setTextFormat(Qt::RichText);
    label_name->setText(QStringLiteral("<span style=\"font-size:16px;color:#0c93f0;\">Domora</span>"
                                       "<span style=\"font-size:14px;\">（接待时间：9:00-18:00）</span>"));
    auto button = [nameRow](const QString &name, const QString &text, const QString &icon) {
        auto *b = new QPushButton(text, nameRow);
        b->setObjectName(name);
        b->setMinimumSize(50, 25);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("color:rgb(12,145,235);font:14px \"微软雅黑\";border:none;"));
        b->setIcon(QIcon(icon));
        b->setFlat(true);
        return b;
    };
    collectButton = button(QStringLiteral("collectButton"), QStringLiteral("收藏"), QStringLiteral(":/res/sc2.png"));
    pushButton_edit = button(QStringLiteral("pushButton_edit"), QStringLiteral("编辑"), QStringLiteral(":/res/bj.png"));
    // The name line takes the row the buttons leave and no more: a long name
    // is cut with "…" to it (showName), whole in its tip, and never widens
    // the detail to push the right column's tabs together.
    label_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The cut depends on the label's width, so eventFilter watches its resizes and has showName
    // cut the line again.
    label_name->installEventFilter(this);
    nameLine->addWidget(label_name, 1);
    nameLine->addWidget(collectButton);
    nameLine->addWidget(pushButton_edit);
    label_vaildDate = new QLabel(QStringLiteral("有效期："), nameBox);
    label_vaildDate->setObjectName(QStringLiteral("label_vaildDate"));
    auto *addressRow = new QWidget(nameBox);
    addressRow->setObjectName(QStringLiteral("widget_4"));
    addressRow->setMaximumHeight(25);
    addressRow->setStyleSheet(QStringLiteral("border:none;"));
    auto *addressLine = new QHBoxLayout(addressRow);
    addressLine->setObjectName(QStringLiteral("horizontalLayout_3"));
    addressLine->setSpacing(0);
    addressLine->setContentsMargins(0, 0, 0, 0);
    // A long address is cut with "…" to the row, whole in its tip: it never
    // widens the left column into the tabs and news of the right one.
    label_address = new OmitLabel(addressRow);
    label_address->setText(QStringLiteral("地址："));
    label_address->setObjectName(QStringLiteral("label_address"));
    label_address->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    pushButton_map = new QPushButton(addressRow);
    pushButton_map->setObjectName(QStringLiteral("pushButton_map"));
    pushButton_map->setMaximumSize(20, 20);
    pushButton_map->setCursor(Qt::PointingHandCursor);
    pushButton_map->setStyleSheet(QStringLiteral("border-image:url(:/res/icon_map.png);"));
    addressLine->addWidget(label_address);
    addressLine->addWidget(pushButton_map);
    nameColumn->addWidget(nameRow, 3);
    nameColumn->addWidget(label_vaildDate, 4);
    nameColumn->addWidget(addressRow, 3);
    column->addWidget(nameBox);
    column->addSpacing(5);
    column->addWidget(detailLine(left, QStringLiteral("line")));

    auto *facts = new QWidget(left);
    facts->setObjectName(QStringLiteral("widget_2"));
    facts->setMinimumHeight(240);
    facts->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *factGrid = new QGridLayout(facts);
    factGrid->setObjectName(QStringLiteral("gridLayout_2"));
    factGrid->setSpacing(0);
    factGrid->setContentsMargins(0, 0, 0, 0);
    factGrid->setColumnStretch(0, 1);
    factGrid->setColumnStretch(1, 1);
    // The order is a contract with loadBaseMessage: label 0 is the number, and label i + 1 shows
    // entry i of its facts list. A caption added or moved here needs the same change there, or
    // values appear under the wrong caption.
    const QStringList captions{"编号：", "均价：", "最新开盘：", "交房：", "类型：", "产权：", "容积率：", "物业费：",
                               "绿化率：", "车位：", "户数：", "占地面积：", "开发商：", "建筑面积：", "物业公司："};
    // Fills two columns row by row: caption 0 goes to row 0, column 0; caption 5 to row 2, column
    // 1; and the last, 14, to row 7, column 0.
    for (int k = 0; k < captions.size(); ++k) {
        auto *label = new OmitLabel(facts);
        label->setObjectName(QStringLiteral("label_content_%1").arg(k + 1));
        label->setOmitText(captions.at(k), QString());
        factGrid->addWidget(label, k / 2, k % 2);
        m_contents << label;
    }
    auto *aroundBox = new QWidget(facts);
    aroundBox->setObjectName(QStringLiteral("widget_6"));
    auto *aroundLine = new QHBoxLayout(aroundBox);
    aroundLine->setObjectName(QStringLiteral("horizontalLayout_4"));
    aroundLine->setSpacing(3);
    aroundLine->setContentsMargins(0, 0, 0, 0);
    auto *aroundCaption = new QLabel(QStringLiteral("周边规划："), aroundBox);
    aroundCaption->setObjectName(QStringLiteral("label_19"));
    aroundLine->addWidget(aroundCaption);
    pushButton_around = new QPushButton(QStringLiteral("查看详情"), aroundBox);
    pushButton_around->setObjectName(QStringLiteral("pushButton_around"));
    pushButton_around->setCursor(Qt::PointingHandCursor);
    pushButton_around->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    pushButton_around->setStyleSheet(QStringLiteral("color:rgb(12,147,240);text-align:left;border:none;"));
    aroundLine->addWidget(pushButton_around);
    // Fifteen captions leave row 7, column 1 free, and this box takes it. A sixteenth caption
    // would land in the same cell.
    factGrid->addWidget(aroundBox, 7, 1);
    column->addWidget(facts);

    widget_tag = new QWidget(left);
    widget_tag->setObjectName(QStringLiteral("widget_tag"));
    widget_tag->setMaximumHeight(30);
    widget_tag->setStyleSheet(QStringLiteral("font:13px \"微软雅黑\";border:none;"));
    // Stays empty until a record arrives; showHouseTag fills it and clears it again for the next
    // project.
    gridLayout_tag = new QGridLayout(widget_tag);
    gridLayout_tag->setObjectName(QStringLiteral("gridLayout_tag"));
    gridLayout_tag->setSpacing(5);
    gridLayout_tag->setContentsMargins(0, 0, 0, 10);
    column->addWidget(widget_tag);
    column->addWidget(detailLine(left, QStringLiteral("line_2")));

    // A people block: the caption column (caption over an empty filler, so a
    // long list grows below it) and the list of names and phones.
    auto peopleRow = [left, column](const QString &caption, const QString &name, const QStringList &names) {
        // names must hold eight object names, read by position from the block inwards: block, its
        // column, row, its line, caption box, its column, caption label, filler. A shorter list
        // would be read past its end.
        auto *block = new QWidget(left);
        block->setObjectName(names.at(0));
        auto *blockColumn = new QVBoxLayout(block);
        blockColumn->setObjectName(names.at(1));
        blockColumn->setSpacing(0);
        blockColumn->setContentsMargins(0, 0, 0, 0);
        auto *row = new QWidget(block);
        row->setObjectName(names.at(2));
        row->setMinimumHeight(40);
        blockColumn->addWidget(row);
        auto *line = new QHBoxLayout(row);
        line->setObjectName(names.at(3));
        line->setSpacing(0);
        line->setContentsMargins(0, 0, 0, 0);
        auto *captionBox = new QWidget(row);
        captionBox->setObjectName(names.at(4));
        captionBox->setMaximumWidth(70);
        auto *captionColumn = new QVBoxLayout(captionBox);
        captionColumn->setObjectName(names.at(5));
        captionColumn->setSpacing(0);
        captionColumn->setContentsMargins(0, 0, 0, 0);
        auto *captionLabel = new QLabel(caption, captionBox);
        captionLabel->setObjectName(names.at(6));
        captionLabel->setFixedHeight(40);
        captionColumn->addWidget(captionLabel);
        auto *filler = new QWidget(captionBox);
        filler->setObjectName(names.at(7));
        captionColumn->addWidget(filler);
        auto *people = new QLabel(row);
        people->setObjectName(name);
        // Names and phones come from the server; as plain text, markup in them is shown and not
        // interpreted, and the line breaks of contactLines still separate the contacts.
        people->setTextFormat(Qt::PlainText);
        people->setStyleSheet(QStringLiteral("padding:7px 5px 0px 5px;color:rgb(12,147,240);"));
        people->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        line->addWidget(captionBox);
        line->addWidget(people, 1);
        column->addWidget(block);
        return people;
    };
    label_duiJie = peopleRow(QStringLiteral("案场对接："), QStringLiteral("label_duiJie"),
                             {"widget_5", "verticalLayout_4", "widget_9", "horizontalLayout_6", "widget_8",
                              "verticalLayout_3", "label_20", "widget_10"});
    label_xiaoShou = peopleRow(QStringLiteral("销售人员："), QStringLiteral("label_xiaoShou"),
                               {"widget_11", "verticalLayout_6", "widget_12", "horizontalLayout_7", "widget_13",
                                "verticalLayout_7", "label_21", "widget_14"});
    column->addWidget(detailLine(left, QStringLiteral("line_3")));
    auto *stepBar = new QWidget(left);
    stepBar->setObjectName(QStringLiteral("widget_7"));
    stepBar->setFixedHeight(45);
    stepBar->setStyleSheet(QStringLiteral("QWidget{border:none;font:13px \"微软雅黑\";}"));
    auto *stepLine = new QHBoxLayout(stepBar);
    stepLine->setObjectName(QStringLiteral("horizontalLayout_5"));
    stepLine->setSpacing(5);
    stepLine->setContentsMargins(0, 0, 5, 0);
    // The stretch stands before the buttons and pushes both to the right edge.
    stepLine->addStretch(1);
    auto stepButton = [stepBar](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, stepBar);
        b->setObjectName(name);
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);
        b->setMinimumWidth(50);
        b->setMaximumHeight(25);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);color:rgb(58,59,51);border-radius:3px;"));
        return b;
    };
    lastPushButton = stepButton(QStringLiteral("lastPushButton"), QStringLiteral("上一条"));
    nextPushButton = stepButton(QStringLiteral("nextPushButton"), QStringLiteral("下一条"));
    stepLine->addWidget(lastPushButton);
    stepLine->addWidget(nextPushButton);
    column->addWidget(stepBar);
    // The stretch factors 525 and 325 share out the width: 850 px would split into just these
    // figures, as far as the minimum sizes of both sides allow.
    split->addWidget(left, 525);

    auto *right = new QWidget(widget);
    right->setObjectName(QStringLiteral("widget_right"));
    auto *rightColumn = new QVBoxLayout(right);
    rightColumn->setObjectName(QStringLiteral("verticalLayout_5"));
    rightColumn->setSpacing(0);
    rightColumn->setContentsMargins(10, 0, 10, 5);
    auto *nav = new QWidget(right);
    nav->setObjectName(QStringLiteral("navWidget"));
    nav->setFixedHeight(40);
    nav->setStyleSheet(QStringLiteral("#navWidget{background:white;border-bottom:1px solid rgb(221,221,221);}"));
    auto *navLine = new QHBoxLayout(nav);
    navLine->setObjectName(QStringLiteral("horizontalLayout_10"));
    navLine->setSpacing(0);
    navLine->setContentsMargins(10, 0, 10, 1);
    const QStringList subTabs{"销售政策", "楼盘动态", "楼盘介绍", "常见问题"};
    // The position in this list decides the page: button i opens page i + 1 in setCurrentPage.
    for (int i = 0; i < subTabs.size(); ++i) {
        auto *b = new QPushButton(subTabs.at(i), nav);
        b->setObjectName(QStringLiteral("btn_%1").arg(i + 1));
        b->setCursor(Qt::PointingHandCursor);
        b->setFlat(true);
        navLine->addWidget(b);
        m_subTabs << b;
    }
    stackedWidget = new QStackedWidget(right);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    rightColumn->addWidget(nav);
    rightColumn->addWidget(stackedWidget, 1);
    split->addWidget(right, 325);

    // The fourth tab is hidden, not taken out, so the list keeps four entries and page numbers 1
    // to 4 still match it.
    m_subTabs.at(3)->hide();
    connect(pushButton_edit, &QPushButton::clicked, this, &NewHouseProductBaseMessageWidget::editBaseMessage);
    connect(collectButton, &QPushButton::clicked, this, &NewHouseProductBaseMessageWidget::collocteHouse);
    connect(pushButton_around, &QPushButton::clicked, this, &NewHouseProductBaseMessageWidget::showAroundTxt);
    connect(pushButton_map, &QPushButton::clicked, this, &NewHouseProductBaseMessageWidget::showMap);
    // The step buttons only pass the click on as signals. This page knows a single project; the
    // list and the current row belong to the outer window, which answers by calling house_id.
    connect(lastPushButton, &QPushButton::clicked, this, &NewHouseProductBaseMessageWidget::lastHouse);
    connect(nextPushButton, &QPushButton::clicked, this, &NewHouseProductBaseMessageWidget::nextHouse);
    // Has to come after the tabs and the stack exist, as it opens the first page at once. No
    // project is known yet, so that page gets its real id later, through pointSalesPages.
    childWidgetSwitch();

    // Decides who sees the edit button: a manager does; another user needs both right 61 selected
    // and the entry "楼盘详情" among its sons. The sons are split at the commas and compared whole, so
    // an entry that merely contains these words doesn't count.
    auto *user = new UserMessage_DataSqlTable(this);
    bool editable = user->getUserMessage().userinfo.ismanager;
    if (!editable) {
        const QStringList sons = user->getAuthSons(61).split(QLatin1Char(','));
        editable = user->getAuthSelected(61) && sons.contains(QStringLiteral("楼盘详情"));
    }
    pushButton_edit->setVisible(editable);
    // The table object serves only this one look-up, so it doesn't stay for the life of the page.
    user->deleteLater();
}

// Starts a move to another project, or a reload of the same one. The method ends with the request
// sent; the texts on view change only in deal_baseMessage. An invalid id is ignored, which lets
// the outer window call this before it has a project.
void NewHouseProductBaseMessageWidget::house_id(RecordId id)
{
    if (!id.isValid())
        return;
    // The project shown, and the id the actions use, change when its record
    // arrives: after a failed step they stay on the project on view. The
    // sales pages follow it then; the first project they load at once.
    const bool first = !m_step.shown();
    // The row is always 0, as this page keeps no list; only the id matters to its step. Whether a
    // project was shown before has to be read ahead of this call, because the call changes the
    // step.
    m_step.ask(0, id);
    m_id = m_step.id();
    if (first)
        pointSalesPages();
    askProject(id);
}

// Hands the current id to the sales pages already built. A page not visited yet is skipped and
// takes m_id when setCurrentPage creates it.
void NewHouseProductBaseMessageWidget::pointSalesPages()
{
    if (m_policy)
        m_policy->setProductId(m_id);
    if (m_news)
        m_news->setProductId(m_id);
    if (m_points)
        m_points->setProductId(m_id);
}

// Fetches the project on view once more, after an edit or when a toggle's answer no longer fits
// the record. It goes through house_id so that a reload is tracked like any step, and it asks for
// m_id, not for a project still on its way.
void NewHouseProductBaseMessageWidget::downloadBaseMessage()
{
    if (!m_id.isValid())
        return;   // no project to ask for
    house_id(m_id);
}

void NewHouseProductBaseMessageWidget::askProject(RecordId id)
{
    auto *request = FormSender(this).post(api::nhouse_detail, FormBody().add(QStringLiteral("id"), id));
    // Without a request there is nothing to wait for, and the page stays as it is.
    if (request)
        connect(request, &NetRequestObjecet::loadSuccess, this, &NewHouseProductBaseMessageWidget::deal_baseMessage);
}

// Works in a fixed order: bring the lists into one form, check the shape, and only then touch the
// members, tell the others and redraw. A refused reply therefore leaves neither the record nor the
// id half changed.
void NewHouseProductBaseMessageWidget::deal_baseMessage(QJsonValue result_value)
{
    // The contacts, salespersons and tags may come written out as JSON text,
    // as the editor sends them: read as the lists they hold.
    if (result_value.isObject()) {
        // A copy is edited and put back below, since the object inside a QJsonValue can't be
        // changed in place.
        QJsonObject record = result_value.toObject();
        for (const QString &key : {QStringLiteral("duijieren"), QStringLiteral("xiaoshouren"), QStringLiteral("tags")}) {
            bool ok = false;
            const QJsonValue value = record.value(key);
            if (value.isString()) {
                // A text such as "[\"a\",\"b\"]" becomes the list a, b. If it can't be read as a
                // list, the field stays as it came and the shape check below judges it.
                const QJsonArray list = jsonfields::list(value, &ok);
                if (ok)
                    record.insert(key, list);
            }
        }
        result_value = record;
    }
    // A record of the wrong shape is a failure: the project shown stays.
    if (!replyshape::isRecord(result_value, {replyshape::recordKey()})
        || !replyshape::hasParts(result_value,
                                 {QStringLiteral("duijieren"), QStringLiteral("xiaoshouren"), QStringLiteral("tags")},
                                 newhousekit::maxUnpagedRows)) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    // From here on the reply counts as the project shown. The record is stored first because the
    // map JSON and the redraw both read m_detail.
    m_detail = result_value.toObject().toVariantMap();
    // Compared before m_id is replaced. With 7 on view and 9 asked for, this is true and the sales
    // pages follow; on a reload of 7 it is false and they aren't loaded again.
    const bool moved = m_step.askedId() != m_id;
    m_step.accept();
    m_id = m_step.id();
    if (moved)
        pointSalesPages();
    // The outer window takes this as the sign to move its row, album and sand table; until then
    // they stay on the previous project.
    emit projectShown(m_id);
    // The map data follows with every accepted record, so a place corrected in the editor reaches
    // the map after the reload too.
    emit backJs(newHouseMapJson(m_detail));
    loadBaseMessage();
}

// Cuts the name line anew when the label gets another width. Before the first record there is
// nothing to cut and the starting text stays. The event is passed on, not swallowed, so the label
// handles its resize as usual.
bool NewHouseProductBaseMessageWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == label_name && event->type() == QEvent::Resize && !m_detail.isEmpty())
        showName();
    return QWidget::eventFilter(watched, event);
}

// Fits name and hours into the width of one line and puts what was cut into the tool tip. It runs
// for each new record and for each resize, and it starts from the full texts in m_detail every
// time, so a wider label gets its letters back.
void NewHouseProductBaseMessageWidget::showName()
{
    const QString name = replyshape::shown(detailText(m_detail, "name"));
    const QString hours = replyshape::shown(QStringLiteral("（接待时间：%1-%2）")
                                                .arg(detailText(m_detail, "jiedaitimestart"),
                                                     detailText(m_detail, "jiedaitimeend")));
    // The pixel sizes 16 and 14 have to match the font sizes in the rich text below; otherwise the
    // measured width isn't the one drawn.
    QFont nameFont = label_name->font();
    nameFont.setPixelSize(16);
    QFont hoursFont = label_name->font();
    hoursFont.setPixelSize(14);
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics hoursMetrics(hoursFont);
    // A pixel or two the rich text's layout may take beyond the measure.
    const int room = label_name->contentsRect().width() - 2 * label_name->margin() - 2;
    QString shownName = name;
    QString shownHours = hours;
    // Not yet placed by its layout, the label has no width to cut to: it
    // shows the whole line until its first resize.
    if (label_name->testAttribute(Qt::WA_Resized)
        && nameMetrics.horizontalAdvance(name) + hoursMetrics.horizontalAdvance(hours) > room) {
        // The hours keep their whole width while they take at most half the
        // line; the name is cut to what they leave.
        const int hoursRoom = qMin(hoursMetrics.horizontalAdvance(hours), room / 2);
        // With room 300, name 200 and hours 180, the hours are granted 150, and the name is cut to
        // the other 150. With name 80 and hours 260, the name fits its 150 and stays whole. The
        // lower bound of 0 covers a label narrower than its margins.
        shownName = nameMetrics.elidedText(name, Qt::ElideRight, qMax(0, room - hoursRoom));
        // Measures the name as cut, so space it didn't use goes to the hours: in the second case
        // they get 300 - 80 = 220, not just the half.
        shownHours = hoursMetrics.elidedText(hours, Qt::ElideRight,
                                             qMax(0, room - nameMetrics.horizontalAdvance(shownName)));
    }
    // Server texts in rich text: escaped, so they stay text.
    label_name->setText(QStringLiteral("<span style=\"font-size:16px;color:#0c93f0;\">%1</span>"
                                       "<span style=\"font-size:14px;\">%2</span>")
                            .arg(shownName.toHtmlEscaped(), shownHours.toHtmlEscaped()));
    // The tip appears only when something is missing from the line; otherwise an empty text clears
    // the one left by an earlier, longer name.
    const bool cut = shownName != name || shownHours != hours;
    setLiteralToolTip(label_name, cut ? name + hours : QString());
}

// Redraws the whole left column from m_detail and asks the server for nothing, so the record has
// to be stored before the call.
void NewHouseProductBaseMessageWidget::loadBaseMessage()
{
    collocteHousePicShow();
    showName();
    label_vaildDate->setTextFormat(Qt::PlainText);
    // Dates from the server are shown as plain text, both filled in by a single arg call so that
    // neither can disturb the other's placeholder.
    label_vaildDate->setText(QStringLiteral("有效期：%1至%2").arg(detailText(m_detail, "youxiaoqistart"),
                                                              detailText(m_detail, "youxiaoqiend")));
    label_address->setOmitText(QStringLiteral("地址：%1-%2-%3-%4-%5")
                               .arg(detailText(m_detail, "province"), detailText(m_detail, "cityname"),
                                    detailText(m_detail, "district"), detailText(m_detail, "areas"),
                                    detailText(m_detail, "address")));
    // Pairs each caption pattern with its field, in the order of the constructor's captions from
    // the second on. There are fourteen entries for labels 1 to 14; label 0 is filled on its own
    // because its value is a record id.
    const QList<QPair<QString, const char *>> facts{
        {QStringLiteral("均价：%1元/m²"), "junjia"},     {QStringLiteral("最新开盘：%1"), "newkaipantime"},
        {QStringLiteral("交房：%1"), "jiaofangtime"},     {QStringLiteral("类型：%1"), "leixing"},
        {QStringLiteral("产权：%1"), "chanquan"},         {QStringLiteral("容积率：%1"), "rongji"},
        {QStringLiteral("物业费：%1"), "wuyefei"},        {QStringLiteral("绿化率：%1"), "lvhua"},
        {QStringLiteral("车位：%1"), "chewei"},           {QStringLiteral("户数：%1户"), "hushu"},
        {QStringLiteral("占地面积：%1万m²"), "zdmianji"}, {QStringLiteral("开发商：%1"), "kaifashang"},
        {QStringLiteral("建筑面积：%1万m²"), "jzmianji"}, {QStringLiteral("物业公司：%1"), "wuye"}};
    m_contents.at(0)->setOmitText(QStringLiteral("编号：%1").arg(RecordId::of(m_detail.value(QStringLiteral("id"))).toString()), QString());
    for (int i = 0; i < facts.size(); ++i) {
        // A figure not given shows its caption alone, never its unit alone
        // ("户数：户").
        const QString value = detailText(m_detail, facts.at(i).second);
        // For "户数：%1户" the value 120 gives "户数：120户", while an empty value keeps just the part
        // before %1, "户数：". Each pattern must therefore contain %1 with the caption in front of
        // it.
        const QString &pattern = facts.at(i).first;
        m_contents.at(i + 1)->setOmitText(value.isEmpty() ? pattern.left(pattern.indexOf(QLatin1String("%1")))
                                                          : pattern.arg(value),
                                          QString());
    }
    label_duiJie->setText(contactLines(m_detail.value(QStringLiteral("duijieren"))));
    label_xiaoShou->setText(contactLines(m_detail.value(QStringLiteral("xiaoshouren"))));
    // showHouseTag takes its tags as one text separated by commas, so the list is joined for it
    // here.
    showHouseTag(jsonfields::texts(m_detail.value(QStringLiteral("tags"))).join(QLatin1Char(',')));
}

// Replaces the whole row of tags: the labels of the previous project go first, then one label per
// tag is laid out, six to a row. An empty text just clears the row.
void NewHouseProductBaseMessageWidget::showHouseTag(QString tags)
{
    for (QLabel *label : qAsConst(m_tagLabels)) {
        gridLayout_tag->removeWidget(label);
        // deleteLater takes effect only once control is back in the event loop; hiding the label
        // now keeps it from showing among the new tags until then.
        label->hide();
        label->deleteLater();
    }
    m_tagLabels.clear();
    if (m_tagSpacer) {
        // removeItem only takes the spacer out of the grid and leaves it to the caller. A spacer
        // isn't a QObject with a parent, so it is deleted by hand, and the pointer is cleared so
        // that a project without tags can't lead to a second delete.
        gridLayout_tag->removeItem(m_tagSpacer);
        delete m_tagSpacer;
        m_tagSpacer = nullptr;
    }
    // Empty parts are dropped: "a,,b" gives two tags, and an empty text gives none.
    const QStringList parts = tags.split(QLatin1Char(','), Qt::SkipEmptyParts);
    static const char *const colours[] = {"#00B1FF", "#49C8A6", "#A060BC", "#F9933F", "#F94283", "#FDB800"};
    // Row, column and colour all follow from the position: tag 7 goes to row 1, column 1 and takes
    // colour 1, so every column has its own colour.
    for (int i = 0; i < parts.size(); ++i) {
        auto *label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setText(QStringLiteral(" %1 ").arg(parts.at(i)));
        label->setFixedHeight(20);
        label->setAlignment(Qt::AlignCenter);
        const QString colour = QLatin1String(colours[i % 6]);
        label->setStyleSheet(QStringLiteral("color:%1;border-radius:3px;border:1px solid %2;").arg(colour, colour));
        m_tagLabels << label;
        gridLayout_tag->addWidget(label, i / 6, i % 6);
        // One stretching spacer goes to the right of the first row and keeps the tags packed to
        // the left. Three tags put it in column 3 after the last one; eight put it in column 6
        // when the sixth is laid. With six tags both conditions hold for the same tag, and still
        // only one spacer is added.
        if (i == 5 || (i == parts.size() - 1 && parts.size() <= 6)) {
            m_tagSpacer = new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum);
            gridLayout_tag->addItem(m_tagSpacer, 0, i + 1);
        }
    }
    const int n = parts.size();
    widget_tag->setMaximumHeight(25 * ((n + 4) / 5) + 5);
}

// Opens the surroundings texts in a window of their own. It has no parent and deletes itself on
// closing, and it holds the texts as they were at the click: a later step to another project
// doesn't change a window already open.
void NewHouseProductBaseMessageWidget::showAroundTxt()
{
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("周边规划详情介绍"));
    window->resize(450, 600);
    auto *grid = new QGridLayout(window);
    auto *browser = new QTextBrowser(window);
    browser->setObjectName(QStringLiteral("aroundBrowser"));
    grid->addWidget(browser, 0, 0);
    // Goes in as %1 twice per row, for caption and description, so both spans share one font.
    const QString font = QStringLiteral("font-family:Hiragino Sans GB,Microsoft Yahei UI,Microsoft Yahei,微软雅黑,Segoe UI,"
                                        "Tahoma,宋体b8b体,SimSun,sans-serif;font-size:14px;background-color:#ffffff;");
    // Captions and fields in the order shown. A field without text still gets its row, with the
    // caption alone.
    const QList<QPair<QString, const char *>> rows{{QStringLiteral("交通："), "ditie"},
                                                  {QStringLiteral("教育设施："), "jiaoyusheshi"},
                                                  {QStringLiteral("医院："), "yiyuan"},
                                                  {QStringLiteral("购物："), "gouwu"},
                                                  {QStringLiteral("公园："), "gongyuan"}};
    QString html;
    for (const auto &row : rows) {
        // The descriptions are server texts: escaped, so they stay text.
        html += QStringLiteral("<p><span style=\"%1font-weight:696;color:#666666;\">%2</span>"
                               "<span style=\"%1color:#888888;\">%3</span></p>")
                    .arg(font, row.first, detailText(m_detail, row.second).toHtmlEscaped());
    }
    browser->setHtml(html);
    window->show();
}

// The map is a tab of the outer window, not of this page; the signal makes the outer window open
// its fourth tab.
void NewHouseProductBaseMessageWidget::showMap()
{
    emit goToAround();
}

// Sets icon and caption from the record's islike. It is called for each new record and after a
// toggle has been applied to m_detail, so the button follows the stored record and never the click
// itself.
void NewHouseProductBaseMessageWidget::collocteHousePicShow()
{
    if (jsonfields::flag(m_detail.value(QStringLiteral("islike")))) {
        collectButton->setIcon(QIcon(QStringLiteral("://res/shoucang.png")));
        collectButton->setText(QStringLiteral("取消收藏"));
    } else {
        collectButton->setIcon(QIcon(QStringLiteral("://res/yc1.png")));
        collectButton->setText(QStringLiteral("收藏"));
    }
}

void NewHouseProductBaseMessageWidget::collocteHouse()
{
    // The id comes from the record on view, so while another project is still loading, the click
    // applies to the one the user sees. Before the first record there is no valid id and the click
    // does nothing.
    const RecordId id = RecordId::of(m_detail.value(QStringLiteral("id")));
    // One toggle at a time: a second click before the answer would toggle back.
    if (!id.isValid() || m_collecting)
        return;
    // FormSender gets the very flag tested above; together they hold back a second click while a
    // toggle is under way.
    auto *request = FormSender(this, &m_collecting).post(api::kfj_collection, FormBody().add(QStringLiteral("id"), id));
    if (!request)
        return;
    // Remembers the step as it stood when the toggle was sent. The copy goes into the handler,
    // which compares it with the step at the time of the answer to choose between turning the flag
    // here and loading the record again.
    const auto sent = m_step.sent();
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, sent] {
        // The server turned that project over. A record that came in
        // meanwhile (a step away and back, a reload) may already hold the new
        // state: the project is asked for again rather than turned by hand.
        m_step.answer(
            sent,
            [this] {
                // The flag is turned in the stored record, not just on the button, so a later
                // redraw and the editor, which both read m_detail, see the new state.
                m_detail.insert(QStringLiteral("islike"), !jsonfields::flag(m_detail.value(QStringLiteral("islike"))));
                collocteHousePicShow();
            },
            [this] { downloadBaseMessage(); });
        // Announced whichever way the answer was applied, since the server's record has changed in
        // both cases.
        announceChange();
    });
}

// Wraps the free function as a method, so the editor's success signal can be connected to it
// directly.
void NewHouseProductBaseMessageWidget::announceChange()
{
    announceNewHouseChange(this);
}

// Opens the editor on the record on view. A saved edit has three effects, in the order connected:
// the pop-up closes, this page loads the project again, and the change is announced. The page
// isn't filled from the editor's fields; it shows what the server returns.
void NewHouseProductBaseMessageWidget::editBaseMessage()
{
    auto *editor = new AddNewHouseProductWidget(this);
    CommonAddWidget *popup = newhousekit::openShadedPopup(this, QSize(737, 637), QStringLiteral("编辑新房项目"), editor);
    connect(editor, &AddNewHouseProductWidget::addSuccess, popup, &CommonAddWidget::closeWidget);
    connect(editor, &AddNewHouseProductWidget::addSuccess, this, &NewHouseProductBaseMessageWidget::downloadBaseMessage);
    connect(editor, &AddNewHouseProductWidget::addSuccess, this, &NewHouseProductBaseMessageWidget::announceChange);
    // The editor gets m_detail as deal_baseMessage stored it, with contacts, salespersons and tags
    // already turned into lists where they came as readable JSON text.
    editor->setProductData(m_detail);
}

// Each handler keeps its own copy of i, so button 0 opens page 1 and button 3 page 4. Call it once
// only: a second call would connect every button twice.
void NewHouseProductBaseMessageWidget::childWidgetSwitch()
{
    for (int i = 0; i < m_subTabs.size(); ++i)
        connect(m_subTabs.at(i), &QPushButton::clicked, this, [this, i] { setCurrentPage(i + 1); });
    setCurrentPage(1);
}

// Marks the chosen tab and brings its page to the front, building the page on the first visit.
// Numbers run from 1 to 4; for another number the tabs all go idle and the page on view stays.
void NewHouseProductBaseMessageWidget::setCurrentPage(int chooseIndex)
{
    for (QPushButton *b : qAsConst(m_subTabs))
        b->setStyleSheet(kTabIdle.arg(QStringLiteral("rgb(255,255,255)")));
    if (chooseIndex < 1 || chooseIndex > 4)
        return;
    m_subTabs.at(chooseIndex - 1)->setStyleSheet(kTabChosen);
    QWidget *page = nullptr;
    switch (chooseIndex) {
    case 1:
        // A page is built once and kept, so coming back to its tab doesn't load it again. At
        // creation it takes m_id, the project on view; later moves reach it through
        // pointSalesPages.
        if (!m_policy) {
            m_policy = new NewHouseProductSalePolicyWidget(this);
            m_policy->setProductId(m_id);
        }
        page = m_policy;
        break;
    case 2:
        if (!m_news) {
            m_news = new NewHouseProductSaleDynamicWidget(this);
            m_news->setProductId(m_id);
        }
        page = m_news;
        break;
    case 3:
        if (!m_points) {
            m_points = new NewHouseProductSalePointWidget(this);
            m_points->setProductId(m_id);
        }
        page = m_points;
        break;
    default:
        if (!m_questions)
            m_questions = new NewHouseProductQuestionWidget(this);
        page = m_questions;
        break;
    }
    // Tells whether the page is already in the stack, so it is added on the first visit only;
    // adding must come before it can be made current.
    if (stackedWidget->indexOf(page) < 0)
        stackedWidget->addWidget(page);
    stackedWidget->setCurrentWidget(page);
}

// ---------------------------------------------------------------------------

NewHouseProductDetailStackWidget::NewHouseProductDetailStackWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseProductDetailStackWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(817, 591);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setStyleSheet(QStringLiteral("#widget{background-color:rgb(255,255,255);}*{font:14px \"微软雅黑\";}"));
    grid->addWidget(widget, 0, 0);
    auto *column = new QVBoxLayout(widget);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout *navLine = nullptr;
    // The bar hands back its layout through navLine, and the tabs and the close button are then
    // added to that row.
    QWidget *nav = newhousekit::navBar(widget, QStringLiteral("rgb(245,245,245)"), &navLine);
    navLine->setObjectName(QStringLiteral("horizontalLayout"));
    // Two equal side weights keep the tabs centred between the spacers.
    auto *leftWeight = new QWidget(nav);
    leftWeight->setObjectName(QStringLiteral("widget_3"));
    leftWeight->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    leftWeight->setMaximumWidth(45);
    leftWeight->setStyleSheet(QStringLiteral("border:0px;"));
    navLine->addWidget(leftWeight);
    navLine->addStretch(1);
    const QStringList tabs{"楼盘详情", "楼盘相册", "沙盘销控", "周边配套"};
    // Tab i opens page i + 1, so the order of these captions must match the cases in
    // setCurrentPage.
    for (int i = 0; i < tabs.size(); ++i) {
        QPushButton *b = detailTabButton(nav, QStringLiteral("pushButton_%1").arg(i + 1), tabs.at(i));
        navLine->addWidget(b);
        m_tabs << b;
    }
    navLine->addStretch(1);
    auto *rightWeight = new QWidget(nav);
    rightWeight->setObjectName(QStringLiteral("widget_2"));
    rightWeight->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    rightWeight->setMaximumWidth(45);
    rightWeight->setStyleSheet(QStringLiteral("border:0px;"));
    auto *closeLayout = new QGridLayout(rightWeight);
    closeLayout->setObjectName(QStringLiteral("gridLayout_2"));
    closeLayout->setSpacing(0);
    closeLayout->setContentsMargins(0, 0, 0, 0);
    auto *closeBtn = new QPushButton(rightWeight);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    closeBtn->setFixedSize(20, 20);
    closeBtn->setCursor(Qt::PointingHandCursor);
    closeBtn->setStyleSheet(QStringLiteral("QPushButton{border:none;image:url(:/res/icon_close.png);}"
                                           "QPushButton:hover{image:url(:/res/icon_main_window_close_pressed.png);}"));
    closeLayout->addWidget(closeBtn, 0, 0);
    navLine->addWidget(rightWeight);
    stackedWidget = new QStackedWidget(widget);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setStyleSheet(QStringLiteral("#stackedWidget{background-color:rgb(255,255,255);}"));
    column->addWidget(nav);
    column->addWidget(stackedWidget, 1);

    connect(closeBtn, &QPushButton::clicked, this, &NewHouseProductDetailStackWidget::closeWidget);
    // Comes last because it opens the first tab, which needs the tab buttons and the stack. That
    // also builds the base page, so it is there by the time the caller sets a project.
    childWidgetSwitch();
}

void NewHouseProductDetailStackWidget::childWidgetSwitch()
{
    for (int i = 0; i < m_tabs.size(); ++i)
        connect(m_tabs.at(i), &QPushButton::clicked, this, [this, i] { setCurrentPage(i + 1); });
    setCurrentPage(1);
}

// Same scheme as the base page's inner tabs, but here the pages are wired to each other as they
// are built. The base page is the source of the project shown; the album, the sand table and the
// map only follow it.
void NewHouseProductDetailStackWidget::setCurrentPage(int chooseIndex)
{
    for (QPushButton *b : qAsConst(m_tabs))
        b->setStyleSheet(kTabIdle.arg(QStringLiteral("rgb(245,245,245)")));
    if (chooseIndex < 1 || chooseIndex > 4)
        return;
    m_tabs.at(chooseIndex - 1)->setStyleSheet(kTabChosen);
    QWidget *page = nullptr;
    switch (chooseIndex) {
    case 1:
        if (!m_base) {
            m_base = new NewHouseProductBaseMessageWidget(this);
            connect(m_base, &NewHouseProductBaseMessageWidget::lastHouse, this, &NewHouseProductDetailStackWidget::lastPage);
            connect(m_base, &NewHouseProductBaseMessageWidget::nextHouse, this, &NewHouseProductDetailStackWidget::nextPage);
            // The JSON is kept even while no map page exists. A map opened later is given the last
            // one at creation; an open one is updated at once.
            connect(m_base, &NewHouseProductBaseMessageWidget::backJs, this, [this](const QString &js) {
                m_mapJson = js;
                if (m_map)
                    m_map->setData(js);
            });
            connect(m_base, &NewHouseProductBaseMessageWidget::goToAround, this, [this] { setCurrentPage(4); });
            connect(m_base, &NewHouseProductBaseMessageWidget::projectShown, this,
                    &NewHouseProductDetailStackWidget::projectShown);
            // Called after all the connections, so no signal about this project can be lost. While
            // no project is set the id is invalid, and house_id ignores it.
            m_base->house_id(m_step.id());
        }
        page = m_base;
        break;
    case 2:
        // The album starts with the project the step counts as shown, not with one just asked for,
        // so it agrees with the base page; pointPages moves it later.
        if (!m_album) {
            m_album = new NewHouseProductAlbumWidget(this);
            m_album->setProductId(m_step.id());
        }
        page = m_album;
        break;
    case 3:
        if (!m_building) {
            m_building = new NewHouseProductBuildingMessageWidget(this);
            m_building->setProductId(m_step.id());
        }
        page = m_building;
        break;
    default:
        // The map gets no project id. It works only from the JSON the base page supplies, which is
        // why pointPages leaves it out.
        if (!m_map) {
            m_map = new NewHouseProductAroundMacthWidget(this);
            if (!m_mapJson.isEmpty())
                m_map->setData(m_mapJson);
        }
        page = m_map;
        break;
    }
    if (stackedWidget->indexOf(page) < 0)
        stackedWidget->addWidget(page);
    stackedWidget->setCurrentWidget(page);
}

// Entry point for opening a project and for each step to a neighbour. index must lie within ids;
// otherwise, and so for an empty list too, nothing changes and the earlier list stays in use.
void NewHouseProductDetailStackWidget::setHouseList(int index, const RecordIds &ids)
{
    if (index < 0 || index >= ids.size())
        return;
    // nextPage and lastPage pass m_ids itself; assigning a list to itself leaves it as it is, so
    // reading ids below still works.
    m_ids = ids;
    // The row and the album and sand table move when the base page shows the
    // step's project; the first one they load at once.
    const bool first = !m_step.shown();
    // Whether anything was shown before is read ahead of this call, which records the new row and
    // id as asked for.
    m_step.ask(index, ids.at(index));
    if (first)
        pointPages();
    // With a base page the move is finished later, when its record arrives and it signals
    // projectShown. Without one no record is awaited, so the step counts as arrived at once.
    if (m_base)
        m_base->house_id(m_step.askedId());
    else
        projectShown(m_step.askedId());
}

// Completes a step once the base page shows a project. The step itself judges whether the id
// counts as an arrival, and only then do the album and the sand table move.
void NewHouseProductDetailStackWidget::projectShown(RecordId id)
{
    if (m_step.arrived(id))
        pointPages();
}

void NewHouseProductDetailStackWidget::pointPages()
{
    // A page not opened yet is passed over; it takes the same id when its tab is first chosen.
    if (m_album)
        m_album->setProductId(m_step.id());
    if (m_building)
        m_building->setProductId(m_step.id());
}

// Opens a single project as a list of one, so the step buttons need no special case: both then
// report that there is nothing further. An invalid id leaves the window as it is.
void NewHouseProductDetailStackWidget::setHouseId(RecordId id)
{
    if (id.isValid())
        setHouseList(0, {id});
}

void NewHouseProductDetailStackWidget::nextPage()
{
    if (m_ids.isEmpty())
        return;
    // Checked before the step, so the index passed on is in range: in a list of five, row 3 moves
    // to row 4, and row 4 gives the warning.
    if (m_step.row() + 1 >= m_ids.size()) {
        showWarning(QStringLiteral("当前页已经是最后一条"));
        return;
    }
    setHouseList(m_step.row() + 1, m_ids);
}

// The counterpart of nextPage for the previous project. Row 0 ends here with the warning, so the
// subtraction below doesn't go under 0.
void NewHouseProductDetailStackWidget::lastPage()
{
    // A project opened on its own (no list behind it) is its own first one.
    if (m_ids.isEmpty() || m_step.row() == 0) {
        showWarning(QStringLiteral("当前页已经是第一条了"));
        return;
    }
    // Passes the same list with a new index. The row itself isn't changed here: it moves once the
    // project has arrived, so after a failed load the next click starts from the project still on
    // view.
    setHouseList(m_step.row() - 1, m_ids);
}
