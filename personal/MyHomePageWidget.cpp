#include "MyHomePageWidget.h"
#include "core/GlobalHelpers.h"
#include "core/FigureText.h"
#include "core/JsonFields.h"
#include "ui_MyHomePageWidget.h"

#include "daywork/DayWorkStackWidget.h"

#include "DataTongjiListView.h"
#include "HomePageSignContractListWidget.h"
#include "HomePageYongJiListWidget.h"
#include "ManagerHomePageWidget.h"
#include "PersonalHomePageTongjiRankWidget.h"
#include "PersonalHomePageYeJiRankStackWidget.h"
#include "TongJiNumClickDataListWidget.h"
#include "HomePageStyles.h"
#include "YejiHomePageItemView.h"
#include "PersonalHomePageGongGaoListView.h"
#include "notices/NoticeOpeners.h"
#include "outings/OutingOpeners.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/ReplyShape.h"
#include "apphost/NoticeDetails.h"
#include "apphost/PurchaseOpeners.h"
#include "storage/StoredTables.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/keyboard/RowKeys.h"

#include <QColor>
#include <QBoxLayout>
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
    : QWidget(parent), ui(new Ui::MyHomePageWidget), m_range(range), m_date(HomePageDateChooseWidget::thisMonth())
{
    ui->setupUi(this);
    setObjectName(range == 0 ? QStringLiteral("MyHomePageWidget") : QStringLiteral("ManagerHomePageWidget"));
    for (QWidget *block : {ui->widget_7, ui->widget_8, ui->widget_9, ui->widget_houseBook, ui->widget_customerBook,
                           ui->widget_contractBook})
        block->setAttribute(Qt::WA_StyledBackground);
    wireCard();
    wirePerformance();
    wireNotices();
    m_dateButton = ui->pushButton_date;
    HomePageDateChooseWidget::showOn(m_dateButton, m_date);
    connect(m_dateButton, &QPushButton::clicked, this, &MyHomePageWidget::dateChoose);
    const struct { QWidget *box; QStackedWidget *stack; QPushButton *rank; } books[3] = {
        {ui->widget_houseBook, ui->stackedWidget_houseBook, ui->pushButton_rank_houseBook},
        {ui->widget_customerBook, ui->stackedWidget_customerBook, ui->pushButton_rank_customerBook},
        {ui->widget_contractBook, ui->stackedWidget_contractBook, ui->pushButton_rank_contractBook}};
    for (int book = 0; book < 3; ++book) {
        Book &b = m_books[book];
        b.box = books[book].box;
        b.stack = books[book].stack;
        b.rank = books[book].rank;
        for (int tab = 0; tab < 3; ++tab) {
            b.tabs[tab] = findChild<QPushButton *>(QLatin1String(kItems[book * 3 + tab].tabName));
            connect(b.tabs[tab], &QPushButton::clicked, this, [this, book, tab] { showBookTab(book, tab + 1); });
        }
        connect(b.rank, &QPushButton::clicked, this, [this, book] { rankClick(book); });
    }
    for (int book = 0; book < 3; ++book)
        showBookTab(book, 1);
}

MyHomePageWidget::~MyHomePageWidget() = default;

QString MyHomePageWidget::balanceText(double money)
{
    // To the fen, as the personal centre writes the balance.
    return QStringLiteral("房币：%1元").arg(plainDecimal(money, 2));
}

void MyHomePageWidget::wireCard()
{
    m_head = ui->label_headImage;
    m_name = ui->label_name;
    m_job = ui->label_job;
    m_store = ui->label_company;
    if (m_range == 0) {
        m_phone = ui->label_phone;
        m_balance = ui->label_fangBi;
        connect(ui->pushButton_acountRecharge, &QPushButton::clicked, this, &MyHomePageWidget::acountRecharge);
    } else {
        // The manager's card names no account and holds no balance: two
        // fixed lines announce the indexes that are not available yet.
        auto *card = qobject_cast<QBoxLayout *>(ui->label_phone->parentWidget()->layout());
        const int at = card->indexOf(ui->label_phone);
        delete ui->label_phone;
        delete ui->widget_37;
        ui->label_phone = nullptr;
        ui->label_fangBi = nullptr;
        ui->pushButton_acountRecharge = nullptr;
        ui->widget_37 = nullptr;
        m_store->setTextInteractionFlags(Qt::NoTextInteraction);
        const struct { const char *name; const char *caption; } indexes[2] = {{"label_competite", "竞争指数："},
                                                                            {"label_service", "服务指数："}};
        for (int i = 0; i < 2; ++i) {
            auto *label = new QLabel(QStringLiteral("<html><head/><body><p><span style=\" font-size:14px;\">%1</span>"
                                                    "<span style=\" font-size:14px; color:#0c93f0;\">敬请期待</span>"
                                                    "</p></body></html>")
                                         .arg(QString::fromUtf8(indexes[i].caption)),
                                     ui->label_company->parentWidget());
            label->setObjectName(QLatin1String(indexes[i].name));
            label->setTextFormat(Qt::RichText);
            card->insertWidget(at + i, label);
        }
    }
    connect(ui->pushButton_addRiQing, &QPushButton::clicked, this, &MyHomePageWidget::addDayWork);
    connect(ui->pushButton_addGoOut, &QPushButton::clicked, this, &MyHomePageWidget::addOutHistory);
    showUserMessage();
    // A record stored by anyone (a purchase paid with house coins, a top-up)
    // is shown at once.
    connect(StoredTables::instance(), &StoredTables::stored, this, [this](int type) {
        if (type == 5)
            showUserMessage();
    });
    downloadUserMessage();
}

void MyHomePageWidget::showUserMessage()
{
    UserMessage_DataSqlTable table;
    const UserMessage_DataSqlTable::UserMessageData record = table.getUserMessage();
    if (!record.userinfo.headerphoto.isEmpty())
        m_head->setBackgroundImage(record.userinfo.headerphoto, true, 32);
    m_name->setText(QStringLiteral("Hi，%1").arg(record.userinfo.name));
    m_job->setText(record.userinfo.ismanager ? QStringLiteral("管理员") : record.jobname);
    // An account of no company has no job: no empty badge.
    m_job->setVisible(!m_job->text().isEmpty());
    m_store->setText(record.userinfo.store);
    if (m_phone)
        m_phone->setText(QStringLiteral("账号：%1").arg(record.userinfo.phone));
    if (m_balance)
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
    // The personal home page writes a report first, the manager's reads the
    // reports waiting for approval.
    DayWorkStackWidget::open(this, range() == 1 ? 2 : 1);
}

void MyHomePageWidget::addOutHistory()
{
    // The manager's home page opens on the outings waiting for approval.
    outings::openOutings(this, qobject_cast<ManagerHomePageWidget *>(this) ? 2 : 1);
}

void MyHomePageWidget::wirePerformance()
{
    m_yejiButtons[0] = ui->pushButton_yeji_1;
    m_yejiButtons[1] = ui->pushButton_yeji_2;
    m_yejiButtons[2] = ui->pushButton_yeji_3;
    for (int i = 0; i < 3; ++i)
        connect(m_yejiButtons[i], &QPushButton::clicked, this, [this, i] { yejiBtnChoose(i + 1); });
    m_qianDan = ui->widget_qianDan;
    m_yongJin = ui->widget_yongJin;
    m_qianDan->setData(QStringLiteral(":/res/personalPage_01.png"), QStringLiteral("本月签单(笔)"), 0);
    m_yongJin->setData(QStringLiteral(":/res/personalPage_02.png"), QStringLiteral("本月收佣(元)"), 0);
    connect(ui->pushButton_yeji_rank, &QPushButton::clicked, this, &MyHomePageWidget::watchRank);
    connect(m_qianDan, &YejiHomePageItemView::clickItem, this, &MyHomePageWidget::watchContractSignDetail);
    connect(m_yongJin, &YejiHomePageItemView::clickItem, this, &MyHomePageWidget::watchYongJinDetail);

    m_yejiRequest = new LatestRequest(this);
    connect(m_yejiRequest, &LatestRequest::succeeded, this, &MyHomePageWidget::dealyejiData);
    connect(m_yejiRequest, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason, "yeji"); });
    yejiBtnChoose(1);
    downloadYeji();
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
    const QVariantMap figures = jsonfields::record(m_yeji.value(QLatin1String(members[kind - 1])));
    m_qianDan->setData(QStringLiteral(":/res/personalPage_01.png"), QStringLiteral("本月签单(笔)"),
                       figures.value(QStringLiteral("qiandan")));
    m_yongJin->setData(QStringLiteral(":/res/personalPage_02.png"), QStringLiteral("本月收佣(元)"),
                       figuretext::wholeShown(figures.value(QStringLiteral("shouyong"))));
}

void MyHomePageWidget::downloadYeji()
{
    m_yejiRequest->post(api::account_personalpageyeji, FormBody().add(QStringLiteral("range"), m_range));
}

void MyHomePageWidget::dealyejiData(const QJsonValue &data)
{
    // Each kind is an object of numbers; any other shape keeps the figures shown.
    QJsonObject reply;
    bool wellFormed = jsonfields::readRecord(data, &reply);
    for (const char *member : {"monthyeji", "shoufangyeji", "zufangyeji"}) {
        const QJsonValue kind = reply.value(QLatin1String(member));
        if (kind.isUndefined())
            continue;
        QJsonObject figures;
        wellFormed = wellFormed && jsonfields::readRecord(kind, &figures);
        // A figure of nothing (null, as a sum over no contracts is) reads as
        // 0; the contracts are counted whole, the fees in yuan.
        wellFormed = wellFormed && replyshape::isRecord(figures, {replyshape::countKey(QStringLiteral("qiandan")),
                                                                  replyshape::figureKey(QStringLiteral("shouyong"))});
    }
    if (wellFormed) {
        m_yeji = reply.toVariantMap();
        clearRequestFailureOn(this, "yeji");
    } else {
        tellWrongShapeOn(this, "yeji");
    }
    yejiBtnChoose(m_yejiKind);
}

void MyHomePageWidget::watchRank()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(862, 662);
    popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->hideHeadWidget();
    auto *ranking = new PersonalHomePageYeJiRankStackWidget(this);
    popup->insertContent(0, ranking);
    popup->show();
    ranking->setCurrentPage(m_yejiKind);
    connect(ranking, &PersonalHomePageYeJiRankStackWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
}

void MyHomePageWidget::openMonthList(bool commission)
{
    static const char *const prefixes[3] = {"本月", "售房", "租房"};
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(862, 662);
    popup->showWidget(QString::fromUtf8(prefixes[m_yejiKind - 1]) + (commission ? QStringLiteral("合同佣金列表")
                                                                                 : QStringLiteral("合同签单列表")),
                      nullptr, QColor(0, 0, 0, 30), 1, true);
    QWidget *list = commission ? static_cast<QWidget *>(new HomePageYongJiListWidget(m_yejiKind - 1, m_range, this))
                               : new HomePageSignContractListWidget(m_yejiKind - 1, m_range, this);
    popup->insertContent(0, list);
    popup->show();
}

void MyHomePageWidget::watchContractSignDetail()
{
    openMonthList(false);
}

void MyHomePageWidget::watchYongJinDetail()
{
    openMonthList(true);
}


void MyHomePageWidget::refreshItemShow(bool housebook, bool customerBook, bool contractBook)
{
    m_books[0].box->setVisible(housebook);
    m_books[1].box->setVisible(customerBook);
    m_books[2].box->setVisible(contractBook);
}

void MyHomePageWidget::refreshData()
{
    downloadUserMessage();
    downloadYeji();
    m_noticePage = 1;
    downloadGongGaoList();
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
    // The book's tiles are covered while its figures are asked; the answer
    // to the newest request takes every cover of the item away.
    QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(m_books[(item - 1) / 3].stack, false, QString());
    connect(request, &LatestRequest::finished, busy, &QProgressIndicator::stopAnimation);
    request->post(api::account_DataPosts, FormBody()
                                              .add(QStringLiteral("range"), m_range)
                                              .add(QStringLiteral("time1"), m_date.startDate)
                                              .add(QStringLiteral("time2"), m_date.endDate)
                                              .add(QStringLiteral("itemid"), item));
}

void MyHomePageWidget::dealTongjiData(const QJsonValue &data, int item)
{
    // Every tile becomes a widget: more than a grid holds is refused before
    // any is built.
    // The reply's own list comes as a list (data null reaches here as an
    // empty text, which is no grid of tiles).
    const QJsonArray tiles = jsonfields::list(data);
    if (!data.isArray() || tiles.size() > DataTongjiListView::kMaxTiles) {
        tellWrongShapeOn(this);
        return;
    }
    // A tile needs its caption and a figure that is a number; a reply with
    // any other tile is of the wrong shape and leaves the tiles shown.
    QList<QVariantMap> items;
    for (const QJsonValue &value : tiles) {
        if (!value.isObject())
            continue;
        const QJsonObject tile = value.toObject();
        // A count of nothing (null) is shown as 0, and a tile of no type
        // (null) opens nothing, as the tile reads them.
        const QJsonValue count = tile.value(QStringLiteral("count"));
        const QJsonValue type = tile.value(QStringLiteral("type"));
        QString title;
        if (!(count.isNull() || jsonfields::readDecimal(count, nullptr))
            || !jsonfields::readText(tile.value(QStringLiteral("title")), &title) || title.size() > 200
            || !(type.isUndefined() || type.isNull() || jsonfields::readDecimal(type, nullptr))) {
            tellWrongShapeOn(this);
            return;
        }
        items.append(tile.toVariantMap());
    }
    // A list of which nothing is a tile is no answer of none.
    if (items.isEmpty() && !tiles.isEmpty()) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    DataTongjiListView *grid = m_grids.value(item);
    if (!grid)
        return;
    // An empty list is the range's answer too: the grid says none, where
    // the last range's tiles would stand under the new range's button.
    grid->setData(items);
    QStackedWidget *stack = m_books[(item - 1) / 3].stack;
    const int needed = (items.size() + DataTongjiListView::kColumns - 1) / DataTongjiListView::kColumns * kRowHeight;
    if (stack->minimumHeight() < needed)
        stack->setMinimumHeight(needed);
}

void MyHomePageWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Listings, customers and contracts are entered in their own apps, which
    // tell this page nothing: coming back to it counts them again.
    if (m_shownOnce)
        refreshTongji();
    m_shownOnce = true;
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
    HomePageDateChooseWidget::choose(this, m_date, [this](const HomePageDateChooseWidget::DateSection &date) {
        setDateSection(date);
    });
}

void MyHomePageWidget::setDateSection(const HomePageDateChooseWidget::DateSection &date)
{
    m_date = date;
    for (DataTongjiListView *grid : qAsConst(m_grids))
        grid->setDateSection(date);
    HomePageDateChooseWidget::showOn(m_dateButton, date);
    refreshTongji();
}

void MyHomePageWidget::rankClick(int book)
{
    if (book < 0 || book > 2)
        return;
    const int item = book * 3 + m_books[book].current;
    const ItemText &text = kItems[item - 1];
    // The commission tabs have no ranking.
    if (!text.ranked) {
        showTip(QStringLiteral("%1，敬请期待！").arg(QString::fromUtf8(text.ranking)));
        return;
    }
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(962, 662);
    popup->showWidget(QString::fromUtf8(text.ranking), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->insertContent(0, new PersonalHomePageTongjiRankWidget(item, m_date, this));
    popup->show();
}

void MyHomePageWidget::openDrillDown(const QVariantMap &item)
{
    // The tile's drill-down: a code of the program's own list of statistics
    // (1 to 14), no record; a tile of none opens nothing.
    const int drillDown = jsonfields::number(item.value(QStringLiteral("type")));
    if (drillDown == 0)
        return;
    const QString title = jsonfields::text(item.value(QStringLiteral("title")));
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(862, 662);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->insertContent(0, new TongJiNumClickDataListWidget(drillDown, title, m_range, m_date, this));
    popup->show();
}

void MyHomePageWidget::wireNotices()
{
    m_notices = ui->widget_messageListView;
    openRowsByKeys(m_notices, [this](int row) {
        if (auto *notice = qobject_cast<PersonalHomePageGongGaoListView *>(m_notices->items().value(row)))
            notice->open();
    });
    QPushButton *add = ui->pushButton_addGongGao;
    QPushButton *last = ui->pushButton_lastPage;
    QPushButton *next = ui->pushButton_nextPage;
    UserMessage_DataSqlTable table;
    add->setVisible(table.getUserMessage().userinfo.ismanager || table.getAuthSelected(46));
    connect(last, &QPushButton::clicked, this, &MyHomePageWidget::lastGongGaoPage);
    connect(next, &QPushButton::clicked, this, &MyHomePageWidget::nextGongGaoPage);
    connect(add, &QPushButton::clicked, this, &MyHomePageWidget::addGongGao);
    m_noticeRequest = new LatestRequest(this);
    connect(m_noticeRequest, &LatestRequest::succeeded, this, &MyHomePageWidget::dealGongGaoData);
    connect(m_noticeRequest, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason, "notices"); });
    downloadGongGaoList();
}

void MyHomePageWidget::downloadGongGaoList()
{
    requestNotices(m_noticePage);
}

void MyHomePageWidget::requestNotices(int page)
{
    // The rows and the page number change together when the page arrives;
    // a newer page request drops the older one's reply.
    m_noticeRequested = page;
    // The manager's page keeps the rows it shows without a cover until the
    // new page arrives.
    if (m_range == 0) {
        QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(m_notices, false, QString());
        connect(m_noticeRequest, &LatestRequest::finished, busy, &QProgressIndicator::stopAnimation);
    }
    m_noticeRequest->post(api::account_personalInfomationposts, FormBody().add(QStringLiteral("pageindex"), page));
}

void MyHomePageWidget::dealGongGaoData(const QJsonValue &data)
{
    const QJsonObject reply = jsonfields::record(data);
    const QJsonValue rows = reply.value(QStringLiteral("data"));
    // None: a count without rows, or a first page answered with nothing (a
    // company that has published no notice). On a turn nothing stays a
    // failure.
    const bool none = replyshape::isPageOfNothing(data)
                      || (replyshape::isNothing(data) && m_noticeRequested == 1 && m_noticePage == 1);
    // A notice opens by its id: one without could be listed but never read.
    bool everyRowHasAnId = true;
    for (const QJsonValue &row : jsonfields::list(rows))
        everyRowHasAnId = everyRowHasAnId && (!row.isObject() || RecordId::of(row.toObject().value(QStringLiteral("id"))).isValid());
    if (!none && (!replyshape::isPagedList(data, 100, {QStringLiteral("id")}) || !everyRowHasAnId)) {
        tellWrongShapeOn(this, "notices");
        return;
    }
    clearRequestFailureOn(this, "notices");
    m_noticePage = m_noticeRequested;
    m_noticeTotal = replyshape::totalOf(reply);
    if (none) {
        // The rows shown before are gone too: the answer says there are none.
        m_noticeRows.clear();
    } else if (rows.isArray()) {
        m_noticeRows.clear();
        m_noticeRows.append(jsonfields::maps(rows));
    }
    showGongGaoListView();
}

void MyHomePageWidget::showGongGaoListView()
{
    m_notices->clearItems();
    for (int i = 0; i < m_noticeRows.size(); ++i) {
        auto *row = new PersonalHomePageGongGaoListView(this);
        row->setData(m_noticeRows.at(i));
        m_notices->addItem(i, row);
        connect(row, &PersonalHomePageGongGaoListView::clickItem, this, &MyHomePageWidget::showGongGaoDetail);
    }
}

void MyHomePageWidget::lastGongGaoPage()
{
    if (m_noticePage - 1 <= 0) {
        showWarning(QStringLiteral("当前已是第一页!"));
        return;
    }
    requestNotices(m_noticePage - 1);
}

void MyHomePageWidget::nextGongGaoPage()
{
    const qint64 pages = m_noticeTotal / 4 + (m_noticeTotal % 4 ? 1 : 0);
    if (pages < m_noticePage + 1) {
        showWarning(QStringLiteral("当前已是最后一页!"));
        return;
    }
    requestNotices(m_noticePage + 1);
}

void MyHomePageWidget::showGongGaoDetail(RecordId id)
{
    // Type 0: a company notice, with editing and deleting by the user's rights.
    // An edit shows in the list at once, as a deletion does.
    notices::openNoticeDetail(
        this, id, 0, [this] { noticeDeleted(); }, [this] { downloadGongGaoList(); });
}

void MyHomePageWidget::addGongGao()
{
    notices::openNoticeEditor(this, [this] { noticePublished(); });
}

void MyHomePageWidget::noticeDeleted()
{
    downloadGongGaoList();
    showTip(QStringLiteral("删除公告成功！"));
}

void MyHomePageWidget::noticePublished()
{
    downloadGongGaoList();
    showTip(QStringLiteral("发布成功！"));
}
