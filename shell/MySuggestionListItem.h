#pragma once

#include <QWidget>

class OmitLabel;
class QCheckBox;
class QLabel;

// One row of the suggestion list: content, time, read state, reply, reply time.
class MySuggestionListItem : public QWidget
{
    Q_OBJECT

public:
    explicit MySuggestionListItem(QWidget *parent = nullptr);

    void setData(const QString &content, const QString &time, bool read, const QString &reply,
                 const QString &replyTime);

signals:
    void click();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QCheckBox *checkBox = nullptr;
    OmitLabel *contentLabel = nullptr;
    OmitLabel *timeLabel = nullptr;
    QLabel *readLabel = nullptr;
    OmitLabel *replyLabel = nullptr;
    OmitLabel *replyTimeLabel = nullptr;
};
