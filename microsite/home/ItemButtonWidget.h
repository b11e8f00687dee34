#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class ItemButtonWidget;
}

// One app tile of the micro website: an icon above a title. A press with the
// left button reports clickItem(), with the right one rightClickItem().
class ItemButtonWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ItemButtonWidget(QWidget *parent = nullptr);
    ~ItemButtonWidget() override;

    // The title is shown as plain text; the icon may be a resource, a local
    // file or a picture address.
    void setData(const QString &title, const QString &icon);
    QString title() const;

signals:
    void clickItem();
    void rightClickItem();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::ItemButtonWidget> ui;
};
