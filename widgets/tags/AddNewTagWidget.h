#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class AddNewTagWidget;
}

// A page that asks for one short text (a tag, a building number, a group
// name): an input line with an optional unit, a cancel and an OK button. It
// checks nothing and closes nothing: its host reads the text on sureClick(),
// and closes the pop-up around it on closeWidget().
//
//   auto *input = new AddNewTagWidget(page);
//   input->setPlaceholderText("请输入楼栋号");
//   input->setUnitText("栋");
//   popup->insertContent(0, input);
class AddNewTagWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AddNewTagWidget(QWidget *parent = nullptr);
    ~AddNewTagWidget() override;

    // The text exactly as typed, blanks included.
    QString getText() const;
    void setUnitText(const QString &unit);
    void setPlaceholderText(const QString &text);
    void setText(const QString &text);

signals:
    void sureClick();
    void closeWidget();

private:
    std::unique_ptr<Ui::AddNewTagWidget> ui;
};
