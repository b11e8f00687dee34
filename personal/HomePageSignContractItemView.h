#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class HomePageSignContractItemView;
}

// The two-line row of the contract and commission lists and of the
// drill-down list: a rich first line and three plain texts.
class HomePageSignContractItemView : public QWidget
{
    Q_OBJECT

public:
    HomePageSignContractItemView(int index, QWidget *parent = nullptr);
    ~HomePageSignContractItemView() override;
    void setData(const QString &leftTop, const QString &rightTop, const QString &leftBottom, const QString &rightBottom);
    int index() const { return m_index; }

signals:
    void clickItem(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::HomePageSignContractItemView> ui;
    const int m_index;
};
