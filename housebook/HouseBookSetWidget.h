#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class HouseBookBaseSetWidget;
class HouseBookHighSeperateSetWidget;
class HouseBookItemSetWidget;
class HouseBookRentSetWidget;
class HouseBookSaleSetWidget;
class JobRightsEditor;

namespace Ui {
class HouseBookSetWidget;
}

// The house book settings dialog: a left bar of five settings pages (basic,
// sale and rent listings, option lists, collaboration rules) and, for
// managers, the company's jobs, whose house book rights it loads, lets the
// user edit on the permission page and saves back whole. Pages are made the
// first time they are shown and kept; their closeWidget() and setSuccess()
// become the dialog's own.
//
// The rights list and the job id it is saved under always belong together:
// only the reply to the newest job click is taken, and "保存设置" works only
// once that job's rights have arrived.
//
//   auto *dialog = new HouseBookSetWidget(page, 1);
//   connect(dialog, &HouseBookSetWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
class HouseBookSetWidget : public QWidget
{
    Q_OBJECT

public:
    // chooseIndex: the page shown first, 1 to 5.
    explicit HouseBookSetWidget(QWidget *parent = nullptr, int chooseIndex = 1);
    ~HouseBookSetWidget() override;

    QList<QVariantMap> jobAuthModules() const;
    // The job whose rights jobAuthModules() holds; 0 while none has arrived.
    RecordId loadedJob() const;

signals:
    void closeWidget();
    void setSuccess();

public slots:
    void childWidgetSwitch();
    void setCurrentPage(int chooseIndex);
    void loadjob();
    // Saves the chosen job's rights; nothing until they are in.
    void submitModify();

private:
    void chooseJob(int index);
    void forwardPageSignals(QWidget *page, bool withSuccess);
    QWidget *pageOf(int index) const;

    std::unique_ptr<Ui::HouseBookSetWidget> ui;
    HouseBookBaseSetWidget *baseSetWidget = nullptr;
    HouseBookSaleSetWidget *saleSetWidget = nullptr;
    HouseBookRentSetWidget *rentSetWidget = nullptr;
    HouseBookItemSetWidget *itemSetWidget = nullptr;
    HouseBookHighSeperateSetWidget *highSeperateSetWidget = nullptr;

    bool manager = false;
    JobRightsEditor *rights = nullptr;
};
