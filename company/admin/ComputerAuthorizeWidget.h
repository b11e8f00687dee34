#pragma once

#include "core/RecordId.h"

#include "widgets/lists/PageTurn.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class ComputerAuthorizeWidget;
class ComputerAuthorizeListView;
}
namespace company {
class PageLoad;
}
class QLabel;

// One computer staff signed in from: its state, its last sign-in, and the
// bind (or unbind) and delete buttons.
class ComputerAuthorizeListView : public QWidget
{
    Q_OBJECT

public:
    explicit ComputerAuthorizeListView(QWidget *parent = nullptr);
    ~ComputerAuthorizeListView() override;

    void setData(const QVariantMap &row);
    QVariantMap data() const { return m_row; }

signals:
    void resetComputerSuccess();
    void deleteItemSuccess();

public slots:
    void blindComputerAuthCode();
    void deleteComputerAuthCode();

private:
    void showRow();

    std::unique_ptr<Ui::ComputerAuthorizeListView> ui;
    QVariantMap m_row;
    bool m_sending = false;
};

// The computers allowed to sign in, store by store, with the switch that
// admits bound computers only, for one store or the whole company.
class ComputerAuthorizeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ComputerAuthorizeWidget(QWidget *parent = nullptr);
    ~ComputerAuthorizeWidget() override;

    int page() const { return m_pages.shown(); }
    int storeIndex() const { return m_storeIndex; }
    QList<QWidget *> rows() const;
    // Whether the switch is drawn on.
    bool switchShownOn() const { return m_shownOn; }

public slots:
    void dealStoreListData(QJsonValue resultValue);
    void storeChooseDeal(int index);
    void dealComputerListData(QJsonValue resultValue);
    void downloadStoreList();
    void downloadComputerList();
    void setLoginRestriction(int status);
    void setTabStyle(bool on);
    void lastPage();
    void nextPage();

private:
    void loadPage(int page);
    // The restriction of the chosen entry as the last store list told it.
    bool storedAuth() const;
    RecordId chosenStoreId() const;

    std::unique_ptr<Ui::ComputerAuthorizeWidget> ui;
    company::PageLoad *m_storeLoad;
    company::PageLoad *m_pageLoad;
    QLabel *m_switchReason;
    int m_storeIndex = 0;
    PageTurn m_pages;
    QList<QVariantMap> m_storeList;
    QVariantMap m_storeReply;
    QList<QVariantMap> m_rows;
    bool m_shownOn = false;
    bool m_switching = false;
};
