#pragma once

#include "core/FormBody.h"
#include "core/ReplyShape.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class HoverTableWidget;
class LatestRequest;
class ListPager;
class QProgressIndicator;
class QPushButton;
class QVBoxLayout;
class StayTunedWidget;

// The server-paged tables of the micro website (visitors' entrusts and
// requests, the site's listings): a table of fixed columns sized by their
// rates, 20 rows a page, the paging bar below and the empty picture over an
// empty page. Only the answer to the newest request is shown; the pager
// names the page on show, so a page that failed to load leaves it there.
class SiteLeadTablePage : public QWidget
{
    Q_OBJECT

public:
    explicit SiteLeadTablePage(QWidget *parent = nullptr);
    ~SiteLeadTablePage() override;

    static constexpr int kPageSize = 20;

    // The kind (0 sale, 1 rent) before the first load, then that load.
    void setTypeAndLoad(int kind);
    void reloadFirstPage();
    int kind() const { return m_kind; }

    HoverTableWidget *table() const { return m_table; }
    ListPager *pager() const { return m_pager; }
    QWidget *emptyView() const;

    // The blue "一键保存" of a lead's detail, which takes the lead over.
    static QPushButton *oneClickSaveButton(QWidget *parent);

    // A page's column items ("title", "key", "rate") from their JSON text.
    static QList<QVariantMap> columnsOf(const char *json);

public slots:
    // Asks for the page on show again (a filter, an operation, the LAN).
    void downloadData();

protected:
    // For a page on a designer form: the page calls useForm() once its form
    // is set up.
    struct OnForm
    {
    };
    SiteLeadTablePage(QWidget *parent, OnForm);
    // The form's column, table and pager become the page's.
    void useForm(QVBoxLayout *layout, HoverTableWidget *table, ListPager *pager);

    virtual QString listPath() const = 0;
    // Fields after type, page size and page index (a filter).
    virtual void addFilter(FormBody &) const {}
    virtual QList<QVariantMap> columnItems() const = 0;
    // The keys a row carries as numbers (or their text) when it carries
    // them; every row names its record by "id", which its actions and its
    // detail act on.
    virtual replyshape::NumberKeys numberKeys() const { return {replyshape::recordKey()}; }
    // Parses a reply into the page's rows; returns the total.
    virtual qint64 takeReply(const QJsonValue &value) = 0;
    virtual int rowCount() const = 0;
    virtual QString cellText(int row, const QString &key) const = 0;
    // The widget of a cell without text (the operations); null for none.
    virtual QWidget *cellWidget(int row, const QString &key);
    virtual void rowClicked(int row) = 0;
    // After the table was filled (a row to select again).
    virtual void tableFilled() {}

    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The page's layout: a filter bar goes in at 0, above the table.
    QVBoxLayout *pageLayout() const { return m_layout; }

private:
    void load(int page);
    void dealData(const QJsonValue &value);
    void fillTable();
    void resizeTableColumns();
    void sizeColumns();

    int m_kind = 0;
    QVBoxLayout *m_layout = nullptr;
    HoverTableWidget *m_table = nullptr;
    ListPager *m_pager = nullptr;
    LatestRequest *m_request = nullptr;
    QPointer<QProgressIndicator> m_busy;
    QPointer<StayTunedWidget> m_empty;
    bool m_sizing = false;
    bool m_sizeAgain = false;
};
