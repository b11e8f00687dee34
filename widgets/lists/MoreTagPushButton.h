#pragma once

#include <QPushButton>

// The "●●●" button of a tag cell: reports the pointer entering and leaving.
class MoreTagPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit MoreTagPushButton(QWidget *parent = nullptr);

signals:
    void enterButton();
    void leaveButton();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
