#pragma once

#include "TableRowCellWidget.h"

#include "storage/HouseMessage_DataSqlTable.h"

class QLabel;
class QStackedWidget;
class XieZuoItemView;

// The "团队协作" cell: the seven role icons of a listing (open, waiting for
// approval, approved; the signed-in user's own roles drawn apart), the
// collaboration share in percent, or "不支持团队协作".
class HouseBookXieZuoItemView : public TableRowCellWidget
{
    Q_OBJECT

public:
    using RolePeople = HouseMessage_DataSqlTable::RolePeople;

    HouseBookXieZuoItemView(int row, QWidget *parent = nullptr);

    void setContent(RolePeople lururen, RolePeople weihuren, RolePeople weituoren, RolePeople shikanren,
                    RolePeople yaoshiren, RolePeople dujiaren, RolePeople chengjiaoren, int rate,
                    bool showReadMark);
    // rate as its text: a figure of a reply shown with every digit it came
    // with (core/FigureText.h), never cut to an int.
    void setContent(RolePeople lururen, RolePeople weihuren, RolePeople weituoren, RolePeople shikanren,
                    RolePeople yaoshiren, RolePeople dujiaren, RolePeople chengjiaoren, const QString &rate,
                    bool showReadMark);
    void setReadMarkShown(bool showReadMark);

    QWidget *readMark() const { return m_readMark; }
    // The seven icons in role order.
    QList<XieZuoItemView *> roleIcons() const { return m_icons; }
    QString rateText() const;
    int currentPage() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QStackedWidget *stackedWidget = nullptr;
    QLabel *label_rate = nullptr;
    QList<XieZuoItemView *> m_icons;
    QWidget *m_readMark = nullptr;
};
