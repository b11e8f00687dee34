#pragma once

#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class DataTongjiItemView;
}

// A statistic tile: the figure with its unit over the caption, from one
// statistic of the server ("title", "count", "unit", "type").
class DataTongjiItemView : public QWidget
{
    Q_OBJECT

public:
    explicit DataTongjiItemView(QWidget *parent = nullptr);
    ~DataTongjiItemView() override;
    void setData(const QVariantMap &item);
    QVariantMap item() const { return m_item; }
    // A figure as the server counts it (figuretext::of); empty when it
    // cannot be shown as sent, and the tile then says so in its place.
    static QString figureText(const QVariant &count);
    static QString cannotShowText();
    // Figures longer than this are set smaller, to keep within the tile.
    static constexpr int kFullSizeDigits = 7;

signals:
    void clickItem(QVariantMap item);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<Ui::DataTongjiItemView> ui;
    QVariantMap m_item;
};
