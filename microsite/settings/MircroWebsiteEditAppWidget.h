#pragma once

#include "microsite/settings/MircroWebsiteStyleSet_Model.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class AppIconPicker;
class QProgressIndicator;

namespace Ui {
class MircroWebsiteEditAppWidget;
}

// Gives a built-in app of the micro website a new name (at most four
// characters) and a new icon. An unchanged icon is sent as stored, without
// an upload.
class MircroWebsiteEditAppWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MircroWebsiteEditAppWidget(QWidget *parent = nullptr);
    ~MircroWebsiteEditAppWidget() override;

    void setData(const MircroWebsiteStyleSet_Model::APP &app);
    AppIconPicker *icon() const { return iconPicker; }

signals:
    void setSuccess();

public slots:
    void submitData();

private:
    std::unique_ptr<Ui::MircroWebsiteEditAppWidget> ui;
    MircroWebsiteStyleSet_Model::APP record;
    AppIconPicker *iconPicker = nullptr;
    QPointer<QProgressIndicator> overlay;
    bool saving = false;
};
