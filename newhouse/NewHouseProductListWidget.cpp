/*
 * Shows new-house projects as a filtered, paged list with row actions, and reuses that list under
 * a header as the collection page. A list request starts in loadPage, which reads the filters; a
 * well-formed reply reaches deal_dataList, which accepts the page, replaces m_rows and has
 * showListView rebuild the rows. Row actions send through post, whose success loads the shown page
 * again, so the order on screen comes from the server. The pager handlers, loadPage and
 * deal_dataList share m_pages, m_pageCount and m_pageSize. The form has to be built before signals
 * are connected or pickers filled, since both use its widgets.
 */
#include "NewHouseProductListWidget.h"
#include "core/ReplyShape.h"

#include "NewHouseFormKit.h"
#include "NewHouseProductDetail.h"
#include "NewHouse_ProductList_ItemView.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseMessage_SqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/RangeWarning.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/DistrictPickers.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/keyboard/ReturnPresses.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kFilterComboStyle = QStringLiteral(
    "QComboBox{color:rgb(60,60,60);border:1px solid rgb(221,221,221);border-radius:3px;padding-left:5px;"
    "font:13px \"微软雅黑\";}QComboBox::drop-down{width:30px;border-left:1px solid rgb(235,235,235);}"
    "QComboBox::down-arrow{image:url(://res/icon_xiala.png);}QComboBox QAbstractItemView{border:1px solid "
    "rgb(221,221,221);}");

// Builds the two small number boxes of the paging bar. What may be typed is left to the caller,
// since a page size and a page number have different limits.
QLineEdit *pagingEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumSize(35, 30);
    edit->setMaximumWidth(35);
    edit->setAlignment(Qt::AlignCenter);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setStyleSheet(QStringLiteral("background:white;border:1px solid rgb(12,145,235);border-radius:3px;"));
    return edit;
}

// The width follows the text length: "<<" has 2 characters and gets at least 25, "上一页" has 3 and
// gets at least 65. The border argument is pasted inside the braces of the style rule, so it must
// be plain declarations without a selector.
QPushButton *pagingButton(QWidget *parent, const QString &name, const QString &text, const QString &border)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setMinimumSize(text.size() > 2 ? 65 : 25, 35);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{color:rgb(12,145,235);background:white;%1}").arg(border));
    return button;
}

// The box draws no border of its own because the surrounding widget_3 frames both price boxes and
// their labels as one field.
QLineEdit *priceEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(50);
    edit->setStyleSheet(QStringLiteral("border:0px;"));
    edit->setAlignment(Qt::AlignCenter);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    // Whole yuan per square metre, as the projects' prices are kept: a
    // letter would otherwise be sent and the bound ignored without a word.
    acceptDigits(edit, 9);
    return edit;
}

QLabel *priceLabel(QWidget *parent, const QString &name, const QString &text, int width, bool shaded)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setMinimumWidth(width);
    label->setAlignment(Qt::AlignCenter);
    if (shaded)
        label->setStyleSheet(QStringLiteral("background-color: rgb(221, 221, 221);"));
    return label;
}

} // namespace

// Opens the detail window over the given ids, starting at index, and returns the detail widget.
// The result is null when index lies outside the list, so a caller that uses it has to check
// first.
QWidget *openNewHouseDetail(QWidget *parent, const RecordIds &ids, int index)
{
    // With five ids, 0 to 4 pass and 5 is refused. An empty list refuses every index, and no popup
    // is created for it.
    if (index < 0 || index >= ids.size())
        return nullptr;
    auto *popup = new CommonAddWidget(parent, true);
    popup->resize(862, 662);
    popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->hideHeadWidget();
    auto *detail = new NewHouseProductDetailStackWidget(parent);
    popup->insertContent(0, detail);
    popup->show();
    QObject::connect(detail, &NewHouseProductDetailStackWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    // The list is handed over last, once the popup is on screen and the close signal is connected,
    // so whatever the detail window does with it happens in a finished frame.
    detail->setHouseList(index, ids);
    return detail;
}

// Sets up the page without asking for a list itself. The first request comes from setSearchType,
// refreshList, the search button or a message on the bus, so an owner can choose the search type
// before anything is loaded.
NewHouseProductListWidget::NewHouseProductListWidget(QWidget *parent)
    : QWidget(parent)
{
    buildForm();
    m_pageSize = 5;
    m_listRequest = new LatestRequest(this);
    connect(m_listRequest, &LatestRequest::succeeded, this, &NewHouseProductListWidget::deal_dataList);
    // A failed load keeps the shown projects and says why.
    connect(m_listRequest, &LatestRequest::failed, this, [this](int, const QString &reason) {
        showRequestFailureOn(this, reason);
    });
    connect(m_listRequest, &LatestRequest::finished, this, [this] {
        if (m_listBusy)
            m_listBusy->stopAnimation();
    });
    dealPageChange();
    auto *dictionary = new BaseMessage_SqlTable(this);
    QVariantMap record;
    setDistric(dictionary->getAreaList(record));
    // activated fires only when the user picks an entry, not when code fills the box. That is why
    // setDistric calls deal_areaChooseDeal itself after filling. The overload is spelled out
    // because the signal also exists with a text argument in Qt 5.
    connect(comboBox_quYu, QOverload<int>::of(&QComboBox::activated), this, &NewHouseProductListWidget::deal_areaChooseDeal);
    // A new search shows its first page, whatever page the last list was on.
    connect(searchButton, &QPushButton::clicked, this, [this] { loadPage(1); });
    pressOnReturn({lineEdit_name, lineEdit_priceUp, lineEdit_priceDown}, searchButton);
    // A message received here reloads the shown page; its content is not used, as the slot takes
    // no arguments. The signal is connected before startBind so that nothing arriving once the bus
    // is bound is missed.
    auto *bus = new LocalSocketServerObject(NewHouseMsg, this);
    connect(bus, &LocalSocketServerObject::reviceMsg, this, &NewHouseProductListWidget::download_productList);
    bus->startBind();
}

// Creates the widgets the other methods reach through members, so it has to run first in the
// constructor. Some object names are also style selectors (#widget, #widget_3, #pageWidget):
// renaming one without its style sheet loses the look.
void NewHouseProductListWidget::buildForm()
{
    setObjectName(QStringLiteral("NewHouseProductListWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(1094, 652);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setStyleSheet(QStringLiteral("#widget{background-color: rgb(255, 255, 255);}QWidget{font:14px \"微软雅黑\";}"));
    grid->addWidget(widget, 0, 0);
    auto *column = new QVBoxLayout(widget);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(10, 0, 10, 10);

    auto *filters = new QWidget(widget);
    filters->setObjectName(QStringLiteral("widget_2"));
    filters->setFixedHeight(60);
    filters->setStyleSheet(QStringLiteral("QLabel{color:rgb(60,60,60);}"));
    auto *filterRow = new QHBoxLayout(filters);
    filterRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    filterRow->setSpacing(10);
    filterRow->setContentsMargins(0, 0, 0, 0);
    auto combo = [filters](const QString &name, const QString &item) {
        auto *box = new CustomComboBox(filters);
        box->setObjectName(name);
        box->setMinimumWidth(120);
        box->setMaximumHeight(35);
        box->setStyleSheet(kFilterComboStyle);
        box->addItem(item);
        return box;
    };
    comboBox_quYu = combo(QStringLiteral("comboBox_quYu"), QStringLiteral("区域"));
    comboBox_pianQu = combo(QStringLiteral("comboBox_pianQu"), QStringLiteral("片区"));
    lineEdit_name = new QLineEdit(filters);
    lineEdit_name->setObjectName(QStringLiteral("lineEdit_name"));
    lineEdit_name->setPlaceholderText(QStringLiteral("项目名称"));
    lineEdit_name->setMaximumSize(180, 35);
    lineEdit_name->setMinimumHeight(35);
    lineEdit_name->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    lineEdit_name->setContextMenuPolicy(Qt::NoContextMenu);
    auto *price = new QWidget(filters);
    price->setObjectName(QStringLiteral("widget_3"));
    price->setMaximumHeight(35);
    // The selector names widget_3 alone; a bare border rule would also be inherited by the labels
    // inside and draw a box around each. The layout margin of 1 below keeps the children off the
    // frame line.
    price->setStyleSheet(QStringLiteral("#widget_3{border:1px solid rgb(221,221,221);}"));
    auto *priceRow = new QHBoxLayout(price);
    priceRow->setObjectName(QStringLiteral("horizontalLayout"));
    priceRow->setSpacing(0);
    priceRow->setContentsMargins(1, 1, 1, 1);
    // Despite the names, lineEdit_priceUp is the left box and the start of the range, sent as
    // priceone, and lineEdit_priceDown is the right box and its end, sent as pricetwo. Swapping
    // them would turn the reversed-range check in loadPage around.
    lineEdit_priceUp = priceEdit(price, QStringLiteral("lineEdit_priceUp"));
    lineEdit_priceDown = priceEdit(price, QStringLiteral("lineEdit_priceDown"));
    priceRow->addWidget(priceLabel(price, QStringLiteral("label"), QStringLiteral("均价"), 45, true));
    priceRow->addWidget(lineEdit_priceUp);
    priceRow->addWidget(priceLabel(price, QStringLiteral("label_2"), QStringLiteral("元"), 20, false));
    priceRow->addWidget(priceLabel(price, QStringLiteral("label_3"), QStringLiteral("-"), 15, true));
    priceRow->addWidget(lineEdit_priceDown);
    priceRow->addWidget(priceLabel(price, QStringLiteral("label_4"), QStringLiteral("元"), 20, false));
    searchButton = new QPushButton(QIcon(QStringLiteral(":/res/icon_whiteSearchr.png")), QStringLiteral("搜索"), filters);
    searchButton->setObjectName(QStringLiteral("searchButton"));
    searchButton->setMinimumSize(65, 35);
    searchButton->setMaximumWidth(100);
    searchButton->setIconSize(QSize(18, 18));
    searchButton->setFlat(true);
    searchButton->setCursor(Qt::PointingHandCursor);
    searchButton->setFocusPolicy(Qt::ClickFocus);
    searchButton->setStyleSheet(QStringLiteral(
        "QPushButton{font:14px \"微软雅黑\";background-color:rgb(68,153,255);color:white;border-radius:5px;"
        "padding-bottom:3px;}QPushButton:hover{background-color:rgb(44,137,255);}"
        "QPushButton:pressed{background-color:rgb(14,135,228);padding-left:3px;padding-top:3px;}"));
    // The list type is written out because the pointers have different classes, from which the
    // compiler cannot deduce a common one. The paging buttons further down share one class and
    // need no such help.
    for (QWidget *w : std::initializer_list<QWidget *>{comboBox_quYu, comboBox_pianQu, lineEdit_name, price, searchButton})
        filterRow->addWidget(w);
    filterRow->addStretch(1);
    column->addWidget(filters);

    listWidget = new ScrollListWidget(widget);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    column->addWidget(listWidget, 1);

    auto *paging = new QWidget(widget);
    paging->setObjectName(QStringLiteral("pageWidget"));
    paging->setFixedHeight(60);
    paging->setAttribute(Qt::WA_StyledBackground, true);
    // The labels stay see-through: a page host may give every widget below it
    // a white background, which would cut white holes into the grey bar.
    paging->setStyleSheet(QStringLiteral("#pageWidget{background-color: rgb(245, 245, 245);border-radius:6px;}"
                                         "QWidget{font:13px \"微软雅黑\";}QLabel{background:transparent;}"));
    auto *pagingRow = new QHBoxLayout(paging);
    pagingRow->setObjectName(QStringLiteral("horizontalLayout_8"));
    pagingRow->setSpacing(0);
    pagingRow->setContentsMargins(10, 0, 50, 0);
    pageNumEdit = pagingEdit(paging, QStringLiteral("pageNumEdit"));
    // This is the text for an empty result. loadPage sets the same words when it clears the list,
    // and deal_dataList fills in the same sentence with real numbers, so a change of wording
    // belongs in all three places.
    pageDesLabel = new QLabel(QStringLiteral(" 条，共0页，共计0条，当前第 "), paging);
    pageDesLabel->setObjectName(QStringLiteral("pageDesLabel"));
    currentPageIndexEdit = pagingEdit(paging, QStringLiteral("currentPageIndexEdit"));
    // As every pager's boxes: a page past its digits read as no number and
    // jumped to page 1 without a word.
    acceptPageSize(pageNumEdit);
    acceptPageNumber(currentPageIndexEdit);
    jumpBtn = new QPushButton(QStringLiteral("跳转"), paging);
    jumpBtn->setObjectName(QStringLiteral("jumpBtn"));
    jumpBtn->setMinimumSize(65, 30);
    jumpBtn->setMaximumWidth(70);
    jumpBtn->setFlat(true);
    jumpBtn->setCursor(Qt::PointingHandCursor);
    jumpBtn->setFocusPolicy(Qt::ClickFocus);
    // 跳转 takes no keyboard focus: Return in the page box is its key.
    pressOnReturn(currentPageIndexEdit, jumpBtn);
    jumpBtn->setStyleSheet(QStringLiteral("background-color: rgb(92, 185, 92);color:white;border-radius:5px;"));
    // Neighbouring buttons share one line: "<<" and 上一页 drop their right border, ">>" drops its
    // left, and 下一页 keeps all four sides. The common border has to come first in the string,
    // because a later full border would bring the dropped sides back.
    const QString side = QStringLiteral("border:1px solid rgb(221,221,221);");
    lastTenPushButton = pagingButton(paging, QStringLiteral("lastTenPushButton"), QStringLiteral("<<"),
                                     side + QStringLiteral("border-right:none;border-top-left-radius:4px;"
                                                           "border-bottom-left-radius:4px;"));
    lastPage = pagingButton(paging, QStringLiteral("lastPage"), QStringLiteral("上一页"),
                            side + QStringLiteral("border-right:none;border-radius:0px;"));
    nextPage = pagingButton(paging, QStringLiteral("nextPage"), QStringLiteral("下一页"), side + QStringLiteral("border-radius:0px;"));
    nextTenPushButton = pagingButton(paging, QStringLiteral("nextTenPushButton"), QStringLiteral(">>"),
                                     side + QStringLiteral("border-left:none;border-top-right-radius:4px;"
                                                           "border-bottom-right-radius:4px;"));
    auto *perPage = new QLabel(QStringLiteral("每页 "), paging);
    perPage->setObjectName(QStringLiteral("label_7"));
    pagingRow->addWidget(perPage);
    pagingRow->addWidget(pageNumEdit);
    pagingRow->addWidget(pageDesLabel);
    pagingRow->addWidget(currentPageIndexEdit);
    auto *pageWord = new QLabel(QStringLiteral(" 页 "), paging);
    pageWord->setObjectName(QStringLiteral("label_12"));
    pageWord->setAlignment(Qt::AlignCenter);
    pagingRow->addWidget(pageWord);
    pagingRow->addWidget(jumpBtn);
    pagingRow->addStretch(1);
    for (QPushButton *b : {lastTenPushButton, lastPage, nextPage, nextTenPushButton})
        pagingRow->addWidget(b);
    column->addWidget(paging);
}

// Type 1 adds searchtype=1 to the requests; any other value adds nothing. The call loads at once,
// even if the type is the one already set.
void NewHouseProductListWidget::setSearchType(int type)
{
    m_searchType = type;
    download_productList();
}

void NewHouseProductListWidget::refreshList()
{
    download_productList();
}

// Keeps the list because deal_areaChooseDeal looks up the chosen district in it by picker index.
// Index 0 is then applied by hand, so the area picker matches the first district entry from the
// start.
void NewHouseProductListWidget::setDistric(QList<QVariantMap> districArray)
{
    m_districts = districArray;
    fillDistrictPicker(comboBox_quYu, m_districts, true);
    deal_areaChooseDeal(0);
}

// Refills the areas for the district at index. This relies on m_districts still being the list the
// district picker was filled from. No search starts here; the choice counts from the next
// loadPage.
void NewHouseProductListWidget::deal_areaChooseDeal(int index)
{
    fillAreaPicker(comboBox_pianQu, m_districts, index, true);
}

// Connects the paging bar. The steps start from m_pages.shown(), the page on screen, not from a
// page still being loaded: while 3 is shown, each press on 下一页 asks for 4.
void NewHouseProductListWidget::dealPageChange()
{
    connect(lastTenPushButton, &QPushButton::clicked, this, [this] {
        // Steps back ten pages but stops at the first: from 14 to 4, from 11 to 1, and from
        // anything between 2 and 10 to 1. Only on page 1 is there nothing to load, and the user is
        // told so.
        if (m_pages.shown() > 10) {
            loadPage(m_pages.shown() - 10);
        } else if (m_pages.shown() < 2) {
            showAlert(QStringLiteral("当前已经是第一页了"));
        } else {
            loadPage(1);
        }
    });
    connect(lastPage, &QPushButton::clicked, this, [this] {
        if (m_pages.shown() < 2) {
            showAlert(QStringLiteral("当前已经是第一页了"));
            return;
        }
        loadPage(m_pages.shown() - 1);
    });
    connect(nextPage, &QPushButton::clicked, this, [this] {
        if (m_pages.shown() < m_pageCount) {
            loadPage(m_pages.shown() + 1);
        } else {
            showAlert(QStringLiteral("当前已经是最后一页了"));
        }
    });
    connect(nextTenPushButton, &QPushButton::clicked, this, [this] {
        // Unlike the step back, this one is not shortened at the end. With 15 pages, page 5 leads
        // to 15, while page 6 would lead to 16, so the user gets the message and the page stays.
        if (m_pages.shown() + 10 <= m_pageCount) {
            loadPage(m_pages.shown() + 10);
        } else {
            showAlert(QStringLiteral("超出最大页数！"));
        }
    });
    connect(jumpBtn, &QPushButton::clicked, this, [this] {
        // The number has to be read before the box is reset below. Empty text gives 0 and is
        // raised to 1. With no pages at all even 1 is above m_pageCount, so the jump is refused
        // without a request.
        int n = currentPageIndexEdit->text().toInt();
        // The box shows the page on show until a reply shows another.
        currentPageIndexEdit->setText(QString::number(m_pages.shown()));
        if (n < 1)
            n = 1;
        if (n > m_pageCount) {
            showAlert(QStringLiteral("超出最大页数！"));
            return;
        }
        loadPage(n);
    });
    // A page size from 1 to 20 takes effect with the next request; anything
    // else (0, negative, no number, above 20) is refused and the size stays.
    connect(pageNumEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Runs on each keystroke, so typing 15 sets first 1 and then 15; no request is sent from
        // here. Keeping the size at 1 or more also protects the division in deal_dataList from a
        // zero.
        const int n = text.toInt();
        if (n >= 1 && n <= 20)
            m_pageSize = n;
    });
}

void NewHouseProductListWidget::showAlert(QString text)
{
    showWarning(text);
}

// Loads the shown page again; used after a successful row action, on a bus message and by
// setSearchType. loadPage reads the filter boxes at that moment, so a reload follows what they
// hold now.
void NewHouseProductListWidget::download_productList()
{
    loadPage(m_pages.shown());
}

// The single place where list requests are built, so the price check, the filters and the wait
// display apply to a search, a page step and a reload alike. The page passed in becomes the shown
// one only when deal_dataList accepts the reply.
void NewHouseProductListWidget::loadPage(int page)
{
    // A 均价 range the wrong way round finds no project. The rows of the
    // last search go with it, and one still on its way is dropped: under the
    // criteria now shown they would pass for what these found.
    if (warnReversedRange(lineEdit_priceUp, QStringLiteral("均价"), lineEdit_priceUp->text(), lineEdit_priceDown->text())) {
        m_listRequest->cancel();
        if (m_listBusy)
            m_listBusy->stopAnimation();
        // Rows and page count are emptied together. With a count of 0, 下一页, ">>" and 跳转 find no
        // page to go to and send nothing; 搜索 loads page 1 again once the range is put right.
        m_rows.clear();
        m_pageCount = 0;
        pageDesLabel->setText(QStringLiteral(" 条，共0页，共计0条，当前第 "));
        showListView();
        return;
    }
    FormBody body;
    body.add(QStringLiteral("pageindex"), m_pages.ask(page)).add(QStringLiteral("pagesize"), m_pageSize);
    const QString district = comboBox_quYu->currentText();
    // The entry 选择区域 is a prompt, not a district, and so is 选择片区 for the area below. Sent as
    // values they would be searched for literally, so they are left out like empty text.
    if (!district.isEmpty() && district != QStringLiteral("选择区域"))
        body.add(QStringLiteral("district"), district);
    const QString area = comboBox_pianQu->currentText();
    if (!area.isEmpty() && area != QStringLiteral("选择片区"))
        body.add(QStringLiteral("area"), area);
    if (!lineEdit_name->text().isEmpty())
        body.add(QStringLiteral("name"), lineEdit_name->text());
    // Each bound is sent on its own, so a range may be open at either end: 8000 in the left box
    // and nothing in the right sends priceone=8000 and no pricetwo.
    if (!lineEdit_priceUp->text().isEmpty())
        body.add(QStringLiteral("priceone"), lineEdit_priceUp->text());
    if (!lineEdit_priceDown->text().isEmpty())
        body.add(QStringLiteral("pricetwo"), lineEdit_priceDown->text());
    if (m_searchType == 1)
        body.add(QStringLiteral("searchtype"), 1);
    // An overlay from a request still out is stopped before m_listBusy is pointed at the new one.
    // Otherwise the old one would lose its only handle here, and the finished handler would stop
    // just the newer.
    if (m_listBusy)
        m_listBusy->stopAnimation();
    m_listBusy = QProgressIndicator::showWaitOverlay(listWidget, false, QString());
    // Only the newest list request answers: an older page never replaces it.
    m_listRequest->post(api::nhouse_posts, body);
}

// Takes over a list reply in a fixed order: check the shape first, then accept the page, then
// replace numbers and rows. Nothing shown is touched before the check passes, so the page number,
// totals and rows always belong to the same reply.
void NewHouseProductListWidget::deal_dataList(QJsonValue resultValue)
{
    // A page of the wrong shape or longer than asked for is a failure: the
    // projects shown stay.
    resultValue = replyshape::withEmptyRows(resultValue);
    if (!replyshape::isPagedList(resultValue, m_pageSize, {QStringLiteral("id")})) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    // Has to come before shown() is read below, so that the box gets the number of the page just
    // received. After a refused reply this line is not reached and the pager keeps its old
    // position.
    m_pages.accept();
    // The model serves only to read the reply: total and the rows are copied out of it, and it is
    // then released with deleteLater. showListView works from m_rows alone.
    auto *model = new NewHouseList_Model(resultValue, this);
    const qint64 total = model->total;
    // Rounds up so that a partly filled last page counts: 11 projects at 5 a page give 2 + 1 = 3
    // pages, 10 give 2, and 0 give 0.
    m_pageCount = total / m_pageSize + (total % m_pageSize ? 1 : 0);
    // Writes back the size in force, which also replaces a refused entry such as 0. Setting the
    // text triggers the textChanged handler, but it only stores the same number again.
    pageNumEdit->setText(QString::number(m_pageSize));
    pageDesLabel->setText(QStringLiteral(" 条，共%1页，共计%2条，当前第 ").arg(m_pageCount).arg(total));
    currentPageIndexEdit->setText(QString::number(m_pages.shown()));
    m_rows = model->listData;
    model->deleteLater();
    showListView();
}

// Rebuilds all rows from m_rows. The old items are cleared first because the new ones are added
// from position 0 up; an empty m_rows simply leaves an empty list.
void NewHouseProductListWidget::showListView()
{
    listWidget->clearItems();
    for (int i = 0; i < m_rows.size(); ++i) {
        const NewHouseList_Model::ListData data = m_rows.at(i);
        auto *row = new NewHouse_ProductList_ItemView(this, false);
        // Each handler carries its own copy of the row's data. A reference or an index into m_rows
        // could point to a different project, or to none, after a reload.
        connect(row, &NewHouse_ProductList_ItemView::clickItem, this, [this, data] { clickItemRow(data); });
        connect(row, &NewHouse_ProductList_ItemView::moveTop, this, [this, data] { moveTopDeal(data); });
        connect(row, &NewHouse_ProductList_ItemView::cancleTop, this, [this, data] { cancleTop(data); });
        connect(row, &NewHouse_ProductList_ItemView::moveUp, this, [this, data] { moveUpDeal(data); });
        connect(row, &NewHouse_ProductList_ItemView::moveDown, this, [this, data] { moveDownDeal(data); });
        connect(row, &NewHouse_ProductList_ItemView::deleteItem, this, [this, data] { delteNewHouseProduct(data); });
        listWidget->addItem(i, row);
        row->setThumbnail(data.thumbnail);
        row->setName(data.name);
        row->setSaleState(data.zhuangtai);
        row->setDynamic(data.dongtai);
        // The three values go into one arg call, which replaces all markers in a single pass. In
        // chained calls, a "%2" inside a province name would itself be replaced. Empty parts keep
        // their hyphens, giving for example "--address".
        row->setRegion(QStringLiteral("%1-%2-%3").arg(data.province, data.cityname, data.address));
        row->setPrice(data.junjia);
        row->setCommission(data.yongjin);
        row->setType(data.leixing);
        row->setTopState(data.istop);
        // Operations on a row without a real project would do nothing.
        if (!data.id.isValid())
            row->hideOperations();
    }
}

// Opens the detail window with the ids of the rows now in m_rows, in their order, so it can step
// within this page of the list. With ids 7, 9, 4 and a click on 9 the index is 1. If the id is no
// longer among the rows, index stays 0 and the first project opens.
void NewHouseProductListWidget::clickItemRow(NewHouseList_Model::ListData data)
{
    RecordIds ids;
    int index = 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        ids << m_rows.at(i).id;
        if (m_rows.at(i).id == data.id)
            index = i;
    }
    openNewHouseDetail(this, ids, index);
}

void NewHouseProductListWidget::post(const QString &path, const QByteArray &body)
{
    // A move or delete pressed twice sends once; the list holds the presses
    // on its rows until the rows reloaded are on screen.
    auto *request = FormSender(this).once().post(path, body);
    if (!request)
        return;
    // Nothing is moved or removed locally. The result of the action becomes visible through this
    // reload, which goes through the same checks as any other list request.
    connect(request, &NetRequestObjecet::loadSuccess, this, &NewHouseProductListWidget::download_productList);
}

void NewHouseProductListWidget::moveTopDeal(NewHouseList_Model::ListData data)
{
    listSort(data.id, 0);
}

// Lifting the top position has its own path and needs only the id, unlike the moves, which share
// listSort and are told apart by a type.
void NewHouseProductListWidget::cancleTop(NewHouseList_Model::ListData data)
{
    if (data.id.isValid())
        post(api::nhouse_canceltop, FormBody().add(QStringLiteral("id"), data.id));
}

void NewHouseProductListWidget::moveUpDeal(NewHouseList_Model::ListData data)
{
    listSort(data.id, 1);
}

void NewHouseProductListWidget::moveDownDeal(NewHouseList_Model::ListData data)
{
    listSort(data.id, 2);
}

// Asks for confirmation and sends the delete only from the box's sureClick. The state may change
// while the box is open, so post applies its own send-once rule again at that point.
void NewHouseProductListWidget::delteNewHouseProduct(NewHouseList_Model::ListData data)
{
    // A pick while the last change is out asks nothing more.
    if (!data.id.isValid() || FormSender::isSending(this))
        return;
    // Only the id goes into the handler, so a reload behind the open question cannot change which
    // project is deleted. The box has no parent and can outlive this page; the connection's
    // context object and the guarded pointer both keep a late answer from reaching a destroyed
    // page.
    const RecordId id = data.id;
    auto *box = new AlertWidget;
    box->setSureText(QStringLiteral("删除"));
    QPointer<NewHouseProductListWidget> self(this);
    connect(box, &AlertWidget::sureClick, this, [self, id] {
        if (self)
            self->post(api::nhouse_delete, FormBody().add(QStringLiteral("id"), id));
    });
    box->showMessage(QStringLiteral("您确定要删除该新房项目吗？"), 2, 1);
}

// Shared by the three moves: type 0 puts the project on top, 1 moves it up and 2 moves it down. A
// row without a valid id sends nothing.
void NewHouseProductListWidget::listSort(RecordId id, int type)
{
    if (id.isValid())
        post(api::nhouse_paixu, FormBody().add(QStringLiteral("id"), id).add(QStringLiteral("type"), type));
}

// ---------------------------------------------------------------------------

NewHouseColloectWidget::NewHouseColloectWidget(QWidget *parent)
    : QWidget(parent)
{
    // The collection page is a header with a back button above an ordinary
    // NewHouseProductListWidget, so filters, paging and row actions are those of the main list.
    // Only the search type set at the end makes the difference.
    setObjectName(QStringLiteral("NewHouseColloectWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(762, 576);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    // navBar hands the header's layout back through this pointer. It is null until that call, so
    // the header's widgets can be added only afterwards.
    QHBoxLayout *navRow = nullptr;
    QWidget *nav = newhousekit::navBar(this, QStringLiteral("white"), &navRow);
    // The collection's header is exactly 44 high, whatever its row asks for.
    nav->setFixedHeight(44);
    auto *backBox = new QWidget(nav);
    backBox->setObjectName(QStringLiteral("widget_3"));
    backBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    backBox->setMaximumWidth(75);
    backBox->setStyleSheet(QStringLiteral("border:0px;"));
    auto *backRow = new QHBoxLayout(backBox);
    backRow->setObjectName(QStringLiteral("horizontalLayout_5"));
    backRow->setSpacing(0);
    backRow->setContentsMargins(10, 0, 0, 0);
    auto *backButton = new QPushButton(QIcon(QStringLiteral(":/res/icon_back.png")), QStringLiteral("返回"), backBox);
    backButton->setObjectName(QStringLiteral("backButton"));
    backButton->setIconSize(QSize(20, 20));
    backButton->setFlat(true);
    backButton->setMaximumWidth(75);
    backButton->setCursor(Qt::PointingHandCursor);
    backButton->setStyleSheet(QStringLiteral("QPushButton{color:rgb(80,80,80);font:15px \"微软雅黑\";border:none;}"
                                             "QPushButton:hover{background-color:rgb(230,230,230);}"));
    backRow->addWidget(backButton);
    navRow->addWidget(backBox);
    navRow->addStretch(1);
    auto *title = new QLabel(QStringLiteral("收藏列表"), nav);
    title->setObjectName(QStringLiteral("label"));
    title->setStyleSheet(QStringLiteral("font:15px \"微软雅黑\";"));
    navRow->addWidget(title);
    navRow->addStretch(1);
    // An empty counterweight to the back button keeps the title centred.
    auto *weight = new QWidget(nav);
    weight->setObjectName(QStringLiteral("widget_4"));
    weight->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    weight->setMaximumWidth(80);
    weight->setStyleSheet(QStringLiteral("border:0px;"));
    auto *weightRow = new QHBoxLayout(weight);
    weightRow->setObjectName(QStringLiteral("horizontalLayout_6"));
    weightRow->setSpacing(0);
    weightRow->setContentsMargins(0, 0, 0, 0);
    navRow->addWidget(weight);
    column->addWidget(nav);
    colloectList = new NewHouseProductListWidget(this);
    colloectList->setObjectName(QStringLiteral("colloectList"));
    column->addWidget(colloectList, 1);
    connect(backButton, &QPushButton::clicked, this, &NewHouseColloectWidget::back_mainPage);
    // Sets the type and sends the first request in one step. As the list's constructor asks for
    // nothing, no request goes out without searchtype=1 from this setup.
    colloectList->setSearchType(1);
}
