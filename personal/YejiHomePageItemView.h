#pragma once

#include <QVariant>
#include <QWidget>

#include <memory>

namespace Ui {
class YejiHomePageItemView;
}

// A performance tile of the dashboards: an icon, a caption and a figure of
// the server's, clickable to open the records behind it.
class YejiHomePageItemView : public QWidget
{
    Q_OBJECT

public:
    explicit YejiHomePageItemView(QWidget *parent = nullptr);
    ~YejiHomePageItemView() override;

    // The figure as figuretext shows one: every digit, or "数字无法显示".
    void setData(const QString &icon, const QString &title, const QVariant &figure);
    QString valueText() const;

signals:
    void clickItem();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<Ui::YejiHomePageItemView> ui;
};
