#pragma once

#include <QWidget>

#include <memory>

class FinancialProductListWidget;

namespace Ui {
class FinancialProductStackWidget;
}

// The financial products app: settings, add and refresh over the product
// list. Adding and the settings open in shaded pop-ups; either's success
// reloads the list.
class FinancialProductStackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FinancialProductStackWidget(QWidget *parent = nullptr);
    ~FinancialProductStackWidget() override;

    FinancialProductListWidget *listPage() const { return m_list; }
    bool settingsShown() const;
    bool addShown() const;

public slots:
    void setWidget();
    void addProduct();
    void loadProductList();
    void refresh();

private:
    std::unique_ptr<Ui::FinancialProductStackWidget> ui;
    FinancialProductListWidget *m_list = nullptr;
};
