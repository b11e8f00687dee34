#pragma once

#include "core/RecordId.h"

#include <QVariantMap>
#include <QWidget>

class OmitLabel;
class QCheckBox;
class QLabel;

// One row of the message list: tick box, title, kind, read state, publisher
// and time.
class MessageCenter_listView : public QWidget
{
    Q_OBJECT

public:
    explicit MessageCenter_listView(QWidget *parent = nullptr);

    void setData(const QVariantMap &map);
    void setHasRead();
    // The message's id when its row is ticked, else no id.
    RecordId selectedId() const;
    RecordId messageId() const;
    void setCheckState(int state);
    QVariantMap data() const { return itemData; }

signals:
    void click();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QWidget *backWidget = nullptr;
    QCheckBox *checkBox = nullptr;
    OmitLabel *titleLabel = nullptr;
    QLabel *typeLabel = nullptr;
    QLabel *readLabel = nullptr;
    QLabel *publisherLabel = nullptr;
    OmitLabel *timeLabel = nullptr;
    QVariantMap itemData;
};

