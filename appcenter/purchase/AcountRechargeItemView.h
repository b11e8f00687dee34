#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class AcountRechargeItemView;
}

// One top-up package: its value and its discount; a press chooses it, by
// the mouse or by Space and Return once Tab reached it.
class AcountRechargeItemView : public QWidget
{
    Q_OBJECT

public:
    explicit AcountRechargeItemView(QWidget *parent = nullptr);
    ~AcountRechargeItemView() override;

    void setPriceText(const QString &text);
    void setDiscountText(const QString &text);
    void setSelected(bool selected);
    bool isSelected() const { return selected; }

signals:
    void clickItem();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::AcountRechargeItemView> ui;
    bool selected = false;
};
