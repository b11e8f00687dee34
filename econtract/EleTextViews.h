#pragma once

#include <QVariantMap>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTextEdit;

// Field kind 2: one line of text, optionally whole or decimal numbers only.
// content is exactly the typed text.
class EleLineEditView : public QWidget
{
    Q_OBJECT
public:
    explicit EleLineEditView(QWidget *parent = nullptr);

    void setData(const QVariantMap &item);
    QVariantMap getData();
    void focusInput();
    void hideTitle();
    // false: the line can be read but not changed.
    void setEditable(bool editable);

    QLineEdit *input() const { return lineEdit; }

signals:
    void enterClick();

private:
    QVariantMap item;
    QLabel *titleLabel = nullptr;
    QLineEdit *lineEdit = nullptr;
};

// Field kind 8: several lines of plain text. Stored text is plain text both
// ways: markup in it is shown as typed, never interpreted.
class EleTextEditView : public QWidget
{
    Q_OBJECT
public:
    explicit EleTextEditView(QWidget *parent = nullptr);

    void setData(const QVariantMap &item);
    QVariantMap getData();

    QTextEdit *input() const { return textEdit; }

private:
    QVariantMap item;
    QLabel *titleLabel = nullptr;
    QTextEdit *textEdit = nullptr;
};
