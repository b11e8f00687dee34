#pragma once

#include "CustomerDetailPage.h"

#include <QList>
#include <QVariantMap>

class TagChipRow;
class CustomComboBox;
class QGridLayout;
class OmitLabel;
class QLabel;
class QSpacerItem;
class QVBoxLayout;

// The detail page of one sale (kind 1) or rent (kind 2) customer: the record
// with the controls the user's rights allow, the actions on the customer,
// three tabs (follow-ups, viewings, transfer history) and the previous/next
// signals through which a list pages its rows.
class SaleCustomer_DetailWidget : public CustomerDetailPage
{
    Q_OBJECT

public:
    explicit SaleCustomer_DetailWidget(QWidget *parent = nullptr, int tab = 1);
    ~SaleCustomer_DetailWidget() override;

    void setCustomerId(RecordId id, int kind);

    // For hosts and tests.
    QWidget *dealtStamp() const { return m_stamp; }
    QList<QLabel *> matchHouseLabels() const { return matchLabels; }
    QList<QLabel *> tagChips() const { return tagLabels; }
    bool addAllowedNow() const;
    // Phone protection for kind as the company's call settings say.
    static bool phoneProtected(int kind);

public slots:
    void getRealPhone();
    void loadContent();
    void showHouseTag(QString tags);
    void deal_matchHouse();
    void deal_editClick();
    void modifyButtonClick(QString text);
    void fenPeiCustomerToOther();
    void changeToPublicCustomer();
    void customerChenJiao();
    void deal_deleteCustomer();
    void jianRuCustomer();
    void submit_changeToPublicCustomer(int index);
    void submit_fenPeiChooseStaff(QVariantMap staff);
    void quanXianDeal();
    void customerIsCompelete(bool dealt);
    void getHiddenNumber();
    void chooseWillChangeToState();
    void changeState(int state);

protected:
    void showRecord() override;
    void tabMade(int tab) override;

private:
    void buildForm();
    void openMatchedHouse(const QString &link);

    QList<QLabel *> matchLabels;
    QList<QLabel *> tagLabels;
    TagChipRow *tagRow = nullptr;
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
    QLabel *contactsLabel = nullptr;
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
};
