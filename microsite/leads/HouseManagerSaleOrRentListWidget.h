#pragma once

#include "microsite/leads/MicroWebSiteLeadList_Models.h"
#include "microsite/leads/SiteLeadTablePage.h"

#include <memory>

class CustomComboBox;

namespace Ui {
class HouseManagerSaleOrRentListWidget;
}

// The listings the site shows, sale (kind 0, "二手房") or rent (kind 1,
// "租房"), 20 a page, filtered by shelf state. A row waiting for review
// offers the review; a reviewed one delete, put up / take down and
// recommend / cancel. Each operation is guarded by its right and range
// against the row's store and publisher, asks first (not the review) and
// reloads the page after success. A click opens the house-book listing.
class HouseManagerSaleOrRentListWidget : public SiteLeadTablePage
{
    Q_OBJECT

public:
    explicit HouseManagerSaleOrRentListWidget(QWidget *parent = nullptr);
    ~HouseManagerSaleOrRentListWidget() override;

    const QList<MicroWebsite_HouseMangerList_Model::ListData> &rows() const { return m_rows; }
    CustomComboBox *shelfFilter() const { return comboBox_shangJia; }

    static QStringList rowButtonTitles(const MicroWebsite_HouseMangerList_Model::ListData &row);
    // Whether the signed-in user may use item on row in one of ranges (0 the
    // company, 1 the own store, 2 own rows); a manager may do all.
    static bool mayAct(int item, const QList<int> &ranges, const MicroWebsite_HouseMangerList_Model::ListData &row);

public slots:
    void btnClickDeal(int row, QString text);
    void openHouseDetail(int row);

protected:
    QString listPath() const override;
    void addFilter(FormBody &body) const override;
    QList<QVariantMap> columnItems() const override;
    replyshape::NumberKeys numberKeys() const override;
    qint64 takeReply(const QJsonValue &value) override;
    int rowCount() const override { return m_rows.size(); }
    QString cellText(int row, const QString &key) const override;
    QWidget *cellWidget(int row, const QString &key) override;
    void rowClicked(int row) override { openHouseDetail(row); }
    void tableFilled() override;

private slots:
    void detailPageChanged(int page);

private:
    void ask(const QString &sure, const QString &text, const QString &path, const FormBody &body);
    void send(const QString &path, const FormBody &body);

    std::unique_ptr<Ui::HouseManagerSaleOrRentListWidget> ui;
    CustomComboBox *comboBox_shangJia = nullptr;
    int rememberedRow = -1;
    QList<int> m_detailRows;   // the row of each id of the open detail window
    QList<MicroWebsite_HouseMangerList_Model::ListData> m_rows;
};
