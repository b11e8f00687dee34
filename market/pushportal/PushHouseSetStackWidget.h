#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include "PushHouseAccountBinding.h"

namespace Ui {
class PushHouseSetStackWidget;
}

// The push app's settings: "号码绑定" on the left, the account binding
// page on the right from the start.
class PushHouseSetStackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PushHouseSetStackWidget(QWidget *parent = nullptr);
    ~PushHouseSetStackWidget() override;

    PushHouseAcountBingManagerWidget *bindPage() const { return m_bindPage; }

public slots:
    void switchPage();

private:
    std::unique_ptr<Ui::PushHouseSetStackWidget> ui;
    QPointer<PushHouseAcountBingManagerWidget> m_bindPage;
};
