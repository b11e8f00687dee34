#pragma once

#include "BaoBeiModels.h"

#include "widgets/lists/PageTurn.h"

#include <QJsonValue>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class NewHouseBaoBeiListWidget;
}
class LatestRequest;
class QProgressIndicator;
class StayTunedWidget;

// One page of customer reports in a table with search fields and a pager.
// Mode 0: the user's own reports ("nhouse/nhbaobeiposts"); mode 1: the
// reports the user manages ("nhbaobei/managerposts"). A row click opens the
// report detail stepping through the page's reports; LAN message type 9
// reloads the current page.
class NewHouseBaoBeiListWidget : public QWidget
{
    Q_OBJECT
public:
    NewHouseBaoBeiListWidget(QWidget *parent, int mode);
    ~NewHouseBaoBeiListWidget() override;

    int mode() const { return m_mode; }
    int pageIndex() const { return m_pages.shown(); }
    qint64 pageCount() const { return m_pageCount; }
    qint64 total() const { return m_total; }
    const QList<NewHouseBaoBeiList_Model::ListData> &rows() const { return m_rows; }
    QMap<QString, QString> parameters() const { return m_params; }
    QList<QVariantMap> getShowItem() const;
    // The text of each column key for a row.
    static QVariantMap displayTexts(const NewHouseBaoBeiList_Model::ListData &row);

signals:
    void refreshAll();

public slots:
    void refreshList();
    void clearContent();
    void downloadList();
    void deal_DataList(QJsonValue resultValue);
    void clickTableRow(int index);
    // Installs the sortable header once and gives it the columns marked
    // sortable; a double-click sorts only on those (no report column is one,
    // so it changes nothing and sends nothing).
    void sortDeal();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadPage(int page);
    void pageChangeDeal();
    void goToPage(int index);
    void showTableList();
    void againSetTableFrame();
    void pageSizeEdited(const QString &text);

    std::unique_ptr<Ui::NewHouseBaoBeiListWidget> ui;
    int m_mode = 0;
    qint64 m_total = 0;
    qint64 m_pageCount = 0;
    PageTurn m_pages;
    int m_pageSize = 20;
    QMap<QString, QString> m_params;
    QList<NewHouseBaoBeiList_Model::ListData> m_rows;
    StayTunedWidget *m_placeholder = nullptr;
    LatestRequest *m_request = nullptr;
    QPointer<QProgressIndicator> m_busy;
};
