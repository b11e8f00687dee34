#pragma once

#include "core/RecordId.h"

#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class PersonalHomePageGongGaoListView;
}

// A notice row of the dashboards: the unread mark, the title cut to its
// room and the time at the right.
class PersonalHomePageGongGaoListView : public QWidget
{
    Q_OBJECT

public:
    explicit PersonalHomePageGongGaoListView(QWidget *parent = nullptr);
    ~PersonalHomePageGongGaoListView() override;
    // Opens the notice, read from then on: a click and the list's Return alike.
    void open();
    void setData(const QVariantMap &notice);
    bool unreadShown() const;

signals:
    void clickItem(RecordId id);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::PersonalHomePageGongGaoListView> ui;
    QVariantMap m_notice;
};
