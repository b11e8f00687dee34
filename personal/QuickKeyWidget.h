#pragma once

#include <QList>
#include <QWidget>

#include <memory>

class QuickKeyLineEdit;

namespace Ui {
class QuickKeyWidget;
}

// The hot-key page of the system settings: the combinations that lock the
// main window, switch the account and quit, each recorded in a capture field
// and kept in the settings store, where the main window reads them at every
// combination pressed. "设置" starts editing, "完成" checks that no two keys
// are the same combination (in any order of their keys) and stores all three.
class QuickKeyWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QuickKeyWidget(QWidget *parent = nullptr);
    ~QuickKeyWidget() override;

    // Whether any two of the three combinations name the same keys.
    static bool hasConflict(const QStringList &combinations);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void editClicked();

    std::unique_ptr<Ui::QuickKeyWidget> ui;
    QList<QuickKeyLineEdit *> fields;
};
