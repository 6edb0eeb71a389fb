#include "search/TSearchForm.h"

#include "search/RecordSearch.h"
#include "search/TreeOrder.h"
#include "window/DocumentState.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace scrivora {

namespace {

template <typename Control>
Control* makeControl(QWidget* parent, const char* name) {
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption, bool checked) {
    auto* box = makeControl<QCheckBox>(parent, name);
    box->setText(caption);
    box->setChecked(checked);
    return box;
}

}  // namespace

TSearchForm::TSearchForm(const DocumentState& document, RecordTree& tree, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      document_(document),
      tree_(tree) {
    setObjectName(QStringLiteral("SearchForm"));
    setWindowTitle(QStringLiteral("Поиск записей"));
    setModal(false);
    buildControls();
    resize(minimumSizeHint().expandedTo(QSize(694, 375)));
    connect(SearchButton, &QPushButton::clicked, this, &TSearchForm::SearchButtonClick);
    connect(Results_ListBox, &QListWidget::itemClicked, this, &TSearchForm::Results_ListBoxClick);
}

void TSearchForm::buildControls() {
    SearchString_Edit = makeControl<QLineEdit>(this, "SearchString_Edit");
    SearchString_Edit->setMinimumSize(569, 21);
    SearchButton = makeControl<QPushButton>(this, "SearchButton");
    SearchButton->setText(QStringLiteral("Поиск"));
    SearchButton->setMinimumSize(90, 21);
    // Enter is the window's key: a default button would run the search a second time.
    SearchButton->setAutoDefault(false);
    SearchInTitle_CheckBox =
        makeCheckBox(this, "SearchInTitle_CheckBox", QStringLiteral("Искать в названиях записей"), true);
    SearchInText_CheckBox =
        makeCheckBox(this, "SearchInText_CheckBox", QStringLiteral("Искать в тексте записей"), false);
    SearchInTags_CheckBox =
        makeCheckBox(this, "SearchInTags_CheckBox", QStringLiteral("Искать в тегах"), false);
    Results_ListBox = makeControl<QListWidget>(this, "Results_ListBox");
    Results_ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    Results_ListBox->setMinimumSize(678, 288);
    TreeIndexArray_ListBox = makeControl<QListWidget>(this, "TreeIndexArray_ListBox");
    TreeIndexArray_ListBox->hide();

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(SearchString_Edit, 1);
    searchRow->addSpacing(19);
    searchRow->addWidget(SearchButton);
    auto* optionRow = new QHBoxLayout;
    optionRow->setContentsMargins(12, 0, 0, 0);
    for (QCheckBox* box : {SearchInTitle_CheckBox, SearchInText_CheckBox, SearchInTags_CheckBox}) {
        optionRow->addWidget(box);
        optionRow->addSpacing(24);
    }
    optionRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 16, 8, 7);
    layout->addLayout(searchRow);
    layout->addSpacing(6);
    layout->addLayout(optionRow);
    layout->addSpacing(6);
    layout->addWidget(Results_ListBox, 1);

    for (QWidget* control :
         {static_cast<QWidget*>(SearchString_Edit), static_cast<QWidget*>(SearchButton),
          static_cast<QWidget*>(SearchInTitle_CheckBox), static_cast<QWidget*>(SearchInText_CheckBox),
          static_cast<QWidget*>(SearchInTags_CheckBox), static_cast<QWidget*>(Results_ListBox)})
        control->installEventFilter(this);
}

void TSearchForm::SearchButtonClick() {
    Results_ListBox->clear();
    TreeIndexArray_ListBox->clear();
    if (!document_.isOpen()) return;
    // Counted in the tree's order, as a result is opened: a node whose title was emptied is in the tree
    // though not among the document's titled elements.
    const std::vector<DocumentNode> nodes = TreeOrder(tree_).nodes();
    const SearchFields fields{SearchInTitle_CheckBox->isChecked(), SearchInText_CheckBox->isChecked(),
                              SearchInTags_CheckBox->isChecked()};
    for (const int index : RecordSearch(document_.XMLData, fields).find(nodes, SearchString_Edit->text()))
        addResult(nodes[static_cast<size_t>(index)].title, index);
}

void TSearchForm::showFoundNodes(const std::vector<DocumentNode>& nodes, const std::vector<int>& found) {
    Results_ListBox->clear();
    TreeIndexArray_ListBox->clear();
    for (const int index : found) addResult(nodes[static_cast<size_t>(index)].title, index);
    show();
    raise();
    activateWindow();
}

void TSearchForm::addResult(const QString& title, int nodeIndex) {
    Results_ListBox->addItem(title);
    TreeIndexArray_ListBox->addItem(QString::number(nodeIndex));
}

// The text is marked as the search field holds it now, whatever field found the result.
void TSearchForm::Results_ListBoxClick() {
    const int line = Results_ListBox->currentRow();
    if (line < 0 || line >= TreeIndexArray_ListBox->count()) return;
    const int nodeIndex = TreeIndexArray_ListBox->item(line)->text().toInt();
    const QString markText = SearchInText_CheckBox->isChecked()
                                 ? RecordSearch::normalizedSearchText(SearchString_Edit->text())
                                 : QString();
    emit resultChosen(nodeIndex, markText);
}

void TSearchForm::FormKeyDown(int key) {
    if (key == Qt::Key_Escape)
        hide();
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        SearchButtonClick();
}

// The window sees a key before the control that has the focus, which then receives it as well.
bool TSearchForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) FormKeyDown(static_cast<QKeyEvent*>(event)->key());
    if (watched == Results_ListBox) followKeysInResults(*event);
    return QDialog::eventFilter(watched, event);
}

// A key that moves through the results shows the result reached, as a click does; a held key repeats
// its presses, and the record is shown once, when the key is let go.
void TSearchForm::followKeysInResults(const QEvent& event) {
    if (event.type() == QEvent::KeyPress && !lineBeforeKey_) lineBeforeKey_ = Results_ListBox->currentRow();
    if (event.type() != QEvent::KeyRelease || static_cast<const QKeyEvent&>(event).isAutoRepeat()) return;
    const std::optional<int> before = std::exchange(lineBeforeKey_, std::nullopt);
    if (before && *before != Results_ListBox->currentRow()) Results_ListBoxClick();
}

// A control that leaves Enter or Esc to the window has already passed it through FormKeyDown.
void TSearchForm::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (!focusWidget() || focusWidget() == this) FormKeyDown(key);
    event->accept();
}

}  // namespace scrivora
