#pragma once

#include <QVariant>
#include <QWidget>

#include <memory>

namespace Ui {
class HomePageTongJiRankItemView;
}

// A statistic chip of the statistics ranking rows: title, a red figure that
// opens the records behind it (when it has a type) and the unit.
class HomePageTongJiRankItemView : public QWidget
{
    Q_OBJECT

public:
    explicit HomePageTongJiRankItemView(QWidget *parent = nullptr);
    ~HomePageTongJiRankItemView() override;
    void setData(int type, const QString &title, const QVariant &num, const QString &unit);
    int type() const { return m_type; }

signals:
    void clickItem(int type);

private:
    std::unique_ptr<Ui::HomePageTongJiRankItemView> ui;
    int m_type = 0;
};
