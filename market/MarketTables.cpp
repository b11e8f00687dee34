/*
 * Gives the market's lists and details their shared layout, reply checks and text display. A list
 * asks through its ListPager, passes the reply to readPagedRows, and only a reply of the right
 * shape changes its rows and total. The functions work on widgets the caller owns; what they must
 * remember stays with those widgets, such as a label's full text in a property of the label. The
 * page size is also kept in the stored settings, which outlive the list.
 */
#include "MarketTables.h"
#include "widgets/controls/LiteralText.h"

#include "core/FigureText.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"

#include "storage/HouseBookSet_SqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/kit/StayTunedWidget.h"
#include "widgets/lists/ListPager.h"
#include "widgets/lists/HouseListTableHeadView.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QEvent>
#include <QJsonArray>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>

namespace market {


void fitRowsAndColumns(QTableWidget *table, const QList<QVariantMap> &columns, int pageSize,
                       const QHash<int, int> &leastWidths)
{
    // The 40 is the header. A table 840 high with 20 rows gives (840 - 40) / 20 = 40 pixels a row;
    // one 440 high gives 20, which is raised to 35 below, so the rows then need scrolling. The
    // qMax keeps a page size of 0 from dividing by zero.
    const int rowHeight = (table->height() - 40) / qMax(1, pageSize);
    if (rowHeight < 1)
        return;
    table->horizontalHeader()->setFixedHeight(40);
    table->verticalHeader()->setDefaultSectionSize(qBound(35, rowHeight, 50));
    int rates = 0;
    for (const QVariantMap &column : columns)
        rates += jsonfields::number(column.value(QStringLiteral("rate")));
    if (rates < 1)
        return;
    // A column whose share falls below its least width keeps that width and
    // leaves the share; the rest is shared again until every share holds.
    QHash<int, int> fixed;
    bool settled = false;
    // Width 1000, rates 1, 1, 2 and a least width of 300 for the first column: its share of 250 is
    // too small, so it is fixed at 300. The next pass shares 700 by 3, giving 233 and 466, and
    // settles. Each unsettled pass fixes at least one more column, so the loop ends.
    while (!settled) {
        settled = true;
        int left = table->width();
        int leftRates = 0;
        for (int i = 0; i < columns.size(); ++i) {
            if (fixed.contains(i))
                left -= fixed.value(i);
            else
                leftRates += jsonfields::number(columns.at(i).value(QStringLiteral("rate")));
        }
        // Once every column is fixed, leftRates is 0 and the loop must not divide by it.
        for (int i = 0; i < columns.size() && leftRates > 0; ++i) {
            const int share = jsonfields::number(columns.at(i).value(QStringLiteral("rate"))) * qMax(0, left) / leftRates;
            // A column without a least width reads 0 from the hash, so a share of 0 or more never
            // fixes it.
            if (!fixed.contains(i) && leastWidths.value(i) > share) {
                fixed.insert(i, leastWidths.value(i));
                settled = false;
            }
        }
        // Widths are set only in the settled pass, where left and leftRates match the final set of
        // fixed columns.
        if (settled) {
            for (int i = 0; i < columns.size(); ++i)
                table->setColumnWidth(i, fixed.contains(i) ? fixed.value(i)
                                                           : jsonfields::number(columns.at(i).value(QStringLiteral("rate")))
                                                                 * qMax(0, left) / qMax(1, leftRates));
        }
    }
}

void setThinBar(QAbstractScrollArea *area, int width)
{
    if (!area)
        return;
    area->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical{border:0px;background:white;width:%1px;margin:0px;border-radius:%2px;}"
                       "QScrollBar::handle:vertical{background:rgb(181, 181, 181);min-height:20px;border-radius:%2px;}"
                       "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"
                       "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:white;}")
            .arg(width)
            .arg(width / 2));
}

void showNoData(QTableWidget *table, QPointer<StayTunedWidget> &view, bool empty)
{
    if (!empty) {
        if (view)
            view->hide();
        return;
    }
    // The view is a child of the table and dies with it; the QPointer then reads null instead of
    // dangling.
    if (!view) {
        view = new StayTunedWidget(table);
        view->setClosedStyle();
    }
    // Placed anew on every call, because the table may have been resized since the last one.
    view->setGeometry(0, 40, table->width(), qMax(0, table->height() - 40));
    view->show();
    view->raise();
}

bool readPagedRows(QWidget *page, const QJsonValue &reply, const QString &wrongShape, ListPager *pager,
                   QList<QJsonObject> *rows)
{
    const QJsonValue data = replyshape::withEmptyRows(reply);
    // No more rows than a page holds, each naming its own record (a row of
    // no id would be opened or deleted as record 0), the house-book listing
    // made from it an id where it has one, the total a whole number.
    const QJsonObject object = jsonfields::record(data);
    // The limit is the page size this request asked for, not one typed since. The check comes
    // before any change, so a refused reply leaves rows, total and stored size alone.
    if (!replyshape::isPagedList(data, pager->askedPageSize(), {replyshape::recordKey(), QStringLiteral("bookid")})) {
        showRequestFailureOn(page, wrongShape);
        return false;
    }
    clearRequestFailureOn(page);
    HouseBookSet_SqlTable::keepPageSizeShown(pager->askedPageSize());
    rows->clear();
    for (const QJsonValue &row : jsonfields::list(object.value(QStringLiteral("data")))) {
        if (row.isObject())
            rows->append(jsonfields::record(row));
    }
    pager->setTotal(replyshape::totalOf(object));
    return true;
}

bool takesMarketRecord(const QJsonValue &data, const QStringList &lists)
{
    if (replyshape::isRecord(data, {replyshape::recordKey(), QStringLiteral("bookid")})
        && replyshape::hasParts(data, lists, kMostParts))
        return true;
    showWarning(replyshape::wrongShapeText());
    return false;
}

QString unreadFigureText(const QVariant &value)
{
    if (!value.isValid() || value.isNull()
        || (value.userType() == QMetaType::QString && value.toString().trimmed().isEmpty()))
        return QStringLiteral("0");
    return figuretext::shown(value);
}

QString tabStyle(bool chosen, int fontPixels)
{
    // The unchosen tab has a white rule of the same 3 pixels, so its text does not shift when it
    // is chosen. The two-string arg call fills %1 and %2 and leaves %3 for the font size.
    return QStringLiteral("color: %1;border: 3px solid %2;border-left: 0px;border-top: 0px;border-right: 0px;"
                          "border-radius:0px;font: %3px \"微软雅黑\";")
        .arg(chosen ? QStringLiteral("rgb(12, 145, 235)") : QStringLiteral("rgb(140, 140, 140)"),
             chosen ? QStringLiteral("rgb(12, 145, 235)") : QStringLiteral("white"))
        .arg(fontPixels);
}

void applyTypedPageSize(ListPager *pager, const QString &text)
{
    bool ok = false;
    const int size = text.toInt(&ok);
    // Text that is not a whole number, or overflows an int, clears ok; 1 and 30 are both accepted,
    // 0 and 31 are not.
    if (!ok || size < 1 || size > 30) {
        HouseBookSet_SqlTable::updateValue(QStringLiteral("page"), 20);
        return;
    }
    pager->setNextPageSize(size);
    HouseBookSet_SqlTable::updateValue(QStringLiteral("page"), size);
}

void backToOwnOrder(QTableWidget *table, ListPager *pager)
{
    // A table with another kind of header has no sort arrow to clear, but still goes back to page
    // 1.
    if (auto *header = qobject_cast<HouseListTableHeadView *>(table->horizontalHeader()))
        header->clearSort();
    pager->setNextPage(1);
}

namespace {

// Names both the label's property holding the full text and the fitter object among its children.
const char kWrappedText[] = "marketWrappedText";

void fitWrappedText(QLabel *label)
{
    // The full text comes from the property, since the label itself may already show a shortened
    // one; a wider label can then show more again.
    const QString text = label->property(kWrappedText).toString();
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    // What the text may take is the maximum height less frame and margins. With a maximum of 60, a
    // label 50 high and 40 of room inside, that is 60 - (50 - 40) = 50.
    const int height = qMin(label->maximumHeight(), QWIDGETSIZE_MAX) - (label->height() - room.height());
    const QFontMetrics metrics(label->font());
    auto fits = [&](const QString &shown) {
        return metrics.boundingRect(QRect(0, 0, qMax(1, room.width()), QWIDGETSIZE_MAX), Qt::TextWordWrap, shown)
                   .height()
               <= height;
    };
    if (room.width() <= 0 || fits(text)) {
        label->setText(text);
        label->setToolTip(QString());
        return;
    }
    // The longest start of the text that fits with the ellipsis after it.
    int low = 0;
    int high = text.size();
    while (low < high) {
        // Rounding up keeps the search moving: with low 3 and high 4 the middle is 4, whereas
        // rounding down would give 3 again and, if that fits, loop forever.
        const int middle = (low + high + 1) / 2;
        if (fits(text.left(middle) + QChar(0x2026)))
            low = middle;
        else
            high = middle - 1;
    }
    // A character outside the basic plane takes two QChars; a cut between them would leave half a
    // character before the ellipsis.
    if (low > 0 && text.at(low - 1).isHighSurrogate())
        --low;
    label->setText(text.left(low) + QChar(0x2026));
    setLiteralToolTip(label, text);
}

class WrappedTextFitter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast relies on setWrappedText, which installs this filter on labels only. The event
        // is then passed on, so the label still handles its own resize.
        if (event->type() == QEvent::Resize)
            fitWrappedText(static_cast<QLabel *>(watched));
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void setWrappedText(QLabel *label, const QString &text)
{
    // The fitter is found by name, so repeated calls for one label install a single filter. The
    // label owns it.
    if (!label->findChild<QObject *>(QLatin1String(kWrappedText), Qt::FindDirectChildrenOnly)) {
        auto *fitter = new WrappedTextFitter(label);
        fitter->setObjectName(QLatin1String(kWrappedText));
        label->installEventFilter(fitter);
    }
    // Stored first, because fitWrappedText reads the text from the property.
    label->setProperty(kWrappedText, text);
    fitWrappedText(label);
}

} // namespace market
