/*
 * Runs two search paths into one list of tickable rows. A change of the search line, or
 * setChosenHouses, calls downloadHouse, which asks the store for house kinds 1 and 2 and the
 * server for kind 3. The answer replaces houses or projects, the old rows are dropped, and new
 * rows are built whose ticks are read back from chosen. A tick goes through choose, which changes
 * chosen and then the count on the button. The rows hold no choice of their own, so chosen is the
 * one place that decides what matchHouse carries.
 */
#include "AddMatchHouseWidget.h"

#include "MatchHouseItemView.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "storage/HouseQuerySupport.h"
#include "storage/SearchParamValue.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/keyboard/TypedWork.h"
#include "widgets/keyboard/RowKeys.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/listing/HouseStoreSearch.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Houses = QList<HouseMessage_DataSqlTable::HouseMessageData>;

// Reads a whole decimal number and falls back to 0: "12" gives 12, while an empty text, "12.5" or
// a number too large for int gives 0.
int matcherNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

AddMatchHouseWidget::AddMatchHouseWidget(QWidget *parent)
    : QWidget(parent)
{
    // A queued delivery of matchHouse looks its argument type up by name, so the text here must
    // match the type as the signal spells it.
    qRegisterMetaType<QList<AddMatchHouseWidget::ChooseItem>>("QList<AddMatchHouseWidget::ChooseItem>");
    setObjectName(QStringLiteral("AddMatchHouseWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(350, 600);
    setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(10, 5, 10, 10);
    lineEdit = new QLineEdit(this);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setFixedHeight(35);
    lineEdit->setStyleSheet(QStringLiteral("border:0px;\nfont: 14px \"微软雅黑\";\nbackground-color: rgb(255, 255, 255);"));
    lineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit->setPlaceholderText(QStringLiteral("请输入房源信息搜索"));
    contentScrollView = new ScrollListWidget(this);
    contentScrollView->setObjectName(QStringLiteral("contentScrollView"));
    sureButton = new QPushButton(QStringLiteral("确定(0个)"), this);
    sureButton->setObjectName(QStringLiteral("sureButton"));
    sureButton->setFixedHeight(40);
    sureButton->setCursor(Qt::PointingHandCursor);
    sureButton->setStyleSheet(QStringLiteral("border:0px;\nbackground-color:rgb(12, 145, 235);\ncolor: rgb(255, 255, 255);\n"
                                             "font: 15px \"微软雅黑\";\nborder-radius:20px;"));
    layout->addWidget(lineEdit);
    layout->addWidget(contentScrollView, 1);
    layout->addWidget(sureButton);
    m_projectRequest = new LatestRequest(this);
    // A list that cannot load says so on the page and keeps what it showed.
    connect(m_projectRequest, &LatestRequest::failed, this, [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    // Slots run in the order they are connected, so an earlier failure notice is cleared before
    // the next connection builds the new rows.
    connect(m_projectRequest, &LatestRequest::succeeded, this, [this] { clearRequestFailureOn(this); });
    connect(m_projectRequest, &LatestRequest::succeeded, this, &AddMatchHouseWidget::dealNewHouseData);
    connect(sureButton, &QPushButton::clicked, this, &AddMatchHouseWidget::deal_sureButtonClick);
    // textChanged also fires when code sets the text, so a search starts for that as well as for
    // typing.
    connect(lineEdit, &QLineEdit::textChanged, this, &AddMatchHouseWidget::downloadHouse);
    // The search only finds the listings to tick: no work of its own.
    markAsFilter(lineEdit);
    // Return on the marked row ticks it (or takes its tick away), as a press does.
    chooseRowsByKeys(lineEdit, contentScrollView, [this](int row) {
        // value() gives a null pointer for a row outside the list, and the cast keeps it null, so
        // a stale row number does nothing. Clicking the check box, rather than changing chosen
        // here, keeps keys and mouse on one path.
        if (auto *view = qobject_cast<MatchHouseItemView *>(contentScrollView->items().value(row)))
            view->checkBox()->click();
    });
    m_storeSearch = new HouseStoreSearch(nullptr, this);
    // Only the newest text's answer is shown.
    connect(m_storeSearch, &HouseStoreSearch::found, this, [this](const QString &key, const Houses &result) {
        // The result and its key are stored before the rows are built and rowsShown goes out, so a
        // listener that calls shownKey() gets the key of the rows it sees.
        houses = result;
        m_shownKey = key;
        showHouseList();
        emit rowsShown(key);
    });
}

AddMatchHouseWidget::~AddMatchHouseWidget() = default;

void AddMatchHouseWidget::setPlaceholderText(const QString &text)
{
    lineEdit->setPlaceholderText(text);
}

// Both the choices and the kind must be in place before the search starts: downloadHouse branches
// on m_kind, and the new rows take their ticks from chosen. The search uses an empty key. A type
// other than 1, 2 or 3 starts no search and leaves the present rows standing.
void AddMatchHouseWidget::setChosenHouses(const QList<AddMatchHouseWidget::ChooseItem> &list, int type)
{
    chosen = list;
    m_kind = type;
    updateButton();
    downloadHouse(QString());
}

// Searches the widget tree instead of the list, so a row that was cleared but still exists would
// be found too; the "dropped" mark filters it out. A row without the mark reads as false and is
// kept.
QList<QWidget *> AddMatchHouseWidget::rowWidgets() const
{
    QList<QWidget *> rows;
    for (MatchHouseItemView *row : findChildren<MatchHouseItemView *>()) {
        if (!row->property("dropped").toBool())
            rows << row;
    }
    return rows;
}

bool AddMatchHouseWidget::isLoading() const
{
    return m_storeSearch->isWaiting() || m_projectRequest->isWaiting();
}

// Starts the search that fits m_kind and returns at once; the rows change later, when the found or
// succeeded handler runs.
void AddMatchHouseWidget::downloadHouse(QString key)
{
    if (m_kind == 1 || m_kind == 2) {
        const int kind = m_kind;
        // The kind is copied into the query, which runs off the GUI thread and so must not read
        // m_kind while the widget may change it.
        m_storeSearch->setQuery([kind](const QString &text) { return queryListings(kind, text); });
        m_storeSearch->search(key);
        return;
    }
    if (m_kind == 3) {
        // A store answer still on its way would otherwise replace the project rows with listings.
        m_storeSearch->cancel();
        // dealNewHouseData receives just the reply, so the key of the newest request waits here
        // until the rows are shown.
        m_projectKey = key;
        QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(this, false, QString());
        // Connected before the post, so even a request that finishes at once stops the indicator.
        // The unique connection keeps a single stop call should the same indicator be handed back
        // twice.
        connect(m_projectRequest, &LatestRequest::finished, busy, &QProgressIndicator::stopAnimation,
                Qt::UniqueConnection);
        m_projectRequest->post(api::nhouse_posts, FormBody().add(QStringLiteral("name"), key));
    }
}

// Turns a server reply into rows. The model is needed just for parsing: its list is copied into
// projects first, then the model is left to the event loop to delete.
void AddMatchHouseWidget::dealNewHouseData(QJsonValue value)
{
    auto *model = new NewHouseList_Model(value, this);
    projects = model->listData;
    model->deleteLater();
    m_shownKey = m_projectKey;
    showNewHouseList();
    emit rowsShown(m_shownKey);
}

// Static and free of widget state, so a worker thread can run it. House kind 2 reads category 6
// and any other value reads category 5.
QList<HouseMessage_DataSqlTable::HouseMessageData> AddMatchHouseWidget::queryListings(int houseKind, const QString &key)
{
    // Connections of the calling (worker) thread's own, for the whole read.
    HouseQuery::ThreadConnections connections;
    HouseMessage_DataSqlTable table;
    SearchParamValue param;
    param.keyword = key;
    // No count is shown: the store stops after the page, and reads and
    // unscrambles only what a row shows.
    return table.getFirstHouses(houseKind == 2 ? 6 : 5, true, kMatchPageSize, param, QStringLiteral("id"), true,
                                rowColumns());
}

// A field newly used by a row text, a tick or the skip test in showHouseList needs its column
// added here, since the query asks for these columns alone.
QStringList AddMatchHouseWidget::rowColumns()
{
    return {QStringLiteral("id"),     QStringLiteral("types"),       QStringLiteral("name"),
            QStringLiteral("buildingNo"), QStringLiteral("unitNo"), QStringLiteral("roomNo"),
            QStringLiteral("builtuparea"), QStringLiteral("price"),  QStringLiteral("zuunit")};
}

// Joins building and room with the unit between them: building 3, unit 2, room 301 give "3-2-301".
// A unit of -1 makes the separator "--1-", which is replaced, giving "3#301". Kind 2 ends with the
// listing's own price unit, other kinds with 万.
QString AddMatchHouseWidget::listingText(const HouseMessage_DataSqlTable::HouseMessageData &house, int kind)
{
    QString separator = QStringLiteral("-%1-").arg(house.unitNo);
    if (separator == QLatin1String("--1-"))
        separator = QStringLiteral("#");
    // All values in one pass: an estate name such as "100%" followed by a
    // building "3" must not turn into a placeholder for the next value.
    const QString area = QString::number(house.builtuparea, 'g', QLocale::FloatingPointShortest);
    // The shortest form that reads back as the same number: 89.5 stays "89.5" and 120.0 becomes
    // "120".
    const QString price = QString::number(house.price, 'g', QLocale::FloatingPointShortest);
    if (kind == 2)
        return QStringLiteral("%1%2%3%4 %5平 %6%7")
            .arg(house.name, house.buildingNo, separator, house.roomNo, area, price, house.zuunit);
    return QStringLiteral("%1%2%3%4 %5平 %6万").arg(house.name, house.buildingNo, separator, house.roomNo, area, price);
}

void AddMatchHouseWidget::showHouseList()
{
    // The old rows are marked before the list is cleared, so rowWidgets() leaves them out even
    // while they still exist.
    for (QWidget *row : rowWidgets())
        row->setProperty("dropped", true);
    contentScrollView->clearItems();
    int index = 0;
    for (const auto &house : qAsConst(houses)) {
        // A listing with neither building nor room gets no row. The index moves on for shown rows
        // alone: of three listings with the second skipped, the others take positions 0 and 1.
        if (house.buildingNo.isEmpty() && house.roomNo.isEmpty())
            continue;
        const QString text = listingText(house, m_kind);
        auto *row = new MatchHouseItemView(this);
        contentScrollView->addItem(index++, row);
        // The tick is restored before chooseCheck is connected, so restoring it cannot come back
        // as a new choice.
        row->setData(text, haveId(house.id));
        // Listings carry no phone digits to match, so both numbers are 0. The item is copied into
        // the connection and stays valid when houses is replaced.
        const ChooseItem item{house.id, text, 0, 0};
        connect(row, &MatchHouseItemView::chooseCheck, this, [this, item](bool checked) { choose(checked, item); });
    }
    // The rows' ticks are made after 确定: Tab reaches them first.
    confirmLastInTabChain(this, sureButton);
}

// Builds the rows of projects by the same steps as showHouseList, but gives each project a row.
// With telbefore "3" and telafter "4" the text ends in "（前3后4）".
void AddMatchHouseWidget::showNewHouseList()
{
    for (QWidget *row : rowWidgets())
        row->setProperty("dropped", true);
    contentScrollView->clearItems();
    int index = 0;
    for (const auto &project : qAsConst(projects)) {
        auto *row = new MatchHouseItemView(this);
        contentScrollView->addItem(index++, row);
        row->setData(QStringLiteral("%1（前%2后%3）").arg(project.name, project.telbefore, project.telafter),
                     haveId(project.id));
        // ChooseItem takes telafter first and telbefore second, the reverse of the row text;
        // swapping them would still compile.
        const ChooseItem item{project.id, project.name, matcherNumber(project.telafter), matcherNumber(project.telbefore)};
        connect(row, &MatchHouseItemView::chooseCheck, this, [this, item](bool checked) { choose(checked, item); });
    }
    // The rows' ticks are made after 确定: Tab reaches them first.
    confirmLastInTabChain(this, sureButton);
}

// Applies one tick to chosen. A valid id that is already there is not added again, so ticking a
// house found by a second search keeps one entry.
void AddMatchHouseWidget::choose(bool checked, const ChooseItem &item)
{
    if (!checked)
        removeId(item.id);
    else if (!haveId(item.id))
        chosen << item;
    updateButton();
}

void AddMatchHouseWidget::updateButton()
{
    sureButton->setText(QStringLiteral("确定(%1个)").arg(chosen.size()));
}

// An invalid id matches nothing, so two records without an id are not taken for the same house.
bool AddMatchHouseWidget::haveId(RecordId id)
{
    if (!id.isValid())
        return false;
    for (const ChooseItem &item : qAsConst(chosen)) {
        if (item.id == id)
            return true;
    }
    return false;
}

// Removes the first entry with this id and stops there, because the later positions have shifted.
// The button text is left to the caller, as choose does it.
void AddMatchHouseWidget::removeId(RecordId id)
{
    if (!id.isValid())
        return;
    for (int i = 0; i < chosen.size(); ++i) {
        if (chosen.at(i).id == id) {
            chosen.removeAt(i);
            return;
        }
    }
}

void AddMatchHouseWidget::deal_sureButtonClick()
{
    if (chosen.isEmpty()) {
        // Back in the search, where Down and Return pick a row.
        warnAt(lineEdit, QStringLiteral("请至少选择一项！"));
        return;
    }
    // The receiver gets a copy; chosen and the rows stay as they are after confirming.
    emit matchHouse(chosen);
}
