/*
 * Searches houses as the user types and reports the one that is pressed or chosen by key.
 * setHouseType fixes the source and starts the first search; later ones come from the search line
 * or the button, all through searcharKeyWord. A store answer lands in houseList and a server reply
 * in newHouseList, and the matching show method rebuilds the rows from it. Each rebuild also
 * refills shownChoices in row order, which lets the key handler turn a row number into a choice.
 * The widget does not close itself: whoever receives chooseHouse does that.
 */
#include "customer/AddTakeLookHouseFromHouseBookWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "customer/AddMatchHouseWidget.h"
#include "customer/AddTakeLookHouseItemView.h"
#include "storage/SearchParamValue.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/RowKeys.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/listing/HouseStoreSearch.h"
#include "widgets/keyboard/ReturnPresses.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

// Builds the search bar above the list, then connects both sources. No search starts here; the
// first one waits for setHouseType or a change of the text.
AddTakeLookHouseFromHouseBookWidget::AddTakeLookHouseFromHouseBookWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AddTakeLookHouseFromHouseBookWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(333, 514);
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);\nfont: 14px \"微软雅黑\";"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("widget"));
    bar->setFixedHeight(40);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 1);
    barLayout->setSpacing(0);
    lineEdit = new QLineEdit(bar);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    lineEdit->setMinimumHeight(39);
    barLayout->addWidget(lineEdit);
    toolButton = new QToolButton(bar);
    toolButton->setObjectName(QStringLiteral("toolButton"));
    toolButton->setText(QStringLiteral("搜索"));
    toolButton->setMaximumWidth(60);
    toolButton->setMinimumSize(60, 39);
    toolButton->setCursor(Qt::PointingHandCursor);
    toolButton->setStyleSheet(
        QStringLiteral("border:0px;\nbackground-color: rgb(12, 145, 235);\ncolor: rgb(255, 255, 255);"));
    barLayout->addWidget(toolButton);
    layout->addWidget(bar);
    resultListWidget = new ScrollListWidget(this);
    resultListWidget->setObjectName(QStringLiteral("resultListWidget"));
    layout->addWidget(resultListWidget, 1);

    projectRequest = new LatestRequest(this);
    // A list that cannot load says so on the page and keeps what it showed.
    connect(projectRequest, &LatestRequest::failed, this, [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    // Connected ahead of dealNewHouseData, so the failure notice is gone before the new rows are
    // built.
    connect(projectRequest, &LatestRequest::succeeded, this, [this] { clearRequestFailureOn(this); });
    connect(projectRequest, &LatestRequest::succeeded, this, &AddTakeLookHouseFromHouseBookWidget::dealNewHouseData);
    // The overlay is held by a QPointer, which turns null when the indicator is deleted, so a
    // request that ends after that touches nothing.
    connect(projectRequest, &LatestRequest::finished, this, [this] {
        if (overlay)
            overlay->stopAnimation();
    });
    storeSearch = new HouseStoreSearch(nullptr, this);
    // A newer text's answer replaces an older one, never the other way.
    connect(storeSearch, &HouseStoreSearch::found, this, [this](const QString &, const HouseStoreSearch::Houses &houses) {
        // The rows are built from the member, not from the argument, so it must be replaced before
        // the rebuild.
        houseList = houses;
        showHouseBooKHouseList();
    });
    connect(lineEdit, &QLineEdit::textChanged, this, &AddTakeLookHouseFromHouseBookWidget::searcharKeyWord);
    // The search runs on every change already; the button searches again.
    connect(toolButton, &QToolButton::clicked, this, [this] { searcharKeyWord(lineEdit->text()); });
    pressOnReturn(lineEdit, toolButton);
    // Down and Up mark a row, Return on it chooses it; the later filter sees
    // the keys first, so an unmarked Return still searches.
    chooseRowsByKeys(lineEdit, resultListWidget, [this](int row) {
        // The row number comes from the list and is used in shownChoices, so it is checked against
        // that list's size first; an empty list emits nothing.
        if (row >= 0 && row < shownChoices.size())
            emit chooseHouse(shownChoices.at(row));
    });
}

AddTakeLookHouseFromHouseBookWidget::~AddTakeLookHouseFromHouseBookWidget() = default;

// The kind is set before the search because searcharKeyWord branches on it. The search uses an
// empty key, so the first page appears without typing.
void AddTakeLookHouseFromHouseBookWidget::setHouseType(int type)
{
    houseKind = type;
    searcharKeyWord(QString());
}

// Gives the rows in the order shown; a list item of another type is passed over.
QList<AddTakeLookHouseItemView *> AddTakeLookHouseFromHouseBookWidget::rows() const
{
    QList<AddTakeLookHouseItemView *> list;
    for (QWidget *item : resultListWidget->items()) {
        if (auto *row = qobject_cast<AddTakeLookHouseItemView *>(item))
            list << row;
    }
    return list;
}

// Starts a search in the source of the present house kind and returns before the answer is there.
// A kind other than 1, 2 or 3 does nothing and leaves the rows standing.
void AddTakeLookHouseFromHouseBookWidget::searcharKeyWord(const QString &txt)
{
    if (houseKind == 1 || houseKind == 2) {
        // The store's category differs from the house kind: 1 becomes 5 and 2 becomes 6.
        const int category = houseKind == 1 ? 5 : 6;
        // The query runs on a worker thread, so it captures the category by value and touches no
        // member of the widget. The key reaches it as text, and the store object is created
        // inside, on the thread that uses it.
        storeSearch->setQuery([category](const QString &text) {
            SearchParamValue param;
            param.keyword = text;
            HouseMessage_DataSqlTable store;
            // The chooser shows no count: the store stops after the page.
            return store.getFirstHouses(category, true, 50, param, QStringLiteral("id"), true,
                                        AddMatchHouseWidget::rowColumns());
        });
        storeSearch->search(txt);
    } else if (houseKind == 3) {
        // Stops a store answer still on its way from replacing the project rows.
        storeSearch->cancel();
        // An overlay that is still there is used again, so typing quickly does not stack one per
        // request. Once it is deleted the pointer is null and the next search makes a new one.
        if (!overlay)
            overlay = QProgressIndicator::showWaitOverlay(this, false, QString());
        projectRequest->post(api::mtore_newhouseposts, FormBody().add(QStringLiteral("name"), txt));
    }
}

// Parses the reply through a short-lived model. The list is copied out before deleteLater, so
// newHouseList does not depend on the model afterwards.
void AddTakeLookHouseFromHouseBookWidget::dealNewHouseData(const QJsonValue &value)
{
    auto *model = new NewHouseList_Model(value, this);
    newHouseList = model->listData;
    model->deleteLater();
    showNewHouseList();
}

// Close to the matcher's text, but with a space after the name and 室 after the room. The separator
// is the unit between dashes, except that unit -1 gives "--1-" and becomes "#": building 3, room
// 301 then read "3#301室".
QString AddTakeLookHouseFromHouseBookWidget::listingText(const HouseMessage_DataSqlTable::HouseMessageData &house)
{
    QString separator = QStringLiteral("-%1-").arg(house.unitNo);
    if (separator == QLatin1String("--1-"))
        separator = QStringLiteral("#");
    // All values in one pass: an estate name such as "100%" followed by a
    // building "3" must not turn into a placeholder for the next value.
    const QString area = QString::number(house.builtuparea, 'g', QLocale::FloatingPointShortest);
    // Prints the fewest digits that give the same number back, so 120.0 shows as "120" and 89.5 as
    // "89.5".
    const QString price = QString::number(house.price, 'g', QLocale::FloatingPointShortest);
    // The listing's own types value picks the price unit here, not the chooser's house kind; this
    // is why the query must read that column.
    if (house.types == 1)
        return QStringLiteral("%1 %2%3%4室 %5平 %6%7").arg(house.name, house.buildingNo, separator, house.roomNo, area, price, house.zuunit);
    return QStringLiteral("%1 %2%3%4室 %5平 %6万").arg(house.name, house.buildingNo, separator, house.roomNo, area, price);
}

// Rebuilds the rows from houseList. The list and shownChoices are cleared and filled together,
// since a row's position is its index in shownChoices.
void AddTakeLookHouseFromHouseBookWidget::showHouseBooKHouseList()
{
    resultListWidget->clearItems();
    shownChoices.clear();
    int index = 0;
    for (const HouseMessage_DataSqlTable::HouseMessageData &house : houseList) {
        // A listing with neither building nor room is skipped before anything is added, so rows
        // and choices stay in step: if the first of three is skipped, the second takes position 0
        // in both.
        if (house.buildingNo.isEmpty() && house.roomNo.isEmpty())
            continue;
        const QString text = listingText(house);
        auto *row = new AddTakeLookHouseItemView(this);
        row->setText(text);
        resultListWidget->addItem(index++, row);
        // The connection holds its own copy of the choice, so a press reports the right house even
        // after houseList has been replaced.
        const ChooseItemModel choice{house.id, text};
        shownChoices.append(choice);
        connect(row, &AddTakeLookHouseItemView::clickItem, this, [this, choice] { emit chooseHouse(choice); });
    }
    // Sent for an empty result too, so a waiting listener is not left hanging when nothing
    // matches.
    emit rowsShown();
}

// Same steps as for listings, but no project is skipped, so the loop counter serves as the row
// position as well.
void AddTakeLookHouseFromHouseBookWidget::showNewHouseList()
{
    resultListWidget->clearItems();
    shownChoices.clear();
    for (int i = 0; i < newHouseList.size(); ++i) {
        const NewHouseList_Model::ListData project = newHouseList.at(i);
        auto *row = new AddTakeLookHouseItemView(this);
        row->setText(project.name);
        resultListWidget->addItem(i, row);
        // A project's choice title is its plain name, the same text the row shows.
        const ChooseItemModel choice{project.id, project.name};
        shownChoices.append(choice);
        connect(row, &AddTakeLookHouseItemView::clickItem, this, [this, choice] { emit chooseHouse(choice); });
    }
    emit rowsShown();
}
