/*
 * Turns typed text into a server search and a picked row into chooseItem. Typing restarts m_timer,
 * whose timeout runs downloadXiaoQu(); that posts a search, or a history request when the field is
 * empty. Both kinds go through post() and the single m_request, with m_historyPending telling the
 * success handler which of the two deal_ methods gets the answer. They fill m_results,
 * showResultList() builds the rows from it, and choose() checks the user's rights before it emits.
 */
#include "ChooseXiaoQuWidget.h"

#include "EstateListBars.h"
#include "widgets/pickers/ChooseXiaoQuItemView.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/JsonFields.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/RowKeys.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/keyboard/ReturnPresses.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <memory>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// choose() recognises the manual entry by this text in its name, so the name built in
// deal_XiaoquSearch() has to keep containing it.
const QString kManualAdd = QStringLiteral("手动添加");

// The rights that let a user take an estate which has no valid "myid". Both start as false, so a
// right that is not read is not granted.
struct ChooserRights
{
    bool add = false;
    bool manager = false;
};

// Reads the stored user record on each call instead of keeping the result, so a search and a later
// pick each go by the rights stored at that moment.
ChooserRights chooserRights()
{
    UserMessage_DataSqlTable user;
    const UserMessage_DataSqlTable::UserMessageRow row = user.readUserMessage();
    ChooserRights rights;
    rights.add = user.getAuthSelected(18, BaseSqlObject().jsonToMapVector(row.userauth));
    rights.manager = row.data.userinfo.ismanager;
    return rights;
}

} // namespace


ChooseXiaoQuWidget::ChooseXiaoQuWidget(QWidget *parent)
    : QWidget(parent)
{
    resize(352, 401);
    setStyleSheet(QStringLiteral("background-color:white;font:14px \"微软雅黑\";"));
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("widget"));
    m_bar->setFixedHeight(40);
    auto *bar = new QHBoxLayout(m_bar);
    bar->setObjectName(QStringLiteral("horizontalLayout"));
    bar->setSpacing(0);
    bar->setContentsMargins(0, 0, 0, 1);
    m_edit = new QLineEdit(m_bar);
    m_edit->setObjectName(QStringLiteral("lineEdit"));
    m_edit->setContextMenuPolicy(Qt::NoContextMenu);
    m_edit->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    m_edit->setClearButtonEnabled(true);
    // The text and the button stand the bar's full height.
    m_edit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    bar->addWidget(m_edit);
    m_button = new QToolButton(m_bar);
    m_button->setObjectName(QStringLiteral("toolButton"));
    m_button->setText(QStringLiteral("搜索"));
    m_button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_button->setMaximumWidth(60);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setStyleSheet(QStringLiteral("border:0px;\nbackground-color: rgb(12, 145, 235);\ncolor: rgb(255, 255, 255);"));
    bar->addWidget(m_button);
    column->addWidget(m_bar);
    m_list = new ScrollListWidget(this);
    m_list->setObjectName(QStringLiteral("resultListWidget"));
    column->addWidget(m_list, 1);

    // The timer is not single shot: it would fire every 500 ms if downloadXiaoQu() did not stop
    // it.
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &ChooseXiaoQuWidget::downloadXiaoQu);
    connect(m_edit, &QLineEdit::textChanged, this, &ChooseXiaoQuWidget::textValueChange);
    connect(m_button, &QToolButton::clicked, this, &ChooseXiaoQuWidget::downloadXiaoQu);
    pressOnReturn(m_edit, m_button);
    // After the Return press, so that the row keys see Return first: with a
    // row marked it chooses the row, else it searches.
    chooseRowsByKeys(m_edit, m_list, [this](int row) {
        // m_rows holds guarded pointers, so a row that has been destroyed reads as null and is
        // skipped here.
        if (row >= 0 && row < m_rows.size() && m_rows.at(row))
            choose(m_rows.at(row)->itemData());
    });

    // One request at a time: a new search drops the one before, so a late
    // answer to an older text never replaces the rows of a newer one.
    m_request = new LatestRequest(this);
    connect(m_request, &LatestRequest::succeeded, this, [this](const QJsonValue &data) {
        if (m_historyPending)
            deal_LocalXiaoquSearch(data);
        else
            deal_XiaoquSearch(data);
    });
    connect(m_request, &LatestRequest::failed, this, [](int, const QString &reason) {
        if (!reason.isEmpty())
            showWarning(reason);
    });
}

// A non-empty text is only put into the field; the search follows from textChanged after the usual
// delay. An empty text asks for the history at once. showManualAdd is stored first because the
// answer handler reads it.
void ChooseXiaoQuWidget::setSearchText(const QString &text, bool showManualAdd)
{
    m_showManualAdd = showManualAdd;
    if (text.isEmpty()) {
        downloadHistory();
        return;
    }
    m_edit->setText(text);
}

void ChooseXiaoQuWidget::textValueChange()
{
    // Starting a running timer restarts it, so each keystroke puts the search off again: with keys
    // at 0, 200 and 400 ms it runs at about 900 ms.
    m_timer->start(500);
}

void ChooseXiaoQuWidget::post(const QString &url, const QByteArray &body, bool history)
{
    // One flag is enough for both kinds of request because only the newest one is answered. It has
    // to be set before the request is posted, or the answer could be handled as the wrong kind.
    m_historyPending = history;
    QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(m_list, false, QString());
    QPointer<QProgressIndicator> guard(busy);
    // Once: the next request gets an overlay and a connection of its own.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(m_request, &LatestRequest::finished, busy, [guard, once] {
        QObject::disconnect(*once);
        if (guard)
            guard->stopAnimation();
    });
    m_request->post(url, body);
}

void ChooseXiaoQuWidget::downloadXiaoQu()
{
    // Also cancels a pending delay when the button or Return starts the search, which would
    // otherwise run a second time for the same text.
    m_timer->stop();
    const QString text = m_edit->text();
    if (text.isEmpty()) {
        downloadHistory();
        return;
    }
    post(api::app_search, FormBody().add(QStringLiteral("key"), text), false);
}

void ChooseXiaoQuWidget::downloadHistory()
{
    post(api::app_historysearch, QByteArray(), true);
}

// Builds the result list of a text search. An answer that is not a list empties the rows instead
// of leaving those of an earlier search. Users without the add right or manager status see only
// estates with a valid "myid".
void ChooseXiaoQuWidget::deal_XiaoquSearch(QJsonValue resultValue)
{
    m_results.clear();
    bool isList = false;
    jsonfields::list(resultValue, &isList);
    if (!isList) {
        showResultList();
        return;
    }
    const ChooserRights rights = chooserRights();
    for (const QVariantMap &map : jsonfields::maps(resultValue)) {
        if (rights.add || rights.manager || RecordId::of(map.value(QStringLiteral("myid"))).isValid())
            m_results << map;
    }
    const QString text = m_edit->text();
    // The manual entry goes last and carries 0 for both ids, as no estate stands behind it.
    // m_showManualAdd can offer it to a user without rights; choose() still decides whether it may
    // be taken.
    if (!text.isEmpty() && (rights.add || m_showManualAdd || rights.manager))
        m_results << QVariantMap{{QStringLiteral("name"), QStringLiteral("手动添加(%1)").arg(text)},
                                 {QStringLiteral("id"), 0},
                                 {QStringLiteral("myid"), 0}};
    showResultList();
}

void ChooseXiaoQuWidget::deal_LocalXiaoquSearch(QJsonValue resultValue)
{
    // History entries are taken over unfiltered and get no manual entry, so the rights check for
    // them happens only in choose().
    m_results = jsonfields::maps(resultValue);
    showResultList();
}

void ChooseXiaoQuWidget::showResultList()
{
    // The rows are cleared before m_rows, and both are refilled in the order of m_results, so the
    // row number from the keyboard finds the matching view.
    m_list->clearItems();
    m_rows.clear();
    for (int i = 0; i < m_results.size(); ++i) {
        auto *row = new ChooseXiaoQuItemView(this);
        m_list->addItem(i, row);
        row->setSearchItemData(m_results.at(i));
        connect(row, &ChooseXiaoQuItemView::clickItem, this, &ChooseXiaoQuWidget::choose);
        m_rows << row;
    }
}

void ChooseXiaoQuWidget::choose(QVariantMap map)
{
    // The label of the manual entry is replaced by the plain text: with "花园" in the field,
    // "手动添加(花园)" is passed on as "花园".
    if (jsonfields::text(map.value(QStringLiteral("name"))).contains(kManualAdd))
        map.insert(QStringLiteral("name"), m_edit->text());
    const ChooserRights rights = chooserRights();
    // The same condition as the filter in deal_XiaoquSearch(), needed again because history rows
    // and the manual entry do not pass that filter.
    if (rights.add || rights.manager || RecordId::of(map.value(QStringLiteral("myid"))).isValid()) {
        emit chooseItem(map);
        return;
    }
    showWarning(QStringLiteral("您当前职位不支持录入新小区档案权限,如需添加请联系管理员！"));
}

void ChooseXiaoQuWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The bar's width is read here because the layout has not yet sized it in the constructor.
    m_list->setContentMaximumWidth(m_bar->width());
    // The chooser is built before its pop-up shows it: the typing goes to
    // the search text from the start.
    m_edit->setFocus();
}
