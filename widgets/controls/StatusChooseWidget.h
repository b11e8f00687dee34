#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class StatusChooseWidget;
}

// One row of a status choice list: a name and, on the current choice, a
// check mark that stays once shown.
class StatusChooseWidget : public QWidget
{
    Q_OBJECT

public:
    explicit StatusChooseWidget(QWidget *parent = nullptr);
    ~StatusChooseWidget() override;

    void setText(const QString &text);

public slots:
    void hasChoose();

signals:
    void clickItem();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::StatusChooseWidget> ui;
};
