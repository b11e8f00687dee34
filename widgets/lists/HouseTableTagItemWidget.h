#pragma once

#include "TableRowCellWidget.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include "MoreTableHouseTagView.h"

class QHBoxLayout;

// The tag cell of the list tables: the tags as coloured chips; what does not
// fit goes behind a "●●●" button whose hover lists the rest. The chips are
// laid out again on every resize.
class HouseTableTagItemWidget : public TableRowCellWidget
{
    Q_OBJECT

public:
    explicit HouseTableTagItemWidget(int row, QWidget *parent = nullptr);
    ~HouseTableTagItemWidget() override;

    void setTags(QStringList tags, bool showReadMark);

    QString tagText() const { return m_tagText; }
    QList<QWidget *> chips() const { return m_chips; }
    MoreTableHouseTagView *popup() const { return m_popup; }
    QWidget *readMark() const { return m_readMark; }

    // Opens the pop-up with the tags from index on (the "●●●" hover).
    void openMoreTags(const QStringList &tags, int index);
    void closeMoreTags();

protected:
    void enterEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutTags();

    QList<QWidget *> m_chips;
    QWidget *m_readMark = nullptr;
    QString m_tagText;
    QPointer<MoreTableHouseTagView> m_popup;
    QHBoxLayout *horizontalLayout = nullptr;
};
