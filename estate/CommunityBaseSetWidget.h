#pragma once

#include <QJsonValue>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include "widgets/rights/AppSettingsStack.h"

#include <memory>

class LoadGate;
class QStackedWidget;

namespace Ui {
class CommunityBaseSetWidget;
}

// The company's floor-plan tags ("户型标签"): downloaded, shown as removable
// chips, added one at a time and sent back whole by "应用".
class CommunityBaseSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CommunityBaseSetWidget(QWidget *parent = nullptr);
    ~CommunityBaseSetWidget() override;

    QStringList tagTitles() const;

signals:
    void closeWidget();

public slots:
    void downloadData();
    void deal_data(QJsonValue result);
    void showData();
    void add_tags();
    void submitData();

private:
    std::unique_ptr<Ui::CommunityBaseSetWidget> ui;
    QVariantMap configuration;
    // Open once the company's tags have arrived: until then "应用" would
    // replace them with whatever the user added on an empty list.
    LoadGate *gate = nullptr;
    bool saving = false;
};

// The estate settings window: the floor-plan tag page under "基本设置".
// Until the estates' rights page exists the window offers no role tree.
class CommunitySetStackWidget : public AppSettingsStack
{
    Q_OBJECT

public:
    explicit CommunitySetStackWidget(QWidget *parent = nullptr);

    // Shows the page of that entry (1: the floor-plan tags).
    void showPage(int entry) { switchPage(entry); }
    CommunityBaseSetWidget *tagPage() const;
};
