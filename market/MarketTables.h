#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

class ListPager;
class QAbstractScrollArea;
class QLabel;
class QJsonValue;
class QTableWidget;
class QWidget;
class StayTunedWidget;

namespace market {

// Sizes a server-paged list to its page: a 40-pixel header, rows that share
// the table's height among pageSize rows (35 to 50 pixels each), and columns
// that share its width by their "rate". Does nothing before the table has a
// height to share, and leaves the widths alone when no column has a rate.
// A column given a least width (by its index) is never narrower: the others
// then share what is left by their rates.
void fitRowsAndColumns(QTableWidget *table, const QList<QVariantMap> &columns, int pageSize,
                       const QHash<int, int> &leastWidths = {});

// Gives the area's vertical bar the market's thin look (width pixels, a grey
// handle with round ends, no arrow buttons) on the bar itself: under a page's
// style sheet, the bar rules of the area's own sheet go unused once it is
// shown, and the bar drew as a bare line with two small arrows.
void setThinBar(QAbstractScrollArea *area, int width);

// Covers the rows below the table's 40-pixel header with the closed "no
// data" picture while the page is empty (made on first need), and hides it
// once rows are back.
void showNoData(QTableWidget *table, QPointer<StayTunedWidget> &view, bool empty);

// A page size typed into a list's field: 1 to 30 becomes the size of the
// pager's next load and the stored "page" setting (the pages are counted
// by it when that load's rows arrive); anything else stores the default 20
// and leaves the pager as it is.
void applyTypedPageSize(ListPager *pager, const QString &text);

// A list whose search was reset goes back to its own order from its first
// page: the sort arrow of its header goes, and the pager's next load asks
// for page 1. The caller drops its sort fields and reloads, so that the
// rows and the header agree.
void backToOwnOrder(QTableWidget *table, ListPager *pager);

// Reads a paged list reply {"total": n, "data": [rows]} into the pager's
// total and the records among the rows. A reply of another shape (see
// replyshape::isPagedList; a row's "id" its record as RecordId::read reads
// it, its "bookid" an id where given), or with more rows than its request asked for, is told on page
// with wrongShape and changes nothing (false): what is shown stays.
bool readPagedRows(QWidget *page, const QJsonValue &data, const QString &wrongShape, ListPager *pager,
                   QList<QJsonObject> *rows);

// Most entries a list inside a market record (contacts, pictures, claims)
// or an unpaged market list may hold: far beyond any lawful listing, it only
// keeps a garbled reply from filling memory (the byte limit of a page's
// reply comes first). Anything less is shown whole, never refused.
constexpr int kMostParts = 10000;

// A market listing's record: an object whose id names its record as
// RecordId::read reads one (its "bookid", the house-book listing made from
// it, an id where it has one), and whose lists (its contacts, its pictures)
// are lists as jsonfields::list reads them, either the list or its JSON
// text, of at most kMostParts entries. Otherwise the wrong shape is told in
// a warning and false: the listing shown stays.
bool takesMarketRecord(const QJsonValue &data, const QStringList &lists);

// A listing's figure (an area, a price, a floor) that the page's own reader
// does not read as a number: none (missing, null or an empty text) is 0, a
// whole figure past what a double reads to the unit (sixteen digits, sent as
// a number or as digits) keeps every digit, and anything else ("inf",
// "1e400", a word, a list) says figuretext::cannotShowText(): never 0 in
// place of what was sent.
QString unreadFigureText(const QVariant &value);

// The underlined tab buttons of the market pages (15-pixel text) and of
// their details (13-pixel text): grey on white, or blue with a blue rule.
QString tabStyle(bool chosen, int fontPixels);

// Shows text in a word-wrapped label of bounded height (a remark, a list of
// contacts): where it needs more lines than the label's maximum height
// holds, the last line shown ends in "…" and the whole text becomes the
// label's tooltip, so nothing is cut out of reach. Fitted again on resize.
void setWrappedText(QLabel *label, const QString &text);

} // namespace market
