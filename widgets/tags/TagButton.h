#pragma once

#include <QWidget>

class QPushButton;

// A pill-shaped tag chip: a click on its text toggles the chosen look and
// emits chooseClick(); while unchosen and hovered a delete corner shows,
// whose click emits clickDelete() (the chip never removes itself).
class TagButton : public QWidget
{
    Q_OBJECT

public:
    explicit TagButton(QWidget *parent = nullptr);
    ~TagButton() override;

    void setText(const QString &text);
    QString text() const;
    // Lays the chip out for a text button of width x height, with a margin of
    // (height - 2) / 2 above it and the delete corner overlapping its top
    // right; chosen sets the chosen look. Emits nothing.
    void setTagSize(int width, int height, bool chosen);
    bool isSelected() const { return isChoose; }
    void setSelected(bool chosen);

    QPushButton *textBtn = nullptr;
    QPushButton *deleteBtn = nullptr;

signals:
    void clickDelete();
    void chooseClick();

public slots:
    void clickDeal();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    enum class Look { Plain, Hover, Chosen };
    void applyLook(Look look);
    void fitText();

    QString m_text = QStringLiteral("人不错");
    bool isChoose = false;
    int radius = 10;
};
