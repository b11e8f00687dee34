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

    // The title as typed: an "&" shows as itself. One longer than the tab
    // is cut with "…", whole in its tip; title() is the whole one.
    void setTitle(const QString &title);
    QString title() const;
    void setSelected(bool selected);

signals:
    void clickItem();
    void deleteItem();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitTitle();

    std::unique_ptr<Ui::TabButtonWidget> ui;
    QString m_title;
};
