#pragma once

#include <QString>
#include <QWidget>

namespace Ui {
class Account;
}

// One row of the remembered-numbers drop-down: the number, and a button that
// forgets it.
class Account : public QWidget
{
    Q_OBJECT

public:
    explicit Account(QWidget *parent = nullptr);
    ~Account() override;

    void setContent(const QString &content);
    QString content() const;

signals:
    void deleteData(QString content);
    void selectData(QString content);

private:
    Ui::Account *ui;
};
