#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class YejiHomePageItemView;
}

// A performance tile of the dashboards: an icon, a caption and a whole
// number, clickable to open the records behind it.
class YejiHomePageItemView : public QWidget
{
    Q_OBJECT

public:
    explicit YejiHomePageItemView(QWidget *parent = nullptr);
    ~YejiHomePageItemView() override;

    void setData(const QString &icon, const QString &title, qint64 value);
    QString valueText() const;

signals:
    void clickItem();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<Ui::YejiHomePageItemView> ui;
};
