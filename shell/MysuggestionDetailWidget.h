#pragma once

#include <QVariantMap>
#include <QWidget>

class QLabel;

// One suggestion of the user with the vendor's reply.
class MysuggestionDetailWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MysuggestionDetailWidget(QWidget *parent = nullptr);

    void setData(const QVariantMap &map);

signals:
    void backList();

private:
    QLabel *contentLabel = nullptr;
    QLabel *timeLabel = nullptr;
    QLabel *replyLabel = nullptr;
    QLabel *replyTimelabel = nullptr;
};
