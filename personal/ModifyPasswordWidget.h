#pragma once

#include "core/FieldProblem.h"

#include <QWidget>

#include <memory>

namespace Ui {
class ModifyPasswordWidget;
}

// The password change form: old password, new password twice, "提交". It
// checks the entries, sends the change to the server (which checks the old
// password) and says modifySuccess() once the server took it. The entries
// are masked and emptied when the form goes with its pop-up.
class ModifyPasswordWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ModifyPasswordWidget(QWidget *parent = nullptr);
    ~ModifyPasswordWidget() override;

    // The first local check the entries fail, under the entry's key ("old",
    // "new", "again"), or none when they pass.
    static FieldProblem checkEntries(const QString &oldPassword, const QString &newPassword, const QString &again);

signals:
    void modifySuccess();

public slots:
    void deal_submitData();

private:
    void clearEntries();

    std::unique_ptr<Ui::ModifyPasswordWidget> ui;
    bool sending = false;
};
