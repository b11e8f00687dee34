#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class TagShowView;
}

// Removable tag chips, four to a row, left-aligned. The view's height is
// fixed to its rows (25 pixels each) and announced by heightChange(), also
// after the user removes a chip; owners read what is left with getTags().
//
//   auto *tags = new TagShowView(this);
//   tags->setTags({"满五唯一", "近地铁", "学区房"});
//   connect(tags, &TagShowView::heightChange, this, &Form::fitHeight);
class TagShowView : public QWidget
{
    Q_OBJECT

public:
    explicit TagShowView(QWidget *parent = nullptr);
    ~TagShowView() override;

    // Empty texts are dropped.
    void setTags(QStringList tags);
    QStringList getTags() const { return tags; }

signals:
    void heightChange(int widget_height);

private:
    void removeTag(int position);

    std::unique_ptr<Ui::TagShowView> ui;
    QStringList tags;
    QList<QWidget *> chips;
};
