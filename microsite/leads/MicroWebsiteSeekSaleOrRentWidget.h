#pragma once

#include "microsite/leads/LeadTakeOver.h"
#include "microsite/leads/MicroWebSiteLeadList_Models.h"
#include "microsite/leads/SiteLeadTablePage.h"

#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class MicroWebsiteSeekSaleOrRentWidget;
class MicroWebsiteSeekSaleOrRentDetailWidget;
}

// What visitors of the site look for: a house to buy (kind 0, "求购") or
// to rent (kind 1, "求租"), 20 a page; a row opens its detail.
class MicroWebsiteSeekSaleOrRentWidget : public SiteLeadTablePage
{
    Q_OBJECT

public:
    explicit MicroWebsiteSeekSaleOrRentWidget(QWidget *parent = nullptr);
    ~MicroWebsiteSeekSaleOrRentWidget() override;

    const QList<MicroWebSiteSeekSaleOrRentList_Model::ListData> &rows() const { return m_rows; }
    static QVariantMap buildCellTexts(const MicroWebSiteSeekSaleOrRentList_Model::ListData &row, int kind);

protected:
    QString listPath() const override;
    QList<QVariantMap> columnItems() const override;
    qint64 takeReply(const QJsonValue &value) override;
    int rowCount() const override { return m_rows.size(); }
    QString cellText(int row, const QString &key) const override;
    void rowClicked(int row) override;

private:
    std::unique_ptr<Ui::MicroWebsiteSeekSaleOrRentWidget> ui;
    QList<MicroWebSiteSeekSaleOrRentList_Model::ListData> m_rows;
    // The requests saved into the customer book from this table.
    LeadTakeOver::Taken m_taken = std::make_shared<QSet<RecordId>>();
};

// One request in full; "一键保存" opens the customer book's entry form
// filled with the visitor and the demand.
class MicroWebsiteSeekSaleOrRentDetailWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MicroWebsiteSeekSaleOrRentDetailWidget(QWidget *parent = nullptr);
    ~MicroWebsiteSeekSaleOrRentDetailWidget() override;

    void setData(int kind, const MicroWebSiteSeekSaleOrRentList_Model::ListData &row);
    // The table's record of the requests saved into the customer book.
    void setTaken(LeadTakeOver::Taken taken);
    // The customer record (keys of a customer reply) the form is filled from.
    static QVariantMap toCustomerData(const MicroWebSiteSeekSaleOrRentList_Model::ListData &row);

    QLabel *nameLabel() const { return label_name; }
    QStringList demandLines() const;
    QString remarkText() const;

public slots:
    void saveToCustomerBook();

private:
    std::unique_ptr<Ui::MicroWebsiteSeekSaleOrRentDetailWidget> ui;
    int m_kind = 0;
    MicroWebSiteSeekSaleOrRentList_Model::ListData m_row;
    LeadTakeOver *m_takeOver = nullptr;
    QLabel *label_name = nullptr;
    QPushButton *editPushButton = nullptr;
    QLabel *label_area = nullptr;
    QLabel *label_size = nullptr;
    QLabel *label_price = nullptr;
    QLabel *label_floor = nullptr;
    QLabel *label_remark = nullptr;
};
