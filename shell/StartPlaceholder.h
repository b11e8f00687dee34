#pragma once

#include <QWidget>

namespace Ui {
class StartPlaceholder;
}

// Stands in for the start window while sign-in is not built: says so, and
// offers to open the main window without a sign-in or to quit.
class StartPlaceholder : public QWidget
{
    Q_OBJECT

public:
    explicit StartPlaceholder(int mode, QWidget *parent = nullptr);
    ~StartPlaceholder() override;

signals:
    void openMainWindow();

private:
    Ui::StartPlaceholder *ui;
};
