#pragma once

#include "contract/ContractKinds.h"
#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class TagChipRow;
class ContractGetMoneyHistoryWidget;
class ContractStepHistoryWidget;
class CustomComboBox;
class CustomerFollowHistoryWidget;
class HouseBookDetailModifyHistoryWidget;
class ImageShowLabel;
class LatestRequest;
class OmitLabel;
class QGridLayout;
class QLabel;
class QProgressIndicator;
class QPushButton;
class QStackedWidget;

// What the sale and the rent contract detail pages share: one contract as
// the server returns it (signing agent, figures, related listing, tags, the
// parties and a stamp once it is terminated, voided or completed), the
// operation menu (edit, the three status marks and, for managers, delete),
// the parties' number reveal, and the tab pages beside it (follow-ups, the
// sale contract's steps, receipts, modification history).
class ContractDetailPage : public QWidget
{
    Q_OBJECT

public:
    ~ContractDetailPage() override;

    // Loads and shows that contract.
    void showContract(RecordId contractId);
    void downloadDetail();
    // Tab kinds, sale: 1 follow-ups, 2 steps, 3 receipts, 4 history;
    // rent: 1 follow-ups, 2 receipts, 3 history.
    void showTab(int kind);
    // kind 1 terminate, 2 void, 3 complete: asks, then sends.
    void confirmStatusMark(int kind);
    // Asks, then deletes the contract (managers only).
    void confirmDelete();

    // The tab kind of the receipts on this page.
    int receiptsTabKind() const;

    ContractKind contractKind() const { return kind; }
    RecordId contractIdValue() const { return contractId; }
    const QVariantMap &detail() const { return detailMap; }
    bool isEditable() const { return editable; }
    int currentTabKind() const { return currentTab; }
    QWidget *stamp() const { return stampWidget; }
    const QList<QLabel *> &tags() const { return tagLabels; }
    CustomerFollowHistoryWidget *followTab() const { return followWidget; }
    ContractStepHistoryWidget *stepTab() const { return stepWidget; }
    ContractGetMoneyHistoryWidget *receiptsTab() const { return getMoneyWidget; }
    HouseBookDetailModifyHistoryWidget *historyTab() const { return modifyWidget; }

signals:
    void lastPageClick();
    void nextPageClick();
    // The contract changed in a way a list shows (a status mark, a delete).
    void refreshlist();
    // The contract is gone; its window closes.
    void contractDeleted();
    // The record of contract id arrived readable and is shown.
    void contractShown(RecordId id);
    // The first record asked for did not arrive (refused, failed, unreadable):
    // the page has nothing to show, and says why.
    void nothingToShow();

public slots:
    void deal_detailData(QJsonValue json);
    void editContract();
    void lastPage();
    void nextPage();
    void dealChooseOperate(int index);
    void houseLinkClick();
    // link: the party's position ("A0" the first owner, "B1" the second
    // customer); the number itself never travels in the page's markup.
    void getHiddenNumber(QString link);

protected:
    ContractDetailPage(ContractKind kind, QWidget *parent);

private:
    enum class Tab { Follow, Steps, Receipts, History };

    void buildForm();
    void keepShownContract();
    void showDetail();
    void showTags(const QString &tags);
    void showParties();
    void refreshTabs();
    void fillMenu();
    QList<Tab> tabList() const;
    bool revealMode() const;
    void postStatusMark(RecordId contractToMark, int markKind);
    void postDelete(RecordId contractToDelete);

    const ContractKind kind;
    RecordId contractId;
    QVariantMap detailMap;
    QList<QLabel *> tagLabels;
    TagChipRow *tagRow = nullptr;
    QWidget *stampWidget = nullptr;
    int currentTab = 1;
    CustomerFollowHistoryWidget *followWidget = nullptr;
    ContractStepHistoryWidget *stepWidget = nullptr;
    ContractGetMoneyHistoryWidget *getMoneyWidget = nullptr;
    HouseBookDetailModifyHistoryWidget *modifyWidget = nullptr;
    bool editable = true;

    LatestRequest *detailRequest = nullptr;
    QPointer<QProgressIndicator> detailOverlay;
    bool marking = false;

    // The form.
    QWidget *leftWidget = nullptr;
    ImageShowLabel *headImage = nullptr;
    QLabel *label_name = nullptr;
    QLabel *label_companyName = nullptr;
    CustomComboBox *comboBox_modify = nullptr;
    QLabel *label_phone = nullptr;
    QLabel *label_signDate = nullptr;
    QList<OmitLabel *> fieldLabels;
    OmitLabel *contentLabel_house = nullptr;
    QWidget *widget_tag = nullptr;
    QGridLayout *gridLayout_tag = nullptr;
    QLabel *label_partyA = nullptr;
    QLabel *label_partyB = nullptr;
    QPushButton *lastPushButton = nullptr;
    QPushButton *nextPushButton = nullptr;
    QList<QPushButton *> tabButtons;
    QStackedWidget *stackedWidget = nullptr;
};
