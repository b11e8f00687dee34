#pragma once

#include <QVariantMap>
#include <QWidget>

namespace Ui {
class NoticeTipListItemView;
}

// One row of the message centre pop-up: the prompt's coloured tag, its text
// (cut at the right, full text as tooltip) and "查看>". A press anywhere on
// the row or on the button emits clickItem() once.
class NoticeTipListItemView : public QWidget
{
    Q_OBJECT

public:
    explicit NoticeTipListItemView(QWidget *parent = nullptr);
    ~NoticeTipListItemView() override;

    void setData(const QVariantMap &map);
    QVariantMap data() const { return m_map; }

    // The tag's style for a colour from the server: only colour values reach
    // the style sheet; anything else leaves the colour empty.
    static QString tagStyleSheet(const QString &colour);

signals:
    void clickItem();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    Ui::NoticeTipListItemView *ui;
    QVariantMap m_map;
};
