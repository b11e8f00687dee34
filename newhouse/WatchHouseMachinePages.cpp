/*
 * Builds a start page whose tiles open management pages in popups, a list of bound machines with a
 * form that binds another, and a settings window that picks and orders the home page icons. Inner
 * pages report upward by signals: the form or settings page emits success or close, and the code
 * that opened the popup connects this to the popup's closeWidget. The machine list and the icon
 * settings request their data in their constructors, so the widgets that a reply fills must be
 * created before the request is sent. The two submit methods each pass a busy flag to FormSender
 * and return early while it is set.
 */
#include "WatchHouseMachinePages.h"
#include "core/FieldRules.h"
#include "core/JsonFields.h"

#include "NewHouseFormKit.h"
#include "WatchHouseMachinePictures.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/keyboard/ReturnPresses.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/lists/SortWidget.h"
#include "widgets/rights/SettingsWindowFrame.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The three tiles of the kiosk page.
const char kKioskFunctions[] =
    "[{\"function\":1,\"name\":\"   首页广告\",\"icon\":\"://res/watch_house_1.png\"},"
    "{\"function\":2,\"name\":\"   轮播广告\",\"icon\":\"://res/watch_house_2.png\"},"
    "{\"function\":3,\"name\":\"   绑定机器\",\"icon\":\"://res/watch_house_3.png\"}]";

const QString kKioskPlainButton = QStringLiteral("border:1px solid rgb(221,221,221);color:rgb(58,59,51);border-radius:3px;");

// One input row of the binding form; names holds the row's, its caption's
// and its frame's object names.
QLineEdit *kioskInput(QWidget *parent, QVBoxLayout *column, const QString &caption, const QString &name,
                      const QString &placeholder, const QStringList &names)
{
    // The names list is read by position: {"widget_4", "label_2", "widget_5"} names the row, its
    // caption and its frame in that order. A list that is too short gives empty object names
    // instead of an out-of-range access, because QStringList::value falls back to an empty string.
    // The row is appended to the column, so the order of the calls is the order on screen.
    auto *row = new QWidget(parent);
    row->setObjectName(names.value(0));
    row->setFixedHeight(40);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(caption, row);
    label->setObjectName(names.value(1));
    // One fixed caption width with right alignment makes the input frames of all rows start at the
    // same x position, whatever the length of the caption.
    label->setFixedWidth(90);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(label);
    auto *frame = new QWidget(row);
    frame->setObjectName(names.value(2));
    // This style has no selector, so it also reaches the child widgets. The edit therefore needs
    // its own border:0px below, or it would draw a second border inside this one. The 1 px margins
    // of the frame's layout keep the edit from covering the frame's line.
    frame->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    auto *frameLine = new QHBoxLayout(frame);
    frameLine->setContentsMargins(1, 1, 1, 1);
    auto *edit = new QLineEdit(frame);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    edit->setStyleSheet(QStringLiteral("border:0px;"));
    // With this policy the edit does not open its own right-click menu; Qt passes the event on to
    // the parent widget instead.
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    frameLine->addWidget(edit);
    line->addWidget(frame, 1);
    column->addWidget(row);
    return edit;
}

// Creates the button without a connection, so the caller wires clicked itself. The height of 40
// and the border radius of 20 belong together: half the height gives fully round ends, so a change
// to one needs the same change to the other.
QPushButton *kioskSubmit(QWidget *parent, const QString &name)
{
    auto *button = new QPushButton(QStringLiteral("提交"), parent);
    button->setObjectName(name);
    button->setFixedHeight(40);
    button->setMaximumWidth(210);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("background-color:rgb(12,145,235);color:white;border:none;"
                                         "font:16px \"微软雅黑\";border-radius:20px;"));
    return button;
}

} // namespace

// ---------------------------------------------------------------------------

WatchHouseMachineMainWidget::WatchHouseMachineMainWidget(QWidget *parent)
    : QWidget(parent)
{
    // The page is built from top to bottom: navigation bar, banner, then the section with the
    // function tiles. loadFunctions comes last because it fills the grid layout that is installed
    // on widget_functions further down.
    setObjectName(QStringLiteral("WatchHouseMachineMainWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(1373, 783);
    QWidget *widget = newhousekit::whitePanel(this, QString());
    auto *column = new QVBoxLayout(widget);
    column->setSpacing(20);
    column->setContentsMargins(0, 0, 0, 30);
    QHBoxLayout *navRow = nullptr;
    QWidget *nav = newhousekit::navBar(widget, QStringLiteral("white"), &navRow);
    auto *left = new QWidget(nav);
    left->setObjectName(QStringLiteral("widget_7"));
    left->setMinimumWidth(70);
    auto *leftRow = new QHBoxLayout(left);
    leftRow->setContentsMargins(10, 0, 0, 0);
    auto *setPushButton = new QPushButton(QIcon(QStringLiteral(":/res/icon_set.png")), QStringLiteral("设置"), left);
    setPushButton->setObjectName(QStringLiteral("setPushButton"));
    setPushButton->setFlat(true);
    setPushButton->setIconSize(QSize(20, 20));
    setPushButton->setMaximumWidth(70);
    setPushButton->setCursor(Qt::PointingHandCursor);
    setPushButton->setStyleSheet(QStringLiteral("color:rgb(80,80,80);font:13px \"微软雅黑\";border:none;"));
    leftRow->addWidget(setPushButton);
    navRow->addWidget(left);
    navRow->addStretch(1);
    auto *title = new QPushButton(QStringLiteral("看房机"), nav);
    title->setObjectName(QStringLiteral("pushButton_1"));
    title->setFlat(true);
    title->setMinimumWidth(80);
    title->setMaximumWidth(120);
    // A tab of the page as the mouse sees it: reached by Tab too.
    title->setFocusPolicy(Qt::StrongFocus);
    title->setCursor(Qt::PointingHandCursor);
    title->setFont(QFont(QStringLiteral("微软雅黑"), 11));
    navRow->addWidget(title);
    navRow->addStretch(1);
    // An empty counterpart to the settings area on the left, with the same minimum width of 70.
    // Together with the equal stretches on both sides of the title it keeps the title in the
    // middle of the bar.
    auto *right = new QWidget(nav);
    right->setObjectName(QStringLiteral("widget_8"));
    right->setMinimumWidth(70);
    navRow->addWidget(right);
    column->addWidget(nav);

    auto *body = new QWidget(widget);
    body->setObjectName(QStringLiteral("widget_5"));
    auto *bodyRow = new QHBoxLayout(body);
    bodyRow->setContentsMargins(10, 0, 10, 0);
    auto *frame = new QWidget(body);
    frame->setObjectName(QStringLiteral("widget_2"));
    frame->setMaximumWidth(1200);
    // The id selector keeps the border on this one widget; a style without a selector would also
    // put it on the children. The 1 px margins of the frame's layout leave room for that line.
    frame->setStyleSheet(QStringLiteral("#widget_2{border:1px solid rgb(212,212,212);}"));
    auto *frameColumn = new QVBoxLayout(frame);
    frameColumn->setSpacing(0);
    frameColumn->setContentsMargins(1, 1, 1, 1);
    auto *banner = new QWidget(frame);
    banner->setObjectName(QStringLiteral("widget_3"));
    banner->setFixedHeight(236);
    banner->setStyleSheet(QStringLiteral("#widget_3{border-image:url(:/res/watch_house_machine_ad.png);}"));
    frameColumn->addWidget(banner);
    frameColumn->addSpacing(20);
    auto *section = new QWidget(frame);
    section->setObjectName(QStringLiteral("widget_4"));
    auto *sectionRow = new QHBoxLayout(section);
    // The Maximum policy makes 180 px an upper limit, so this margin and its twin on the right can
    // shrink when the window is narrow, leaving the space to the tiles.
    sectionRow->addSpacerItem(new QSpacerItem(180, 20, QSizePolicy::Maximum));
    auto *sectionColumnWidget = new QWidget(section);
    sectionColumnWidget->setObjectName(QStringLiteral("widget_6"));
    auto *sectionColumn = new QVBoxLayout(sectionColumnWidget);
    sectionColumn->setSpacing(20);
    sectionColumn->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(QStringLiteral("操作管理"), sectionColumnWidget);
    label->setObjectName(QStringLiteral("label"));
    label->setFixedHeight(50);
    label->setStyleSheet(QStringLiteral("font:bold 16px \"微软雅黑\";"));
    sectionColumn->addWidget(label);
    widget_functions = new QWidget(sectionColumnWidget);
    widget_functions->setObjectName(QStringLiteral("widget_functions"));
    widget_functions->setMinimumHeight(60);
    auto *tiles = new QGridLayout(widget_functions);
    tiles->setObjectName(QStringLiteral("gridLayout_functions"));
    tiles->setHorizontalSpacing(100);
    // The same 35 is used in loadFunctions to work out the minimum height of the grid's parent, so
    // both places have to change together.
    tiles->setVerticalSpacing(35);
    tiles->setContentsMargins(0, 0, 0, 0);
    sectionColumn->addWidget(widget_functions);
    sectionColumn->addStretch(1);
    sectionRow->addWidget(sectionColumnWidget, 1);
    sectionRow->addSpacerItem(new QSpacerItem(180, 20, QSizePolicy::Maximum));
    frameColumn->addWidget(section, 1);
    bodyRow->addWidget(frame);
    column->addWidget(body, 1);

    connect(setPushButton, &QPushButton::clicked, this, &WatchHouseMachineMainWidget::openSetWidget);
    loadFunctions();
}

void WatchHouseMachineMainWidget::loadFunctions()
{
    // The cast is unchecked and relies on the constructor having given widget_functions a
    // QGridLayout. Nothing here empties the grid first, so the method is meant to run once; a
    // second call would put new tiles into cells that are already taken.
    auto *tiles = static_cast<QGridLayout *>(widget_functions->layout());
    const QList<QVariantMap> functions = BaseSqlObject().jsonToMapVector(QString::fromUtf8(kKioskFunctions));
    for (int i = 0; i < functions.size(); ++i) {
        const QVariantMap entry = functions.at(i);
        auto *tile = new QPushButton(this);
        // The function number from the entry both names the tile, as in function_1, and selects
        // the page in openFunction. A new entry in the JSON therefore also needs a case there, or
        // its tile does nothing when clicked.
        tile->setObjectName(QStringLiteral("function_%1").arg(jsonfields::number(entry.value(QStringLiteral("function")))));
        tile->setCursor(Qt::PointingHandCursor);
        tile->setIcon(QIcon(jsonfields::text(entry.value(QStringLiteral("icon")))));
        tile->setIconSize(QSize(40, 40));
        tile->setText(jsonfields::text(entry.value(QStringLiteral("name"))));
        tile->setMinimumHeight(60);
        tile->setMinimumWidth(140);
        tile->setMaximumWidth(220);
        tile->setStyleSheet(QStringLiteral("QPushButton{border:1px solid rgb(221,221,221);border-radius:4px;"
                                           "color:rgb(80,80,80);font:15px \"微软雅黑\";}QPushButton:hover{"
                                           "background:rgb(220,220,220);}QPushButton:pressed{background:white;}"));
        // Three tiles per row, filled from left to right: index 2 lands in row 0, column 2, and
        // index 3 starts row 1 at column 0. The layout also reparents the tile from this page to
        // widget_functions.
        tiles->addWidget(tile, i / 3, i % 3);
        // The entry is captured by value because the loop variable is gone by the time the user
        // clicks.
        connect(tile, &QPushButton::clicked, this,
                [this, entry] { openFunction(jsonfields::number(entry.value(QStringLiteral("function")))); });
    }
    // Adding 2 before the division rounds up: 3 tiles give 5 / 3 = 1 row, 4 tiles give 6 / 3 = 2
    // rows. One row asks for a height of 55; two rows ask for 55 * 2 + 35 * 1 = 145, counting the
    // gap between them. An empty list gives 0.
    const int rows = (functions.size() + 2) / 3;
    widget_functions->setMinimumHeight(rows > 1 ? 55 * rows + 35 * (rows - 1) : 55 * rows);
}

void WatchHouseMachineMainWidget::openFunction(int function)
{
    // Each case creates its page and the matching popup title. A number without a case returns
    // before the popup is opened, so openShadedPopup is not called with a null page. The page is
    // created only on a click, so reopening the machine list builds it anew and loads it again.
    QWidget *page = nullptr;
    QString title;
    switch (function) {
    case 1:
        page = new WatchHouseMachineHomePageListWidget(this);
        title = QStringLiteral("首页图片列表");
        break;
    case 2:
        page = new WatchHouseMachineScrollPhotoListWidget(this);
        title = QStringLiteral("轮播图片列表");
        break;
    case 3:
        page = new WatchHouseMachineBingListWidget(this);
        title = QStringLiteral("看房机列表");
        break;
    default:
        return;
    }
    newhousekit::openShadedPopup(this, QSize(862, 662), title, page);
}

void WatchHouseMachineMainWidget::openSetWidget()
{
    // The close request passes through several steps: the cancel button triggers closeWidget of
    // the inner settings page, the stack widget repeats it as its own signal, and the connection
    // below hands it to the popup.
    auto *settings = new WatchHouseMachineSetStackWidget(this);
    CommonAddWidget *popup = newhousekit::openShadedPopup(this, QSize(812, 662), QStringLiteral("看房机设置"), settings);
    connect(settings, &WatchHouseMachineSetStackWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
}

// ---------------------------------------------------------------------------

WatchHouseMachineBindListItemView::WatchHouseMachineBindListItemView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WatchHouseMachineBindListItemView"));
    setFixedHeight(45);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setStyleSheet(QStringLiteral("#widget{background:white;border-bottom:1px solid rgb(221,221,221);}"));
    outer->addWidget(widget);
    auto *row = new QHBoxLayout(widget);
    // The gaps between the four labels add up to 3 px, the same as the three 1 px separator lines
    // in the list's header, which itself has no spacing. Together with the matching stretch
    // factors 2, 2, 3, 2 this keeps the cells under their captions.
    row->setSpacing(1);
    row->setContentsMargins(0, 0, 0, 0);
    const QStringList names{"label_name", "label_guanming", "label_machine", "label_time"};
    const QList<int> stretches{2, 2, 3, 2};
    for (int i = 0; i < names.size(); ++i) {
        auto *label = new OmitLabel(widget);
        label->setObjectName(names.at(i));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("font:10pt \"微软雅黑\";color:rgb(60,60,60);"));
        label->setOmitText(QStringLiteral("Domora"), QString());
        row->addWidget(label, stretches.at(i));
        // The labels are stored in creation order, and setData later finds them by index.
        // Reordering the names here without reordering the keys there would show values in the
        // wrong columns.
        m_labels << label;
    }
}

void WatchHouseMachineBindListItemView::setData(const QVariantMap &machine)
{
    // The keys follow the order of m_labels and of the header captions: name, title, device
    // number, binding time. Each key needs a label at the same index, since at() does not tolerate
    // an index out of range.
    const QStringList keys{"name", "guanming", "device", "time"};
    for (int i = 0; i < keys.size(); ++i)
        m_labels.at(i)->setOmitText(jsonfields::text(machine.value(keys.at(i))), QString());
}

WatchHouseMachineBingListWidget::WatchHouseMachineBingListWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WatchHouseMachineBingListWidget"));
    resize(850, 650);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setStyleSheet(QStringLiteral("#widget{border:1px solid rgb(221,221,221);background:white;}"));
    outer->addWidget(widget);
    auto *widgetRow = new QVBoxLayout(widget);
    widgetRow->setSpacing(0);
    widgetRow->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QWidget(widget);
    inner->setObjectName(QStringLiteral("widget_2"));
    widgetRow->addWidget(inner);
    auto *column = new QVBoxLayout(inner);
    column->setSpacing(0);
    column->setContentsMargins(20, 10, 15, 10);
    auto *buttons = new QWidget(inner);
    buttons->setObjectName(QStringLiteral("widget_4"));
    buttons->setMaximumHeight(35);
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setSpacing(10);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addStretch(1);
    auto *add = new QPushButton(QStringLiteral("添加新机器"), buttons);
    add->setObjectName(QStringLiteral("pushButton_add"));
    // Held at its size: the row's stretch would otherwise leave it only as
    // wide and high as its unpadded text.
    add->setFixedSize(90, 30);
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet(QStringLiteral("background:rgb(68,153,255);color:white;font:13px \"微软雅黑\";border:none;"));
    buttonRow->addWidget(add);
    column->addWidget(buttons);
    auto *header = new QWidget(inner);
    header->setObjectName(QStringLiteral("widget_5"));
    header->setFixedHeight(35);
    header->setAttribute(Qt::WA_StyledBackground, true);
    header->setStyleSheet(QStringLiteral("#widget_5{background:rgb(244,246,248);}QLabel{font:bold 14px \"微软雅黑\";}"));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setSpacing(0);
    headerRow->setContentsMargins(0, 0, 0, 0);
    const QStringList captions{"机器名", "软件冠名", "设备号", "绑定时间"};
    const QStringList captionNames{"label_4", "label_7", "label_5", "label_6"};
    const QStringList lineNames{"line_3", "line_5", "line_4"};
    const QList<int> stretches{2, 2, 3, 2};
    for (int i = 0; i < captions.size(); ++i) {
        // Separators stand only between captions, so the first column gets none and the line names
        // are read one position behind: column 1 takes line_3, column 2 line_5 and column 3
        // line_4.
        if (i > 0) {
            auto *line = new QFrame(header);
            line->setObjectName(lineNames.at(i - 1));
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            line->setFixedWidth(1);
            line->setMaximumHeight(18);
            line->setStyleSheet(QStringLiteral("background:rgb(0,0,0);"));
            headerRow->addWidget(line);
        }
        auto *label = new QLabel(captions.at(i), header);
        label->setObjectName(captionNames.at(i));
        label->setAlignment(Qt::AlignCenter);
        headerRow->addWidget(label, stretches.at(i));
    }
    column->addWidget(header);
    customListWidget = new ScrollListWidget(inner);
    customListWidget->setObjectName(QStringLiteral("customListWidget"));
    QFont listFont(QStringLiteral("微软雅黑"));
    listFont.setPixelSize(13);
    customListWidget->setFont(listFont);
    column->addWidget(customListWidget, 1);
    // showListView writes into customListWidget when the reply is handled, so the list has to
    // exist before this call.
    download_data();
    connect(add, &QPushButton::clicked, this, &WatchHouseMachineBingListWidget::addNewMachine);
}

void WatchHouseMachineBingListWidget::download_data()
{
    // Runs once from the constructor and again after each successful binding, with a new request
    // object each time. The object is released through deleteLater when loadFinish arrives; as a
    // child of this page it is also destroyed if the page goes first. The empty body means that no
    // parameters are sent.
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &WatchHouseMachineBingListWidget::dealDataList);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::nhouse_mybindposts, QByteArray());
}

void WatchHouseMachineBingListWidget::dealDataList(QJsonValue result_value)
{
    // The reply replaces the stored machines as a whole instead of being merged, and the view is
    // then rebuilt from m_machines. A machine that is absent from the new reply thus disappears
    // from the list.
    m_machines = jsonfields::maps(result_value);
    showListView();
}

void WatchHouseMachineBingListWidget::showListView()
{
    // Without clearing first, the reload after a binding would add the full list again below the
    // old rows. With an empty reply the loop does not run and the list simply stays empty.
    customListWidget->clearItems();
    for (int i = 0; i < m_machines.size(); ++i) {
        auto *row = new WatchHouseMachineBindListItemView(this);
        customListWidget->addItem(i, row);
        row->setData(m_machines.at(i));
    }
}

void WatchHouseMachineBingListWidget::addNewMachine()
{
    auto *form = new WatchHouseMachineAddBindWidget(this);
    CommonAddWidget *popup = newhousekit::openShadedPopup(this, QSize(562, 412), QStringLiteral("添加新机器"), form);
    // One success signal has two receivers: the popup closes, and this page asks the server for
    // the list again. The form itself does not touch the list, so the new row appears only through
    // that reload.
    connect(form, &WatchHouseMachineAddBindWidget::addSuccess, popup, &CommonAddWidget::closeWidget);
    connect(form, &WatchHouseMachineAddBindWidget::addSuccess, this, &WatchHouseMachineBingListWidget::download_data);
}

WatchHouseMachineAddBindWidget::WatchHouseMachineAddBindWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WatchHouseMachineAddBindWidget"));
    resize(550, 400);
    QWidget *widget = newhousekit::whitePanel(this, QStringLiteral("QWidget{font:14px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(widget);
    column->setSpacing(10);
    column->setContentsMargins(25, 10, 45, 10);
    lineEdit_name = kioskInput(widget, column, QStringLiteral("设备名："), QStringLiteral("lineEdit_name"),
                               QStringLiteral("请输入设备名"), {"widget_2", "label_1", "widget_3"});
    lineEdit_guanMing = kioskInput(widget, column, QStringLiteral("软件冠名："), QStringLiteral("lineEdit_guanMing"),
                                   QStringLiteral("请输入软件冠名"), {"widget_7", "label_5", "widget_9"});
    lineEdit_num = kioskInput(widget, column, QStringLiteral("设备号："), QStringLiteral("lineEdit_num"),
                              QStringLiteral("请输入设备号"), {"widget_4", "label_2", "widget_5"});
    column->addStretch(1);
    auto *buttonRow = new QWidget(widget);
    buttonRow->setObjectName(QStringLiteral("widget_6"));
    buttonRow->setMaximumHeight(40);
    auto *buttonGrid = new QGridLayout(buttonRow);
    buttonGrid->setContentsMargins(0, 0, 0, 0);
    auto *submit = kioskSubmit(buttonRow, QStringLiteral("pushButton_submit"));
    // No alignment: the button grows to its 210 px and stands centred in the
    // row; aligned, it would shrink to the width of its text.
    buttonGrid->addWidget(submit, 0, 0);
    column->addWidget(buttonRow);
    connect(submit, &QPushButton::clicked, this, &WatchHouseMachineAddBindWidget::submitData);
    pressOnReturn({lineEdit_name, lineEdit_guanMing, lineEdit_num}, submit);
}

void WatchHouseMachineAddBindWidget::submitData()
{
    // m_sending is handed to FormSender below, and while it is set a further click or key press
    // ends here, so the same machine is not submitted twice.
    if (m_sending)
        return;
    const QString name = lineEdit_name->text();
    const QString device = lineEdit_num->text();
    const QString title = lineEdit_guanMing->text();
    // The checks run in the order of the fields on screen and stop at the first blank one, so the
    // user sees one warning at a time, placed at the field concerned. They only test for blank
    // text; the values go into the form body as they were typed.
    if (fieldrules::isBlank(name)) {
        warnAt(lineEdit_name, QStringLiteral("请填写看房机的名字！"));
        return;
    }
    if (fieldrules::isBlank(title)) {
        warnAt(lineEdit_guanMing, QStringLiteral("请填写软件冠名！"));
        return;
    }
    if (fieldrules::isBlank(device)) {
        warnAt(lineEdit_num, QStringLiteral("请填写看房机的机器唯一识别号！"));
        return;
    }
    auto *request = FormSender(this, &m_sending)
                        .post(api::nhouse_kfjbind, FormBody()
                                                       .add(QStringLiteral("name"), name)
                                                       .add(QStringLiteral("device"), device)
                                                       .add(QStringLiteral("guanming"), title));
    // The request's success is forwarded directly as the form's own signal. Failed checks return
    // before this point, so the popup stays open with the typed text in place.
    connect(request, &NetRequestObjecet::loadSuccess, this, &WatchHouseMachineAddBindWidget::addSuccess);
}

// ---------------------------------------------------------------------------

WatchHouseMachineSetWidget::WatchHouseMachineSetWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WatchHouseMachineSetWidget"));
    resize(700, 610);
    QWidget *widget = newhousekit::whitePanel(this, QStringLiteral("QWidget{font:14px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(widget);
    column->setSpacing(15);
    column->setContentsMargins(10, 15, 10, 0);
    auto *chooser = new QWidget(widget);
    chooser->setObjectName(QStringLiteral("widget_5"));
    auto *chooserColumn = new QVBoxLayout(chooser);
    chooserColumn->setSpacing(5);
    chooserColumn->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QLabel(QStringLiteral("看房机首页图标显示与排序(拖动排序)："), chooser);
    caption->setObjectName(QStringLiteral("label_4"));
    caption->setFixedHeight(24);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setWordWrap(true);
    chooserColumn->addWidget(caption);
    // The chooser starts without items; deal_data fills it when the configuration arrives. It has
    // to be created before downloadData is called at the end of this constructor.
    widget_chooseAndSort_app = new SortWidget(chooser);
    widget_chooseAndSort_app->setObjectName(QStringLiteral("widget_chooseAndSort_app"));
    chooserColumn->addWidget(widget_chooseAndSort_app);
    column->addWidget(chooser);
    column->addStretch(1);
    auto *bar = new QWidget(widget);
    bar->setObjectName(QStringLiteral("widget_sure"));
    bar->setFixedHeight(60);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setSpacing(20);
    barRow->setContentsMargins(0, 0, 5, 0);
    barRow->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("取消"), bar);
    cancel->setObjectName(QStringLiteral("pushButton_cancle"));
    auto *sure = new QPushButton(QStringLiteral("应用"), bar);
    sure->setObjectName(QStringLiteral("pushButton_sure"));
    for (QPushButton *b : {cancel, sure}) {
        b->setMinimumWidth(60);
        b->setMaximumHeight(30);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(kKioskPlainButton);
        barRow->addWidget(b);
    }
    column->addWidget(bar);
    // Cancel only emits closeWidget and sends nothing, so changes made in the chooser are dropped
    // with the page. Apply saves but does not close: after a success the page shows a tip and
    // stays open.
    connect(cancel, &QPushButton::clicked, this, &WatchHouseMachineSetWidget::closeWidget);
    connect(sure, &QPushButton::clicked, this, &WatchHouseMachineSetWidget::sureButtonClick);
    downloadData();
}

void WatchHouseMachineSetWidget::downloadData()
{
    // Unlike the save, this request gets no busy flag, since the constructor starts it rather than
    // a button.
    auto *request = FormSender(this).post(api::nhouse_kfjgetconfig, QByteArray());
    connect(request, &NetRequestObjecet::loadSuccess, this, &WatchHouseMachineSetWidget::deal_data);
}

void WatchHouseMachineSetWidget::deal_data(QJsonValue value)
{
    if (!value.isObject())
        return;
    // The menu field holds JSON as text inside the JSON reply, so it is parsed a second time here
    // to get the list of icons. sureButtonClick does the reverse and sends the list back as one
    // text field of the same name. A reply that is not an object leaves the chooser unchanged.
    const QString menu = jsonfields::text(value.toObject().value(QStringLiteral("menu")));
    widget_chooseAndSort_app->setItems(BaseSqlObject().jsonToMapVector(menu), 5);
}

void WatchHouseMachineSetWidget::sureButtonClick()
{
    if (m_saving)
        return;
    if (widget_chooseAndSort_app->noneChosen()) {
        showWarning(QStringLiteral("请至少选择首页图标一个类目项显示"));
        return;
    }
    // Every icon goes back marked as it is shown, which is what the server's
    // check of "at least one shown" reads.
    const QString menu =
        BaseSqlObject().mapVectorToJson(widget_chooseAndSort_app->getItemList());
    auto *request =
        FormSender(this, &m_saving).post(api::nhouse_kfjconfig, FormBody().add(QStringLiteral("menu"), menu));
    // Passing this as the context object ties the lambda to the page: if the page is destroyed
    // before the reply, Qt removes the connection and no tip is shown.
    connect(request, &NetRequestObjecet::loadSuccess, this, [] { showTip(QStringLiteral("看房机设置成功！")); });
}

WatchHouseMachineSetStackWidget::WatchHouseMachineSetStackWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WatchHouseMachineSetStackWidget"));
    resize(850, 650);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("widget_2"));
    auto *row = new QHBoxLayout(frame);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    auto *tabs = new QWidget(frame);
    tabs->setObjectName(QStringLiteral("widget_10"));
    tabs->setFixedWidth(150);
    tabs->setAttribute(Qt::WA_StyledBackground, true);
    tabs->setStyleSheet(QStringLiteral("#widget_10{background:rgb(244,245,246);}QWidget{font:14px \"微软雅黑\";"
                                       "color:rgb(80,80,80);}"));
    auto *tabColumn = new QVBoxLayout(tabs);
    tabColumn->setContentsMargins(0, 0, 0, 0);
    pushButton_1 = new QPushButton(QStringLiteral("基本设置"), tabs);
    pushButton_1->setObjectName(QStringLiteral("pushButton_1"));
    pushButton_1->setFixedHeight(40);
    pushButton_1->setCursor(Qt::PointingHandCursor);
    SettingsWindowFrame::takeTabKeys({pushButton_1});
    tabColumn->addWidget(pushButton_1);
    tabColumn->addStretch(1);
    row->addWidget(tabs);
    stackedWidget = new QStackedWidget(frame);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setStyleSheet(QStringLiteral("#stackedWidget{background:white;}"));
    row->addWidget(stackedWidget, 1);
    grid->addWidget(frame, 0, 0);
    connect(pushButton_1, &QPushButton::clicked, this, [this] { switchPage(1); });
    // Selects the first tab at once, which also creates the settings page and so starts its
    // download. The stacked widget must already exist, because switchPage adds the page to it.
    switchPage(1);
}

void WatchHouseMachineSetStackWidget::switchPage(int index)
{
    // The tab is first put back to its unselected look and gets the white background only for a
    // known index. Indexes count from 1, so switchPage(0) would leave the tab unselected and the
    // shown page unchanged.
    pushButton_1->setStyleSheet(QStringLiteral("border:0px;color: rgb(80, 80, 80);"));
    if (index != 1)
        return;
    pushButton_1->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);border:0px;color: rgb(80, 80, 80);"));
    // The page is created on first use and then kept, so another click on the tab shows the same
    // object with any unsaved order still in it and causes no new download. Connecting inside this
    // block also keeps closeWidget from being wired twice.
    if (!m_basic) {
        m_basic = new WatchHouseMachineSetWidget(this);
        connect(m_basic, &WatchHouseMachineSetWidget::closeWidget, this, &WatchHouseMachineSetStackWidget::closeWidget);
    }
    // indexOf returns -1 for a widget that the stack does not hold, so the page is added just
    // once. It has to be in the stack before setCurrentWidget, which expects a page it already
    // contains.
    if (stackedWidget->indexOf(m_basic) < 0)
        stackedWidget->addWidget(m_basic);
    stackedWidget->setCurrentWidget(m_basic);
}
