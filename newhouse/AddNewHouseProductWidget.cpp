/*
 * Lays out a scrolling form for a new-house project in code, fills it from a record when one is
 * edited, and posts it as an add or a modify. m_fields is the hub: getAllData copies the widgets
 * into it, the checks in submitData read it, and projectBody encodes it. The map mark and the
 * stored region names also live there until they are needed. The region boxes cascade from
 * province to city, then through a district request to the areas. buildForm has to run before the
 * other set-up steps, because they use the widgets it makes.
 */
#include "AddNewHouseProductWidget.h"
#include "core/NumberText.h"
#include "core/JsonFields.h"
#include "core/FieldRules.h"

#include "NewHouseFormKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/requests/FormSender.h"
#include "widgets/popups/FieldRefusal.h"
#include "widgets/listing/AddLinkPeopleView.h"
#include "widgets/tags/AddTagWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/web/Bridge.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/keyboard/TabChain.h"
#include "widgets/web/MyWeb.h"
#include "widgets/web/MyWebWidget.h"
#include "widgets/controls/KeptText.h"

#include <QDate>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QScreen>
#include <QScrollArea>
#include <QTextCodec>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <cmath>

namespace newhouseform {

// The one list of keys that reach the server. The constructor seeds m_fields from it and
// projectBody walks it, so a value that getAllData stores under a key absent here is never posted.
QStringList projectKeys()
{
    return {QStringLiteral("name"),          QStringLiteral("district"),       QStringLiteral("areas"),
            QStringLiteral("address"),       QStringLiteral("lng"),            QStringLiteral("lat"),
            QStringLiteral("tags"),          QStringLiteral("jiedaitimestart"), QStringLiteral("jiedaitimeend"),
            QStringLiteral("youxiaoqistart"), QStringLiteral("youxiaoqiend"),  QStringLiteral("newkaipantime"),
            QStringLiteral("jiaofangtime"),  QStringLiteral("junjia"),         QStringLiteral("leixing"),
            QStringLiteral("chanquan"),      QStringLiteral("rongji"),         QStringLiteral("lvhua"),
            QStringLiteral("wuyefei"),       QStringLiteral("chewei"),         QStringLiteral("hushu"),
            QStringLiteral("zdmianji"),      QStringLiteral("jzmianji"),       QStringLiteral("kaifashang"),
            QStringLiteral("wuye"),          QStringLiteral("duijieren"),      QStringLiteral("ditie"),
            QStringLiteral("jiaoyusheshi"),  QStringLiteral("yiyuan"),         QStringLiteral("gouwu"),
            QStringLiteral("gongyuan"),      QStringLiteral("zhuangtai"),      QStringLiteral("xiaoshouren"),
            QStringLiteral("province"),      QStringLiteral("cityname")};
}

// Encodes the fields in the order of projectKeys. A key missing from the map still goes out, with
// an empty value, so the body has the same keys for each project.
QByteArray projectBody(const QMap<QString, QString> &fields, RecordId id)
{
    FormBody body;
    for (const QString &key : projectKeys())
        body.add(key, fields.value(key));
    // The id is sent only for a stored project. submitData picks the modify path by the same
    // isValid test, so path and body agree.
    if (id.isValid())
        body.add(QStringLiteral("id"), id);
    return body.toUtf8();
}

// Parses the "lng,lat" text the map page sends. "116.40,39.91" gives lng 116.40 and lat 39.91,
// while "116.40" or "1,2,3" is refused for its number of parts. Both outputs are written after the
// last check, so a refused text leaves the caller's strings as they were.
bool acceptMark(const QString &text, QString *lng, QString *lat)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    // Longitude comes first and is checked with 180, latitude second with 90. Changing the order
    // of the parts here would mix up the two limits.
    if (!numbertext::isNumber(parts.at(0), 180.0) || !numbertext::isNumber(parts.at(1), 90.0))
        return false;
    *lng = parts.at(0).trimmed();
    *lat = parts.at(1).trimmed();
    return true;
}

// Builds the address of the marking page. A complete mark is passed as coordinates; if either half
// is missing, the city name goes instead.
QString markPageAddress(const QString &lng, const QString &lat, const QString &city)
{
    QByteArray query;
    if (!lng.isEmpty() && !lat.isEmpty()) {
        query = "lng=" + QUrl::toPercentEncoding(lng) + "&lat=" + QUrl::toPercentEncoding(lat);
    } else {
        // The city is sent as percent-encoded GBK bytes, which QUrl::toPercentEncoding cannot
        // produce because it encodes UTF-8. 北京 becomes %B1%B1%BE%A9. UTF-8 is the fallback when Qt
        // has no GBK codec.
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        const QByteArray bytes = gbk ? gbk->fromUnicode(city) : city.toUtf8();
        query = "city=";
        for (const char c : bytes) {
            // Plain char may be signed, so a byte such as 0xB1 would be negative in the
            // comparisons and in the hex conversion below. The cast keeps it in 0 to 255.
            const uchar u = uchar(c);
            // These are the unreserved URL characters, which may stand as they are. Any other byte
            // becomes a percent sign and two upper-case hex digits, padded so that 0x0A gives %0A
            // and not %A.
            if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '.'
                || u == '_' || u == '~')
                query += char(u);
            else
                query += '%' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
        }
    }
    // The query holds ASCII only by now, so fromLatin1 cannot alter it.
    return pageRootUrl + QStringLiteral("map/addmark.html?") + QString::fromLatin1(query);
}

} // namespace newhouseform

namespace {

// The form of address a further contact row's record held.
constexpr char keptLevelProperty[] = "keptLevel";

// Returns a plain caption, or for a required field rich text with a red star behind it. QLabel
// detects the markup by itself.
QString captionText(const QString &caption, bool required)
{
    if (!required)
        return caption;
    return QStringLiteral("<span style=\"font-size:13px;\">%1</span><span style=\"font-size:13px;color:#ff0000;\">* "
                          "</span>")
        .arg(caption);
}

// Makes one line of the form and hands its layout back through the out parameter; the caller still
// has to add the row to the content layout. The default right margin of 30 is overridden with 0 by
// the contact rows, which put their add button in that space.
QWidget *formRow(QWidget *parent, const QString &name, QHBoxLayout **layout, int rightMargin = 30)
{
    auto *row = new QWidget(parent);
    row->setObjectName(name);
    row->setMinimumHeight(35);
    row->setMaximumHeight(40);
    *layout = new QHBoxLayout(row);
    (*layout)->setSpacing(0);
    (*layout)->setContentsMargins(0, 0, rightMargin, 0);
    return row;
}

// A field cell: a caption of 90 px, then what fill puts in.
QWidget *fieldCell(QWidget *parent, const QString &name, const QString &caption, bool required, QHBoxLayout **layout)
{
    auto *cell = new QWidget(parent);
    cell->setObjectName(name);
    *layout = new QHBoxLayout(cell);
    (*layout)->setSpacing(0);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    // The caption is the first label created in the cell. nameFormParts counts on that order, so
    // another label must not be made ahead of it.
    auto *label = new QLabel(captionText(caption, required), cell);
    label->setFixedWidth(90);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    (*layout)->addWidget(label);
    return cell;
}

// Makes an input inside a bordered box, with an optional unit behind it, and returns the input.
// nameFormParts later reaches the box as the input's parent and the unit as the box's direct
// child, so this nesting has to stay.
QLineEdit *framedInput(QWidget *parent, QHBoxLayout *cellLayout, const QString &name, const QString &placeholder,
                       const QString &unit = QString(), int unitWidth = 0)
{
    auto *box = new QWidget(parent);
    // A style without a selector also applies to the children, which is why the input and the unit
    // label below each switch their border off again.
    box->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    auto *layout = new QHBoxLayout(box);
    layout->setSpacing(0);
    // The margin of one pixel keeps the children from covering the frame line.
    layout->setContentsMargins(1, 1, 1, 1);
    auto *edit = new QLineEdit(box);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    edit->setStyleSheet(QStringLiteral("border:0px;"));
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(edit);
    // Without a unit no label is made and unitWidth is ignored.
    if (!unit.isEmpty()) {
        auto *label = new QLabel(unit, box);
        label->setStyleSheet(QStringLiteral("border:0px;"));
        label->setFixedWidth(unitWidth);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    cellLayout->addWidget(box);
    return edit;
}

// Makes the empty frame of a date or time field. The caller fills it through box->layout(), as
// dateButton does.
QWidget *dateBox(QWidget *parent, const QString &name)
{
    auto *box = new QWidget(parent);
    box->setObjectName(name);
    // The selector names this one widget, so the border is not passed on to the buttons or the
    // input put inside.
    box->setStyleSheet(QStringLiteral("QWidget#%1{border:1px solid rgb(221,221,221);}").arg(name));
    auto *layout = new QHBoxLayout(box);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 1, 1, 1);
    return box;
}

// Adds a button to a box from dateBox; the box must already have its layout. With calendar set it
// is a narrow icon button, otherwise a flat one whose text is the chosen value and is read back by
// getAllData.
QPushButton *dateButton(QWidget *box, const QString &name, bool calendar)
{
    auto *button = new QPushButton(box);
    button->setObjectName(name);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("border:0px;"));
    button->setCursor(Qt::PointingHandCursor);
    if (calendar) {
        button->setFixedWidth(25);
        button->setIcon(QIcon(QStringLiteral(":/res/icon_calendar.png")));
    }
    box->layout()->addWidget(button);
    return button;
}

// Makes a combo box in the form's style, without items. The caller places it in a layout: the four
// region boxes use a padding of 5, the classification boxes 15.
CustomComboBox *formCombo(QWidget *parent, const QString &name, int padding)
{
    auto *box = new CustomComboBox(parent);
    box->setObjectName(name);
    box->setStyleSheet(newhousekit::comboStyle(padding));
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return box;
}

// Wraps a tag in the map form that tagsWidget takes. getAllData and addNewHouseTags read it back
// under the same "title" key.
QVariantMap titleItem(const QString &title)
{
    return QVariantMap{{QStringLiteral("title"), title}};
}

// The captions, separators, framed boxes and unit labels are built by the
// helpers above without names; the form's names are given here, found
// through the named cell or input they belong to.
void nameFormParts(QWidget *form)
{
    // Lists the labels directly under a widget in order of creation, or nothing for a null widget,
    // so a cell that was not found is passed over quietly.
    auto labelsOf = [](QWidget *w) {
        return w ? w->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly) : QList<QLabel *>();
    };
    // Cell: its caption, then the separators standing in it, in order.
    const QList<QStringList> cells{
        {"widget_12", "label_9"},  {"widget_7", "label_3", "label_16", "label_20", "label_4"},
        {"widget_13", "label_5", "label_6"}, {"widget_3", "label_2"}, {"widget_18", "label_7", "label_8"},
        {"widget_5", "label_10"},  {"widget_61", "label_15"}, {"widget_9", "label_13"}, {"widget_10", "label_14"},
        {"widget_15", "label_11"}, {"widget_22", "label_17"}, {"widget_26", "label_21"}, {"widget_34", "label_27"},
        {"widget_28", "label_18"}, {"widget_30", "label_23"}, {"widget_32", "label_25"}, {"widget_36", "label_28"},
        {"widget_38", "label_30"}, {"widget_24", "label_19"}, {"widget_58", "label_29"}, {"widget_59", "label_31"},
        {"widget_62", "label_32"}, {"widget_64", "label_33"}};
    for (const QStringList &cell : cells) {
        const QList<QLabel *> labels = labelsOf(form->findChild<QWidget *>(cell.first()));
        // Entry 0 is the cell itself, so names start at 1 and labels at 0. For widget_13 the
        // caption gets label_5 and the dash between the two times gets label_6. The loop stops at
        // the shorter of the two lists.
        for (int i = 1; i < cell.size() && i - 1 < labels.size(); ++i)
            labels.at(i - 1)->setObjectName(cell.at(i));
    }
    // Input: its framed box, then the box's unit label.
    const QList<QStringList> boxes{
        {"lineEdit_price", "widget_16", "label_12"}, {"lineEdit_capacityRate", "widget_23"},
        {"lineEdit_greenRate", "widget_27", "label_22"}, {"lineEdit_carHouse", "widget_35"},
        {"lineEdit_huCount", "widget_29"}, {"lineEdit_areaCovered", "widget_31", "label_24"},
        {"lineEdit_areaBuilding", "widget_33", "label_26"}, {"lineEdit_developers", "widget_37"},
        {"lineEdit_propertyCompany", "widget_39"}, {"lineEdit_propertyCosts", "widget_25"}};
    for (const QStringList &entry : boxes) {
        auto *edit = form->findChild<QLineEdit *>(entry.first());
        // framedInput puts the input straight into its box, so the parent is the frame to be
        // named.
        QWidget *box = edit ? edit->parentWidget() : nullptr;
        if (!box)
            continue;
        box->setObjectName(entry.at(1));
        const QList<QLabel *> units = labelsOf(box);
        // Entries with two names belong to inputs that have no unit label, hence the size check
        // before the third name is read.
        if (entry.size() > 2 && !units.isEmpty())
            units.first()->setObjectName(entry.at(2));
    }
    // Surroundings: caption column, caption, filler under it, frame.
    const QList<QStringList> remarks{
        {"textEdit_metro", "widget_52", "label_46", "widget_54", "widget_55"},
        {"textEdit_education", "widget_49", "label_45", "widget_50", "widget_51"},
        {"textEdit_hospital", "widget_46", "label_44", "widget_47", "widget_48"},
        {"textEdit_buy", "widget_43", "label_43", "widget_44", "widget_45"},
        {"textEdit_park", "widget_40", "label_42", "widget_41", "widget_42"}};
    for (const QStringList &entry : remarks) {
        auto *edit = form->findChild<QTextEdit *>(entry.first());
        // Climbs from the text box to its frame and on to the whole line, the nesting that the
        // last loop of buildForm sets up.
        QWidget *frame = edit ? edit->parentWidget() : nullptr;
        QWidget *line = frame ? frame->parentWidget() : nullptr;
        if (!line)
            continue;
        frame->setObjectName(entry.at(4));
        const QList<QWidget *> parts = line->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        // The caption column is created before the frame, so it is the line's first child widget.
        // The check below gives up if the frame is found in that place.
        QWidget *column = parts.isEmpty() ? nullptr : parts.first();
        if (!column || column == frame)
            continue;
        column->setObjectName(entry.at(1));
        // The column holds one label and one plain filler. The cast tells them apart: the label
        // takes the third name of the entry, the filler the fourth.
        const QList<QWidget *> inColumn = column->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget *w : inColumn)
            w->setObjectName(qobject_cast<QLabel *>(w) ? entry.at(2) : entry.at(3));
    }
}

} // namespace

// The order matters: the fields are seeded after the widgets exist, and m_districtRequest is ready
// before the timer starts the region cascade that posts through it.
AddNewHouseProductWidget::AddNewHouseProductWidget(QWidget *parent)
    : QWidget(parent)
{
    buildForm();
    // Gives each key an empty value at the start, so the form holds a complete set of fields even
    // before a record or the user supplies anything.
    for (const QString &key : newhouseform::projectKeys())
        m_fields.insert(key, QString());
    m_districtRequest = new LatestRequest(this);
    connect(m_districtRequest, &LatestRequest::succeeded, this, &AddNewHouseProductWidget::deal_OneCityDistrictData);
    // A failure without a reason stays silent. The region boxes keep what they show in that case.
    connect(m_districtRequest, &LatestRequest::failed, this, [](int, const QString &reason) {
        if (!reason.isEmpty())
            showWarning(reason);
    });
    downloadTags();
    inputLimit();
    comboboxSet();
    dateUISet();
    newHouseTags();
    // The delay lets the creator call setProductData first. The cascade then finds the project's
    // province, city, district and area in m_fields and selects them. With this as context, the
    // call is dropped if the form is destroyed within the 100 ms.
    QTimer::singleShot(100, this, &AddNewHouseProductWidget::regionSetUp);
    // An empty map makes addRow insert a blank row; setProductData takes the same path with a
    // filled one.
    connect(pushButton_addPeople, &QPushButton::clicked, this, [this] { addNewLinkPeople(QVariantMap()); });
    connect(pushButton_addPeople_sales, &QPushButton::clicked, this, [this] { addNewSalesLinkPeople(QVariantMap()); });
    connect(pushButton_mapMark, &QPushButton::clicked, this, &AddNewHouseProductWidget::mapMark);
    connect(submitButton, &QPushButton::clicked, this, &AddNewHouseProductWidget::submitData);
    // The bar with 提交 is made before the fields: the form opens with the
    // keyboard in 楼盘名 and Space at once presses nothing.
    confirmLastInTabChain(this, submitButton);
}

// Creates the widgets and their layout; signals are connected by the constructor and its set-up
// steps. Object names are part of the result, because nameFormParts finds widgets by them at the
// end.
void AddNewHouseProductWidget::buildForm()
{
    // A name set by the creator before this point is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AddNewHouseProductWidget"));
    resize(800, 700);
    setWindowTitle(QStringLiteral("Form"));
    auto *grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setStyleSheet(QStringLiteral("#widget{background-color:rgb(255,255,255);}QWidget{font:14px \"微软雅黑\";}"));
    grid->addWidget(widget, 0, 0);
    auto *outer = new QVBoxLayout(widget);
    outer->setContentsMargins(0, 0, 0, 10);
    auto *scroll = new QScrollArea(widget);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    // The contents take the width of the view, so the stretch factors of the rows can share it
    // out.
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral(
        "QScrollArea{border:none;}QScrollBar:vertical{border:none;background:white;width:8px;margin:0px;"
        "border-radius:4px;}QScrollBar::handle:vertical{background:rgb(181,181,181);min-height:20px;width:8px;"
        "border-radius:4px;}"));
    auto *contents = new QWidget(scroll);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // Kept as a member because addRow inserts contact rows into it long after the form is built.
    verticalLayout_content = new QVBoxLayout(contents);
    verticalLayout_content->setSpacing(10);
    verticalLayout_content->setContentsMargins(0, 15, 5, 10);
    scroll->setWidget(contents);
    // Only the fields scroll. The bar with the submit button is added below the scroll area, so it
    // stays in sight however many contact rows there are.
    outer->addWidget(scroll, 1);
    auto *submitBar = new QWidget(widget);
    submitBar->setObjectName(QStringLiteral("widget_53"));
    submitBar->setMaximumHeight(40);
    auto *submitLayout = new QGridLayout(submitBar);
    submitLayout->setContentsMargins(0, 0, 0, 0);
    submitButton = new QPushButton(QStringLiteral("提交"), submitBar);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    submitButton->setMinimumHeight(40);
    submitButton->setMaximumSize(210, 40);
    submitButton->setCursor(Qt::PointingHandCursor);
    submitButton->setStyleSheet(QStringLiteral("background-color:rgb(12,145,235);color:rgb(255,255,255);border:none;"
                                               "font:16px \"微软雅黑\";border-radius:20px;"));
    submitLayout->addWidget(submitButton, 0, 0);
    outer->addWidget(submitBar);

    // Both pointers are reused all the way down: each formRow call redirects row and each
    // fieldCell call redirects cell. Widgets therefore have to be added before the next row or
    // cell is begun.
    QHBoxLayout *row = nullptr;
    QHBoxLayout *cell = nullptr;
    // Row 1: name, map mark.
    QWidget *r = formRow(contents, QStringLiteral("widget_11"), &row);
    QWidget *c = fieldCell(r, QStringLiteral("widget_12"), QStringLiteral("楼盘名 "), true, &cell);
    lineEdit_name = new QLineEdit(c);
    lineEdit_name->setObjectName(QStringLiteral("lineEdit_name"));
    lineEdit_name->setPlaceholderText(QStringLiteral("请输入楼盘名"));
    lineEdit_name->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
    lineEdit_name->setContextMenuPolicy(Qt::NoContextMenu);
    // The lines that stand alone in their cell widen with it and keep the
    // row's height, as the contacts' do.
    lineEdit_name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    cell->addWidget(lineEdit_name);
    // The first four rows share their width 2 to 1. With 600 px to divide, the left cell gets
    // about 400 and the right one about 200.
    row->addWidget(c, 2);
    auto *markCell = new QWidget(r);
    markCell->setObjectName(QStringLiteral("widget_2"));
    auto *markLayout = new QHBoxLayout(markCell);
    markLayout->setSpacing(0);
    markLayout->setContentsMargins(10, 0, 0, 0);
    // The button doubles as the status display: it starts as unmarked, in red, and updataMarkStatu
    // changes its text and colour once coordinates are there.
    pushButton_mapMark = new QPushButton(QStringLiteral("地图未标注"), markCell);
    pushButton_mapMark->setObjectName(QStringLiteral("pushButton_mapMark"));
    pushButton_mapMark->setCursor(Qt::PointingHandCursor);
    pushButton_mapMark->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    pushButton_mapMark->setStyleSheet(QStringLiteral("border:1px solid red;color: rgb(255, 0, 0);"));
    markLayout->addWidget(pushButton_mapMark);
    row->addWidget(markCell, 1);
    verticalLayout_content->addWidget(r);

    // Row 2: region, address.
    r = formRow(contents, QStringLiteral("widget_location"), &row);
    c = fieldCell(r, QStringLiteral("widget_7"), QStringLiteral("楼盘地址 "), true, &cell);
    c->setMinimumWidth(150);
    auto *strip = new QWidget(c);
    strip->setObjectName(QStringLiteral("widget_4"));
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setSpacing(0);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    cell->addWidget(strip);
    comboBox_province = formCombo(strip, QStringLiteral("comboBox_province"), 5);
    comboBox_city = formCombo(strip, QStringLiteral("comboBox_city"), 5);
    comboBox_quYu = formCombo(strip, QStringLiteral("comboBox_quYu"), 5);
    comboBox_pianQu = formCombo(strip, QStringLiteral("comboBox_pianQu"), 5);
    // The order is the order of the cascade, from the widest region to the narrowest. The boxes
    // stay empty here and are filled by regionSetUp.
    const QList<CustomComboBox *> region{comboBox_province, comboBox_city, comboBox_quYu, comboBox_pianQu};
    // A dash goes in front of each box but the first, so four boxes are joined by three dashes.
    for (int i = 0; i < region.size(); ++i) {
        if (i > 0)
            stripLayout->addWidget(new QLabel(QStringLiteral("-"), strip));
        stripLayout->addWidget(region.at(i), 1);
    }
    row->addWidget(c, 2);
    auto *addressCell = new QWidget(r);
    addressCell->setObjectName(QStringLiteral("widget_57"));
    auto *addressLayout = new QHBoxLayout(addressCell);
    addressLayout->setSpacing(0);
    addressLayout->setContentsMargins(10, 0, 0, 0);
    lineEdit_address = framedInput(addressCell, addressLayout, QStringLiteral("lineEdit_address"),
                                   QStringLiteral("请输入坐落位置"));
    row->addWidget(addressCell, 1);
    verticalLayout_content->addWidget(r);

    // Row 3: reception hours, latest opening.
    r = formRow(contents, QStringLiteral("widget_14"), &row);
    c = fieldCell(r, QStringLiteral("widget_13"), QStringLiteral("接待时间   "), false, &cell);
    QWidget *box = dateBox(c, QStringLiteral("widget_receptionDate_before"));
    pushButton_receptionDate_before = dateButton(box, QStringLiteral("pushButton_receptionDate_before"), false);
    pushButton_receptionDate_before_right = dateButton(box, QStringLiteral("pushButton_receptionDate_before_right"), true);
    cell->addWidget(box, 1);
    cell->addWidget(new QLabel(QStringLiteral("-"), c));
    box = dateBox(c, QStringLiteral("widget_receptionDate_after"));
    pushButton_receptionDate_after = dateButton(box, QStringLiteral("pushButton_receptionDate_after"), false);
    pushButton_receptionDate_after_right = dateButton(box, QStringLiteral("pushButton_receptionDate_after_right"), true);
    cell->addWidget(box, 1);
    row->addWidget(c, 2);
    c = fieldCell(r, QStringLiteral("widget_3"), QStringLiteral("最新开盘   "), false, &cell);
    box = dateBox(c, QStringLiteral("widget_openDate"));
    // This date is an input and not a button, so it can also be typed as free text. Only the
    // calendar button next to it opens the chooser.
    lineEdit_openDate = new QLineEdit(box);
    lineEdit_openDate->setObjectName(QStringLiteral("lineEdit_openDate"));
    lineEdit_openDate->setPlaceholderText(QStringLiteral("选择或手输"));
    lineEdit_openDate->setStyleSheet(QStringLiteral("border:0px;"));
    lineEdit_openDate->setContextMenuPolicy(Qt::NoContextMenu);
    box->layout()->addWidget(lineEdit_openDate);
    pushButton_openDate_right = dateButton(box, QStringLiteral("pushButton_openDate_right"), true);
    cell->addWidget(box, 1);
    row->addWidget(c, 1);
    verticalLayout_content->addWidget(r);

    // Row 4: validity, hand-over.
    r = formRow(contents, QStringLiteral("widget_17"), &row);
    c = fieldCell(r, QStringLiteral("widget_18"), QStringLiteral("有效期   "), false, &cell);
    box = dateBox(c, QStringLiteral("widget_validDate_before"));
    pushButton_validDate_before = dateButton(box, QStringLiteral("pushButton_validDate_before"), false);
    pushButton_validDate_before_right = dateButton(box, QStringLiteral("pushButton_validDate_before_right"), true);
    cell->addWidget(box, 1);
    cell->addWidget(new QLabel(QStringLiteral("-"), c));
    box = dateBox(c, QStringLiteral("widget_validDate_after"));
    pushButton_validDate_after = dateButton(box, QStringLiteral("pushButton_validDate_after"), false);
    pushButton_validDate_after_right = dateButton(box, QStringLiteral("pushButton_validDate_after_right"), true);
    cell->addWidget(box, 1);
    row->addWidget(c, 2);
    c = fieldCell(r, QStringLiteral("widget_5"), QStringLiteral("交房日期   "), false, &cell);
    box = dateBox(c, QStringLiteral("widget_giveHouseDate"));
    // Typed or chosen like the opening date above, so submitData tests only that it is not blank.
    lineEdit_giveHouseDate = new QLineEdit(box);
    lineEdit_giveHouseDate->setObjectName(QStringLiteral("lineEdit_giveHouseDate"));
    lineEdit_giveHouseDate->setPlaceholderText(QStringLiteral("选择或手输"));
    lineEdit_giveHouseDate->setStyleSheet(QStringLiteral("border:0px;"));
    lineEdit_giveHouseDate->setContextMenuPolicy(Qt::NoContextMenu);
    box->layout()->addWidget(lineEdit_giveHouseDate);
    pushButton_giveHouseDate_right = dateButton(box, QStringLiteral("pushButton_giveHouseDate_right"), true);
    cell->addWidget(box, 1);
    row->addWidget(c, 1);
    verticalLayout_content->addWidget(r);

    // Row 5: classification.
    r = formRow(contents, QStringLiteral("widget_8"), &row);
    // Makes one captioned combo box and adds it to the current row. r and row are captured by
    // reference, so the row has to be begun with formRow before the lambda is called.
    auto comboCell = [&](const QString &cellName, const QString &caption, const QString &name, const QStringList &items) {
        QHBoxLayout *l = nullptr;
        QWidget *w = fieldCell(r, cellName, caption, false, &l);
        CustomComboBox *combo = formCombo(w, name, 15);
        // The text of an item is itself the value that is posted and compared with the record, so
        // changing a wording here also changes what is sent.
        combo->addItems(items);
        l->addWidget(combo, 1);
        row->addWidget(w, 1);
        return combo;
    };
    comboBox_status = comboCell(QStringLiteral("widget_61"), QStringLiteral("状态   "), QStringLiteral("comboBox_status"),
                                {QStringLiteral("在售"), QStringLiteral("待售"), QStringLiteral("售罄")});
    comboBox_ChanQuan = comboCell(QStringLiteral("widget_9"), QStringLiteral("产权   "), QStringLiteral("comboBox_ChanQuan"),
                                  {QStringLiteral("40年"), QStringLiteral("50年"), QStringLiteral("60年"), QStringLiteral("70年")});
    comboBox_houseType = comboCell(QStringLiteral("widget_10"), QStringLiteral("房屋类型   "),
                                   QStringLiteral("comboBox_houseType"),
                                   {QStringLiteral("住宅"), QStringLiteral("公寓"), QStringLiteral("写字楼"),
                                    QStringLiteral("商铺"), QStringLiteral("别墅"), QStringLiteral("综合体")});
    verticalLayout_content->addWidget(r);

    // Rows 6 to 9: figures.
    struct Figure
    {
        // The strings are UTF-8 literals. Captions, placeholders and units hold Chinese text and
        // go through fromUtf8 below; the object names are ASCII, for which QLatin1String is
        // enough.
        const char *cell, *caption, *edit, *placeholder, *unit;
        int width;
        bool required;
        // The address of the member that receives the finished input. It lets one table both
        // describe the fields and set the pointers the rest of the class uses.
        QLineEdit **target;
    };
    // One inner list is one line of the form, three figures wide apart from the last. A new entry
    // also needs its key in projectKeys and lines in setProductData and getAllData.
    const QList<QList<Figure>> figureRows{
        {{"widget_15", "均价 ", "lineEdit_price", "楼盘均价", "元/平", 40, true, &lineEdit_price},
         {"widget_22", "容积率   ", "lineEdit_capacityRate", "楼盘容积率", "", 0, false, &lineEdit_capacityRate},
         {"widget_26", "绿化率   ", "lineEdit_greenRate", "楼盘绿化率", "%", 25, false, &lineEdit_greenRate}},
        {{"widget_34", "车库   ", "lineEdit_carHouse", "车库说明", "", 0, false, &lineEdit_carHouse},
         {"widget_28", "户数   ", "lineEdit_huCount", "楼盘总户数", "", 0, false, &lineEdit_huCount},
         {"widget_30", "占地面积   ", "lineEdit_areaCovered", "楼盘占地面积", "万平", 35, false, &lineEdit_areaCovered}},
        {{"widget_32", "建筑面积   ", "lineEdit_areaBuilding", "楼盘建筑面积", "万平", 35, false, &lineEdit_areaBuilding},
         {"widget_36", "开发商   ", "lineEdit_developers", "开发商名称", "", 0, false, &lineEdit_developers},
         {"widget_38", "物业公司   ", "lineEdit_propertyCompany", "物业公司名称", "", 0, false, &lineEdit_propertyCompany}},
        {{"widget_24", "物业费   ", "lineEdit_propertyCosts", "物业费", "", 0, false, &lineEdit_propertyCosts}}};
    // Matched to figureRows by index, so a further row of figures needs a further name here.
    const QStringList figureRowNames{"widget_19", "widget_20", "widget_21", "widget_60"};
    for (int i = 0; i < figureRows.size(); ++i) {
        r = formRow(contents, figureRowNames.at(i), &row);
        for (const Figure &f : figureRows.at(i)) {
            QWidget *w = fieldCell(r, QLatin1String(f.cell), QString::fromUtf8(f.caption), f.required, &cell);
            *f.target = framedInput(w, cell, QLatin1String(f.edit), QString::fromUtf8(f.placeholder),
                                    QString::fromUtf8(f.unit), f.width);
            row->addWidget(w, 1);
        }
        // Index 3 is the last row, which has a single figure.
        if (i == 3) {
            // The row's two empty cells keep the property fee a third wide.
            for (const char *name : {"widget_63", "widget_65"}) {
                auto *empty = new QWidget(r);
                empty->setObjectName(QLatin1String(name));
                auto *emptyRow = new QHBoxLayout(empty);
                emptyRow->setSpacing(0);
                emptyRow->setContentsMargins(0, 0, 0, 0);
                row->addWidget(empty, 1);
            }
        }
        verticalLayout_content->addWidget(r);
    }

    // Rows 10 and 11: first contact and first salesperson.
    auto contactRow = [&](const QString &rowName, const QString &nameCell, const QString &nameCaption, bool required,
                          const QString &nameEdit, const QString &namePlaceholder, const QString &phoneCell,
                          const QString &phoneCaption, const QString &phoneEdit, QLineEdit **nameTarget,
                          QLineEdit **phoneTarget, QPushButton **add) {
        // The right margin is 0 here because the 10 px gap and the 20 px button added below fill
        // the same 30 px that the other rows leave free. The input columns stay in line that way.
        QWidget *line = formRow(contents, rowName, &row, 0);
        QHBoxLayout *l = nullptr;
        // Name and phone share the required flag: the contact on site has the star on both cells,
        // the salesperson on neither.
        QWidget *w = fieldCell(line, nameCell, nameCaption, required, &l);
        *nameTarget = new QLineEdit(w);
        (*nameTarget)->setObjectName(nameEdit);
        (*nameTarget)->setPlaceholderText(namePlaceholder);
        (*nameTarget)->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
        (*nameTarget)->setContextMenuPolicy(Qt::NoContextMenu);
        (*nameTarget)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        l->addWidget(*nameTarget);
        row->addWidget(w, 1);
        w = fieldCell(line, phoneCell, phoneCaption, required, &l);
        *phoneTarget = new QLineEdit(w);
        (*phoneTarget)->setObjectName(phoneEdit);
        (*phoneTarget)->setPlaceholderText(QStringLiteral("请输入手机号码"));
        (*phoneTarget)->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
        (*phoneTarget)->setContextMenuPolicy(Qt::NoContextMenu);
        (*phoneTarget)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        l->addWidget(*phoneTarget);
        row->addWidget(w, 1);
        row->addSpacing(10);
        *add = new QPushButton(line);
        (*add)->setFixedSize(20, 20);
        (*add)->setCursor(Qt::PointingHandCursor);
        (*add)->setStyleSheet(QStringLiteral("QPushButton{border:none;border-image:url(:/res/add_jia.png);}"
                                             "QPushButton:hover{border-image:url(:/res/add_jia_light.png);}"));
        row->addWidget(*add);
        verticalLayout_content->addWidget(line);
        // The line itself is returned because the caller keeps it as a member.
        return line;
    };
    firstLinkPeopleWidget = contactRow(QStringLiteral("firstLinkPeopleWidget"), QStringLiteral("widget_58"),
                                       QStringLiteral("案场对接人 "), true, QStringLiteral("lineEdit_contractPeople"),
                                       QStringLiteral("请输入联系人"), QStringLiteral("widget_59"),
                                       QStringLiteral("手机号码 "), QStringLiteral("lineEdit_phone"),
                                       &lineEdit_contractPeople, &lineEdit_phone, &pushButton_addPeople);
    pushButton_addPeople->setObjectName(QStringLiteral("pushButton_addPeople"));
    // This line is also the marker for the contacts above it: addNewLinkPeople inserts its rows
    // just before it.
    firstLinkPeopleWidget_sales = contactRow(
        QStringLiteral("firstLinkPeopleWidget_sales"), QStringLiteral("widget_62"), QStringLiteral("销售人员    "), false,
        QStringLiteral("lineEdit_contractPeople_sales"), QStringLiteral("请输入销售人员"), QStringLiteral("widget_64"),
        QStringLiteral("手机号码   "), QStringLiteral("lineEdit_phone_sales"), &lineEdit_contractPeople_sales,
        &lineEdit_phone_sales, &pushButton_addPeople_sales);
    pushButton_addPeople_sales->setObjectName(QStringLiteral("pushButton_addPeople_sales"));

    // Row 12: tags.
    widget_tags = new QWidget(contents);
    widget_tags->setObjectName(QStringLiteral("widget_tags"));
    widget_tags->setMinimumHeight(35);
    widget_tags->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    row = new QHBoxLayout(widget_tags);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 30, 0);
    tagsToolButton = new QToolButton(widget_tags);
    tagsToolButton->setObjectName(QStringLiteral("tagsToolButton"));
    tagsToolButton->setText(QStringLiteral("标签"));
    // As wide as the captions of the other rows, so the tag frame starts at the same left edge as
    // the inputs.
    tagsToolButton->setFixedWidth(90);
    tagsToolButton->setCursor(Qt::PointingHandCursor);
    tagsToolButton->setStyleSheet(QStringLiteral("border:none;color:rgb(12,145,235);text-decoration:underline;"));
    row->addWidget(tagsToolButton);
    auto *tagFrame = new QWidget(widget_tags);
    tagFrame->setObjectName(QStringLiteral("widget_56"));
    tagFrame->setStyleSheet(QStringLiteral("QWidget#widget_56{border:1px solid rgb(221,221,221);}"));
    auto *tagLayout = new QVBoxLayout(tagFrame);
    tagLayout->setSpacing(0);
    tagLayout->setContentsMargins(1, 1, 1, 1);
    tagsWidget = new ApplicationItemChooseView(tagFrame);
    tagsWidget->setObjectName(QStringLiteral("tagsWidget"));
    tagLayout->addWidget(tagsWidget);
    row->addWidget(tagFrame, 1);
    verticalLayout_content->addWidget(widget_tags);

    // Rows 13 to 17: surroundings.
    const QList<QPair<QString, QPair<QString, QString>>> remarks{
        {QStringLiteral("textEdit_metro"), {QStringLiteral("交通    "), QStringLiteral("添加交通说明")}},
        {QStringLiteral("textEdit_education"), {QStringLiteral("教育设施   "), QStringLiteral("添加教育设施说明")}},
        {QStringLiteral("textEdit_hospital"), {QStringLiteral("医院   "), QStringLiteral("添加医院说明")}},
        {QStringLiteral("textEdit_buy"), {QStringLiteral("购物   "), QStringLiteral("添加购物说明")}},
        {QStringLiteral("textEdit_park"), {QStringLiteral("公园   "), QStringLiteral("添加公园说明")}}};
    // remarks, remarkTargets and remarkRows are read with one index, so their orders have to
    // match. Index 1 is the education box: its caption, textEdit_education and widget_remark_4.
    QList<QTextEdit **> remarkTargets{&textEdit_metro, &textEdit_education, &textEdit_hospital, &textEdit_buy,
                                      &textEdit_park};
    const QStringList remarkRows{"widget_remark_5", "widget_remark_4", "widget_remark_3", "widget_remark_2",
                                 "widget_remark"};
    for (int i = 0; i < remarks.size(); ++i) {
        auto *line = new QWidget(contents);
        line->setObjectName(remarkRows.at(i));
        line->setFixedHeight(80);
        auto *l = new QHBoxLayout(line);
        l->setSpacing(0);
        l->setContentsMargins(0, 0, 30, 0);
        auto *captionColumn = new QWidget(line);
        auto *captionLayout = new QVBoxLayout(captionColumn);
        captionLayout->setSpacing(0);
        captionLayout->setContentsMargins(0, 0, 0, 0);
        auto *caption = new QLabel(remarks.at(i).second.first, captionColumn);
        caption->setFixedWidth(90);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        captionLayout->addWidget(caption);
        // The filler takes the remaining height of the column and so holds the caption at the top
        // of the 80 px line.
        captionLayout->addWidget(new QWidget(captionColumn), 1);
        l->addWidget(captionColumn);
        auto *frame = new QWidget(line);
        frame->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);"));
        auto *frameLayout = new QVBoxLayout(frame);
        frameLayout->setSpacing(5);
        frameLayout->setContentsMargins(5, 5, 5, 5);
        auto *edit = new QTextEdit(frame);
        edit->setObjectName(remarks.at(i).first);
        edit->setPlaceholderText(remarks.at(i).second.second);
        edit->setStyleSheet(QStringLiteral("border:0px;"));
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        // Pasted text loses its formatting, as the field is posted as plain text.
        edit->setAcceptRichText(false);
        frameLayout->addWidget(edit);
        l->addWidget(frame, 1);
        *remarkTargets.at(i) = edit;
        verticalLayout_content->addWidget(line);
    }
    verticalLayout_content->addStretch(1);
    // Has to come last: it looks widgets up by name and by parent, and finds only those that
    // already exist.
    nameFormParts(this);
}

// Loads a stored project into the form and turns it into an edit. It should run on a freshly made
// form and before the delayed regionSetUp: further contacts are appended to the rows already
// there, and the region names are picked up when the cascade first runs.
void AddNewHouseProductWidget::setProductData(const QVariantMap &record)
{
    auto text = [&record](const char *key) { return jsonfields::text(record.value(QLatin1String(key))); };
    // A valid id is what makes submitData post a modification; without one the same data would be
    // added as a new project.
    m_id = RecordId::of(record.value(QStringLiteral("id")));
    lineEdit_name->setText(text("name"));
    // The coordinates have no input of their own. They go straight into m_fields, and the button
    // is refreshed from there.
    m_fields[QStringLiteral("lng")] = text("lng");
    m_fields[QStringLiteral("lat")] = text("lat");
    updataMarkStatu();
    // Stored, not shown: the region lists are not loaded yet. refill and deal_areaChooseDeal look
    // these names up once the lists arrive, and getAllData falls back on them while a box is
    // empty.
    for (const char *key : {"province", "cityname", "district", "areas"})
        m_fields[QLatin1String(key)] = text(key);
    lineEdit_address->setText(text("address"));
    QList<QVariantMap> chips;
    // Empty entries are dropped, since each would otherwise become a chip without text.
    for (const QString &tag : jsonfields::texts(record.value(QStringLiteral("tags")))) {
        if (!tag.isEmpty())
            chips << titleItem(tag);
    }
    tagsWidget->setAddHousePeiTao(chips, 4);
    pushButton_receptionDate_before->setText(text("jiedaitimestart"));
    pushButton_receptionDate_after->setText(text("jiedaitimeend"));
    pushButton_validDate_before->setText(text("youxiaoqistart"));
    pushButton_validDate_after->setText(text("youxiaoqiend"));
    lineEdit_openDate->setText(text("newkaipantime"));
    lineEdit_giveHouseDate->setText(text("jiaofangtime"));
    lineEdit_price->setText(text("junjia"));
    // An empty value leaves the box on its present choice. The same holds for the house type and
    // the property right below.
    if (!text("zhuangtai").isEmpty())
        comboBox_status->setCurrentText(text("zhuangtai"));
    if (!text("leixing").isEmpty())
        comboBox_houseType->setCurrentText(text("leixing"));
    if (!text("chanquan").isEmpty())
        comboBox_ChanQuan->setCurrentText(text("chanquan"));
    lineEdit_capacityRate->setText(text("rongji"));
    lineEdit_greenRate->setText(text("lvhua"));
    lineEdit_propertyCosts->setText(text("wuyefei"));
    lineEdit_carHouse->setText(text("chewei"));
    lineEdit_huCount->setText(text("hushu"));
    lineEdit_areaCovered->setText(text("zdmianji"));
    lineEdit_areaBuilding->setText(text("jzmianji"));
    lineEdit_developers->setText(text("kaifashang"));
    lineEdit_propertyCompany->setText(text("wuye"));
    const QVariantList contacts = jsonfields::list(record.value(QStringLiteral("duijieren")));
    // The first contact belongs in the form's own line and each later one in an added row, so a
    // record with three contacts fills the line and adds two rows. contactsJson writes them back
    // in that same order.
    for (int i = 0; i < contacts.size(); ++i) {
        const QVariantMap contact = jsonfields::record(contacts.at(i));
        if (i == 0) {
            lineEdit_contractPeople->setText(jsonfields::text(contact.value(QStringLiteral("name"))));
            lineEdit_phone->setText(jsonfields::text(contact.value(QStringLiteral("phone"))));
        } else {
            addNewLinkPeople(contact);
        }
    }
    const QVariantList sales = jsonfields::list(record.value(QStringLiteral("xiaoshouren")));
    // The same split for the sales staff, with the rows going above the tags.
    for (int i = 0; i < sales.size(); ++i) {
        const QVariantMap contact = jsonfields::record(sales.at(i));
        if (i == 0) {
            lineEdit_contractPeople_sales->setText(jsonfields::text(contact.value(QStringLiteral("name"))));
            lineEdit_phone_sales->setText(jsonfields::text(contact.value(QStringLiteral("phone"))));
        } else {
            addNewSalesLinkPeople(contact);
        }
    }
    // These five texts are put in with keepText and have to be read with its counterpart keptText,
    // as getAllData does.
    keepText(textEdit_metro, text("ditie"));
    keepText(textEdit_education, text("jiaoyusheshi"));
    keepText(textEdit_hospital, text("yiyuan"));
    keepText(textEdit_buy, text("gouwu"));
    keepText(textEdit_park, text("gongyuan"));
}

// Writes one group of people as a compact JSON array, the form's own line first and then the added
// rows in list order. The own line is included even when blank, so a project without sales staff
// yields one entry with an empty name and an empty phone.
QString AddNewHouseProductWidget::contactsJson(QLineEdit *name, QLineEdit *phone,
                                               const QList<QPointer<AddLinkPeopleView>> &rows) const
{
    QJsonArray list{QJsonObject{{"name", name->text()}, {"phone", phone->text()}}};
    for (const QPointer<AddLinkPeopleView> &row : rows) {
        // A QPointer turns null when its widget is destroyed, so a row that is gone leaves no
        // entry.
        if (!row)
            continue;
        // The rows hide their form of address, so the user never chose one:
        // a row sends back the one its record held, and none when it held none
        // (the hidden box's default would otherwise be saved as "先生").
        QVariantMap contact = row->getAllLinkPeople(2);
        // addRow put this property on the row. A row added by hand has an empty one and gets no
        // level from here.
        const QString level = row->property(keptLevelProperty).toString();
        if (!level.isEmpty())
            contact.insert(QStringLiteral("level"), level);
        list.append(QJsonObject::fromVariantMap(contact));
    }
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// Copies the present state of the widgets into m_fields. The checks and projectBody read only that
// map, so this has to run before them. The coordinates are not touched, because setProductData and
// annotateDataDeal keep them in the map directly.
void AddNewHouseProductWidget::getAllData()
{
    auto set = [this](const char *key, const QString &value) { m_fields[QLatin1String(key)] = value; };
    // A region box still empty (its list not loaded yet, or its request
    // failed) keeps the project's name instead of blanking it.
    auto region = [this](const char *key, const CustomComboBox *box) {
        if (!box->currentText().isEmpty())
            m_fields[QLatin1String(key)] = box->currentText();
    };
    set("name", lineEdit_name->text());
    region("district", comboBox_quYu);
    region("areas", comboBox_pianQu);
    set("address", lineEdit_address->text());
    // The chips travel as one comma-separated text: two tags A and B are sent as "A,B".
    QStringList tags;
    for (const QVariantMap &item : tagsWidget->getItemList())
        tags << jsonfields::text(item.value(QStringLiteral("title")));
    set("tags", tags.join(QLatin1Char(',')));
    set("jiedaitimestart", pushButton_receptionDate_before->text());
    set("jiedaitimeend", pushButton_receptionDate_after->text());
    set("youxiaoqistart", pushButton_validDate_before->text());
    set("youxiaoqiend", pushButton_validDate_after->text());
    set("newkaipantime", lineEdit_openDate->text());
    set("jiaofangtime", lineEdit_giveHouseDate->text());
    set("junjia", lineEdit_price->text());
    set("leixing", comboBox_houseType->currentText());
    set("chanquan", comboBox_ChanQuan->currentText());
    set("rongji", lineEdit_capacityRate->text());
    set("lvhua", lineEdit_greenRate->text());
    set("wuyefei", lineEdit_propertyCosts->text());
    set("chewei", lineEdit_carHouse->text());
    set("hushu", lineEdit_huCount->text());
    set("zdmianji", lineEdit_areaCovered->text());
    set("jzmianji", lineEdit_areaBuilding->text());
    set("kaifashang", lineEdit_developers->text());
    set("wuye", lineEdit_propertyCompany->text());
    set("duijieren", contactsJson(lineEdit_contractPeople, lineEdit_phone, m_contactRows));
    set("ditie", keptText(textEdit_metro));
    set("jiaoyusheshi", keptText(textEdit_education));
    set("yiyuan", keptText(textEdit_hospital));
    set("gouwu", keptText(textEdit_buy));
    set("gongyuan", keptText(textEdit_park));
    set("zhuangtai", comboBox_status->currentText());
    set("xiaoshouren", contactsJson(lineEdit_contractPeople_sales, lineEdit_phone_sales, m_salesRows));
    // Province and city follow the same rule as district and area above: an empty box does not
    // overwrite the stored name.
    region("province", comboBox_province);
    region("cityname", comboBox_city);
}

// Checks the contacts as they will be sent, so getAllData must have run. The first entry with a
// blank name or a phone that is not a mobile number fails the whole list. An empty array would
// pass, but contactsJson always puts in the form's own line.
bool AddNewHouseProductWidget::isCompleteContact()
{
    const QJsonArray list = QJsonDocument::fromJson(m_fields.value(QStringLiteral("duijieren")).toUtf8()).array();
    for (const QJsonValue &value : list) {
        const QJsonObject contact = value.toObject();
        // A name of blanks alone is none.
        if (jsonfields::text(contact.value(QStringLiteral("name"))).trimmed().isEmpty()
            || !fieldrules::isMobileNumber(jsonfields::text(contact.value(QStringLiteral("phone")))))
            return false;
    }
    return true;
}

FieldRefusal AddNewHouseProductWidget::salesPhoneRefusal() const
{
    // The sales staff may be left out, but a number given is one a buyer
    // can call. The lines in contactsJson's order: the form's own, then the
    // added rows that still live.
    QList<QWidget *> phones{lineEdit_phone_sales};
    // Skips dead rows just as contactsJson does. Only then does position i mean the same person in
    // the phone fields and in the JSON array.
    for (const QPointer<AddLinkPeopleView> &row : m_salesRows) {
        if (row)
            phones << row->phoneField();
    }
    const QJsonArray list = QJsonDocument::fromJson(m_fields.value(QStringLiteral("xiaoshouren")).toUtf8()).array();
    // With two added rows the array has three entries: index 0 is the form's own line, 1 and 2 are
    // the rows. The first problem found ends the search.
    for (int i = 0; i < list.size(); ++i) {
        const QString problem = fieldrules::mobileProblem(QStringLiteral("销售人员手机号码"),
                                                          jsonfields::text(list.at(i).toObject().value(QStringLiteral("phone"))));
        if (!problem.isEmpty())
            return fieldRefusal(phones.value(i), problem);
    }
    // A default refusal means there is nothing to object to, and submitData goes on to post.
    return {};
}

// Looks for the first figure that is begun but not yet a valid number. Returns the message and
// sets field to the input; when it returns an empty string, field is left alone. The garage text
// and the property fee are absent, as inputLimit puts no number rule on them.
QString AddNewHouseProductWidget::unfinishedFigure(QLineEdit **field) const
{
    // A box keeps what could still become a number ("-", "12."): such a
    // figure is no number yet, and the server would refuse it.
    const QList<QPair<QLineEdit *, QString>> figures{
        {lineEdit_price, QStringLiteral("楼盘均价")},     {lineEdit_capacityRate, QStringLiteral("容积率")},
        {lineEdit_greenRate, QStringLiteral("绿化率")},   {lineEdit_huCount, QStringLiteral("户数")},
        {lineEdit_areaCovered, QStringLiteral("占地面积")}, {lineEdit_areaBuilding, QStringLiteral("建筑面积")}};
    for (const auto &figure : figures) {
        // A blank box passes here, because these figures are optional apart from the price, which
        // submitData has tested already. "12." in the plot ratio is text but no acceptable number,
        // so it is reported.
        if (figure.first->text().trimmed().isEmpty() || figure.first->hasAcceptableInput())
            continue;
        *field = figure.first;
        // The message is the figure's name followed by the hint of the rule that inputLimit
        // attached to the box.
        return figure.second + numberRuleOf(figure.first).hint;
    }
    return QString();
}

// Short form for the checks in submitData: joins a message to the widget it concerns and shows the
// refusal.
void AddNewHouseProductWidget::showAlert(QString txt, QWidget *field)
{
    refuse(fieldRefusal(field, txt));
}

// Finds the input to point at after isCompleteContact has failed. It goes through the live widgets
// in the order of the JSON array and tests the name before the phone, so it stops at the same
// entry that failed there.
QWidget *AddNewHouseProductWidget::refusedContactField() const
{
    QList<QPair<QLineEdit *, QLineEdit *>> rows{{lineEdit_contractPeople, lineEdit_phone}};
    for (const QPointer<AddLinkPeopleView> &row : m_contactRows) {
        if (row)
            rows << qMakePair(row->findChild<QLineEdit *>(QStringLiteral("contactsLineEdit")),
                              row->findChild<QLineEdit *>(QStringLiteral("tellineEdit")));
    }
    for (const auto &row : rows) {
        if (row.first && row.first->text().trimmed().isEmpty())
            return row.first;
        if (row.second && !fieldrules::isMobileNumber(row.second->text()))
            return row.second;
    }
    // Reached when no single input is at fault; the refusal still gets a field to stand at.
    return lineEdit_contractPeople;
}

// Collects, checks and posts the form. The checks run from cheap blank tests to the contact lists,
// and the first failure ends the attempt, so the user sees one message at a time and nothing is
// sent.
void AddNewHouseProductWidget::submitData()
{
    // FormSender gets the address of this flag below. While it is set, a second click does
    // nothing, so one project is not posted twice.
    if (m_submitting)
        return;
    // Has to come first: all the tests below except the figure check look at m_fields and would
    // otherwise judge the values of an earlier attempt.
    getAllData();
    // A name or a date of blanks alone is none, as the server holds it.
    auto empty = [this](const char *key) { return m_fields.value(QLatin1String(key)).trimmed().isEmpty(); };
    if (empty("name")) {
        showAlert(QStringLiteral("请添加楼盘名称！"), lineEdit_name);
        return;
    }
    // Half a mark counts as none. The refusal points at the map button, since the coordinates have
    // no input.
    if (empty("lng") || empty("lat")) {
        showAlert(QStringLiteral("请标注楼盘位置！"), pushButton_mapMark);
        return;
    }
    if (empty("junjia")) {
        showAlert(QStringLiteral("请添加楼盘均价！"), lineEdit_price);
        return;
    }
    if (empty("newkaipantime")) {
        showAlert(QStringLiteral("请添加开盘时间！"), lineEdit_openDate);
        return;
    }
    if (empty("jiaofangtime")) {
        showAlert(QStringLiteral("请添加交房时间！"), lineEdit_giveHouseDate);
        return;
    }
    // Set by unfinishedFigure only together with a message, so it is not null where it is used
    // below.
    QLineEdit *unfinished = nullptr;
    const QString figure = unfinishedFigure(&unfinished);
    if (!figure.isEmpty()) {
        showAlert(figure, unfinished);
        return;
    }
    // The contact check gives only yes or no; refusedContactField then looks for the field to
    // show.
    if (!isCompleteContact()) {
        showAlert(QStringLiteral("请填写完整且正确的联系人信息"), refusedContactField());
        return;
    }
    // refuse tells whether there was something to refuse, so a default refusal lets the method
    // continue.
    if (refuse(salesPhoneRefusal()))
        return;
    // Fixed before posting and captured by value, because the answer arrives after this method has
    // returned and has to match the path that was used.
    const bool modify = m_id.isValid();
    auto *request = FormSender(this, &m_submitting)
                        .post(modify ? api::nhouse_modify : api::nhouse_add, newhouseform::projectBody(m_fields, m_id));
    // Only a successful answer is handled here: the owner of the form is told first through
    // addSuccess, then the user sees the text for an edit or an addition.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, modify] {
        emit addSuccess();
        showTip(modify ? QStringLiteral("修改新房楼盘成功！") : QStringLiteral("添加新房楼盘成功！"));
    });
}

void AddNewHouseProductWidget::inputLimit()
{
    // A refused keystroke (the point of "0.5" in the price) is said under the
    // field rather than dropped silently, which would keep "05".
    acceptDigits(lineEdit_price, 9);
    // unfinishedFigure relies on the rules set in this method: it asks these inputs whether their
    // text is acceptable and for the hint. A figure given a rule here should also be listed there.
    acceptDigits(lineEdit_huCount, 9);
    acceptPhone(lineEdit_phone);
    acceptPhone(lineEdit_phone_sales);
    acceptPercent(lineEdit_greenRate);
    for (QLineEdit *edit : {lineEdit_capacityRate, lineEdit_areaCovered, lineEdit_areaBuilding})
        acceptDecimals(edit);
}

// Covers only the three boxes whose items are fixed. The region boxes get the same two calls from
// refill and deal_areaChooseDeal each time their lists change.
void AddNewHouseProductWidget::comboboxSet()
{
    for (CustomComboBox *box : {comboBox_status, comboBox_ChanQuan, comboBox_houseType}) {
        box->makeComboEditable();
        box->setComboItemHeight(30);
    }
}

// Sets the default times and dates and connects the openers. It runs in the constructor, so a
// record loaded afterwards replaces these defaults.
void AddNewHouseProductWidget::dateUISet()
{
    // A single H reads and writes hours without a leading zero, which fits the default "9:00".
    const QString time = QStringLiteral("H:mm");
    const QString date = QStringLiteral("yyyy-MM-dd");
    pushButton_receptionDate_before->setText(QStringLiteral("9:00"));
    pushButton_receptionDate_after->setText(QStringLiteral("18:00"));
    // Both ends of the validity start as today, until the user or a record changes them.
    pushButton_validDate_before->setText(QDate::currentDate().toString(date));
    pushButton_validDate_after->setText(QDate::currentDate().toString(date));
    // The numbers 1 to 6 tie each opener to its field and are read by both switches in dateChoose.
    // The two typed dates open from their calendar button only, the other four from the button
    // that shows the value.
    const QList<std::tuple<QPushButton *, int, QString>> openers{
        {pushButton_receptionDate_before, 1, time}, {pushButton_receptionDate_after, 2, time},
        {pushButton_openDate_right, 3, date},       {pushButton_validDate_before, 4, date},
        {pushButton_validDate_after, 5, date},      {pushButton_giveHouseDate_right, 6, date}};
    for (const auto &opener : openers) {
        const int type = std::get<1>(opener);
        const QString format = std::get<2>(opener);
        // type and format are captured by value, as the loop variables are gone by the time the
        // button is clicked.
        connect(std::get<0>(opener), &QPushButton::clicked, this, [this, type, format] { dateChoose(type, format); });
    }
    // The calendar beside a time the button shows is no stop of its own.
    servedByItsField(pushButton_receptionDate_before_right, pushButton_receptionDate_before);
    servedByItsField(pushButton_receptionDate_after_right, pushButton_receptionDate_after);
    servedByItsField(pushButton_validDate_before_right, pushButton_validDate_before);
    servedByItsField(pushButton_validDate_after_right, pushButton_validDate_after);
}

// Opens the chooser with the present value of one field and writes the result back into it. The
// first switch reads and the second, inside the result handler, writes; their cases must name the
// same widget for the same number.
void AddNewHouseProductWidget::dateChoose(int type, QString format)
{
    QString current;
    switch (type) {
    case 1: current = pushButton_receptionDate_before->text(); break;
    case 2: current = pushButton_receptionDate_after->text(); break;
    case 3: current = lineEdit_openDate->text(); break;
    case 4: current = pushButton_validDate_before->text(); break;
    case 5: current = pushButton_validDate_after->text(); break;
    case 6: current = lineEdit_giveHouseDate->text(); break;
    default: break;
    }
    // A text that does not match the format gives an invalid QDateTime. That can happen with the
    // two typed dates, where "2025-06-30" parses and a remark in words does not.
    const QDateTime preset = type >= 1 && type <= 6 ? QDateTime::fromString(current, format) : QDateTime();
    auto *chooser = new CustomDateChooseWidghet(this);
    CommonAddWidget *popup = newhousekit::openShadedPopup(this, QSize(462, 262), QStringLiteral("选择日期"), chooser);
    chooser->setDateTime(preset);
    // The same format is used for reading the field above, so a result written in it can be parsed
    // again the next time the chooser is opened.
    chooser->setFormat(format);
    // Slots run in the order of their connection, so closeWidget is called first and the field is
    // written after it.
    connect(chooser, &CustomDateChooseWidghet::resultDate, popup, &CommonAddWidget::closeWidget);
    connect(chooser, &CustomDateChooseWidghet::resultDate, this, [this, type](const QString &result) {
        switch (type) {
        case 1: pushButton_receptionDate_before->setText(result); break;
        case 2: pushButton_receptionDate_after->setText(result); break;
        case 3: lineEdit_openDate->setText(result); break;
        case 4: pushButton_validDate_before->setText(result); break;
        case 5: pushButton_validDate_after->setText(result); break;
        case 6: lineEdit_giveHouseDate->setText(result); break;
        default: break;
        }
    });
}

// Adds one person below those already in the group. before is the widget that follows the group,
// so inserting at its index puts each new row at the end: after A and B the order is own line, A,
// B, before.
void AddNewHouseProductWidget::addRow(QList<QPointer<AddLinkPeopleView>> *rows, QWidget *before, const QVariantMap &map)
{
    auto *row = new AddLinkPeopleView(this, true);
    if (!map.isEmpty())
        row->addLinkPeople(map, false);
    // The form of address is remembered on the row itself, since the row does not show it.
    // contactsJson sends it back; an empty map leaves an empty text here.
    row->setProperty(keptLevelProperty, jsonfields::text(map.value(QStringLiteral("level"))));
    verticalLayout_content->insertWidget(verticalLayout_content->indexOf(before), row);
    // Appending keeps the list in the order seen on screen, which is also the order of the posted
    // array.
    rows->append(row);
    // rows points at a member list of this form. With the form as context the connection ends with
    // it, so the pointer stays valid whenever the handler runs.
    connect(row, &AddLinkPeopleView::deleteLinkPeople, this, [this, rows, row] {
        verticalLayout_content->removeWidget(row);
        // Taken out at once, because the QPointer stays set until the deferred deletion. A submit
        // in between would otherwise still send the deleted person.
        rows->removeAll(row);
        row->hide();
        // The row is the sender of the signal being handled, so it may not be deleted on the spot;
        // deleteLater waits for the event loop.
        row->deleteLater();
    });
}

// The first sales line follows the contacts, so new contacts go in just above it.
void AddNewHouseProductWidget::addNewLinkPeople(QVariantMap map)
{
    addRow(&m_contactRows, firstLinkPeopleWidget_sales, map);
}

// The tag row follows the sales staff and serves as their marker in the same way.
void AddNewHouseProductWidget::addNewSalesLinkPeople(QVariantMap map)
{
    addRow(&m_salesRows, widget_tags, map);
}

// Starts the region cascade once, from the constructor's timer. The city model must exist before
// the first fill, because deal_provinceChooseDeal returns without it.
void AddNewHouseProductWidget::regionSetUp()
{
    if (!m_cityModel)
        m_cityModel = new CityMessage_Model(this);
    districAndAreaSet();
    // activated is sent only when the user picks an entry, not when code calls setCurrentIndex.
    // The fills can therefore run without triggering these slots, and refill has to call the next
    // step itself.
    connect(comboBox_province, QOverload<int>::of(&QComboBox::activated), this,
            &AddNewHouseProductWidget::deal_provinceChooseDeal);
    connect(comboBox_city, QOverload<int>::of(&QComboBox::activated), this, &AddNewHouseProductWidget::deal_cityChooseDeal);
    connect(comboBox_quYu, QOverload<int>::of(&QComboBox::activated), this, &AddNewHouseProductWidget::deal_areaChooseDeal);
}

void AddNewHouseProductWidget::refill(CustomComboBox *box, const QStringList &names, const QString &kept,
                                      const std::function<void(int)> &next)
{
    // The stored entry, else the one shown, stays where the new list holds
    // it; otherwise the first is chosen. A place kept by its position would
    // be another province's city, or none at all with the districts of the
    // city left behind.
    int index = names.indexOf(kept);
    // With the list A, B, C: a stored B gives index 1; if the stored name is missing and C is
    // shown, the index is 2; if neither is there, indexOf gives -1 and qMax makes it 0. The shown
    // text has to be read before clear empties the box.
    if (index < 0)
        index = qMax(0, names.indexOf(box->currentText()));
    box->clear();
    box->addItems(names);
    box->makeComboEditable();
    box->setComboItemHeight(30);
    // An empty list leaves the box empty and does not call next, as there is no entry to go on
    // with.
    if (!names.isEmpty()) {
        box->setCurrentIndex(index);
        // Passes the chosen index down by hand, so the box below is filled to match: province to
        // city, city to district, district to area.
        next(index);
    }
}

// Begins the cascade with the provinces. The list is copied out of a short-lived model and kept,
// because later indexes of the province box are looked up in it.
void AddNewHouseProductWidget::districAndAreaSet()
{
    auto *model = new Province_Model(this);
    m_provinces = model->provinceList();
    model->deleteLater();
    QStringList names;
    for (const auto &province : qAsConst(m_provinces))
        names << province.name;
    refill(comboBox_province, names, m_fields.value(QStringLiteral("province")),
           [this](int index) { deal_provinceChooseDeal(index); });
}

// Fills the cities of a province, both for a click by the user and for the first fill through
// refill.
void AddNewHouseProductWidget::deal_provinceChooseDeal(int index)
{
    if (index < 0 || index >= m_provinces.size() || !m_cityModel)
        return;
    // Replaced together with the contents of the box, since deal_cityChooseDeal uses the box's
    // index to find the city here.
    m_cities = m_cityModel->cityListOfProvince(m_provinces.at(index).id);
    QStringList names;
    for (const auto &city : qAsConst(m_cities))
        names << city.name;
    // The project's stored city wins whenever the chosen province has it. For another province the
    // name is not found, and refill falls back to the shown or the first one.
    refill(comboBox_city, names, m_fields.value(QStringLiteral("cityname")),
           [this](int next) { deal_cityChooseDeal(next); });
}

// Requests the districts of a city. The boxes for district and area change only when
// deal_OneCityDistrictData gets the answer.
void AddNewHouseProductWidget::deal_cityChooseDeal(int index)
{
    if (index < 0 || index >= m_cities.size())
        return;
    // A newer city drops the answer for the one before.
    m_districtRequest->post(api::app_getcitydistrict, FormBody().add(QStringLiteral("city"), m_cities.at(index).cityid));
}

void AddNewHouseProductWidget::deal_OneCityDistrictData(QJsonValue value)
{
    auto *model = new DistrictArea_Model(value, this);
    // Copied before the model is given up for deletion. The index of the district box is later
    // looked up in this list.
    m_districts = model->districtList;
    model->deleteLater();
    QStringList names;
    for (const auto &district : qAsConst(m_districts))
        names << district.name;
    if (names.isEmpty()) {
        // No district of the new city: none of the old city's areas stays.
        comboBox_quYu->clear();
        comboBox_pianQu->clear();
        return;
    }
    // Selects the stored district where the city has it and goes on to its areas.
    refill(comboBox_quYu, names, m_fields.value(QStringLiteral("district")),
           [this](int next) { deal_areaChooseDeal(next); });
}

// The last step of the cascade. It prefers the stored area and otherwise takes the first; unlike
// refill it does not look at the area shown before, which belonged to another district.
void AddNewHouseProductWidget::deal_areaChooseDeal(int index)
{
    if (index < 0 || index >= m_districts.size())
        return;
    QStringList names;
    for (const auto &area : m_districts.at(index).area)
        names << area.name;
    // A district without areas gets one entry, 其他. An empty box would make getAllData keep the
    // stored area, which belongs to a district that may no longer be chosen.
    if (names.isEmpty())
        names << QStringLiteral("其他");
    comboBox_pianQu->clear();
    comboBox_pianQu->addItems(names);
    comboBox_pianQu->makeComboEditable();
    comboBox_pianQu->setComboItemHeight(30);
    comboBox_pianQu->setCurrentIndex(0);
    // Looked up after the first entry has been set, so a stored area that is not in this district
    // leaves the first one chosen.
    const int kept = names.indexOf(m_fields.value(QStringLiteral("areas")));
    if (kept >= 0)
        comboBox_pianQu->setCurrentIndex(kept);
}

// Opens the marking page in a popup over the form. The result does not come back from here but
// through the bridge signal, which annotateDataDeal handles.
void AddNewHouseProductWidget::mapMark()
{
    auto *popup = new CommonAddWidget(this, true);
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Fills the usable area of the primary screen. The fixed size is for the case where Qt reports
    // no screen.
    popup->resize(screen ? screen->availableGeometry().size() : QSize(1024, 700));
    popup->showWidget(QStringLiteral("新房地图标注"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *web = new MyWebWidget(this);
    web->setObjectName(QStringLiteral("markPage"));
    popup->insertContent(0, web);
    popup->show();
    // Connected before the page is loaded, so no mark it sends can arrive unheard.
    connect(web->webView()->bridge(), &Bridge::annotateData, this, &AddNewHouseProductWidget::annotateDataDeal);
    // An existing mark is handed over for correction. Without one the page gets the city now shown
    // in the box, which can be empty while the region lists are still missing.
    web->loadUrl(newhouseform::markPageAddress(m_fields.value(QStringLiteral("lng")),
                                               m_fields.value(QStringLiteral("lat")), comboBox_city->currentText()));
}

// Takes a mark from the map page. A text that acceptMark refuses changes nothing, so an earlier
// valid mark survives it.
void AddNewHouseProductWidget::annotateDataDeal(QString txt)
{
    QString lng, lat;
    if (newhouseform::acceptMark(txt, &lng, &lat)) {
        m_fields[QStringLiteral("lng")] = lng;
        m_fields[QStringLiteral("lat")] = lat;
    }
    // The button is derived from m_fields alone, so refreshing it is harmless when nothing has
    // changed.
    updataMarkStatu();
}

// Shows whether a mark is set. Both coordinates are needed, as in the check in submitData, so half
// a mark also shows as unmarked.
void AddNewHouseProductWidget::updataMarkStatu()
{
    if (m_fields.value(QStringLiteral("lng")).isEmpty() || m_fields.value(QStringLiteral("lat")).isEmpty()) {
        pushButton_mapMark->setText(QStringLiteral("地图未标注"));
        pushButton_mapMark->setStyleSheet(QStringLiteral("border:1px solid red;color: rgb(255, 0, 0);"));
    } else {
        pushButton_mapMark->setText(QStringLiteral("地图已标注"));
        pushButton_mapMark->setStyleSheet(QStringLiteral("border:1px solid rgb(221,221,221);color: rgb(60, 60, 60);"));
    }
}

// Connects the chip view with its row and with the picker. A click on the caption button and a
// click in the view both open the same dialog.
void AddNewHouseProductWidget::newHouseTags()
{
    // The row grows with its chips but never gets a minimum below 40: a reported height of 25
    // gives 40, one of 96 gives 96.
    connect(tagsWidget, &ApplicationItemChooseView::heightChange, this,
            [this](int height) { widget_tags->setMinimumHeight(qMax(40, height)); });
    connect(tagsToolButton, &QToolButton::clicked, this, &AddNewHouseProductWidget::addNewHouseTags);
    connect(tagsWidget, &ApplicationItemChooseView::click, this, &AddNewHouseProductWidget::addNewHouseTags);
    tagsWidget->setPickerButton(tagsToolButton);
}

// Opens the tag picker with the present chips preselected. The titles it returns replace the chips
// as a whole, so a tag deselected there disappears from the form.
void AddNewHouseProductWidget::addNewHouseTags()
{
    QStringList chosen;
    for (const QVariantMap &item : tagsWidget->getItemList())
        chosen << jsonfields::text(item.value(QStringLiteral("title")));
    auto *picker = new AddTagWidget(this);
    // The options come from deal_tagsData. Until that answer has arrived the list is empty and the
    // picker has nothing to offer.
    picker->setTagList(m_tagOptions, chosen, 5);
    picker->setTitle(QStringLiteral("选择新房标签"));
    picker->show();
    connect(picker, &AddTagWidget::backChooseValue, this, [this](const QStringList &titles) {
        QList<QVariantMap> chips;
        for (const QString &title : titles)
            chips << titleItem(title);
        tagsWidget->setAddHousePeiTao(chips, 4);
    });
}

// Fetches the tag options once, during construction. A failure is reported by warnOnRequestFailure
// and leaves m_tagOptions empty; the rest of the form does not depend on it.
void AddNewHouseProductWidget::downloadTags()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &AddNewHouseProductWidget::deal_tagsData);
    // The request object serves this one download and disposes of itself when it has finished.
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::nhouse_getnewhouseconfig, QByteArray());
}

// Stores the tag names from the "nhtags" entry for the picker. A reply that is not an object is
// ignored.
void AddNewHouseProductWidget::deal_tagsData(QJsonValue value)
{
    if (!value.isObject())
        return;
    for (const QString &text : jsonfields::texts(value.toObject().value(QStringLiteral("nhtags")))) {
        // Empty names are left out, as setProductData does with the project's own tags.
        if (!text.isEmpty())
            m_tagOptions << text;
    }
}
