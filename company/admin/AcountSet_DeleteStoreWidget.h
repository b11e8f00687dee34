#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class AcountSet_DeleteStoreWidget;
}

// Deleting one store with who takes over its listings and its customers.
// No page opens it yet: the store list deletes through its own question, so
// the boxes hold sample choices and the button sends nothing.
class AcountSet_DeleteStoreWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AcountSet_DeleteStoreWidget(QWidget *parent = nullptr);
    ~AcountSet_DeleteStoreWidget() override;

private:
    std::unique_ptr<Ui::AcountSet_DeleteStoreWidget> ui;
};
