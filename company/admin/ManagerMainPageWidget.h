#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class ManagerMainPageWidget;
}
class CommonAddWidget;
class LatestRequest;
class OmitLabel;
class QPushButton;

// The home page of company administration: the user's and the company's
// card, the adverts, and the entry buttons the user's rights allow, decided
// once when the page is built.
class ManagerMainPageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ManagerMainPageWidget(QWidget *parent = nullptr);
    ~ManagerMainPageWidget() override;

    // The entry buttons in grid order (for tests and the walk).
    QList<QPushButton *> entryButtons() const { return m_entries; }

public slots:
    void deal_mainData(QJsonValue resultValue);
    void deal_adsData(QJsonValue resultValue);
    void clickPushButtonItem(int code, RecordId job = RecordId());
    void downloadMainData();
    void downloadAdsData();

private:
    // The card's labels of names and contacts.
    QList<OmitLabel *> cardTexts() const;
    void createEntryButtons();
    void showMainData();
    void showAds();
    LatestRequest *loader(LatestRequest *&request, const char *notice);
    // The rights window on the job at jobRow, closing popup when it is done.
    QWidget *openRights(CommonAddWidget *popup, int jobRow);

    std::unique_ptr<Ui::ManagerMainPageWidget> ui;
    QVariantMap m_company;
    QList<QVariantMap> m_ads;
    QList<QPushButton *> m_entries;
    LatestRequest *m_mainRequest = nullptr;
    LatestRequest *m_adsRequest = nullptr;
};
