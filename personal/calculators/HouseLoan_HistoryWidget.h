#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class HouseLoan_HistoryWidget;
}

class Houseloan_History_ForLoanWidget;
class Houseloan_History_ForSizeWidget;

// The loan calculator's history: saved calculations by amount and by area,
// each in its list, chosen in the tree on the left.
class HouseLoan_HistoryWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseLoan_HistoryWidget(QWidget *parent = nullptr);
    ~HouseLoan_HistoryWidget() override;

    Houseloan_History_ForLoanWidget *loanList() const { return m_loanList; }
    Houseloan_History_ForSizeWidget *sizeList() const { return m_sizeList; }

public slots:
    void loadHistory();

signals:
    void calculateMap(QVariantMap map);

private:
    std::unique_ptr<Ui::HouseLoan_HistoryWidget> ui;
    Houseloan_History_ForLoanWidget *m_loanList = nullptr;
    Houseloan_History_ForSizeWidget *m_sizeList = nullptr;
};
