#pragma once

#include <QWidget>

// The contract settings window: sale and rent contract settings, step
// templates and the contract rights of each job.
class ContractSetWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ContractSetWidget(QWidget *parent = nullptr);

    // 1 sale contract settings, 2 rent contract settings, 3 step templates.
    void showSetPage(int kind);

signals:
    void closeWidget();
    void setSuccess();
};
