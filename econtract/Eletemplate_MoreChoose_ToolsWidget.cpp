/*
 * Edits one template tool made of several choices: its group, its title, whether it is required,
 * and a list of rows. The constructor builds the form and requests the groups, and setGroupData
 * fills in an existing tool before or after they arrive. Rows are added and changed in pop-up
 * editors picked by startAddItem, and both ways end in addItemView. On submit, sureButtonClick
 * turns the rows into JSON through groupDefinition and posts the tool as new or modified,
 * depending on whether it has an id. Combo box entries run parallel to groups, and the row layout
 * runs parallel to itemViews.
 */
#include "econtract/Eletemplate_MoreChoose_ToolsWidget.h"
#include "core/FieldRules.h"
#include "widgets/lists/RowPressHold.h"

#include "econtract/Tools_MoreChoose_Widgets.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "core/ReplyShape.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"

#include <QButtonGroup>
#include <QPointer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

Eletemplate_MoreChoose_ToolsWidget::Eletemplate_MoreChoose_ToolsWidget(QWidget *parent) : QWidget(parent)
{
    // A QWidget subclass paints the background of its style sheet only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget{font:14px \"微软雅黑\";} Eletemplate_MoreChoose_ToolsWidget,#toolsContent{background:white;}"
                                 "QScrollArea{border:none;background:white;}"
                                 "QScrollBar:vertical{width:8px;background:white;}"
                                 "QScrollBar::handle:vertical{background:rgb(181,181,181);border-radius:4px;min-height:20px;}"
                                 "#pushButton_addItem{border:none;color:rgb(52,133,234);}"
                                 "#widget_item{border:1px solid rgb(221,221,221);}"
                                 "#pushButton_submit{background:rgb(12,145,235);color:white;font:16px \"微软雅黑\";border-radius:20px;"
                                 "min-height:40px;}"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *area = new QScrollArea(this);
    area->setWidgetResizable(true);
    outer->addWidget(area);
    auto *content = new QWidget(area);
    content->setObjectName(QStringLiteral("toolsContent"));
    auto *form = new QFormLayout(content);
    form->setContentsMargins(30, 20, 30, 20);
    comboBox_group = new CustomComboBox(content);
    comboBox_group->setObjectName(QStringLiteral("comboBox_group"));
    comboBox_group->setMinimumHeight(34);
    form->addRow(QStringLiteral("选择分组   "), comboBox_group);
    lineEdit_name = new QLineEdit(content);
    lineEdit_name->setObjectName(QStringLiteral("lineEdit_name"));
    lineEdit_name->setPlaceholderText(QStringLiteral("请输入标题名"));
    lineEdit_name->setMinimumHeight(34);
    form->addRow(QStringLiteral("标题   "), lineEdit_name);
    auto *requiredBox = new QWidget(content);
    auto *requiredLayout = new QHBoxLayout(requiredBox);
    requiredLayout->setContentsMargins(0, 0, 0, 0);
    radioButton_required_false = new QRadioButton(QStringLiteral("选填项"), requiredBox);
    radioButton_required_false->setObjectName(QStringLiteral("radioButton_required_false"));
    radioButton_required_true = new QRadioButton(QStringLiteral("必填项"), requiredBox);
    radioButton_required_true->setObjectName(QStringLiteral("radioButton_required_true"));
    auto *requiredGroup = new QButtonGroup(requiredBox);
    for (QRadioButton *button : {radioButton_required_false, radioButton_required_true}) {
        button->setCursor(Qt::PointingHandCursor);
        requiredGroup->addButton(button);
        requiredLayout->addWidget(button);
    }
    requiredLayout->addStretch(1);
    radioButton_required_false->setChecked(true);
    form->addRow(QStringLiteral("是否必填项   "), requiredBox);
    auto *typeBox = new QWidget(content);
    auto *typeLayout = new QHBoxLayout(typeBox);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    comboBox_item_type = new CustomComboBox(typeBox);
    comboBox_item_type->setObjectName(QStringLiteral("comboBox_item_type"));
    // startAddItem relies on this order: entry 0 is a row of type 0, entry 1 of type 2 and entry 2
    // of type 5. A new or moved entry needs its branches changed there as well.
    comboBox_item_type->addItems({QStringLiteral("固定内容"), QStringLiteral("输入框"), QStringLiteral("时间选择器")});
    comboBox_item_type->setMinimumHeight(34);
    comboBox_item_type->setComboItemHeight(30);
    pushButton_addItem = new QPushButton(QStringLiteral("添加>"), typeBox);
    pushButton_addItem->setObjectName(QStringLiteral("pushButton_addItem"));
    pushButton_addItem->setCursor(Qt::PointingHandCursor);
    typeLayout->addWidget(comboBox_item_type, 1);
    typeLayout->addWidget(pushButton_addItem);
    form->addRow(QStringLiteral("选择项   "), typeBox);
    auto *items = new QWidget(content);
    items->setObjectName(QStringLiteral("widget_item"));
    items->setAttribute(Qt::WA_StyledBackground);
    items->setMinimumHeight(120);
    verticalLayout_item = new QVBoxLayout(items);
    // A deleted row's place is taken by the row below at once: the second
    // press of a double click on a delete button must not delete that one.
    new RowPressHold(items);
    verticalLayout_item->setObjectName(QStringLiteral("verticalLayout_item"));
    verticalLayout_item->setSpacing(10);
    verticalLayout_item->setContentsMargins(1, 1, 1, 1);
    // Keeps a few rows together at the top of the box, which is at least 120 high, instead of
    // spreading them over it.
    verticalLayout_item->setAlignment(Qt::AlignTop);
    form->addRow(items);
    pushButton_submit = new QPushButton(QStringLiteral("提交"), content);
    pushButton_submit->setObjectName(QStringLiteral("pushButton_submit"));
    pushButton_submit->setCursor(Qt::PointingHandCursor);
    form->addRow(pushButton_submit);
    area->setWidget(content);

    comboBox_group->clear();
    downloadData();
    connect(pushButton_submit, &QPushButton::clicked, this, &Eletemplate_MoreChoose_ToolsWidget::sureButtonClick);
    // A null view means a new row, whose kind comes from the combo box.
    connect(pushButton_addItem, &QPushButton::clicked, this, [this] { startAddItem(nullptr); });
}

void Eletemplate_MoreChoose_ToolsWidget::downloadData()
{
    auto *request = new NetRequestObjecet(this);
    // If the groups cannot be loaded, the list stays empty and sureButtonClick stops at its group
    // check.
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &Eletemplate_MoreChoose_ToolsWidget::dealGroupData);
    request->download(api::itcontract_toolsgroupposts, QByteArray());
}

void Eletemplate_MoreChoose_ToolsWidget::dealGroupData(const QJsonValue &value)
{
    // Checked before anything is replaced, so a malformed reply leaves the current groups and the
    // selection in place.
    if (!EleContractToolItem_Model::hasIds(value)) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    auto *model = new EleContractToolItem_Model(value, this);
    // The list is copied out, so it outlives the model that parsed it.
    groups = model->list;
    model->deleteLater();
    QStringList names;
    int chosen = -1;
    for (int i = 0; i < groups.size(); ++i) {
        names << groups.at(i).name;
        // Covers a tool set before the groups arrived: setGroupData had nothing to search then, so
        // its group is selected here. With the opposite order, setGroupData selects it itself.
        if (groups.at(i).id == tool.groupId)
            chosen = i;
    }
    // Entry i must stay the name of groups.at(i), since submitting uses the combo box index to
    // look up the group. Names left from an earlier reply would shift that.
    comboBox_group->clear();
    comboBox_group->addItems(names);
    comboBox_group->setComboItemHeight(30);
    if (chosen >= 0)
        comboBox_group->setCurrentIndex(chosen);
}

void Eletemplate_MoreChoose_ToolsWidget::setGroupData(const EleContractToolItem_Model::ItemData &item)
{
    // Kept for later: dealGroupData needs its groupId, and sureButtonClick its id and the key
    // inside its data.
    tool = item;
    for (int i = 0; i < groups.size(); ++i) {
        if (groups.at(i).id == item.groupId) {
            comboBox_group->setCurrentIndex(i);
            break;
        }
    }
    lineEdit_name->setText(item.name);
    const CustomEleContractData_Model::Data data = CustomEleContractData_Model::parseJsonTxt(item.data);
    (data.addcontent.required ? radioButton_required_true : radioButton_required_false)->setChecked(true);
    // Rows are appended to those already shown, so this expects a form that has none yet.
    for (const CustomEleContractData_Model::AddContent &row : data.addcontent.all_choose_list)
        addItemView(row, nullptr);
}

void Eletemplate_MoreChoose_ToolsWidget::startAddItem(Tools_MoreChoose_ItemView *view)
{
    int index = comboBox_item_type->currentIndex();
    // For an existing row its own type decides, not the combo box: a type 5 row opens the date
    // editor even while the combo box stands on the first entry.
    if (view) {
        const int type = view->getData().type;
        if (type == 0)
            index = 0;
        else if (type == 2)
            index = 1;
        else if (type == 5)
            index = 2;
    }
    if (index == 0)
        addNoInputItem(view);
    else if (index == 1)
        addInputItem(view);
    else if (index == 2)
        addDateChooseItem(view);
}

// Shared by the three kinds of row. Editor has to derive from Tools_MoreChoose_EditorBase, whose
// submit signal is connected below, take a parent in its constructor and offer setData. A null
// view opens it with empty content.
template<typename Editor>
void Eletemplate_MoreChoose_ToolsWidget::openEditor(Tools_MoreChoose_ItemView *view, int width, int height,
                                                    const QString &addTitle, const QString &modifyTitle)
{
    const CustomEleContractData_Model::AddContent content = view ? view->getData() : CustomEleContractData_Model::AddContent();
    // Affects the title alone. Whether submitting changes a row or adds one depends on view.
    const bool modify = !content.name.isEmpty() || !content.key.isEmpty();
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(width, height);
    // The title is copied because replace changes the string it is called on. A row named 面积 turns
    // 修改《固定项-%1》填充项 into 修改《固定项-面积》填充项.
    popup->showWidget(modify ? QString(modifyTitle).replace(QStringLiteral("%1"), content.name) : addTitle, nullptr,
                      QColor(0, 0, 0, 30));
    auto *editor = new Editor(this);
    popup->insertContent(0, editor);
    popup->show();
    editor->setData(content);
    // The guarded pointer turns null when the row is destroyed, while the plain one keeps its
    // value. Together they tell a new row (view null) from a deleted one (view set, row null); the
    // plain pointer is used only after that test.
    QPointer<Tools_MoreChoose_ItemView> row(view);
    connect(editor, &Tools_MoreChoose_EditorBase::submit, this, [this, popup, row, view](const CustomEleContractData_Model::AddContent &made) {
        popup->closeWidget();
        // A row deleted while its editor was open gets no content.
        if (view && !row)
            return;
        addItemView(made, view);
    });
}

void Eletemplate_MoreChoose_ToolsWidget::addNoInputItem(Tools_MoreChoose_ItemView *view)
{
    // The %1 stays in the text on purpose: openEditor fills in the row's name.
    openEditor<Tools_MoreChoose_NoInput_Widget>(view, 412, 252, QStringLiteral("添加《固定项》填充项"),
                                                QStringLiteral("修改《固定项-%1》填充项"));
}

void Eletemplate_MoreChoose_ToolsWidget::addInputItem(Tools_MoreChoose_ItemView *view)
{
    openEditor<Tools_MoreChoose_InputTextEdit_Widget>(view, 512, 432, QStringLiteral("添加《输入框》填充项"),
                                                      QStringLiteral("修改《输入框-%1》填充项"));
}

void Eletemplate_MoreChoose_ToolsWidget::addDateChooseItem(Tools_MoreChoose_ItemView *view)
{
    openEditor<Tools_MoreChoose_DateChoose_Widget>(view, 462, 277, QStringLiteral("添加《时间选择框》填充项"),
                                                   QStringLiteral("修改《时间选择框-%1》填充项"));
}

void Eletemplate_MoreChoose_ToolsWidget::addItemView(const CustomEleContractData_Model::AddContent &model,
                                                     Tools_MoreChoose_ItemView *view)
{
    // An edited row takes its new content in place and so keeps its position, which is also its
    // position in the saved tool.
    if (view) {
        view->setData(model);
        return;
    }
    auto *row = new Tools_MoreChoose_ItemView(this);
    row->setData(model);
    connect(row, &Tools_MoreChoose_ItemView::deleteItem, this, [this, row] { removeRow(row); });
    connect(row, &Tools_MoreChoose_ItemView::modifyItem, this, [this, row] { startAddItem(row); });
    // Layout and list grow together, so a row has the same index in both. removeRow finds the
    // index in the one and uses it on the other.
    verticalLayout_item->addWidget(row);
    itemViews.append(row);
}

void Eletemplate_MoreChoose_ToolsWidget::removeRow(Tools_MoreChoose_ItemView *view)
{
    const int index = verticalLayout_item->indexOf(view);
    // A row already taken out is no longer in the layout, so a repeated call does nothing.
    if (index < 0)
        return;
    verticalLayout_item->removeWidget(view);
    // Taking a widget out of a layout does not hide it. Without this the row would stay painted
    // until it is deleted.
    view->hide();
    // This runs inside the row's own deleteItem signal, so the row must live until that signal has
    // returned.
    view->deleteLater();
    if (index < itemViews.size())
        itemViews.removeAt(index);
}

// Builds the stored form of a tool in two parts: addcontent describes the input form with its
// rows, and keys lists the values that can be filled in, where one row may give several. Uses no
// member state, only its arguments.
QVariantMap Eletemplate_MoreChoose_ToolsWidget::groupDefinition(const QString &groupName, const QString &title, const QString &key,
                                                                bool required,
                                                                const QList<CustomEleContractData_Model::AddContent> &rows)
{
    QVariantList choices;
    // The first entry stands for the tool as a whole, under its own title and key; the entries of
    // the rows follow in row order.
    QVariantList keys{QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("name"), title}, {QStringLiteral("key"), key}}};
    auto entry = [](const QString &t, const QString &n, const QString &k) {
        return QVariantMap{{QStringLiteral("title"), t}, {QStringLiteral("name"), n}, {QStringLiteral("key"), k}};
    };
    for (const CustomEleContractData_Model::AddContent &row : rows) {
        choices << row.toMap();
        const QString n = row.name;
        const QString k = row.key;
        // Fixed content and plain input have a single written form, so they give one entry under
        // the row's own key.
        if (row.type == 0 || (row.type == 2 && !row.money)) {
            keys << entry(n, n, k);
        } else if (row.type == 2) {
            // A money input gives three entries for one value. With the key k1 they are k1 for
            // figures, k1_word for the amount in words and k1_wan for the amount in units of ten
            // thousand.
            keys << entry(n + QStringLiteral("(小写)"), n + QStringLiteral("(小写)"), k)
                 << entry(n + QStringLiteral("(大写)"), n + QStringLiteral("(大写)"), k + QStringLiteral("_word"))
                 << entry(n + QStringLiteral("(万)"), n + QStringLiteral("(万)"), k + QStringLiteral("_wan"));
        } else if (row.type == 5) {
            // A date gives two entries, k1 and k1_word for example. Only the title shows the
            // format; the name stays the row's plain name, unlike the money entries, where both
            // carry the suffix.
            keys << entry(n + QStringLiteral("(格式：_-_-_)"), n, k);
            QVariantMap word = entry(n + QStringLiteral("(格式：_年_月_日)"), n, k + QStringLiteral("_word"));
            // This entry brings its own blank text with the year, month and day signs in it; the
            // tool as a whole has a line of underscores.
            word.insert(QStringLiteral("replace"), QStringLiteral("  年 月 日"));
            keys << word;
        }
    }
    // Here title is the name of the group and name is the tool's title, whereas the entries in
    // keys use the tool's title for both.
    const QVariantMap addcontent{{QStringLiteral("title"), groupName}, {QStringLiteral("type"), 19}, {QStringLiteral("name"), title},
                                 {QStringLiteral("key"), key}, {QStringLiteral("required"), required},
                                 {QStringLiteral("all_choose_list"), choices}};
    return QVariantMap{{QStringLiteral("addcontent"), addcontent}, {QStringLiteral("name"), title}, {QStringLiteral("key"), key},
                       {QStringLiteral("replace"), QStringLiteral("__________")}, {QStringLiteral("keys"), keys}};
}

void Eletemplate_MoreChoose_ToolsWidget::sureButtonClick()
{
    const int groupIndex = comboBox_group->currentIndex();
    // Catches both no selection (-1) and an empty group list, where even index 0 is out of range.
    // The later calls of groups.at depend on it.
    if (groupIndex < 0 || groupIndex >= groups.size()) {
        warnAt(comboBox_group, QStringLiteral("请选择组"));
        return;
    }
    const QString title = lineEdit_name->text();
    if (fieldrules::isBlank(title)) {
        warnAt(lineEdit_name, QStringLiteral("请填写标题"));
        return;
    }
    if (itemViews.isEmpty()) {
        showWarning(QStringLiteral("请添加至少一个选择项"));
        return;
    }
    // An existing tool keeps its key, even under a new title or in another group. Only a tool
    // whose data holds no key gets one made.
    QString key = CustomEleContractData_Model::parseJsonTxt(tool.data).addcontent.key;
    if (key.isEmpty())
        key = makeToolKey(this);
    QList<CustomEleContractData_Model::AddContent> rows;
    // The rows are read as they stand now, and their order on screen becomes the order of the
    // choices and keys in the saved data.
    for (Tools_MoreChoose_ItemView *row : qAsConst(itemViews))
        rows << row->getData();
    const QString data = CustomEleContractData_Model::mapToJsonText(
        groupDefinition(groups.at(groupIndex).name, title, key, radioButton_required_true->isChecked(), rows));
    FormBody body;
    // The id is sent only for an existing tool. The path below is chosen by the same test, and the
    // two must agree: modify goes with an id, add without.
    if (tool.id.isValid())
        body.add(QStringLiteral("id"), tool.id);
    // The group comes from the combo box, not from the loaded tool, so choosing another one moves
    // the tool there.
    body.add(QStringLiteral("gid"), groups.at(groupIndex).id).add(QStringLiteral("name"), title).add(QStringLiteral("data"), data);
    const QString path = tool.id.isValid() ? api::itcontract_toolsmodify : api::itcontract_toolsadd;
    auto *request = FormSender(this).once().keepRequest().post(path, body);
    // Without a request object there is no reply to wait for, and operateSuccess is not reached.
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, &Eletemplate_MoreChoose_ToolsWidget::operateSuccess);
}
