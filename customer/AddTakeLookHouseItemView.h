#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// One row of the viewing house chooser; a press emits clickItem().
class AddTakeLookHouseItemView : public QWidget
{
    Q_OBJECT

public:
    explicit AddTakeLookHouseItemView(QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const;

signals:
    void clickItem();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *nameLabel = nullptr;
};
