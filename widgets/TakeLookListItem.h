#pragma once

#include <QWidget>

class ImageShowLabel;
class QLabel;

// One viewing row: the agent's head photo, name, time, the text (customer
// and phone), an optional remark line and an optional reminder line.
class TakeLookListItem : public QWidget
{
    Q_OBJECT
public:
    explicit TakeLookListItem(QWidget *parent = nullptr);

    // Texts are shown literally. An empty remark removes its line.
    void setRemark(const QString &photo, const QString &name, const QString &time, const QString &text,
                   const QString &remark);
    // The reminder line: amber when it says "已过期", red otherwise.
    void setExpired(const QString &text);

    QLabel *nameLabel = nullptr;
    QLabel *timeLabel = nullptr;
    QLabel *contentLabel = nullptr;
    QLabel *markLabel = nullptr;
    QLabel *label_notice = nullptr;

private:
    ImageShowLabel *label_headImage = nullptr;
};
