#pragma once

#include <QLabel>
#include <QString>

// One role icon of the collaboration cell: a label that shows its hover text
// as tooltip while the pointer is on it.
class XieZuoItemView : public QLabel
{
    Q_OBJECT

public:
    explicit XieZuoItemView(QWidget *parent = nullptr);

    void setHoverText(const QString &text);
    QString hoverText() const { return m_hoverText; }

signals:
    void clickItem();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QString m_hoverText;
};
