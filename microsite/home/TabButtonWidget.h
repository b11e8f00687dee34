#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TabButtonWidget;
}

// One closable tab of the micro website's tab bar: a title and a small close
// button.
class TabButtonWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TabButtonWidget(QWidget *parent = nullptr);
    ~TabButtonWidget() override;

    // The title as typed: an "&" shows as itself.
    void setTitle(const QString &title);
    QString title() const;
    void setSelected(bool selected);

signals:
    void clickItem();
    void deleteItem();

private:
    std::unique_ptr<Ui::TabButtonWidget> ui;
};
