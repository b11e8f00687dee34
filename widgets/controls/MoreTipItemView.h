#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class MoreTipItemView;
}

// One plain row of a choice pop-up: a text that turns grey under the mouse.
class MoreTipItemView : public QWidget
{
    Q_OBJECT

public:
    explicit MoreTipItemView(QWidget *parent = nullptr);
    ~MoreTipItemView() override;

    void setText(const QString &text);

signals:
    void clickItem();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::MoreTipItemView> ui;
};
