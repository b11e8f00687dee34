#pragma once

#include "core/RecordId.h"

#include <QJsonObject>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class InviteHistoryListView;
}

// One sent invitation as the server lists it. Texts are taken only from
// JSON strings; anything else reads as empty.
struct InviteHistoryItem
{
    RecordId id;
    QString name;
    QString phone;
    QString city;
    QString days;
    QString status;
    QString time;

    static InviteHistoryItem fromJson(const QJsonObject &object);
};

// A row of the invitation history: a mark and the six columns of one
// invitation. A press anywhere on the row toggles the mark; a marked row is
// grey.
class InviteHistoryListView : public QWidget
{
    Q_OBJECT

public:
    explicit InviteHistoryListView(QWidget *parent = nullptr);
    ~InviteHistoryListView() override;

    void setData(const InviteHistoryItem &item);
    void setTexts(const QString &name, const QString &phone, const QString &city, const QString &days,
                  const QString &status, const QString &time);
    void setCheckState(Qt::CheckState state);
    Qt::CheckState checkState() const;
    const InviteHistoryItem &item() const { return m_item; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void follow(int state);

    std::unique_ptr<Ui::InviteHistoryListView> ui;
    InviteHistoryItem m_item;
};
