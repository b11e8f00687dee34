/*
 * Declares the rejection form, which keeps the id of its outing from construction to submission.
 */
#pragma once

#include "core/RecordId.h"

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
    NotPassGoOutWidget(RecordId id, QWidget *parent = nullptr);
    ~NotPassGoOutWidget() override;

signals:
    // Emitted after the request succeeded; GoOutListWidget::notPass closes the pop-up and reloads
    // on it.
    void noPassSuccess();

public slots:
    void notPassClickSure();
    void resutDeal();

private:
    std::unique_ptr<Ui::NotPassGoOutWidget> ui;
    RecordId m_id;
    QTextEdit *textEdit = nullptr;
    bool m_sending = false;
};
