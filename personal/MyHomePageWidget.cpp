#include "MyHomePageWidget.h"

#include "DataTongjiListView.h"
#include "ManagerHomePageWidget.h"
#include "HomePageStyles.h"
#include "YejiHomePageItemView.h"
#include "notices/NoticeOpeners.h"
#include "outings/OutingOpeners.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "apphost/PurchaseOpeners.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/kit/LatestRequest.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QtMath>

#include <memory>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

struct ItemText
{
    const char *tab;
    const char *tabName;
    const char *ranking;
    bool ranked;
};

// The nine statistic items, three to a book, in item-id order.
const ItemText kItems[9] = {
    {"出售房源", "pushButton_tongji_houseBook_sale", "出售房源统计排名", true},
    {"出租房源", "pushButton_tongji_houseBook_rent", "出租房源统计排名", true},
    {"团队协作", "pushButton_tongji_houseBook_xiezuo", "团队协作房源统计排名", true},
    {"新房客户", "pushButton_tongji_customerBook_newhouse", "新房客户统计排名", true},
    {"二手房客户", "pushButton_tongji_customerBook_sale", "二手房客户统计排名", true},
    {"租房客户", "pushButton_tongji_customerBook_rent", "租房客户统计排名", true},
    {"办理步骤", "pushButton_tongji_contractBook_step", "合同办理步骤统计排名", true},
    {"二手房收佣", "pushButton_tongji_contractBook_saleyongjin", "出售合同收佣统计排名", false},
    {"租房收佣", "pushButton_tongji_contractBook_rentyongjin", "出租合同收佣统计排名", false},
};

const char *const kBookNames[3] = {"houseBook", "customerBook", "contractBook"};

constexpr int kRowHeight = 150;

} // namespace

QString MyHomePageWidget::rankingTitle(int item)
{
    return item >= 1 && item <= 9 ? QString::fromUtf8(kItems[item - 1].ranking) : QString();
}

MyHomePageWidget::MyHomePageWidget(int range, QWidget *parent)
    : QWidget(parent), m_range(range), m_date(HomePageDateChooseWidget::thisMonth())
{
    setObjectName(range == 0 ? QStringLiteral("MyHomePageWidget") : QStringLiteral("ManagerHomePageWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("dashboardBody"));
    body->setStyleSheet(QStringLiteral("QWidget#dashboardBody{background:rgb(245, 245, 245);}"));
    scroll->setWidget(body);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(20, 15, 20, 15);
    layout->setSpacing(12);

    auto *top = new QHBoxLayout;
    top->setSpacing(15);
    top->addWidget(makeCard());
    top->addWidget(makePerformance(), 1);
    layout->addLayout(top);

    auto *head = new QHBoxLayout;
    auto *heading = new QLabel(QStringLiteral("数据统计 "), body);
    heading->setObjectName(QStringLiteral("label_21"));
    heading->setStyleSheet(QStringLiteral("font:bold 16px \"微软雅黑\";color:rgb(51, 51, 51);"));
    auto *caption = new QLabel(QStringLiteral("时间维度："), body);
    caption->setObjectName(QStringLiteral("label_2"));
    m_dateButton = new QPushButton(HomePageDateChooseWidget::buttonText(m_date), body);
    m_dateButton->setObjectName(QStringLiteral("pushButton_date"));
    m_dateButton->setCursor(Qt::PointingHandCursor);
    m_dateButton->setStyleSheet(QStringLiteral("QPushButton{background:white;border:1px solid rgb(221, 221, 221);"
                                               "padding:4px 10px;color:rgb(80, 80, 80);}"));
    head->addWidget(heading);
    head->addStretch();
    head->addWidget(caption);
    head->addWidget(m_dateButton);
    layout->addLayout(head);
    connect(m_dateButton, &QPushButton::clicked, this, &MyHomePageWidget::dateChoose);

    layout->addWidget(makeBook(0, QStringLiteral("房源本")));
    layout->addWidget(makeBook(1, QStringLiteral("客户本")));
    layout->addWidget(makeBook(2, QStringLiteral("合同")));
    layout->addStretch();

    for (int book = 0; book < 3; ++book)
        showBookTab(book, 1);
}

QString MyHomePageWidget::balanceText(double money)
{
    if (!qIsFinite(money))
        money = 0;
    QString text = QString::number(money, 'f', 2);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return QStringLiteral("房币：%1元").arg(text);
}

QWidget *MyHomePageWidget::makeCard()
{
    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("widget_7"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("QWidget#widget_7{background:white;}"));
    card->setFixedHeight(240);
    card->setMinimumWidth(330);
    auto *layout = new QHBoxLayout(card);
    layout->setContentsMargins(15, 20, 15, 15);
    layout->setSpacing(20);
    m_head = new ImageShowLabel(card);
    m_head->setObjectName(QStringLiteral("label_headImage"));
    m_head->setFixedSize(64, 64);
    m_head->setStyleSheet(QStringLiteral("border-image: url(:/res/icon_img_header.png);"));
    layout->addWidget(m_head, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(15);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(5);
    auto plain = [card](const char *name) {
        auto *label = new QLabel(card);
        label->setObjectName(QLatin1String(name));
        label->setTextFormat(Qt::PlainText);
        return label;
    };
    m_name = plain("label_name");
    m_name->setStyleSheet(QStringLiteral("font:bold 16px \"微软雅黑\";color:rgb(51, 51, 51);"));
    m_job = plain("label_job");
    m_job->setAlignment(Qt::AlignCenter);
    m_job->setStyleSheet(QStringLiteral("color:white;font:bold 12px;background:rgb(224, 165, 22);padding:0 7px;"
                                        "border-radius:10px;"));
    m_job->setFixedHeight(20);
    nameRow->addWidget(m_name);
    nameRow->addWidget(m_job);
    nameRow->addStretch();
    texts->addLayout(nameRow);
    m_store = plain("label_company");
    m_store->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_phone = plain("label_phone");
    texts->addWidget(m_store);
    texts->addWidget(m_phone);
    auto *money = new QHBoxLayout;
    money->setSpacing(10);
    m_balance = plain("label_fangBi");
    auto *recharge = new QPushButton(QStringLiteral("充值9折"), card);
    recharge->setObjectName(QStringLiteral("pushButton_acountRecharge"));
    recharge->setCursor(Qt::PointingHandCursor);
    recharge->setStyleSheet(QStringLiteral("border:none;color:rgb(12, 147, 240);"));
    money->addWidget(m_balance);
    money->addWidget(recharge);
    money->addStretch();
    texts->addLayout(money);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    const QString actionStyle = QStringLiteral("QPushButton{\ncolor: rgb(12, 147, 240);\nborder:1px solid rgb(12, 147, 240);\n"
                                               "border-radius:3px;\n}\nQPushButton:hover{\ncolor: rgb(255, 255, 255);\n"
                                               "background-color: rgb(12, 147, 240);\nborder-radius:3px;\n}");
    auto *day = new QPushButton(QStringLiteral("日清"), card);
    day->setObjectName(QStringLiteral("pushButton_addRiQing"));
    day->setFixedSize(65, 28);
    auto *out = new QPushButton(QStringLiteral("外出登记"), card);
    out->setObjectName(QStringLiteral("pushButton_addGoOut"));
    out->setFixedSize(80, 28);
    // Until the notice block lists notices, its "发布" stands here; only
    // those who may publish (managers, item 46) see it.
    auto *publish = new QPushButton(QStringLiteral("发布公告"), card);
    publish->setObjectName(QStringLiteral("pushButton_addGongGao"));
    publish->setFixedSize(80, 28);
    {
        UserMessage_DataSqlTable table;
        publish->setVisible(table.getUserMessage().userinfo.ismanager || table.getAuthSelected(46));
    }
    for (QPushButton *b : {day, out, publish}) {
        b->setStyleSheet(actionStyle);
        b->setCursor(Qt::PointingHandCursor);
        actions->addWidget(b);
    }
    connect(publish, &QPushButton::clicked, this, &MyHomePageWidget::addGongGao);
    actions->addStretch();
    texts->addLayout(actions);
    texts->addStretch();
    layout->addLayout(texts, 1);
    connect(recharge, &QPushButton::clicked, this, &MyHomePageWidget::acountRecharge);
    connect(day, &QPushButton::clicked, this, &MyHomePageWidget::addDayWork);
    connect(out, &QPushButton::clicked, this, &MyHomePageWidget::addOutHistory);
    showUserMessage();
    downloadUserMessage();
    return card;
}

void MyHomePageWidget::showUserMessage()
{
    UserMessage_DataSqlTable table;
    const UserMessage_DataSqlTable::UserMessageData record = table.getUserMessage();
    if (!record.userinfo.headerphoto.isEmpty())
        m_head->setBackgroundImage(record.userinfo.headerphoto, true, 32);
    m_name->setText(QStringLiteral("Hi，%1").arg(record.userinfo.name));
    m_job->setText(record.userinfo.ismanager ? QStringLiteral("管理员") : record.jobname);
    m_store->setText(record.userinfo.store);
    m_phone->setText(QStringLiteral("账号：%1").arg(record.userinfo.phone));
    m_balance->setText(balanceText(record.money));
}

void MyHomePageWidget::downloadUserMessage()
{
    auto *table = new UserMessage_DataSqlTable(this);
    auto stored = std::make_shared<bool>(false);
    connect(table, &BaseSqlObject::loadDataSuccess, this, [stored](int type) {
        if (type == 5)
            *stored = true;
    });
    // A refresh that did not arrive leaves the card as stored before, and says so.
    connect(table, &BaseSqlObject::loadDataFinish, this, [this, stored](int type) {
        if (type != 5)
            return;
        if (*stored)
            clearRequestFailureOn(this, "card");
        else
            showRequestFailureOn(this, QStringLiteral("个人信息未能刷新，显示的是上次的信息"), "card");
        showUserMessage();
    });
    connect(table, &BaseSqlObject::allLoadFinish, table, &QObject::deleteLater);
    table->updataSqlData(5);
}

void MyHomePageWidget::acountRecharge()
{
    QPointer<MyHomePageWidget> self(this);
    if (!openTopUp(this, [self] {
            if (!self)
                return;
            showTip(QStringLiteral("充值成功！"));
            self->downloadUserMessage();
        }))
        showTip(QStringLiteral("房币充值，敬请期待！"));
}

void MyHomePageWidget::addDayWork()
{
    // The day report pages join this family with the daily work.
    showTip(QStringLiteral("日清，敬请期待！"));
}

void MyHomePageWidget::addGongGao()
{
    notices::openNoticeEditor(this, [] { showTip(QStringLiteral("发布成功！")); });
}

void MyHomePageWidget::showGongGaoDetail(int id)
{
    notices::openNoticeDetail(this, id, 0, [] { showTip(QStringLiteral("删除公告成功！")); });
}

void MyHomePageWidget::addOutHistory()
{
    // The manager's home page opens on the outings waiting for approval.
    outings::openOutings(this, qobject_cast<ManagerHomePageWidget *>(this) ? 2 : 1);
}

QWidget *MyHomePageWidget::makePerformance()
{
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("widget_yeji"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("QWidget#widget_yeji{background:white;}"));
    auto *layout = new QVBoxLayout(box);
    auto *bar = new QHBoxLayout;
    const char *const texts[3] = {"本月业绩", "售房业绩", "租房业绩"};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(QString::fromUtf8(texts[i]), box);
        button->setObjectName(QStringLiteral("pushButton_yeji_%1").arg(i + 1));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumSize(80, 30);
        bar->addWidget(button);
        m_yejiButtons[i] = button;
        connect(button, &QPushButton::clicked, this, [this, i] { yejiBtnChoose(i + 1); });
    }
    bar->addStretch();
    auto *rank = new QPushButton(QStringLiteral("查看排名"), box);
    rank->setObjectName(QStringLiteral("pushButton_yeji_rank"));
    rank->setFlat(true);
    rank->setCursor(Qt::PointingHandCursor);
    rank->setStyleSheet(QStringLiteral("color:rgb(12, 145, 235);border:none;"));
    bar->addWidget(rank);
    layout->addLayout(bar);
    auto *tiles = new QHBoxLayout;
    m_qianDan = new YejiHomePageItemView(box);
    m_qianDan->setObjectName(QStringLiteral("widget_qianDan"));
    m_yongJin = new YejiHomePageItemView(box);
    m_yongJin->setObjectName(QStringLiteral("widget_yongJin"));
    m_qianDan->setData(QStringLiteral(":/res/personalPage_01.png"), QStringLiteral("本月签单(笔)"), 0);
    m_yongJin->setData(QStringLiteral(":/res/personalPage_02.png"), QStringLiteral("本月收佣(元)"), 0);
    tiles->addWidget(m_qianDan);
    tiles->addWidget(m_yongJin);
    tiles->addStretch();
    layout->addLayout(tiles);
    connect(rank, &QPushButton::clicked, this, &MyHomePageWidget::watchRank);
    connect(m_qianDan, &YejiHomePageItemView::clickItem, this, &MyHomePageWidget::watchContractSignDetail);
    connect(m_yongJin, &YejiHomePageItemView::clickItem, this, &MyHomePageWidget::watchYongJinDetail);

    m_yejiRequest = new LatestRequest(this);
    connect(m_yejiRequest, &LatestRequest::succeeded, this, &MyHomePageWidget::dealyejiData);
    connect(m_yejiRequest, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason, "yeji"); });
    yejiBtnChoose(1);
    downloadYeji();
    return box;
}

void MyHomePageWidget::yejiBtnChoose(int kind)
{
    if (kind < 1 || kind > 3)
        return;
    for (int i = 0; i < 3; ++i)
        m_yejiButtons[i]->setStyleSheet(homeTabStyle(i == kind - 1, 15));
    m_yejiKind = kind;
    if (m_yeji.isEmpty())
        return;
    static const char *const members[3] = {"monthyeji", "shoufangyeji", "zufangyeji"};
    const QVariantMap figures = m_yeji.value(QLatin1String(members[kind - 1])).toMap();
    m_qianDan->setData(QStringLiteral(":/res/personalPage_01.png"), QStringLiteral("本月签单(笔)"),
                       figures.value(QStringLiteral("qiandan")).toLongLong());
    m_yongJin->setData(QStringLiteral(":/res/personalPage_02.png"), QStringLiteral("本月收佣(元)"),
                       qint64(figures.value(QStringLiteral("shouyong")).toDouble()));
}

void MyHomePageWidget::downloadYeji()
{
    m_yejiRequest->post(api::account_personalpageyeji, FormBody().add(QStringLiteral("range"), m_range));
}

void MyHomePageWidget::dealyejiData(const QJsonValue &data)
{
    if (data.isObject()) {
        m_yeji = data.toObject().toVariantMap();
        clearRequestFailureOn(this, "yeji");
    } else {
        tellWrongShapeOn(this, "yeji");
    }
    yejiBtnChoose(m_yejiKind);
}

void MyHomePageWidget::watchRank()
{
    showTip(QStringLiteral("业绩排名，敬请期待！"));
}

void MyHomePageWidget::watchContractSignDetail()
{
    static const char *const prefixes[3] = {"本月", "售房", "租房"};
    showTip(QStringLiteral("%1合同签单列表，敬请期待！").arg(QString::fromUtf8(prefixes[m_yejiKind - 1])));
}

void MyHomePageWidget::watchYongJinDetail()
{
    static const char *const prefixes[3] = {"本月", "售房", "租房"};
    showTip(QStringLiteral("%1合同佣金列表，敬请期待！").arg(QString::fromUtf8(prefixes[m_yejiKind - 1])));
}

QWidget *MyHomePageWidget::makeBook(int book, const QString &caption)
{
    Book &b = m_books[book];
    b.box = new QWidget(this);
    b.box->setObjectName(QStringLiteral("widget_%1").arg(QLatin1String(kBookNames[book])));
    b.box->setAttribute(Qt::WA_StyledBackground);
    b.box->setStyleSheet(QStringLiteral("QWidget#%1{background:white;}").arg(b.box->objectName()));
    auto *layout = new QVBoxLayout(b.box);
    auto *bar = new QHBoxLayout;
    auto *title = new QLabel(caption, b.box);
    title->setStyleSheet(QStringLiteral("font:bold 15px \"微软雅黑\";color:rgb(51, 51, 51);"));
    bar->addWidget(title);
    bar->addSpacing(20);
    for (int tab = 0; tab < 3; ++tab) {
        const ItemText &text = kItems[book * 3 + tab];
        auto *button = new QPushButton(QString::fromUtf8(text.tab), b.box);
        button->setObjectName(QLatin1String(text.tabName));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumSize(80, 30);
        bar->addWidget(button);
        b.tabs[tab] = button;
        connect(button, &QPushButton::clicked, this, [this, book, tab] { showBookTab(book, tab + 1); });
    }
    bar->addStretch();
    b.rank = new QPushButton(QStringLiteral("查看排名>"), b.box);
    b.rank->setObjectName(QStringLiteral("pushButton_rank_%1").arg(QLatin1String(kBookNames[book])));
    b.rank->setFlat(true);
    b.rank->setCursor(Qt::PointingHandCursor);
    b.rank->setStyleSheet(QStringLiteral("color:rgb(12, 145, 235);border:none;"));
    bar->addWidget(b.rank);
    connect(b.rank, &QPushButton::clicked, this, [this, book] { rankClick(book); });
    layout->addLayout(bar);
    b.stack = new QStackedWidget(b.box);
    b.stack->setObjectName(QStringLiteral("stackedWidget_%1").arg(QLatin1String(kBookNames[book])));
    layout->addWidget(b.stack);
    return b.box;
}

void MyHomePageWidget::refreshItemShow(bool housebook, bool customerBook, bool contractBook)
{
    m_books[0].box->setVisible(housebook);
    m_books[1].box->setVisible(customerBook);
    m_books[2].box->setVisible(contractBook);
}

void MyHomePageWidget::refreshData()
{
    downloadYeji();
    refreshTongji();
}

void MyHomePageWidget::showBookTab(int book, int tab)
{
    if (book < 0 || book > 2 || tab < 1 || tab > 3)
        return;
    Book &b = m_books[book];
    b.current = tab;
    for (int i = 0; i < 3; ++i)
        b.tabs[i]->setStyleSheet(homeTabStyle(i == tab - 1, 14));
    const int item = book * 3 + tab;
    DataTongjiListView *grid = m_grids.value(item);
    if (!grid) {
        grid = new DataTongjiListView(this);
        grid->setObjectName(QStringLiteral("grid_%1").arg(item));
        grid->setRange(m_range);
        grid->setDateSection(m_date);
        connect(grid, &DataTongjiListView::tileClicked, this, &MyHomePageWidget::openDrillDown);
        m_grids.insert(item, grid);
        downloadTongji(item);
    }
    if (b.stack->indexOf(grid) < 0)
        b.stack->addWidget(grid);
    b.stack->setCurrentWidget(grid);
}

void MyHomePageWidget::downloadTongji(int item)
{
    // One request per item: a newer range's request drops the older one's reply.
    LatestRequest *request = m_requests.value(item);
    if (!request) {
        request = new LatestRequest(this);
        m_requests.insert(item, request);
        connect(request, &LatestRequest::succeeded, this, [this, item](const QJsonValue &data) {
            dealTongjiData(data, item);
        });
        connect(request, &LatestRequest::failed, this,
                [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    }
    request->post(api::account_DataPosts, FormBody()
                                              .add(QStringLiteral("range"), m_range)
                                              .add(QStringLiteral("time1"), m_date.startDate)
                                              .add(QStringLiteral("time2"), m_date.endDate)
                                              .add(QStringLiteral("itemid"), item));
}

void MyHomePageWidget::dealTongjiData(const QJsonValue &data, int item)
{
    if (!data.isArray()) {
        tellWrongShapeOn(this);
        return;
    }
    // A tile needs its caption and a figure that is a number; a reply with
    // any other tile is of the wrong shape and leaves the tiles shown.
    QList<QVariantMap> items;
    for (const QJsonValue &value : data.toArray()) {
        if (!value.isObject())
            continue;
        const QJsonObject tile = value.toObject();
        if (!tile.value(QStringLiteral("count")).isDouble() || !tile.value(QStringLiteral("title")).isString()
            || tile.value(QStringLiteral("title")).toString().size() > 200
            || !(tile.value(QStringLiteral("type")).isDouble() || tile.value(QStringLiteral("type")).isUndefined())) {
            tellWrongShapeOn(this);
            return;
        }
        items.append(tile.toVariantMap());
    }
    clearRequestFailureOn(this);
    DataTongjiListView *grid = m_grids.value(item);
    if (!grid || items.isEmpty())
        return;
    grid->setData(items);
    QStackedWidget *stack = m_books[(item - 1) / 3].stack;
    const int needed = (items.size() + DataTongjiListView::kColumns - 1) / DataTongjiListView::kColumns * kRowHeight;
    if (stack->minimumHeight() < needed)
        stack->setMinimumHeight(needed);
}

void MyHomePageWidget::refreshTongji()
{
    for (int item = 1; item <= 9; ++item) {
        if (m_grids.contains(item))
            downloadTongji(item);
    }
}

void MyHomePageWidget::dateChoose()
{
    auto *popup = new CommonAddWidget(this);
    popup->resize(412, 312);
    popup->showWidget(QStringLiteral("选择日期选择"));
    auto *chooser = new HomePageDateChooseWidget(this);
    chooser->setButtonText(m_date);
    popup->insertContent(0, chooser);
    popup->show();
    connect(chooser, &HomePageDateChooseWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(chooser, &HomePageDateChooseWidget::chooseData, this,
            [this, popup](const HomePageDateChooseWidget::DateSection &date) {
                popup->closeWidget();
                setDateSection(date);
            });
}

void MyHomePageWidget::setDateSection(const HomePageDateChooseWidget::DateSection &date)
{
    m_date = date;
    for (DataTongjiListView *grid : qAsConst(m_grids))
        grid->setDateSection(date);
    m_dateButton->setText(HomePageDateChooseWidget::buttonText(date));
    refreshTongji();
}

void MyHomePageWidget::rankClick(int book)
{
    if (book < 0 || book > 2)
        return;
    const ItemText &text = kItems[book * 3 + m_books[book].current - 1];
    // The commission tabs have no ranking; the ranking pages are still to come.
    showTip(QStringLiteral("%1，敬请期待！").arg(QString::fromUtf8(text.ranking)));
}

void MyHomePageWidget::openDrillDown(const QVariantMap &item)
{
    showTip(QStringLiteral("%1明细，敬请期待！").arg(item.value(QStringLiteral("title")).toString()));
}
