#pragma once

#include "HomePageDateChooseWidget.h"
#include "HomePageRankPage.h"

#include <memory>

namespace Ui {
class PersonalHomePageTongjiRankWidget;
}

// The staff ranking by one statistic (ranking item 1 to 7) over a date
// range: the categories are the server's, the store and job filters and the
// paging those of every ranking. A chip's figure opens that person's records
// behind it, after the rights check.
class PersonalHomePageTongjiRankWidget : public HomePageRankPage
{
    Q_OBJECT

public:
    PersonalHomePageTongjiRankWidget(int item, const HomePageDateChooseWidget::DateSection &date,
                                     QWidget *parent = nullptr);
    ~PersonalHomePageTongjiRankWidget() override;
    QString category() const { return m_category; }
    HomePageDateChooseWidget::DateSection dateSection() const { return m_date; }
    void setDateSection(const HomePageDateChooseWidget::DateSection &date);

public slots:
    void dateChoose();
    void download_category();
    void deal_categoryData(const QJsonValue &data);
    void clickItem(RecordId userid, RecordId storeid, const QString &name, const QString &title, int type);
    void comboboxChange_category(const QString &text);

protected:
    QString rankPath() const override;
    QByteArray rankBody() const override;
    QWidget *makeRow(const QVariantMap &row) override;
    bool rowWellFormed(const QJsonObject &row) const override;

private:
    std::unique_ptr<Ui::PersonalHomePageTongjiRankWidget> ui;
    const int m_item;
    QString m_category;
    HomePageDateChooseWidget::DateSection m_date;
};
