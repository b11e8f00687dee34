#pragma once

#include "HomePageRankPage.h"

class CustomComboBox;

// One list of the performance ranking: the staff by the month's results in
// a business kind (2 all, 0 sale, 1 rental), by commission or by contracts
// signed, with the store and job filters.
class PersonalHomePageYeJiRankWidget : public HomePageRankPage
{
    Q_OBJECT

public:
    PersonalHomePageYeJiRankWidget(int business, QWidget *parent = nullptr);
    int business() const { return m_business; }

public slots:
    void comboboxChange_type(int index);

protected:
    QString rankPath() const override;
    QByteArray rankBody() const override;
    QWidget *makeRow(const QVariantMap &row) override;

private:
    CustomComboBox *m_typeBox = nullptr;
    const int m_business;
    int m_measure = 0;
};
