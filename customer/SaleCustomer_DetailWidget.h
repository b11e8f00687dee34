#pragma once

#include "CustomerBookDetail_Model.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class CustomComboBox;
class QGridLayout;
class OmitLabel;
class QLabel;
class QPushButton;
class QSpacerItem;
class QStackedWidget;
class QVBoxLayout;

// The detail page of one sale (kind 1) or rent (kind 2) customer: the record
// with the controls the user's rights allow, the actions on the customer,
// three tabs (follow-ups, viewings, transfer history) and the previous/next
// signals through which a list pages its rows.
class SaleCustomer_DetailWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SaleCustomer_DetailWidget(QWidget *parent = nullptr, int tab = 1);
    ~SaleCustomer_DetailWidget() override;

    void setCustomerId(int id, int kind);
    void switchTab(int tab);

    // For hosts and tests.
    int customerIdValue() const { return customerId; }
    int customerKindValue() const { return customerKind; }
    const CustomerBookDetail_Model::DetailData &record() const { return detailData; }
    QWidget *dealtStamp() const { return m_stamp; }
    QList<QLabel *> matchHouseLabels() const { return matchLabels; }
    QList<QLabel *> tagChips() const { return tagLabels; }
    QWidget *followTab() const { return followPage; }
    QWidget *takeLookTab() const { return takeLookPage; }
    QWidget *historyTab() const { return historyPage; }
    bool addAllowedNow() const;
    // Phone protection for kind as the company's call settings say.
    static bool phoneProtected(int kind);

signals:
    void closeWidget();
    void refreshList();
    void jianRuSuccess();
    void lastPage();
    void nextPage();

public slots:
    void getRealPhone();
    void download_DetailMessage();
    void deal_DetailMessage(QJsonValue resultValue);
    void loadContent();
    void showHouseTag(QString tags);
    void deal_lastPage();
    void deal_nextPage();
    void deal_matchHouse();
    void submitMatchHouse(QStringList list);
    void deal_editClick();
    void modifyButtonClick(QString text);
    void fenPeiCustomerToOther();
    void changeToPublicCustomer();
    void customerChenJiao();
    void deal_deleteCustomer();
    void jianRuCustomer();
    void submit_changeToPublicCustomer(int index);
    void submit_fenPeiChooseStaff(QVariantMap staff);
    void showAlert(QString text);
    void quanXianDeal();
    void customerIsCompelete(bool dealt);
    void getHiddenNumber();
    void chooseWillChangeToState();
    void changeState(int state);

private:
    enum class AfterAction { Assign, Pool, Dealt, PickIn, Delete, Match, State };
    void buildForm();
    void openMatchedHouse(const QString &link);
    // Posts one action behind the dimmed overlay; the success steps run only
    // when the server accepted it.
    void postAction(const QString &url, const QByteArray &body, AfterAction after, const QString &busyText = QString());
    void actionSucceeded(AfterAction after);
    void confirm(const QString &text, std::function<void()> onSure);

    int customerId = -1;
    int customerKind = 1;
    CustomerBookDetail_Model::DetailData detailData;
    bool m_loaded = false;
    QList<QLabel *> matchLabels;
    QList<QLabel *> tagLabels;
    QSpacerItem *tagSpacer = nullptr;
    QWidget *followPage = nullptr;
    QWidget *takeLookPage = nullptr;
    QWidget *historyPage = nullptr;
    QWidget *m_stamp = nullptr;

    // The form.
    QWidget *leftWidget = nullptr;
    QLabel *headImageLabel = nullptr;
    OmitLabel *nameLabel = nullptr;
    QLabel *sexLabel = nullptr;
    CustomComboBox *comboBox_modify = nullptr;
    QLabel *daiKanCountLabel = nullptr;
    QWidget *widget_phone = nullptr;
    QLabel *phoneLabel = nullptr;
    QWidget *widget_yinHao = nullptr;
    QPushButton *pushButton_phone = nullptr;
    QPushButton *pushButton_realNum = nullptr;
    QLabel *label_belong = nullptr;
    QPushButton *pushButton_jianRu = nullptr;
    QVBoxLayout *scroll_verticalLayout = nullptr;
    QLabel *label_status = nullptr;
    QPushButton *pushButton_modifyStatus = nullptr;
    QPushButton *editPushButton = nullptr;
    QLabel *demandLabel = nullptr;
    QLabel *pipeiLabel = nullptr;
    QPushButton *matchPutton = nullptr;
    QWidget *widget_tag = nullptr;
    QGridLayout *gridLayout_tag = nullptr;
    QPushButton *lastPushButton = nullptr;
    QPushButton *nextPushButton = nullptr;
    QPushButton *btn_1 = nullptr;
    QPushButton *btn_2 = nullptr;
    QPushButton *btn_3 = nullptr;
    QStackedWidget *stackedWidget = nullptr;
};
