#pragma once

#include <QWidget>

class OmitLabel;
class QCheckBox;

// One row of the house matcher: the house's text and a check box; a press
// anywhere on the row toggles it.
class MatchHouseItemView : public QWidget
{
    Q_OBJECT

public:
    explicit MatchHouseItemView(QWidget *parent = nullptr);

    void setData(const QString &text, bool checked);
    QString text() const;
    bool isChecked() const;
    QCheckBox *checkBox() const { return m_checkBox; }

signals:
    void chooseCheck(bool choose);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    OmitLabel *contentLabel = nullptr;
    QCheckBox *m_checkBox = nullptr;
    QString m_text;
};
