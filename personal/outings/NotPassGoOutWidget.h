#pragma once

#include <QWidget>

class QTextEdit;

// The approver's reason for rejecting an outing, sent as typed.
class NotPassGoOutWidget : public QWidget
{
    Q_OBJECT

public:
    NotPassGoOutWidget(int id, QWidget *parent = nullptr);

signals:
    void noPassSuccess();

public slots:
    void notPassClickSure();
    void resutDeal();

private:
    int m_id = 0;
    QTextEdit *textEdit = nullptr;
    bool m_sending = false;
};
