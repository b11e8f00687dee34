#pragma once

#include "widgets/controls/OmitLabel.h"
#include "widgets/listing/TakeLookCustomerList_Model.h"

#include <QWidget>

#include <memory>

class ImageShowLabel;
class QLabel;

namespace Ui {
class TakeLookListItem;
}

// One viewing row: the agent's head picture, name and time, a content line
// (a text, or the viewed houses as links), the remark line and, for a record
// with a reminder, the reminder line. A row is filled once.
class TakeLookListItem : public QWidget
{
    Q_OBJECT

public:
    explicit TakeLookListItem(QWidget *parent = nullptr);
    ~TakeLookListItem() override;

    // content is shown as plain text; an empty remark removes its line.
    void setRemark(const QString &photo, const QString &name, const QString &time, const QString &content,
                   const QString &remark);
    // The viewed houses as links to their listing detail; the line "备注："
    // shows also for an empty remark. Names are escaped.
    void setHouses(const QString &photo, const QString &name, const QString &time,
                   const QList<TakeLookCustomerList_Model::HouseItem> &houses, const QString &remark);
    // The reminder line: amber when the text says "已过期", red otherwise.
    void setExpired(const QString &text);
    // The ids of the links are new-house projects, not listings: until the
    // new-house family opens project details, such links open nothing.
    void setProjectLinks(bool projects) { projectLinks = projects; }

    OmitLabel *nameLabel = nullptr;
    QLabel *timeLabel = nullptr;
    QLabel *contentLabel = nullptr;
    QLabel *markLabel = nullptr;
    OmitLabel *label_notice = nullptr;

public slots:
    void dealClickLink(const QString &text);

private:
    void fillHead(const QString &photo, const QString &name, const QString &time);

    std::unique_ptr<Ui::TakeLookListItem> ui;
    ImageShowLabel *label_headImage = nullptr;
    bool projectLinks = false;
};
