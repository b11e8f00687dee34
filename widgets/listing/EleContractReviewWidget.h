#pragma once

#include "core/RecordId.h"

#include <QWidget>

#include <memory>

namespace Ui {
class EleContractReviewWidget;
}

// The review of a record that waits for it: "通过", or "驳回" with a reason.
// setContractId names the server path and the record; "提交" posts the
// verdict there and reports reviewSuccess() once the server took it.
class EleContractReviewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit EleContractReviewWidget(QWidget *parent = nullptr);
    ~EleContractReviewWidget() override;

    void setContractId(const QString &path, RecordId id);

signals:
    void reviewSuccess();

public slots:
    void submitData();

private:
    QString m_path;
    RecordId m_id;
    bool m_sending = false;
    std::unique_ptr<Ui::EleContractReviewWidget> ui;
};
