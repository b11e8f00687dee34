#pragma once

#include "CustomerBookDetail_Model.h"

#include <QJsonValue>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "widgets/requests/RecordStep.h"

#include <functional>

class AlertWidget;
class NetRequestObjecet;
class QHBoxLayout;
class QPushButton;
class QStackedWidget;

// What the detail pages of a sale or rent customer and of a new-house
// customer have in common: the record read from the server and the texts of
// its rows, the follow-up, viewing and transfer-history tabs (made when first
// shown and pointed at the customer), picking in from a pool, matching
// houses or projects, the previous/next buttons and the signals through which
// the list closes the page, reloads and pages its rows. Each page lays out
// its own form.
class CustomerDetailPage : public QWidget
{
    Q_OBJECT

public:
    void switchTab(int tab);

    // For hosts and tests.
    RecordId customerIdValue() const { return customerId; }
    int customerKindValue() const { return customerKind; }
    const CustomerBookDetail_Model::DetailData &record() const { return detailData; }
    QWidget *followTab() const { return tabPages[0]; }
    QWidget *takeLookTab() const { return tabPages[1]; }
    QWidget *historyTab() const { return tabPages[2]; }

signals:
    void closeWidget();
    void refreshList();
    void jianRuSuccess();
    void lastPage();
    void nextPage();

public slots:
    void showAlert(QString text);
    void download_DetailMessage();
    void deal_DetailMessage(QJsonValue resultValue);
    // Matches the houses (projects) of these ids with the customer.
    void submitMatchHouse(QStringList list);

protected:
    // kind: 1 sale, 2 rent, 3 new house.
    CustomerDetailPage(QWidget *parent, int kind);

    // A record has arrived and is in detailData.
    virtual void showRecord() = 0;
    // The page of tab (1 to 3) has just been made.
    virtual void tabMade(int tab) = 0;

    // The tab buttons into nav, their widget parent, ahead of a stretch;
    // the pages go into tabStack, which the form makes.
    void addTabButtons(QWidget *parent, QHBoxLayout *nav);
    // "上一条" and "下一条" on parent, side by side.
    QHBoxLayout *addPagerButtons(QWidget *parent);
    // Points the page of tab, once made, at the customer shown.
    void pointTab(int tab);
    // The add buttons of the follow-up (tab 1) and viewing (tab 2) pages.
    void showAddButton(int tab, bool shown);
    void showAddButtons(bool shown);

    // Posts one action behind the dimmed overlay. Once the server accepted it
    // the record is read again when reload says so, then done runs.
    void postAction(const QString &url, const QByteArray &body, bool reload, std::function<void()> done,
                    const QString &busyText = QString());
    // Runs onSure when the user confirms text.
    void confirm(const QString &text, std::function<void()> onSure);
    // Takes the pooled customer in after the user confirms.
    void pickIn(bool reload);
    // The matcher pop-up, holding the houses or projects matched now.
    void openMatcher(const QString &title);

    // The texts of the record's rows.
    QString nameText() const;
    // 先生 or 女士, or the stored word as it came when it is neither's.
    QString salutation() const;
    QString belongText() const;
    QString stateText() const;
    // Only the parts the customer gave: "政务区;80-120平;100-150万元;2-10层;"
    // with an open side read as "以上" or "以下", then the remark.
    QString demandText(const QString &priceUnit, bool withFloors) const;
    // The further contacts, one a line ("王先生(配偶) 139********"), each
    // number as phoneShown gives it; empty when there are none.
    QString contactsText(const std::function<QString(const QString &)> &phoneShown) const;
    // Pay ways, then tags.
    QStringList chipTexts() const;
    // The matched houses (projects) the page lays out; the further ones are
    // told by leftOutText, never refused with the record.
    static constexpr int shownMatches = 500;
    QList<CustomerBookDetail_Model::HouseItem> shownHouses() const
    {
        return detailData.matchhouse.mid(0, shownMatches);
    }
    // "另有N套房源未显示" for the matched houses past shownMatches; empty when
    // every one is shown.
    QString leftOutText(const QString &unit) const;

    // Asks for the record of customer id: the record shown, and customerId
    // with it, changes only when its reply is accepted, so that the actions
    // and tabs stay on the customer on view after a failed step.
    void askCustomer(RecordId id);
    // Asks for the customer of id with the tabs that need only an id: they
    // follow him at once when he is the first shown, otherwise once his
    // record has arrived (they never ask for the one before once more).
    void askCustomerAndTabs(RecordId id);

    // The customer shown (before the first reply, the one asked for).
    RecordId customerId;
    RecordStep<RecordId> step;
    int customerKind = 1;
    CustomerBookDetail_Model::DetailData detailData;
    QStackedWidget *tabStack = nullptr;
    QPushButton *lastPushButton = nullptr;
    QPushButton *nextPushButton = nullptr;

private:
    // The question open (confirm()): it opens a moment after the press that
    // asked it, and no second press asks again meanwhile.
    QPointer<AlertWidget> question;
    QPushButton *tabButtons[3] = {nullptr, nullptr, nullptr};
    QWidget *tabPages[3] = {nullptr, nullptr, nullptr};
};
