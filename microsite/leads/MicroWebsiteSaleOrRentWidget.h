#pragma once

#include "microsite/leads/LeadTakeOver.h"
#include "microsite/leads/MicroWebSiteLeadList_Models.h"
#include "microsite/leads/SiteLeadTablePage.h"

#include <memory>

class CityHouseDetailPhotosWidget;
class OmitLabel;
class QLabel;
class QPushButton;
class QTextEdit;

namespace Ui {
class MicroWebsiteSaleOrRentWidget;
class MicroWebsiteSaleOrRentDetailWidget;
}

// The houses visitors of the site offered for sale (kind 0, "我要出售")
// or for rent (kind 1, "我要出租"), 20 a page; a row opens its detail.
class MicroWebsiteSaleOrRentWidget : public SiteLeadTablePage
{
    Q_OBJECT

public:
    explicit MicroWebsiteSaleOrRentWidget(QWidget *parent = nullptr);
    ~MicroWebsiteSaleOrRentWidget() override;

    const QList<MicroWebSiteSaleOrRentList_Model::ListData> &rows() const { return m_rows; }
    // The cell texts of an entrust on a page of kind (without the leading blank).
    static QVariantMap buildCellTexts(const MicroWebSiteSaleOrRentList_Model::ListData &row, int kind);

protected:
    QString listPath() const override;
    QList<QVariantMap> columnItems() const override;
    replyshape::NumberKeys numberKeys() const override;
    qint64 takeReply(const QJsonValue &value) override;
    int rowCount() const override { return m_rows.size(); }
    QString cellText(int row, const QString &key) const override;
    void rowClicked(int row) override;

private:
    std::unique_ptr<Ui::MicroWebsiteSaleOrRentWidget> ui;
    QList<MicroWebSiteSaleOrRentList_Model::ListData> m_rows;
    // The entrusts saved into the house book from this table.
    LeadTakeOver::Taken m_taken = std::make_shared<QSet<RecordId>>();
};

// One entrust in full: the house, its facts, the visitor, the remark and
// the photos; "一键保存" takes it into the house book as a new listing.
class MicroWebsiteSaleOrRentDetailWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MicroWebsiteSaleOrRentDetailWidget(QWidget *parent = nullptr);
    ~MicroWebsiteSaleOrRentDetailWidget() override;

    void setDetailData(int kind, const MicroWebSiteSaleOrRentList_Model::ListData &row);
    // The table's record of the entrusts saved into the house book.
    void setTaken(LeadTakeOver::Taken taken);
    // The listing record the sale or rent form is filled from.
    static QVariantMap toHouseMessageData(const MicroWebSiteSaleOrRentList_Model::ListData &row);

    QString factText(int cell) const;   // cell 1..10
    bool factShown(int cell) const;
    QString contactText() const;
    QString addressText() const;

public slots:
    void saveToHouseBook();

private:
    std::unique_ptr<Ui::MicroWebsiteSaleOrRentDetailWidget> ui;
    int m_kind = 0;
    MicroWebSiteSaleOrRentList_Model::ListData m_row;
    LeadTakeOver *m_takeOver = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *adressLabel = nullptr;
    QLabel *contactLabel = nullptr;
    QTextEdit *remarkLabel = nullptr;
    QPushButton *editPushButton = nullptr;
    QList<OmitLabel *> contentLabels;
    CityHouseDetailPhotosWidget *photoShowWidget = nullptr;
};
