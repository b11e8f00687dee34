#pragma once

#include <QVariantMap>
#include <QWidget>

class OmitLabel;
class QLabel;

// A notice row of the dashboards: the unread mark, the title cut to its
// room and the time at the right.
class PersonalHomePageGongGaoListView : public QWidget
{
    Q_OBJECT

public:
    explicit PersonalHomePageGongGaoListView(QWidget *parent = nullptr);
    void setData(const QVariantMap &notice);
    bool unreadShown() const;

signals:
    void clickItem(int id);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QVariantMap m_notice;
    QLabel *m_mark = nullptr;
    OmitLabel *m_title = nullptr;
    QLabel *m_time = nullptr;
};
