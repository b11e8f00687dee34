// domora-gallery: every widget of the common kit in one window, live.
//
//   domora-gallery                                  browse the two pages
//   domora-gallery --screenshot FILE [--page N]     save page N (1 widgets, 2 pop-ups, 3 customer book,
//                                                   4 e-contract templates, 5 choice groups) and quit
//
// The program folders point at a temporary folder for the whole run and
// nothing here goes to the network, so the user's files stay untouched.

#include "econtract/AddElectronicContractTemplateWidget.h"
#include "econtract/Eletemplate_MoreChoose_ToolsWidget.h"
#include "econtract/Tools_MoreChoose_Widgets.h"
#include "platform/AppPaths.h"
#include "widgets/controls/AccountLineEdit.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/controls/AnimationStackedWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/pickers/ChoosePeopleWidget.h"
#include "widgets/pickers/ChoosePeople_Item.h"
#include "widgets/controls/ClickableLabel.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/CustomMenuView.h"
#include "widgets/pickers/CustomPhoneInputWidget.h"
#include "widgets/media/ImageShowLabel.h"
#include "widgets/pickers/ItemSelectView.h"
#include "widgets/controls/MoreTipChooseWidget.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/controls/QSwitchButton.h"
#include "widgets/controls/RotatingLabel.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/lists/SearchDownLoadWidget.h"
#include "widgets/media/ShowAdsWidget.h"
#include "widgets/kit/StayTunedWidget.h"
#include "widgets/popups/Tip.h"
#include "widgets/controls/TranslateStackedWidget.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCommandLineParser>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include "core/ApiPaths.h"
#include "customer/DayWorkCustomerTakeLookChooseStackWidget.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <utility>

// The chooser and search-line headers hand out their drop-down lists through
// QPointer accessors, which need the complete list types.
#include <QListView>
#include <QListWidget>

namespace {

// Size of the gallery window, and with it the size a screenshot gets unless the window is resized
// or its content needs more room.
const QSize windowSize(1280, 900);
// Kept as a plain char array, so each use has to go through QString::fromUtf8(). A Latin-1
// conversion would garble the name.
const char uiFontFamily[] = "微软雅黑";

// A page whose finishing steps (those that need the final geometry: open
// drop-downs, started slides, centred pop-ups) run once, right after it is
// first shown.
class GalleryPage : public QWidget
{
public:
    explicit GalleryPage(QWidget *parent = nullptr)
        : QWidget(parent)
    {
    }

    // Steps run in the order they were added. One added after the page has been shown waits for
    // the next show event.
    void whenShown(std::function<void()> step) { pending.append(std::move(step)); }

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        if (pending.isEmpty())
            return;
        // The list is emptied before the steps run. A page that is hidden and shown again by
        // switching tabs therefore does not repeat them, and a step that adds another one does not
        // disturb this loop.
        const QList<std::function<void()>> steps = std::exchange(pending, {});
        // The zero timer moves the steps behind the current event, when the window has laid out
        // its pages and sizes can be read. Passing this as the context drops the call if the page
        // is destroyed first, and the steps are captured by value because the local list is gone
        // by then.
        QTimer::singleShot(0, this, [steps] {
            for (const auto &step : steps)
                step();
        });
    }

private:
    // Holds the steps that have not run yet. It is empty again from the moment the page is shown.
    QList<std::function<void()>> pending;
};

// Builds one style-sheet declaration, closing semicolon included, so that callers can append more.
// For example, fontRule(13, true) gives font:bold 13px "微软雅黑"; and without bold the weight is left
// out.
QString fontRule(int pixels, bool bold = false)
{
    return QStringLiteral("font:%1 %2px \"%3\";")
        .arg(bold ? QStringLiteral("bold") : QString())
        .arg(pixels)
        .arg(QString::fromUtf8(uiFontFamily));
}

// The label has no parent yet. It belongs to a widget once the caller puts it into a layout, as
// with the other helpers here that return new widgets.
QLabel *note(const QString &text)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(fontRule(12) + QStringLiteral("color:rgb(138,148,166);"));
    label->setWordWrap(true);
    return label;
}

// A filled coloured panel standing in for a page of content.
QLabel *swatch(const QString &text, const QColor &colour)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    // name() writes the colour as a hex code the style sheet understands: QColor(64, 158, 255)
    // becomes #409eff.
    label->setStyleSheet(fontRule(16, true)
                         + QStringLiteral("color:white;background-color:%1;border-radius:4px;")
                               .arg(colour.name()));
    return label;
}

// Puts the widgets into a new holder in list order, and the holder becomes their parent. A list
// must not contain null, and a widget passed here leaves the parent it had before.
QWidget *box(Qt::Orientation orientation, const QList<QWidget *> &widgets, int spacing = 8,
             bool stretch = true)
{
    auto *holder = new QWidget;
    // The cast gives both branches of the conditional a common type. The two layout classes are
    // siblings, so the expression would not compile without it.
    QBoxLayout *layout = orientation == Qt::Vertical ? static_cast<QBoxLayout *>(new QVBoxLayout(holder))
                                                     : new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    // The stretch at the end takes the spare room, which keeps the widgets packed at the top or
    // left. Without it they would be spread over the whole card.
    if (stretch)
        layout->addStretch(1);
    return holder;
}

QWidget *column(const QList<QWidget *> &widgets, int spacing = 8)
{
    return box(Qt::Vertical, widgets, spacing);
}

QWidget *row(const QList<QWidget *> &widgets, int spacing = 8)
{
    return box(Qt::Horizontal, widgets, spacing);
}

// A widget above its caption, both centred.
QWidget *captioned(QWidget *widget, const QString &caption)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // Aligning the widget makes the layout keep its own width. Without the alignment it would be
    // pulled as wide as the holder.
    layout->addWidget(widget, 0, Qt::AlignHCenter);
    QLabel *label = note(caption);
    label->setAlignment(Qt::AlignHCenter);
    layout->addWidget(label);
    return holder;
}

// Pretends the mouse rests on widget, to show its hover look.
void hover(QWidget *widget)
{
    // sendEvent() delivers at once and does not take ownership, so the event can live on the
    // stack. No leave event is sent after it, which is why the hover look remains.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(widget, &enter);
}

// The few words after a card's title: left out, rather than cut, when the
// card is too narrow for them.
class CaptionLabel : public QLabel
{
public:
    explicit CaptionLabel(const QString &text)
        : QLabel(text)
    {
        setStyleSheet(fontRule(12) + QStringLiteral("color:rgb(138,148,166);"));
        // The Ignored policy keeps a long caption from widening its card, so the label can end up
        // narrower than its text. paintEvent() relies on this.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // Compares the width given by the layout with the width the text needs. With 90 pixels for
        // a text of 120 nothing is drawn, yet the label keeps its place in the row.
        if (width() >= sizeHint().width())
            QLabel::paintEvent(event);
    }
};

// The white card around one widget: the class name, a few words and, when
// open is given, a link that opens the real thing.
QFrame *card(const QString &name, const QString &caption, QWidget *content,
             const std::function<void()> &open = {})
{
    auto *frame = new QFrame;
    // The style below selects by this object name. A rule for QFrame alone would also put the
    // border around the labels inside the card, since QLabel is a QFrame.
    frame->setObjectName(QStringLiteral("galleryCard"));
    frame->setStyleSheet(QStringLiteral(
        "QFrame#galleryCard{background:white;border:1px solid rgb(222,226,232);border-radius:6px;}"));
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(12, 8, 12, 10);
    layout->setSpacing(8);

    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    auto *title = new QLabel(name);
    title->setStyleSheet(fontRule(13, true) + QStringLiteral("color:rgb(31,45,61);"));
    head->addWidget(title);
    auto *words = new CaptionLabel(caption);
    // The stretch gives the caption the rest of the row and so pushes the link to the right edge.
    head->addWidget(words, 1);
    // An empty function means a card without a link, which is the default and what the first page
    // uses.
    if (open) {
        auto *link = new ClickableLabel;
        link->setText(QStringLiteral("弹出"));
        link->setCursor(Qt::PointingHandCursor);
        // The function is captured by copy because the parameter is a reference that ends with
        // this call, while the link can be clicked much later.
        QObject::connect(link, &ClickableLabel::click, link, [open](const QString &) { open(); });
        head->addWidget(link);
    }
    layout->addLayout(head);
    layout->addWidget(content, 1);
    return frame;
}

// --- Page 1: the widgets -------------------------------------------------------

QWidget *comboBoxes()
{
    auto *actions = new CustomComboBox;
    actions->addItems({QStringLiteral("操作"), QStringLiteral("置顶"), QStringLiteral("上移"),
                       QStringLiteral("下移"), QStringLiteral("删除")});
    actions->setComboItemHeight(30);
    auto *caption = new CustomComboBox;
    caption->addItems({QStringLiteral("全部状态"), QStringLiteral("有效"), QStringLiteral("无效"),
                       QStringLiteral("暂缓"), QStringLiteral("成交")});
    caption->setComboItemHeight(30);
    caption->makeComboEditable();
    caption->hideFirstPopupItem();
    actions->setFixedHeight(30);
    caption->setFixedHeight(30);
    return column({actions, caption});
}

QWidget *accountLines()
{
    auto *empty = new AccountLineEdit;
    empty->setObjectName(QStringLiteral("lineEdit_tel_num"));
    empty->setPlaceholderText(QStringLiteral("请输入手机号"));
    auto *filled = new AccountLineEdit;
    filled->setText(QStringLiteral("13812345678"));
    empty->setFixedHeight(30);
    filled->setFixedHeight(30);
    return column({empty, filled});
}

// Four switches in a two by two grid: off, on, the block style and one with words. Their sizes are
// fixed, so the layout cannot stretch them.
QWidget *switches()
{
    auto *off = new QSwitchButton;
    off->setFixedSize(45, 20);
    auto *on = new QSwitchButton;
    on->setFixedSize(45, 20);
    on->setChecked(true);
    auto *block = new QSwitchButton;
    block->setFixedSize(45, 20);
    block->setButtonStyle(QSwitchButton::ButtonStyle_Block);
    block->setChecked(true);
    auto *worded = new QSwitchButton;
    worded->setFixedSize(56, 22);
    worded->setButtonStyle(QSwitchButton::ButtonStyle_OuterCircle);
    worded->setText(QStringLiteral("关"), QStringLiteral("开"));

    auto *holder = new QWidget;
    auto *grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->addWidget(captioned(off, QStringLiteral("关")), 0, 0);
    grid->addWidget(captioned(on, QStringLiteral("开")), 0, 1);
    grid->addWidget(captioned(block, QStringLiteral("方块")), 1, 0);
    grid->addWidget(captioned(worded, QStringLiteral("带字")), 1, 1);
    // Row 2 holds no widget. Giving it the stretch collects the spare height there and keeps the
    // switches together at the top.
    grid->setRowStretch(2, 1);
    return holder;
}

QWidget *phoneInputs()
{
    auto *typed = new CustomPhoneInputWidget;
    // The counts are set before the number. Of the eleven digits of the sample, three in front are
    // 138 and four at the end are 5678, which leaves four in between.
    typed->setBeforeAfter(3, 4);
    typed->setDefaultPhone(QStringLiteral("13812345678"));
    auto *blank = new CustomPhoneInputWidget;
    blank->setBeforeAfter(3, 4);
    return column({typed, blank});
}

QWidget *omitLabel()
{
    const QString address = QStringLiteral("北京市朝阳区建国路88号SOHO现代城A座");
    auto *label = new OmitLabel;
    // The width is deliberately too small for the address, so that the shortened form can be seen.
    label->setFixedWidth(150);
    label->setStyleSheet(fontRule(13) + QStringLiteral("color:rgb(60,60,60);"));
    label->setOmitText(address);
    return column({label, note(QStringLiteral("宽 150 像素，悬停看全文"))});
}

QWidget *chipGrid()
{
    auto *chips = new ApplicationItemChooseView;
    // Each map describes one chip. Number 2 carries the key defalut and number 3 the key modify,
    // so the grid shows two special chips beside four plain ones. The keys are plain strings, so a
    // changed spelling would not be caught by the compiler.
    chips->setHouseBookItem(
        {{{QStringLiteral("title"), QStringLiteral("地铁沿线")}, {QStringLiteral("id"), 1}},
         {{QStringLiteral("title"), QStringLiteral("学区房")}, {QStringLiteral("id"), 2},
          {QStringLiteral("defalut"), true}},
         {{QStringLiteral("title"), QStringLiteral("自定义标签")}, {QStringLiteral("id"), 3},
          {QStringLiteral("modify"), true}},
         {{QStringLiteral("title"), QStringLiteral("南北通透")}, {QStringLiteral("id"), 4}},
         {{QStringLiteral("title"), QStringLiteral("满五唯一")}, {QStringLiteral("id"), 5}},
         {{QStringLiteral("title"), QStringLiteral("近公园")}, {QStringLiteral("id"), 6}}},
        4);
    return column({chips});
}

QWidget *scrollList()
{
    static const char *const estates[] = {"阳光花园 3室2厅", "锦绣家园 2室1厅", "翠湖天地 4室2厅",
                                          "金色港湾 1室1厅", "紫薇苑 3室1厅"};
    auto *list = new ScrollListWidget;
    list->setMargins(10, 0, 0, 0, 5);
    // The bound has to follow the length of the estates array. The index serves as the item's id
    // and counts from 0, while the visible text counts from 1.
    for (int i = 0; i < 5; ++i) {
        auto *line = new QLabel(QStringLiteral("第%1行  %2").arg(i + 1).arg(QString::fromUtf8(estates[i])));
        line->setFixedHeight(28);
        line->setStyleSheet(fontRule(13) + QStringLiteral("color:rgb(60,60,60);"));
        list->addItem(i, line);
    }
    list->setMoreButtonVisible(true);
    return list;
}

QWidget *actionList()
{
    auto *menu = new MoreTipChooseWidget;
    menu->setItems({QStringLiteral("个人信息"), QStringLiteral("邀请"), QStringLiteral("快捷键"),
                    QStringLiteral("关于")});
    return menu;
}

QWidget *statusList()
{
    // The same class as in actionList(), filled through setAllChooseList() this time. The last
    // argument repeats one of the four texts.
    auto *status = new MoreTipChooseWidget;
    status->setAllChooseList({QStringLiteral("有效"), QStringLiteral("无效"), QStringLiteral("暂缓"),
                              QStringLiteral("成交")},
                             QStringLiteral("无效"));
    return status;
}

QWidget *searchLine(GalleryPage *page)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *estate = new SearchDownLoadWidget(holder);
    // The drop-down gets a parent inside the page. A screenshot renders the gallery window with
    // its child widgets, so a list in a separate window would be missing from it.
    estate->setPopupParent(holder);
    estate->setPlaceholderText(QStringLiteral("请输入小区名"));
    // Makes up three names from whatever is typed, so the search has results without a server: 阳光
    // gives 阳光花园, 阳光家园 and 阳光新城.
    estate->setLocalSearch([](const QString &key) {
        return QStringList{key + QStringLiteral("花园"), key + QStringLiteral("家园"),
                           key + QStringLiteral("新城")};
    });
    estate->setText(QStringLiteral("阳光"));
    layout->addWidget(estate);
    layout->addStretch(1);
    // The candidates are set after the page is shown, because the list opens beneath the line and
    // needs the line's final place and width.
    page->whenShown([estate] {
        estate->setItems({QStringLiteral("阳光花园"), QStringLiteral("阳光家园"),
                          QStringLiteral("阳光100国际"), QStringLiteral("阳光上东")});
    });
    return holder;
}

QWidget *peopleChooser(GalleryPage *page)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *people = new ChoosePeopleWidget(holder);
    people->setPopupParent(holder);
    // Two people are chosen in advance, one call each, so the chooser is seen with chips in it
    // while the search results are open below.
    people->comboBoxChooseDeal(0, {{{QStringLiteral("id"), 12}, {QStringLiteral("name"), QStringLiteral("张三")}}});
    people->comboBoxChooseDeal(0, {{{QStringLiteral("id"), 15}, {QStringLiteral("name"), QStringLiteral("李四")}}});
    layout->addWidget(people);
    layout->addStretch(1);
    // As in searchLine(), the result list waits for the final geometry before it opens.
    page->whenShown([people] {
        people->setSearchResult({{{QStringLiteral("id"), 21}, {QStringLiteral("name"), QStringLiteral("王五")}},
                                 {{QStringLiteral("id"), 22}, {QStringLiteral("name"), QStringLiteral("王小明")}}},
                                true);
    });
    return holder;
}

QWidget *itemSelect()
{
    auto *records = new ItemSelectView;
    // Names and numbers are matched by position, so both lists need the same length. Here there
    // are four of each, and the first item differs with a 0.
    records->setItems({QStringLiteral("全部记录"), QStringLiteral("购买记录"), QStringLiteral("续费更配"),
                       QStringLiteral("充值记录")},
                      {0, 15, 15, 15});
    return column({records}, 0);
}

QWidget *imageLabel()
{
    auto *picture = new ImageShowLabel;
    picture->setFixedSize(160, 105);
    picture->setBackgroundImage(QString());
    return column({picture, note(QStringLiteral("图片未到时的占位图"))});
}

QWidget *comingSoon()
{
    auto *soon = new StayTunedWidget;
    auto *empty = new StayTunedWidget;
    empty->setClosedStyle();
    // No stretch is added at the end, so the two pictures share the full width of their card.
    return box(Qt::Horizontal,
               {captioned(soon, QStringLiteral("敬请期待")), captioned(empty, QStringLiteral("查询无结果"))}, 12,
               false);
}

// Two panels that slide sideways. The link switches between them, and one slide runs by itself
// after the page appears, so that a screenshot shows the second panel.
QWidget *slidingStack(GalleryPage *page)
{
    auto *stack = new AnimationStackedWidget;
    stack->addWidget(swatch(QStringLiteral("列表"), QColor(64, 158, 255)));
    stack->addWidget(swatch(QStringLiteral("详情"), QColor(103, 194, 58)));
    auto *toggle = new ClickableLabel;
    toggle->setText(QStringLiteral("切换页面"));
    toggle->setCursor(Qt::PointingHandCursor);
    QObject::connect(toggle, &ClickableLabel::click, stack, [stack] {
        // 1 minus the index flips between 0 and 1, which works for exactly two panels. From panel
        // 0 the target is 1 and the mode 3, from panel 1 the target is 0 and the mode 2.
        const int target = 1 - stack->currentIndex();
        // The width is read at each click, since the slide has to cover the stack as wide as it is
        // now.
        stack->setAnimation(stack->width(), target == 1 ? 3 : 2);
        stack->animateTo(target);
    });
    // Before the page is shown the stack does not have its final width, and the slide would be set
    // up with the wrong distance.
    page->whenShown([stack] {
        stack->setAnimation(stack->width(), 3);
        stack->animateTo(1);
    });
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(stack, 1);
    layout->addWidget(toggle, 0, Qt::AlignHCenter);
    return holder;
}

QWidget *carousel(GalleryPage *page)
{
    auto *flip = new TranslateStackedWidget;
    flip->addWidget(swatch(QStringLiteral("1 / 3"), QColor(64, 158, 255)));
    flip->addWidget(swatch(QStringLiteral("2 / 3"), QColor(230, 162, 60)));
    flip->addWidget(swatch(QStringLiteral("3 / 3"), QColor(103, 194, 58)));
    auto *back = new ClickableLabel;
    back->setText(QStringLiteral("上一张"));
    auto *forth = new ClickableLabel;
    forth->setText(QStringLiteral("下一张"));
    for (ClickableLabel *link : {back, forth})
        link->setCursor(Qt::PointingHandCursor);
    // The link labelled 上一张 calls forward() and the one labelled 下一张 calls next(). Keep these
    // pairs together when either side is renamed.
    QObject::connect(back, &ClickableLabel::click, flip, &TranslateStackedWidget::forward);
    QObject::connect(forth, &ClickableLabel::click, flip, &TranslateStackedWidget::next);
    // One step is started after the page is shown, when the stack has its final size.
    page->whenShown([flip] { flip->next(); });

    auto *links = new QHBoxLayout;
    links->addStretch(1);
    links->addWidget(back);
    links->addSpacing(16);
    links->addWidget(forth);
    links->addStretch(1);
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(flip, 1);
    layout->addLayout(links);
    return holder;
}

QWidget *adverts(GalleryPage *page)
{
    auto *ads = new ShowAdsWidget;
    // The pictures are created inside the step as well, so the carousel receives them when it
    // already has its place on the page. The first picture is used again as the third, which gives
    // three slides from two files.
    page->whenShown([ads] {
        QList<QWidget *> pictures;
        for (const char *path : {":/res/icon_bg_login.png", ":/res/moren.png", ":/res/icon_bg_login.png"}) {
            auto *picture = new ImageShowLabel;
            picture->setBackgroundImage(QString::fromLatin1(path));
            // The labels are created without a parent and handed over to setAds() as a list below.
            pictures << picture;
        }
        ads->setAds(pictures, 1, 1);
        ads->startTimer();
        ads->hideTurnButtons();
    });
    return ads;
}

QWidget *waitOverlay(GalleryPage *page)
{
    auto *panel = new QWidget;
    // The panel has a fixed size, so the overlay covers a small, known area instead of the whole
    // card.
    panel->setFixedSize(176, 150);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(4);
    for (const char *text : {"阳光花园 3室2厅", "锦绣家园 2室1厅"}) {
        QLabel *line = note(QString::fromUtf8(text));
        // note() turns word wrap on. It is turned off again here so that each estate stays on one
        // line.
        line->setWordWrap(false);
        layout->addWidget(line);
    }
    layout->addStretch(1);
    // The overlay is laid over the panel once the page is shown and is not taken away again, so
    // the waiting state stays visible for as long as the gallery runs.
    page->whenShown([panel] { QProgressIndicator::showWaitOverlay(panel, true, QStringLiteral("正在加载...")); });
    return column({panel});
}

QWidget *refreshIcons()
{
    auto *normal = new RotatingLabel;
    auto *hovered = new RotatingLabel;
    for (RotatingLabel *label : {normal, hovered}) {
        label->setFixedSize(30, 30);
        label->setImages(QStringLiteral(":/res/icon_close.png"),
                         QStringLiteral(":/res/icon_main_window_close_pressed.png"), QString());
    }
    // The enter event follows after both icons have received their pictures, so the hover picture
    // is there to be shown.
    hover(hovered);
    return row({captioned(normal, QStringLiteral("常态")), captioned(hovered, QStringLiteral("悬停"))}, 24);
}

QWidget *links()
{
    auto *normal = new ClickableLabel;
    normal->setText(QStringLiteral("查看详情"));
    auto *hovered = new ClickableLabel;
    hovered->setText(QStringLiteral("编辑资料"));
    hover(hovered);
    return row({captioned(normal, QStringLiteral("常态")), captioned(hovered, QStringLiteral("悬停"))}, 24);
}

QWidget *chips()
{
    // Three kinds of chip: one with a name and an id, one with a text and no delete button, and
    // one with an edit button.
    auto *person = new ChoosePeople_Item;
    person->setItem(QStringLiteral("张三"), RecordId::of("12"));
    auto *fixed = new ChoosePeople_Item;
    fixed->setItem(QStringLiteral("学区房"));
    fixed->hideDeleteButton();
    auto *editable = new ChoosePeople_Item;
    // The chip's width is fixed by setItem() from the buttons shown at that time.
    editable->showEditButton();
    editable->setItem(QStringLiteral("自定义标签"));
    return column({row({person, fixed}), row({editable})});
}

// One card and its place in the grid. The page tables fill it by position, so the order of the
// fields matters: {6, 0, 6, 1, ...} starts in row 6 of column 0 and covers rows 6 to 11.
struct Tile
{
    int row;
    int column;
    int rowSpan;
    int columnSpan;
    QFrame *card;
};

// Lays the cards out on the page and returns the same page as a plain widget. The page must not
// have a layout yet, and the rows and columns passed in have to cover the furthest card: one at
// row 12 with a span of 4 needs 16 rows.
QWidget *tiles(GalleryPage *page, const QList<Tile> &list, int rows, int columns)
{
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(14, 14, 14, 14);
    grid->setSpacing(10);
    for (const Tile &tile : list)
        grid->addWidget(tile.card, tile.row, tile.column, tile.rowSpan, tile.columnSpan);
    // Equal stretch makes the rows share the height evenly, so a card's height follows from its
    // span. Without it the rows would grow with their contents and the cards would lose their
    // proportions.
    for (int r = 0; r < rows; ++r)
        grid->setRowStretch(r, 1);
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1);
    return page;
}

QWidget *widgetsPage()
{
    // The page is created before the cards because several of them register finishing steps with
    // it while they are being built.
    auto *page = new GalleryPage;
    // Six columns by sixteen row units; each card spans what its widget needs.
    const QList<Tile> list = {
        {0, 0, 3, 1, card(QStringLiteral("CustomComboBox"), QStringLiteral("下拉框"), comboBoxes())},
        {3, 0, 3, 1, card(QStringLiteral("AccountLineEdit"), QStringLiteral("账号输入"), accountLines())},
        {6, 0, 6, 1, card(QStringLiteral("ScrollListWidget"), QStringLiteral("滚动列表"), scrollList())},
        {12, 0, 4, 1, card(QStringLiteral("QProgressIndicator"), QStringLiteral("等待"), waitOverlay(page))},

        {0, 1, 3, 1, card(QStringLiteral("QSwitchButton"), QStringLiteral("开关"), switches())},
        {3, 1, 4, 1, card(QStringLiteral("MoreTipChooseWidget"), QStringLiteral("菜单"), actionList())},
        {7, 1, 4, 1, card(QStringLiteral("StatusChooseWidget"), QStringLiteral("状态选择"), statusList())},
        {11, 1, 5, 1, card(QStringLiteral("SearchDownLoadWidget"), QStringLiteral("搜索下拉"), searchLine(page))},

        {0, 2, 3, 2, card(QStringLiteral("CustomPhoneInputWidget"), QStringLiteral("手机号首尾输入"), phoneInputs())},
        {3, 2, 3, 2, card(QStringLiteral("ApplicationItemChooseView"), QStringLiteral("标签网格"), chipGrid())},
        {6, 2, 4, 2, card(QStringLiteral("ChoosePeopleWidget"), QStringLiteral("选人，下拉候选"), peopleChooser(page))},
        {10, 2, 4, 2, card(QStringLiteral("ShowAdsWidget"), QStringLiteral("广告轮播"), adverts(page))},
        {14, 2, 2, 1, card(QStringLiteral("ClickableLabel"), QStringLiteral("链接"), links())},
        {14, 3, 2, 1, card(QStringLiteral("OmitLabel"), QStringLiteral("省略标签"), omitLabel())},

        {0, 4, 5, 2, card(QStringLiteral("StayTunedWidget"), QStringLiteral("敬请期待 / 无结果"), comingSoon())},
        {5, 4, 4, 1, card(QStringLiteral("ItemSelectView"), QStringLiteral("分类选择"), itemSelect())},
        {9, 4, 3, 1, card(QStringLiteral("AnimationStackedWidget"), QStringLiteral("滑动"), slidingStack(page))},
        {12, 4, 4, 1, card(QStringLiteral("ChoosePeople_Item"), QStringLiteral("标签块"), chips())},
        {5, 5, 5, 1, card(QStringLiteral("ImageShowLabel"), QStringLiteral("图片"), imageLabel())},
        {10, 5, 3, 1, card(QStringLiteral("TranslateStackedWidget"), QStringLiteral("轮播"), carousel(page))},
        {13, 5, 3, 1, card(QStringLiteral("RotatingLabel"), QStringLiteral("刷新图标"), refreshIcons())},
    };
    // The 16 and 6 are the extent of the table above. In each column the spans fill the 16 rows
    // without a gap, for example 3 + 3 + 6 + 4 in the first, so a card that gets more rows has to
    // take them from its neighbours.
    return tiles(page, list, 16, 6);
}

// --- Page 2: the pop-ups ---------------------------------------------------------

// A plain list page for pop-ups to stand over.
QWidget *backdrop()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("galleryBackdrop"));
    // Lets the plain widget paint the background from its style sheet. The rule goes by object
    // name, so the labels on top keep their own look.
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QStringLiteral("QWidget#galleryBackdrop{background-color:rgb(245,247,250);}"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);
    auto *heading = new QLabel(QStringLiteral("房源列表"));
    heading->setStyleSheet(fontRule(14, true) + QStringLiteral("color:rgb(60,60,60);"));
    layout->addWidget(heading);
    static const char *const lines[] = {
        "阳光花园  3室2厅  89㎡  520万",  "锦绣家园  2室1厅  68㎡  365万", "翠湖天地  4室2厅  142㎡  980万",
        "金色港湾  1室1厅  45㎡  210万",  "紫薇苑  3室1厅  96㎡  488万",   "玉兰公寓  2室2厅  80㎡  402万",
        "望京新城  3室2厅  110㎡  735万", "方庄小区  2室1厅  59㎡  330万", "龙湖滨江  4室2厅  156㎡  1260万"};
    for (const char *text : lines) {
        auto *line = new QLabel(QString::fromUtf8(text));
        line->setStyleSheet(fontRule(13) + QStringLiteral("color:rgb(96,98,102);"));
        layout->addWidget(line);
    }
    layout->addStretch(1);
    return page;
}

// Works in the coordinates of area, so widget has to be its direct child and both need their final
// size. A 340 by 230 box in a 600 by 400 area goes to (130, 85). A box larger than the area gets
// negative values and sticks out evenly on both sides.
void centreIn(QWidget *widget, const QWidget *area)
{
    widget->move((area->width() - widget->width()) / 2, (area->height() - widget->height()) / 2);
}

// Pop-ups are windows of their own. Embedded, they become children of the
// backdrop, so the page (and its screenshot) holds them; they stay open
// until closed by their own buttons.
void embed(QWidget *popup)
{
    // Replacing the flags removes the window type, which makes the pop-up an ordinary child.
    // Changing the flags also hides a widget, so this has to be done before it is shown.
    popup->setWindowFlags(Qt::Widget);
}

void showEmbedded(GalleryPage *page, QWidget *popup, QWidget *area)
{
    // Centring needs the size of area, which is known after the page is shown. raise() then puts
    // the pop-up above the backdrop's own labels.
    page->whenShown([popup, area] {
        centreIn(popup, area);
        popup->show();
        popup->raise();
    });
}

void showDelistAlert(QWidget *parent, bool embedded)
{
    auto *alert = new AlertWidget(parent);
    if (embedded) {
        embed(alert);
        // Once only: this box shows without the modal run that would hold
        // the whole gallery.
        AlertWidget::setTestHook([](AlertWidget *shown) {
            // Taking away the modality leaves the tabs and links of the gallery usable while this
            // box is open.
            shown->setModal(false);
            // The hook is shared by the whole class. Clearing it here lets the alerts opened later
            // through the card's link run in the usual way.
            AlertWidget::setTestHook({});
        });
    }
    // The hook has to be in place before this call, because the box is shown from within it.
    alert->showMessage(QStringLiteral("这套房源还有 3 条未跟进的客户，确定要下架吗？"), 0, 2);
}

// Shade clicks: 0 closes the pop-up, 1 shakes it, 2 only blocks (embedded
// pop-ups stay).
CommonAddWidget *choicePopup(QWidget *host, bool embedded)
{
    auto *popup = new CommonAddWidget(host);
    // The flags are changed before showWidget(), since changing them afterwards would hide the
    // pop-up again.
    if (embedded)
        embed(popup);
    // Height for four entries of 35 pixels plus 12, which makes 152. It has to follow the number
    // of items set below.
    popup->resize(317, 4 * 35 + 12);
    // The embedded copy uses shade mode 2 and stays put, while the real pop-up uses mode 1 and
    // shakes. The last argument is likewise true for the real one alone.
    popup->showWidget(QString(), host, QColor(0, 0, 0, 30), embedded ? 2 : 1, !embedded);
    popup->hideHeadWidget();
    auto *menu = new MoreTipChooseWidget;
    menu->setItems({QStringLiteral("个人信息"), QStringLiteral("邀请"), QStringLiteral("快捷键"),
                    QStringLiteral("关于")});
    popup->insertContent(0, menu);
    // Choosing an entry closes the real pop-up. The embedded copy is left unconnected so that it
    // remains on the page.
    if (!embedded)
        QObject::connect(menu, &MoreTipChooseWidget::clickIndex, popup, &CommonAddWidget::closeWidget);
    return popup;
}

CommonAddWidget *comboTitlePopup(QWidget *host, bool embedded)
{
    auto *popup = new CommonAddWidget(host);
    if (embedded)
        embed(popup);
    popup->resize(340, 230);
    popup->showWidget(QString(), host, QColor(0, 0, 0, 30), embedded ? 2 : 0, !embedded);
    // One entry is named under title and the other under name, so the sample exercises both keys.
    // The closing 0 is the index of the first of them.
    popup->setComboItems({{{QStringLiteral("title"), QStringLiteral("1号楼")}},
                          {{QStringLiteral("name"), QStringLiteral("2号楼")}}},
                         0);
    popup->setMaximizable(950, 750);
    auto *form = column({note(QStringLiteral("单元：3 单元")), note(QStringLiteral("楼层：共 18 层")),
                         note(QStringLiteral("户型：3室2厅"))});
    form->setStyleSheet(QStringLiteral("background:white;"));
    // box() sets the margins to zero, so the form's inner spacing is set again here.
    form->layout()->setContentsMargins(20, 16, 20, 16);
    popup->insertContent(0, form);
    return popup;
}

// The menu itself is transparent and its items are black with an alpha of 100 out of 255, about 39
// percent. The selected item goes up to 140, about 55 percent. The text contains a font name in
// Chinese and has to be read as UTF-8.
const char menuStyle[] =
    "QMenu{background:transparent;}"
    "QMenu::item{color:white;background:rgba(0,0,0,100);font:13px \"微软雅黑\";padding:6px 20px;}"
    "QMenu::item:selected{background:rgba(0,0,0,140);}";

// Builds the menu without showing it. The caller either embeds it into a page or opens it as a
// real menu at the mouse.
CustomMenuView *rowMenu(QWidget *parent)
{
    auto *menu = new CustomMenuView(parent, true);
    menu->setStyleSheet(QString::fromUtf8(menuStyle));
    for (const char *text : {"编辑", "置顶", "分享", "删除"})
        menu->addAction(QString::fromUtf8(text));
    return menu;
}

const char toastText[] = "已经是最后一页了";

// Unlike the other embedded pop-ups, the alert is already shown while the page is being built. At
// that point the backdrop has no final size, so the step registered here just moves the box to the
// centre.
QWidget *embeddedAlert(GalleryPage *page)
{
    QWidget *area = backdrop();
    showDelistAlert(area, true);
    page->whenShown([area] {
        // showDelistAlert() does not hand back the box it creates, so it is looked up among the
        // children of the backdrop. The test skips the move when none is found.
        if (auto *alert = area->findChild<AlertWidget *>())
            centreIn(alert, area);
    });
    return area;
}

QWidget *embeddedChoicePopup(GalleryPage *page)
{
    QWidget *area = backdrop();
    // The same backdrop serves as the pop-up's parent and as the area to centre in, which is what
    // centreIn() relies on.
    showEmbedded(page, choicePopup(area, true), area);
    return area;
}

QWidget *embeddedComboTitlePopup(GalleryPage *page)
{
    QWidget *area = backdrop();
    showEmbedded(page, comboTitlePopup(area, true), area);
    return area;
}

QWidget *embeddedToast(GalleryPage *page)
{
    QWidget *area = backdrop();
    // The toast is shown after the page is visible, so the backdrop has its real size when the
    // toast is placed on it.
    page->whenShown([area] { showToastOn(area, QString::fromUtf8(toastText)); });
    return area;
}

QWidget *embeddedMenu(GalleryPage *page)
{
    QWidget *area = backdrop();
    CustomMenuView *menu = rowMenu(area);
    // Embedding turns the menu into a child widget, so it is shown with show() below and not with
    // popup(). It does not close by itself when something else is clicked.
    embed(menu);
    page->whenShown([menu, area] {
        // Right of the second row, as if it had been right-clicked there; the
        // menu is see-through, so it stays clear of the rows' text.
        menu->resize(menu->sizeHint());
        // Counts from the right edge: in an area 400 wide a menu of 90 starts at x 270 and leaves
        // 40 free. The layout does not manage the menu, so its size has to be set first.
        menu->move(area->width() - menu->width() - 40, 78);
        menu->show();
        menu->raise();
    });
    return area;
}

void openMenu(QWidget *window)
{
    CustomMenuView *menu = rowMenu(window);
    // Each click on the link creates a new menu, and this attribute deletes it when it closes. It
    // cannot be a local object, because popup() returns while the menu is still open.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(QCursor::pos());
}

// --- Page 3: the customer book's side pieces ---------------------------------

// The day-work viewing chooser against a local stand-in that answers its two
// paths with a few customers and their viewed houses.
QWidget *customerPage()
{
    // The server is static because the chooser goes on asking it after this function has returned.
    // A port of 0 or less means that it has not been started, so the replies are set up and the
    // server started once.
    static standin::StandinServer server;
    if (server.port() <= 0) {
        const QJsonArray customers{
            QJsonObject{{"id", 101}, {"name", "陈思远"}, {"phone", "139****5678"}, {"demand", "合肥 蜀山区 80-120平 200-320万"},
                        {"authorphone", "13800000001"}, {"storeid", 1}},
            QJsonObject{{"id", 102}, {"name", "林晓"}, {"phone", "137****0001"}, {"demand", "合肥 庐阳区 两室 150万以内"},
                        {"authorphone", "13800000001"}, {"storeid", 1}},
            QJsonObject{{"id", 103}, {"name", "王建国"}, {"phone", "135****2233"}, {"demand", "合肥 政务区 三室 学区"},
                        {"authorphone", "13800000001"}, {"storeid", 1}},
        };
        // One entry per viewing, with its houses in a nested array. The ids 12 and 15 identify the
        // houses, and 12 is used again in the preselection below.
        const QJsonArray viewings{
            QJsonObject{{"matchhouse", QJsonArray{QJsonObject{{"id", 12}, {"name", "翠湖苑 3-2-301室 89.5平 120万"}}}}},
            QJsonObject{{"matchhouse", QJsonArray{QJsonObject{{"id", 15}, {"name", "香樟园 1-1-102室 96平 150万"}}}}},
        };
        // Both replies are set before the server starts, so a request cannot arrive earlier than
        // its answer. The total is taken from the array and follows when customers are added.
        server.script(QStringLiteral("app/clientposts"),
                      standin::Reply::envelope(200, QJsonObject{{"total", customers.size()}, {"data", customers}}));
        server.script(QStringLiteral("app/clientdaikanposts"), standin::Reply::envelope(200, viewings));
        server.start();
        // The request paths are built from the server's address, which is known after start(). The
        // chooser is created after this, so its requests go to the local server.
        initApiPaths(server.rootUrl());
    }
    auto *chooser = new DayWorkCustomerTakeLookChooseStackWidget;
    chooser->setFixedSize(427, 658);
    // The preselection names customer 101 and house 12, both of which the replies above contain.
    // Here match_house is JSON written as text, not a nested list, so quotes inside it have to be
    // escaped.
    const QVariantMap chosen{{QStringLiteral("id"), 101},
                             {QStringLiteral("match_house"), QStringLiteral("[{\"id\":12,\"name\":\"翠湖苑 3-2-301室 89.5平 120万\"}]")}};
    chooser->setChooseData({chosen}, {});
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    // The alignment keeps the card at its own size in the upper left corner. Without it the card
    // would be stretched to the height of the page.
    layout->addWidget(card(QStringLiteral("DayWorkCustomerTakeLookChooseStackWidget"),
                           QStringLiteral("日报的带看客户选择：勾选客户后列出其带看房源"), chooser),
                      0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch(1);
    return page;
}

QWidget *popupsPage(QWidget *window)
{
    // Like the first page, this one has to exist before its cards, since the embedded pop-ups
    // register their finishing steps with it. The links use window as the parent instead, so the
    // real pop-ups open over the whole gallery.
    auto *page = new GalleryPage;
    // Each card's link opens the real pop-up over the gallery window.
    const QList<Tile> list = {
        {0, 0, 1, 3,
         card(QStringLiteral("AlertWidget"), QStringLiteral("提示框，三个按钮"), embeddedAlert(page),
              [window] { showDelistAlert(window, false); })},
        {0, 3, 1, 3,
         card(QStringLiteral("CommonAddWidget"), QStringLiteral("弹出容器 + 选择列表，遮罩"),
              embeddedChoicePopup(page), [window] { choicePopup(window, false)->show(); })},
        {1, 0, 1, 2,
         card(QStringLiteral("CommonAddWidget"), QStringLiteral("下拉标题，可最大化"), embeddedComboTitlePopup(page),
              [window] { comboTitlePopup(window, false)->show(); })},
        {1, 2, 1, 2,
         card(QStringLiteral("Tip"), QStringLiteral("showToastOn"), embeddedToast(page),
              [window] { showToastOn(window, QString::fromUtf8(toastText)); })},
        {1, 4, 1, 2,
         card(QStringLiteral("CustomMenuView"), QStringLiteral("半透明菜单"), embeddedMenu(page),
              [window] { openMenu(window); })},
    };
    return tiles(page, list, 2, 6);
}

// --- Pages 4 and 5: the e-contract template tools ------------------------------

// A template of our own with three fields: two typed by the agent, one
// filled by the system.
QString sampleTemplate()
{
    // Wraps the JSON description of a field between the dm_ele_start and dm_ele_end markers,
    // inside a bold underlined span. The description is inserted as it stands, so it must already
    // be valid JSON.
    const auto field = [](const QString &json) {
        return QStringLiteral("<span style=\"font-family:'新宋体';font-size:12pt;font-weight:600; text-decoration:underline;\">"
                              "<dm_ele_start>%1<dm_ele_end></span>").arg(json);
    };
    // Six fields are woven into the text. The contract number has auto_entry set to true, and the
    // other five, from the seller's name to the division of taxes, have it set to false.
    return QStringLiteral("<p align=\"center\"><span style=\" font-size:22pt; font-weight:600;\">房屋买卖居间合同</span></p>"
                          "<p>合同编号：") + field(QStringLiteral("{\"key\":\"contractno\",\"name\":\"合同编号\",\"auto_entry\":true}"))
           + QStringLiteral("</p><p style=\" text-indent:35px;\">出卖人（甲方）：")
           + field(QStringLiteral("{\"key\":\"chanquan_name\",\"name\":\"出卖人\",\"auto_entry\":false}"))
           + QStringLiteral("，买受人（乙方）：") + field(QStringLiteral("{\"key\":\"maishou_name\",\"name\":\"买受人\",\"auto_entry\":false}"))
           + QStringLiteral("。甲乙双方本着平等、自愿、诚实信用的原则，就房屋买卖居间事宜达成如下协议：</p>"
                            "<p style=\" text-indent:35px;\">第一条 房屋坐落于") + field(QStringLiteral("{\"key\":\"house_address\",\"name\":\"房屋坐落\",\"auto_entry\":false}"))
           + QStringLiteral("，成交价格人民币") + field(QStringLiteral("{\"key\":\"zhuanrang_num_word\",\"name\":\"成交价(大写)\",\"auto_entry\":false}"))
           + QStringLiteral("。</p><p style=\" text-indent:35px;\">第二条 税费分担：") + field(QStringLiteral("{\"key\":\"shuifee_fendan\",\"name\":\"税费分担\",\"auto_entry\":false}"))
           + QStringLiteral("</p>");
}

QWidget *templateEditorPage()
{
    auto *editor = new AddElectronicContractTemplateWidget;
    // The template is handed over as text together with its title, so this page starts no local
    // server, unlike the customer and choice-group pages.
    editor->setModelInfo(sampleTemplate(), QStringLiteral("委买合同"), 2);
    return editor;
}

// The choice-group page against a local stand-in that lists three groups.
QWidget *choiceGroupPage()
{
    // This page has a static server of its own, set up once in the same order as in
    // customerPage(): reply, start, paths.
    static standin::StandinServer server;
    if (server.port() <= 0) {
        const QJsonArray groups{QJsonObject{{"id", 1}, {"name", "基础信息"}, {"issys", true}, {"content", QJsonArray()}},
                                QJsonObject{{"id", 2}, {"name", "价款付款"}, {"issys", true}, {"content", QJsonArray()}},
                                QJsonObject{{"id", 3}, {"name", "单选展开框"}, {"issys", false}, {"content", QJsonArray()}}};
        server.script(QStringLiteral("itcontract/toolsgroupposts"), standin::Reply::envelope(200, groups));
        server.start();
        initApiPaths(server.rootUrl());
    }
    auto *tools = new Eletemplate_MoreChoose_ToolsWidget;
    tools->setFixedSize(562, 462);
    EleContractToolItem_Model::ItemData item;
    item.id = RecordId::of("7");
    // Refers to group 3 in the reply above, the one group there with issys set to false. Changing
    // either id would break the link between the item and its group.
    item.groupId = RecordId::of("3");
    item.name = QStringLiteral("违约金约定");
    // Starts from the three common keys and copies the extra ones over them. For the 违约金 row,
    // money and unit are added, which makes five keys. An extra key named like a common one would
    // replace it.
    const auto row = [](int type, const QString &name, const QString &key, const QJsonObject &more = {}) {
        QJsonObject r{{"type", type}, {"name", name}, {"key", key}};
        for (auto it = more.begin(); it != more.end(); ++it)
            r.insert(it.key(), it.value());
        return r;
    };
    // The item keeps its content as JSON text, with the choices listed under all_choose_list. The
    // rows have the types 0, 2 and 5, and the last two appear again in the separate editors below.
    item.data = QString::fromUtf8(QJsonDocument(QJsonObject{
        {"addcontent", QJsonObject{{"type", 19}, {"name", item.name}, {"key", "1_2_3"}, {"required", true},
                                   {"all_choose_list", QJsonArray{row(0, QStringLiteral("不约定"), QStringLiteral("1_2_4")),
                                                                  row(2, QStringLiteral("违约金"), QStringLiteral("1_2_5"), {{"money", true}, {"unit", 10000}}),
                                                                  row(5, QStringLiteral("支付日期"), QStringLiteral("1_2_6"))}}}}})
                                      .toJson(QJsonDocument::Compact));
    tools->setGroupData(item);
    auto *input = new Tools_MoreChoose_InputTextEdit_Widget;
    input->setFixedSize(512, 432);
    // One content object serves both editors. It is filled for the amount first, with type 2 like
    // the matching row above.
    CustomEleContractData_Model::AddContent content;
    content.type = 2;
    content.name = QStringLiteral("违约金");
    content.money = true;
    content.unit = 10000;
    content.placehoder = QStringLiteral("请输入违约金(万元)");
    input->setData(content);
    auto *date = new Tools_MoreChoose_DateChoose_Widget;
    date->setFixedSize(462, 277);
    // Type, name and default are overwritten for the date editor, while money, unit and the
    // placeholder keep their values from the amount. This has to stay behind input->setData().
    content.type = 5;
    content.name = QStringLiteral("支付日期");
    // The default is given as text even though it stands for a number, here a delay of 7 days
    // according to the card's caption.
    content.default_data = QStringLiteral("7");
    date->setData(content);
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(card(QStringLiteral("Eletemplate_MoreChoose_ToolsWidget"), QStringLiteral("单选展开框：分组、标题、必填和选择项"), tools),
                      0, Qt::AlignLeft | Qt::AlignTop);
    auto *editors = new QVBoxLayout;
    editors->addWidget(card(QStringLiteral("Tools_MoreChoose_InputTextEdit_Widget"), QStringLiteral("输入项：金钱、单位与输入限制"), input));
    editors->addWidget(card(QStringLiteral("Tools_MoreChoose_DateChoose_Widget"), QStringLiteral("时间选择项：默认延后天数"), date));
    editors->addStretch(1);
    layout->addLayout(editors);
    layout->addStretch(1);
    return page;
}

// --- The window ------------------------------------------------------------------

class GalleryWindow : public QWidget
{
public:
    // Builds the tab bar and a stack of empty pages but selects none of them. The caller has to
    // call showPage() to get the first content.
    GalleryWindow()
    {
        setObjectName(QStringLiteral("galleryWindow"));
        setWindowTitle(QStringLiteral("Domora 控件一览"));
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("QWidget#galleryWindow{background:white;}"));
        resize(windowSize);

        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);

        auto *bar = new QFrame;
        bar->setObjectName(QStringLiteral("galleryBar"));
        // The font rule is spliced into the open QPushButton block, so the brace that closes it
        // stands at the start of the next piece. Moving one of the pieces alone breaks the style
        // sheet.
        bar->setStyleSheet(QStringLiteral(
            "QFrame#galleryBar{background:rgb(248,249,251);border-bottom:1px solid rgb(222,226,232);}"
            "QPushButton{border:0px;padding:0px 14px;color:rgb(96,98,102);")
                           + fontRule(13)
                           + QStringLiteral("}QPushButton:checked{color:rgb(12,147,240);"
                                            "border-bottom:2px solid rgb(12,147,240);}"));
        bar->setFixedHeight(40);
        auto *barLayout = new QHBoxLayout(bar);
        barLayout->setContentsMargins(16, 0, 16, 0);
        auto *title = new QLabel(QStringLiteral("Domora 控件一览"));
        title->setStyleSheet(fontRule(15, true) + QStringLiteral("color:rgb(31,45,61);"));
        barLayout->addWidget(title);
        barLayout->addStretch(1);
        // A button group is exclusive by default, so checking one tab unchecks the one before.
        tabs = new QButtonGroup(this);
        for (const QString &name : {QStringLiteral("控件"), QStringLiteral("弹出窗口"), QStringLiteral("客户本"),
                                    QStringLiteral("合同模板"), QStringLiteral("单选展开框")}) {
            auto *tab = new QPushButton(name);
            tab->setCheckable(true);
            tab->setFixedHeight(40);
            tab->setCursor(Qt::PointingHandCursor);
            // The number of buttons before the new one is added becomes its id, which gives 0 to 4
            // in the order of the names. These ids are used directly as page indexes.
            tabs->addButton(tab, tabs->buttons().size());
            barLayout->addWidget(tab);
        }
        layout->addWidget(bar);

        pages = new QStackedWidget;
        layout->addWidget(pages, 1);
        // Each page is built when first asked for, so a screenshot of one
        // page runs nothing of the other.
        for (int i = 0; i < 5; ++i)
            pages->addWidget(new QWidget);
        // idClicked comes from clicks and not from setChecked(), so showPage() can check a tab
        // without calling itself again.
        connect(tabs, &QButtonGroup::idClicked, this, &GalleryWindow::showPage);
    }

    // Shows a page and builds it on the first request. Tab clicks and main() both come through
    // here, so the checked tab and the visible page stay in step.
    void showPage(int index)
    {
        if (index < 0 || index >= pages->count())
            return;
        if (!built[index]) {
            built[index] = true;
            // The order of this chain has to match the order of the tab names. The last branch
            // takes index 4, since the range was checked above.
            QWidget *page = index == 0   ? widgetsPage()
                             : index == 1 ? popupsPage(this)
                             : index == 2 ? customerPage()
                             : index == 3 ? templateEditorPage()
                                          : choiceGroupPage();
            // The empty widget is fetched first, because inserting the new page at the same index
            // moves it one place on.
            QWidget *placeholder = pages->widget(index);
            pages->insertWidget(index, page);
            // Removing the empty widget brings the following pages back to their own indexes.
            // removeWidget() does not delete it, so that is done separately.
            pages->removeWidget(placeholder);
            placeholder->deleteLater();
        }
        // For a page not shown before, becoming visible triggers the finishing steps collected
        // while it was built.
        pages->setCurrentIndex(index);
        // Needed for the call from main(), where no tab was clicked. After a click the tab is
        // already checked and this changes nothing.
        tabs->button(index)->setChecked(true);
    }

private:
    QButtonGroup *tabs = nullptr;
    QStackedWidget *pages = nullptr;
    // One flag for each page. The length has to agree with the tab names, the empty pages and the
    // chain in showPage().
    bool built[5] = {false, false, false, false, false};
};

} // namespace

// Returns 2 for a bad page number and 1 when the temporary folder cannot be made or the picture
// cannot be written. Otherwise the result is that of the event loop.
int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("Domora"));
    QCoreApplication::setApplicationName(QStringLiteral("domora-gallery"));
    // Sends the standard folders to Qt's test locations. It is set before the application and its
    // widgets exist, so that none of them can ask for the real ones first.
    QStandardPaths::setTestModeEnabled(true);

    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows every widget of the common widget kit."));
    parser.addHelpOption();
    const QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
                                              QStringLiteral("Save the page as a PNG to <file> and quit."),
                                              QStringLiteral("file"));
    const QCommandLineOption pageOption(QStringLiteral("page"),
                                        QStringLiteral("Page to show: 1 widgets, 2 pop-ups, 3 customer book, 4 e-contract templates, 5 choice groups."),
                                        QStringLiteral("n"), QStringLiteral("1"));
    parser.addOption(screenshotOption);
    parser.addOption(pageOption);
    // Handles --help and unknown options by itself and ends the program in both cases, so the code
    // below sees a valid command line.
    parser.process(app);

    bool pageOk = false;
    // pageOk turns false for text that is not a number. Without the option the default 1 is read,
    // which opens the widgets page.
    const int page = parser.value(pageOption).toInt(&pageOk);
    if (!pageOk || page < 1 || page > 5) {
        qCritical("--page takes 1 to 5");
        return 2;
    }

    // Declared before the window, so it is destroyed after it and the folder still exists while
    // the widgets are being taken down.
    QTemporaryDir root;
    if (!root.isValid()) {
        qCritical("cannot make a temporary folder");
        return 1;
    }
    // Set before the window is created, because widgets may ask for their folders while they are
    // being built.
    AppPaths::setRootForTests(root.path());

    QFont font(QString::fromUtf8(uiFontFamily));
    font.setPixelSize(13);
    QApplication::setFont(font);

    GalleryWindow window;
    // The option counts pages from 1 and the stack from 0. The page is built before the window is
    // shown, so its finishing steps run after show().
    window.showPage(page - 1);
    window.show();

    const QString screenshot = parser.value(screenshotOption);
    // Without a file name this block is skipped and the gallery stays open until the user closes
    // it.
    if (!screenshot.isEmpty()) {
        // Slides, the shake of a pop-up and the switches' knobs settle within a second.
        QTimer::singleShot(1000, &window, [&window, screenshot] {
            // grab() renders the window with its child widgets and leaves out other windows. This
            // is why the pop-ups on the second page are embedded.
            const QImage image = window.grab().toImage();
            // For a PNG the quality 0 asks for the strongest compression. The format is lossless,
            // so the picture itself does not suffer.
            if (!image.save(screenshot, "PNG", 0)) {
                qCritical("cannot write %s", qPrintable(screenshot));
                QCoreApplication::exit(1);
                // exit() merely asks the event loop to stop, so the lambda would run on. Without
                // this return the exit(0) below would replace the failure code.
                return;
            }
            QCoreApplication::exit(0);
        });
    }
    return app.exec();
}
