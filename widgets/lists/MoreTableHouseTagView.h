#pragma once

#include <QStringList>
#include <QWidget>

class QVBoxLayout;

// The small frameless window listing the tags a tag cell had no room for.
class MoreTableHouseTagView : public QWidget
{
    Q_OBJECT

public:
    explicit MoreTableHouseTagView(QWidget *parent = nullptr);

    void setTags(const QStringList &tags);

    // The chip colour of the tag at position index of a list being shown.
    static QString chipColor(int index);

private:
    QVBoxLayout *verticalLayout = nullptr;
};
