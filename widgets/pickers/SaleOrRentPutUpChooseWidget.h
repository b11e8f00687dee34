#pragma once

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class LatestRequest;
class QProgressIndicator;

namespace Ui {
class SaleOrRentPutUpChooseWidget;
}

// A searchable, paged list of records from one server list path; a click on
// a row hands that record back (chooseHouse). Every change of the search
// text asks for page 1 at once, "加载更多" for the next page; only the answer
// to the newest request is shown. Down and Up in the search text mark a row,
// Return chooses it. The host closes the pop-up.
//
//   SaleOrRentPutUpChooseWidget::ChooseData data;
//   data.url = api::mtore_mshouseposts;
//   data.param = QStringLiteral("type=1");
//   data.pageData = 1;
//   data.showText = QStringLiteral("title");
//   data.fixedList = {{{"id", 0}, {"title", "<租房列表页>"}}};
//   auto *picker = new SaleOrRentPutUpChooseWidget(data, page);
class SaleOrRentPutUpChooseWidget : public QWidget
{
    Q_OBJECT

public:
    struct ChooseData
    {
        QString url;                   // a server path constant (api::...)
        QString param;                 // extra fields as "k=v&k2=v2", percent-decoded before sending
        QString keyName = QStringLiteral("key");   // field that carries the search text
        QString placeholder = QStringLiteral("请输入搜索");
        int pageData = 0;              // 0: data is the records; else data is {"total", "data"}
        QString showText = QStringLiteral("name"); // a key, or a template with [w]key[cp] fields
        QList<QVariantMap> fixedList;  // rows shown before the server's first page
    };

    // Rows asked for per page; a full page shows "加载更多".
    static const int pageSize = 20;

    explicit SaleOrRentPutUpChooseWidget(ChooseData data, QWidget *parent = nullptr);
    ~SaleOrRentPutUpChooseWidget() override;

    QList<QVariantMap> loadedList() const { return m_loaded; }
    int pageIndex() const { return m_pageIndex; }
    bool isLoading() const;

signals:
    void chooseHouse(QVariantMap model);

public slots:
    void keySearch(const QString &key);
    // Ignored while a request runs.
    void nextPage();
    void downloadHouse(const QString &key);
    void deal_houseData(const QJsonValue &value);
    void deal_houseData_2(const QJsonValue &value);
    void showHouseList();
    void addHouseList(const QList<QVariantMap> &list);
    QString dealTxt(const QString &txt, const QVariantMap &obj);

private:
    // Hands the record back; the form it goes into holds it as work.
    void choose(const QVariantMap &record);
    // total: the server's record count, or -1 when the reply gives none.
    void takePage(const QJsonValue &records, qint64 total);
    QWidget *makeRow(const QVariantMap &record);
    void loadFailed(const QString &reason);
    void stopOverlay();

    std::unique_ptr<Ui::SaleOrRentPutUpChooseWidget> ui;
    ChooseData m_data;
    LatestRequest *m_request = nullptr;
    QPointer<QProgressIndicator> m_overlay;
    QList<QVariantMap> m_loaded;
    int m_serverCount = 0;
    int m_pageIndex = 1;
};
