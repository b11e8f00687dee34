#pragma once

#include <QLabel>

// A label used as a link or button: an active look while the mouse is over
// it or pressed, a normal look otherwise. Texts are shown as plain text.
//
//   auto *link = new ClickableLabel(this);
//   link->setText("查看详情");
//   connect(link, &ClickableLabel::click, this, &Page::openDetail);
class ClickableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ClickableLabel(QWidget *parent = nullptr);

    // The active look, from the next enter or press on.
    void setCheckedStyleSheet(const QString &style);
    // The normal look, applied at once.
    void setUncheckedStyleSheet(const QString &style);

    QString checkedStyleSheet() const { return m_activeStyle; }
    QString uncheckedStyleSheet() const { return m_normalStyle; }

signals:
    void click(QString label);
    void mouseRelease();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_activeStyle = QStringLiteral("color: rgb(0, 140, 238)");
    QString m_normalStyle = QStringLiteral("color: rgb(56,173, 255)");
};
