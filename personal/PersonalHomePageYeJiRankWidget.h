#pragma once

#include "HomePageRankPage.h"

#include <memory>

namespace Ui {
class PersonalHomePageYeJiRankWidget;
}

// One list of the performance ranking: the staff by the month's results in
// a business kind (2 all, 0 sale, 1 rental), by commission or by contracts
// signed, with the store and job filters.
class PersonalHomePageYeJiRankWidget : public HomePageRankPage
{
    Q_OBJECT

public:
    PersonalHomePageYeJiRankWidget(int business, QWidget *parent = nullptr);
    ~PersonalHomePageYeJiRankWidget() override;
    int business() const { return m_business; }

public slots:
    void comboboxChange_type(int index);

protected:
    QString rankPath() const override;
    QByteArray rankBody() const override;
    QWidget *makeRow(const QVariantMap &row) override;

private:
    std::unique_ptr<Ui::PersonalHomePageYeJiRankWidget> ui;
    const int m_business;
    int m_measure = 0;
};
