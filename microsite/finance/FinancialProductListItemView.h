#pragma once

#include <QColor>
#include <QWidget>

#include <memory>

namespace Ui {
class FinancialProductListItemView;
}

// One loan product of a product list: picture, name, type, amount and term,
// description, monthly rate and commission, and the operations the user's
// rights allow. On the site's list (site set) it offers putting the product
// up or down in place of deleting it. It only shows and signals; its list
// sends the requests.
class FinancialProductListItemView : public QWidget
{
    Q_OBJECT

public:
    FinancialProductListItemView(QWidget *parent = nullptr, bool site = false);
    ~FinancialProductListItemView() override;

    QStringList operations() const;
    bool operationsShown() const;

public slots:
    void setFinancialData(QString photo, QString name, QString type, QString maxedu, QString loanTime, QString des,
                          QString rate, QString yongjin);
    void setwStoreStatus(bool w);
    void setPhoto(QString photo);
    void setMonthRate(QString rate);
    void operateActiveIndex(QString txt);

signals:
    void clickItem();
    void moveTop();
    void moveUp();
    void moveDown();
    void deleteItem();
    void statusChange();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    static QString cardStyle(const QColor &ground);
    std::unique_ptr<Ui::FinancialProductListItemView> ui;
};
