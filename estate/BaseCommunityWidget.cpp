/*
 * Lists the estates of the catalogue page by page and filters them by district, area, name and
 * price. downloadList() reads the filter fields and posts them, deal_dataList() checks the reply
 * and stores it in m_rows, and createListItems() builds the rows from that. A click on a row opens
 * the detail pop-up, or in import mode toggles the estate's id in m_chosen. That list is kept
 * across pages and sent out whole through hasChoose() after a change; startImportModel() and
 * endImportModel() clear it.
 */
#include "BaseCommunityWidget.h"
#include "core/JsonFields.h"

#include "widgets/controls/DistrictPickers.h"
#include "core/ReplyShape.h"

#include "BaseCommunityMessageDetailWidget.h"
#include "CommunityMessageListView.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "storage/BaseMessage_SqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/keyboard/ReturnPresses.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>

#include <memory>
#include <QPushButton>

namespace {
// Reads a price field. Spaces around the number are ignored, so " 120 " gives 120. Empty text,
// "12.5" or a number too large for int gives 0, and downloadList() leaves a price of 0 out of the
// search.
int wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}
} // namespace

BaseCommunityWidget::BaseCommunityWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Form"));
    setStyleSheet(QStringLiteral("QWidget{background-color:white;}"));
    m_bars = buildEstateListBars(this, true);
    m_bars.allChoose->hide();
    wireEstatePaging(this, m_bars, &m_paging, [this] { downloadList(); });

    auto *dictionary = new BaseMessage_SqlTable(this);
    QVariantMap record;
    setDistric(dictionary->getAreaList(record));
    // activated() comes from the user's choice and not from filling the picker by code, which is
    // why setDistric() calls the slot itself.
    connect(m_bars.district, QOverload<int>::of(&QComboBox::activated), this, &BaseCommunityWidget::deal_areaChooseDeal);

    // Only the newest page request answers: a slow older page never
    // replaces the rows of a newer one.
    m_request = new LatestRequest(this);
    // The request has to exist before downloadList() below, which connects an overlay to it and
    // posts through it.
    connect(m_request, &LatestRequest::succeeded, this, &BaseCommunityWidget::deal_dataList);
    connect(m_request, &LatestRequest::failed, this, [this](int, const QString &reason) {
        if (!reason.isEmpty())
            showWarning(reason);
    });
    downloadList();

    connect(m_bars.search, &QPushButton::clicked, this, &BaseCommunityWidget::refreshPage);
    pressOnReturn({m_bars.name, m_bars.priceUp, m_bars.priceDown}, m_bars.search);
    // clicked() is not sent by setChecked(), so resetting the box in code does not select or clear
    // any rows.
    connect(m_bars.allChoose, &QCheckBox::clicked, this, &BaseCommunityWidget::dealAllChooseMap);
}

// Fills the district picker and then the areas of its first entry, so both pickers agree before
// the user touches them.
void BaseCommunityWidget::setDistric(QList<QVariantMap> districArray)
{
    m_districts = districArray;
    fillDistrictPicker(m_bars.district, m_districts);
    deal_areaChooseDeal(0);
}

void BaseCommunityWidget::deal_areaChooseDeal(int index)
{
    fillAreaPicker(m_bars.area, m_districts, index);
}

// Turns the picker texts back into codes by comparing names. A text that matches no entry leaves
// its code at 0, which means no filter. The area is looked up just inside entries with the chosen
// district's name, so an area of the same name in another district is not taken.
void BaseCommunityWidget::readSearchValues()
{
    m_districtCode = 0;
    m_areaCode = 0;
    const QString district = m_bars.district->currentText();
    const QString area = m_bars.area->currentText();
    bool districtFound = false;
    for (const QVariantMap &entry : qAsConst(m_districts)) {
        if (jsonfields::text(entry.value(QStringLiteral("name"))) != district)
            continue;
        // If two entries share the district's name, the first gives the district code, but the
        // areas of both are searched.
        if (!districtFound) {
            m_districtCode = jsonfields::number(entry.value(QStringLiteral("id")));
            districtFound = true;
        }
        const QVariantList areas = jsonfields::list(entry.value(QStringLiteral("area")));
        for (const QVariant &a : areas) {
            if (jsonfields::text(a.toMap().value(QStringLiteral("name"))) == area) {
                m_areaCode = jsonfields::number(a.toMap().value(QStringLiteral("id")));
                break;
            }
        }
    }
    m_key = m_bars.name->text();
    m_priceOne = wholeNumber(m_bars.priceUp->text());
    m_priceTwo = wholeNumber(m_bars.priceDown->text());
}

void BaseCommunityWidget::downloadList()
{
    // A search, a page turn or a refresh reads the fields as they stand.
    if (warnReversedPrice(m_bars))
        return;
    // The next page may hold rows that are not chosen, so "select all" must not stay ticked. The
    // ids in m_chosen are kept; createListItems() ticks their rows again when they come up.
    if (m_importMode) {
        const QSignalBlocker blocker(m_bars.allChoose);
        m_bars.allChoose->setChecked(false);
    }
    // The rows shown stay until the new page arrives: a failed or
    // wrong-shaped reply leaves the list as it was.
    readSearchValues();
    // Filters are added to the body just when they are set: a code or price of 0 and an empty name
    // are left out.
    FormBody body;
    body.add(QStringLiteral("pageindex"), m_paging.askPage()).add(QStringLiteral("pagesize"), m_paging.size);
    if (m_districtCode > 0)
        body.add(QStringLiteral("district"), m_districtCode);
    if (m_areaCode > 0)
        body.add(QStringLiteral("areaid"), m_areaCode);
    if (!m_key.isEmpty())
        body.add(QStringLiteral("key"), m_key);
    if (m_priceOne > 0)
        body.add(QStringLiteral("priceone"), m_priceOne);
    if (m_priceTwo > 0)
        body.add(QStringLiteral("pricetwo"), m_priceTwo);
    QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(m_bars.list, false, QString());
    QPointer<QProgressIndicator> guard(busy);
    // Once: the next request gets an overlay and a connection of its own.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(m_request, &LatestRequest::finished, busy, [guard, once] {
        // connect() returns its handle after the lambda has copied its captures. The shared
        // pointer lets the lambda see the handle that is stored there afterwards, and so remove
        // its own connection.
        QObject::disconnect(*once);
        if (guard)
            guard->stopAnimation();
    });
    m_request->post(api::app_communityPosts, body.toUtf8());
}

void BaseCommunityWidget::deal_dataList(QJsonValue resultValue)
{
    // A search without hits may come back without its rows, or with them
    // null: a page of none, not a reply of the wrong shape.
    resultValue = replyshape::withEmptyRows(resultValue);
    // Checked before any member changes, so after a bad reply the rows, the page and the total
    // still belong together.
    if (!replyshape::isPagedList(resultValue, m_paging.size)) {
        tellWrongShapeOn(this);
        return;
    }
    const QJsonObject object = resultValue.toObject();
    const qint64 total = replyshape::totalOf(object);
    // The page asked for counts as reached here, after the check. The paging bar is drawn last
    // because it shows the values set in these two calls.
    m_paging.accept();
    m_paging.setTotal(total);
    showEstatePaging(m_bars, m_paging, total);
    m_rows.clear();
    m_rows = jsonfields::maps(object.value(QStringLiteral("data")));
    createListItems();
}

// Rebuilds all rows from m_rows without asking the server, so switching import mode can use it
// too.
void BaseCommunityWidget::createListItems()
{
    m_bars.list->clearItems();
    for (int i = 0; i < m_rows.size(); ++i) {
        const QVariantMap &row = m_rows.at(i);
        auto *view = new CommunityMessageListView(this);
        connect(view, &CommunityMessageListView::clickItem, this, &BaseCommunityWidget::clickRow);
        view->hideHouseCount();
        // The last argument is the row's tick. Ids are compared in their toString() form, the form
        // in which they are put into m_chosen, so a choice made on another page is found again.
        view->setBaseData(row, m_importMode, m_chosen.contains(RecordId::of(row.value(QStringLiteral("id"))).toString()));
        m_bars.list->addItem(i, view);
    }
}

// A new search starts at page 1, since the page shown now may lie beyond the end of the new
// result.
void BaseCommunityWidget::refreshPage()
{
    m_paging.next = 1;
    downloadList();
}

// In import mode a click just toggles the choice. Otherwise it opens the detail pop-up and wires
// its buttons to the rows of this list.
void BaseCommunityWidget::clickRow(QVariantMap map)
{
    if (m_importMode) {
        dealChooseMap(map);
        return;
    }
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(850, 680);
    popup->showWidget(jsonfields::text(map.value(QStringLiteral("name"))), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *detail = new BaseCommunityMessageDetailWidget(this);
    popup->insertContent(0, detail);
    popup->show();
    // The import is answered later, when the pop-up may already be closed; the guard is then null
    // and just the tip is shown.
    QPointer<CommonAddWidget> guard(popup);
    connect(detail, &BaseCommunityMessageDetailWidget::importSuccess, this, [guard] {
        if (guard)
            guard->closeWidget();
        showTip(QStringLiteral("导入小区档案成功！"));
    });
    // 上一条 and 下一条 step through the estates of the page; the pop-up is
    // titled with the estate shown, not the one it opened with.
    int shown = -1;
    // Finds the clicked estate's position in the page by id; it stays -1 when no row matches.
    for (int i = 0; i < m_rows.size(); ++i) {
        if (RecordId::of(m_rows.at(i).value(QStringLiteral("id"))) == RecordId::of(map.value(QStringLiteral("id"))))
            shown = i;
    }
    // The lambda is mutable because it keeps the current position in its own copy of shown. With
    // 10 rows, opened at position 9, nextHouse() gives 10, which is not below the row count, so
    // the warning appears and the position stays 9.
    auto step = [this, guard, detail, shown](int by) mutable {
        const int next = shown + by;
        if (shown < 0 || next < 0) {
            showWarning(QStringLiteral("当前页已经是第一条了"));
            return;
        }
        if (next >= m_rows.size()) {
            showWarning(QStringLiteral("当前页已经是最后一条！"));
            return;
        }
        shown = next;
        const QVariantMap &row = m_rows.at(next);
        if (guard)
            guard->setTitle(jsonfields::text(row.value(QStringLiteral("name"))));
        detail->downloadCommunityDetail(RecordId::of(row.value(QStringLiteral("id"))));
    };
    // Both connections must share one position. If each held its own copy of the lambda, going
    // from 3 to 4 and then back would lead to 2 instead of 3.
    auto stepper = std::make_shared<decltype(step)>(step);
    connect(detail, &BaseCommunityMessageDetailWidget::lastHouse, popup, [stepper] { (*stepper)(-1); });
    connect(detail, &BaseCommunityMessageDetailWidget::nextHouse, popup, [stepper] { (*stepper)(1); });
    detail->downloadCommunityDetail(RecordId::of(map.value(QStringLiteral("id"))));
}

// Toggles one estate by id. A row without a valid id is ignored, and no signal is sent for it.
void BaseCommunityWidget::dealChooseMap(QVariantMap map)
{
    const RecordId id = RecordId::of(map.value(QStringLiteral("id")));
    if (!id.isValid())
        return;
    const QString text = id.toString();
    if (m_chosen.contains(text)) {
        // With one row taken out, "select all" is no longer true, so its tick goes; the other
        // chosen rows stay.
        if (m_bars.allChoose->isChecked()) {
            const QSignalBlocker blocker(m_bars.allChoose);
            m_bars.allChoose->setChecked(false);
        }
        m_chosen.removeAll(text);
    } else {
        m_chosen << text;
    }
    emit hasChoose(m_chosen);
}

// Acts on the rows of the page shown and leaves ids from other pages alone. With 3 ids chosen
// elsewhere and 10 unchosen rows here, ticking the box gives 13, and clearing it gives 3 again.
// Rows already in the wanted state are skipped, so no id is added twice, and hasChoose() is sent
// once at the end.
void BaseCommunityWidget::dealAllChooseMap()
{
    const bool checked = m_bars.allChoose->isChecked();
    const QList<QWidget *> items = m_bars.list->items();
    for (QWidget *item : items) {
        auto *row = qobject_cast<CommunityMessageListView *>(item);
        if (!row)
            continue;
        const RecordId id = RecordId::of(row->getData().value(QStringLiteral("id")));
        if (!id.isValid())
            continue;
        const QString text = id.toString();
        if (checked && !m_chosen.contains(text)) {
            m_chosen << text;
            row->setChecked(true);
        } else if (!checked && m_chosen.contains(text)) {
            m_chosen.removeAll(text);
            row->setChecked(false);
        }
    }
    emit hasChoose(m_chosen);
}

void BaseCommunityWidget::startImportModel()
{
    m_bars.allChoose->show();
    // Cleared before createListItems(), which reads m_chosen for the ticks: the rebuilt rows start
    // unticked.
    m_chosen.clear();
    m_bars.allChoose->setChecked(false);
    if (m_importMode)
        return;
    m_importMode = true;
    createListItems();
}

void BaseCommunityWidget::endImportModel()
{
    m_bars.allChoose->hide();
    // The flag is turned off before the rebuild, because the rows take their look from it.
    // hasChoose() goes out before the list is cleared below, so receivers still get the chosen
    // ids. Outside import mode no signal is sent.
    if (m_importMode) {
        m_importMode = false;
        createListItems();
        emit hasChoose(m_chosen);
    }
    m_bars.allChoose->setChecked(false);
    m_chosen.clear();
}
