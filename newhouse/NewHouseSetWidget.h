#pragma once

#include <QJsonValue>
#include <QVariantMap>
#include <QWidget>

#include "widgets/rights/AppSettingsStack.h"

#include <memory>

namespace Ui {
class NewHouseSetWidget;
}

class LoadGate;

// The company's project tags and house-type tags of the new-house app, kept
// on the server: loaded when the dialog opens, edited as chips, saved by
// "应用". closeWidget() asks the host to close it (after "取消" and after a
// save), setSuccess() reports a save.
class NewHouseSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NewHouseSetWidget(QWidget *parent = nullptr);
    ~NewHouseSetWidget() override;

signals:
    void closeWidget();
    void setSuccess();

public slots:
    void downloadData();
    void deal_data(QJsonValue value);
    void showData();
    void add_tags(int type);
    void submitData();

private:
    std::unique_ptr<Ui::NewHouseSetWidget> ui;
    QVariantMap m_config;
    bool m_saving = false;
    // Open once the company's tags arrived readable.
    LoadGate *m_gate = nullptr;
};

// The new-house settings window: the tag settings under "基本设置". Until
// the new-house rights page exists the window offers no role tree.
class NewHouseSetStackWidget : public AppSettingsStack
{
    Q_OBJECT

public:
    explicit NewHouseSetStackWidget(QWidget *parent = nullptr);
    NewHouseSetWidget *settings() const;
};
