#pragma once

#include "CompanyBuyAppList_Model.h"

#include <QJsonValue>
#include <QPointer>
#include <QWidget>

#include <memory>

class AppPurchaseItemView;
class BalanceCouponPanel;
class PriceRequest;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace Ui {
class AppPurchase_CompanyWidget;
}

// The company's shop: new accounts by the year or outright, value-added
// apps with their packages, priced by the server, part paid from the
// balance and one coupon, the rest on the server's payment page.
class AppPurchase_CompanyWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AppPurchase_CompanyWidget(QWidget *parent = nullptr);
    ~AppPurchase_CompanyWidget() override;

    // The slider's scale: three speeds up to 500 accounts.
    static int sliderValueToAccountCount(int value);
    static int accountCountToSliderValue(int count);

    int newAccounts() const;
    int buyType() const { return buytype; }
    QList<AppPurchaseItemView *> tiles() const;
    BalanceCouponPanel *panel() const { return m_panel; }
    // The order as it would be sent now.
    QByteArray orderBody() const;
    QWidget *confirmDialog() const { return confirm; }
    // Whether the amount shown is the price of the choice shown.
    bool priceKnown() const;

signals:
    void pushToDetailPageAndRefresh();

public slots:
    void refreshData();
    void downloadPackIndex();
    void dealAppListData(QJsonValue value);
    void showAppList();
    void chooseBuyType(int type);
    void calculatePayPrice();
    void dealCalculateResult(QJsonValue value);
    QString judgeConfigChoose();
    void surePayClick();
    void enterPayPage(const QByteArray &body);
    void buySuccess();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void countChanged();
    void writeTitle();
    void priceFailed();

    std::unique_ptr<Ui::AppPurchase_CompanyWidget> ui;
    // Shorthands for the form's widgets the page works with.
    QLabel *label_title = nullptr;
    QSlider *slider_acountNum = nullptr;
    QLineEdit *lineEdit_acountNum = nullptr;
    QPushButton *pushButton_years = nullptr;
    QPushButton *pushButton_once = nullptr;
    QLabel *label_cha = nullptr;
    QLabel *label_buyWay_des = nullptr;
    QGridLayout *gridLayout_app = nullptr;
    QLabel *label_realPrice = nullptr;
    BalanceCouponPanel *m_panel = nullptr;
    QPointer<QWidget> confirm;
    QList<QWidget *> tileList;
    CompanyBuyAppList_Model::BasePack basepack;
    QList<CompanyBuyAppList_Model::AppItem> appList;
    // The catalogue's apps past the tiles built.
    int appsLeftOut = 0;
    qint64 owned = 0;
    int buytype = 1;
    PriceRequest *priceRequest = nullptr;
    bool sending = false;
};
