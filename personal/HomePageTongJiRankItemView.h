#pragma once

#include <QWidget>

class OmitLabel;
class QLabel;

// A statistic chip of the statistics ranking rows: title, a red figure that
// opens the records behind it (when it has a type) and the unit.
class HomePageTongJiRankItemView : public QWidget
{
    Q_OBJECT

public:
    explicit HomePageTongJiRankItemView(QWidget *parent = nullptr);
    void setData(int type, const QString &title, qint64 num, const QString &unit);
    int type() const { return m_type; }

signals:
    void clickItem(int type);

private:
    QLabel *m_title = nullptr;
    OmitLabel *m_num = nullptr;
    QLabel *m_unit = nullptr;
    int m_type = 0;
};
