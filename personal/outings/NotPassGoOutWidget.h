#pragma once

#include <QWidget>

#include <memory>

class QTextEdit;

namespace Ui {
class NotPassGoOutWidget;
}

// The approver's reason for rejecting an outing, sent as typed.
class NotPassGoOutWidget : public QWidget
{
    Q_OBJECT

public:
    NotPassGoOutWidget(qint64 id, QWidget *parent = nullptr);
    ~NotPassGoOutWidget() override;

signals:
    void noPassSuccess();

public slots:
    void notPassClickSure();
    void resutDeal();

private:
    std::unique_ptr<Ui::NotPassGoOutWidget> ui;
    qint64 m_id = 0;
    QTextEdit *textEdit = nullptr;
    bool m_sending = false;
};
