#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class HouseBookBaseSetWidget;
}

// The "基本设置" page of the house book settings: the order and choice of
// the house book's categories, page size, refresh on entry and reminders;
// for managers also the duplicate rules, publishing kinds, fields hidden by
// default and the names of the listing states A to D. It loads the settings
// afresh when it opens, and after a save downloads them again, which
// rewrites the local copy and tells the open house book pages.
class HouseBookBaseSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseBookBaseSetWidget(QWidget *parent = nullptr);
    ~HouseBookBaseSetWidget() override;

    // The body the next "应用" would post; empty after a warning, which it shows.
    QMap<QString, QString> submitFields();

signals:
    void closeWidget();
    void setSuccess();

public slots:
    void download_data();
    void showSet();
    QString getSaleGradePara();
    QString getRentGradePara();
    void basic_message_submit();

private:
    std::unique_ptr<Ui::HouseBookBaseSetWidget> ui;
    bool submitting = false;
};
