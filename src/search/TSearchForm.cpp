#include "search/TSearchForm.h"

#include "localization/Messages.h"
#include "search/SearchIndexFeed.h"
#include "search/SearchOptions.h"
#include "search/SearchResultDelegate.h"
#include "search/TitlePath.h"
#include "search/TreeOrder.h"
#include "window/DocumentState.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <utility>

namespace scrivora {

namespace {

// Results are listed a batch at a time, so that the first are there at once and the window answers
// while a common word's hundred thousand lines go in.
constexpr int ResultBatch = 2000;
constexpr int SnippetBefore = 30;
constexpr int SnippetAfter = 70;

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

QString oneLine(QString text) {
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// The found text in its context, the match in bold.
QString snippetHtml(const QString& text, const Occurrences& found) {
    if (found.start < 0 || found.start + found.length > text.size()) return {};
    const qsizetype from = std::max<qsizetype>(0, found.start - SnippetBefore);
    const qsizetype to = std::min<qsizetype>(text.size(), found.start + found.length + SnippetAfter);
    return (from > 0 ? QStringLiteral("…") : QString()) +
           oneLine(text.mid(from, found.start - from)).toHtmlEscaped() + QStringLiteral("<b>") +
           oneLine(text.mid(found.start, found.length)).toHtmlEscaped() + QStringLiteral("</b>") +
           oneLine(text.mid(found.start + found.length, to - found.start - found.length)).toHtmlEscaped() +
           (to < text.size() ? QStringLiteral("…") : QString());
}

}  // namespace

TSearchForm::TSearchForm(const DocumentState& document, RecordTree& tree, SearchIndexFeed& index,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      document_(document),
      tree_(tree),
      index_(index) {
    setObjectName(QStringLiteral("SearchForm"));
    setWindowTitle(QStringLiteral("Поиск записей"));
    setModal(false);
    buildControls();
    resize(minimumSizeHint().expandedTo(QSize(694, 375)));
    connect(SearchButton, &QPushButton::clicked, this, &TSearchForm::SearchButtonClick);
    connect(Results_ListBox, &QListWidget::itemClicked, this, &TSearchForm::Results_ListBoxClick);
    connect(SearchString_Edit, &QLineEdit::textEdited, this, &TSearchForm::startTypedSearch);
    connect(&liveSearch_, &LiveSearch::firstFound, this, &TSearchForm::showFirstHits);
    connect(&liveSearch_, &LiveSearch::finished, this,
            [this](const std::vector<SearchHit>& hits) { showHits(hits, false); });
    // A search typed before every text was indexed is run again when the last one is.
    connect(&index_, &SearchIndexFeed::indexChanged, this, [this] {
        if (isVisible() && searchCaption_.isEmpty() && !searchedText_.isEmpty()) startTypedSearch();
    });
    moreResults_.setInterval(0);
    connect(&moreResults_, &QTimer::timeout, this, &TSearchForm::addMoreResults);
}

void TSearchForm::watchEditor(QTextEdit& editor, std::function<pugi::xml_node()> shownRecord) {
    editor_ = &editor;
    shownRecord_ = std::move(shownRecord);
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
    buildOptionControls();
    SearchStatus_Label = makeControl<QLabel>(this, "SearchStatus_Label");
    SearchStatus_Label->setTextFormat(Qt::PlainText);
    Results_ListBox = makeControl<QListWidget>(this, "Results_ListBox");
    Results_ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    Results_ListBox->setMinimumSize(678, 288);
    Results_ListBox->setUniformItemSizes(true);
    Results_ListBox->setItemDelegate(
        new SearchResultDelegate([this](int row) { return describe(row); }, Results_ListBox));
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
    auto* matchRow = new QHBoxLayout;
    matchRow->setContentsMargins(12, 0, 0, 0);
    for (QCheckBox* box : {WholeWord_CheckBox, MatchCase_CheckBox, RegularExpression_CheckBox}) {
        matchRow->addWidget(box);
        matchRow->addSpacing(24);
    }
    matchRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 16, 8, 7);
    layout->addLayout(searchRow);
    layout->addSpacing(6);
    layout->addLayout(optionRow);
    layout->addLayout(matchRow);
    layout->addWidget(SearchStatus_Label);
    layout->addWidget(Results_ListBox, 1);

    for (QWidget* control :
         {static_cast<QWidget*>(SearchString_Edit), static_cast<QWidget*>(SearchButton),
          static_cast<QWidget*>(SearchInTitle_CheckBox), static_cast<QWidget*>(SearchInText_CheckBox),
          static_cast<QWidget*>(SearchInTags_CheckBox), static_cast<QWidget*>(WholeWord_CheckBox),
          static_cast<QWidget*>(MatchCase_CheckBox), static_cast<QWidget*>(RegularExpression_CheckBox),
          static_cast<QWidget*>(Results_ListBox)})
        control->installEventFilter(this);
}

// The match options are the user's own and outlive the program, in the search options file.
void TSearchForm::buildOptionControls() {
    const MatchOptions kept = SearchOptions::read();
    WholeWord_CheckBox = makeCheckBox(this, "WholeWord_CheckBox", QStringLiteral("Слово целиком"), kept.wholeWord);
    MatchCase_CheckBox =
        makeCheckBox(this, "MatchCase_CheckBox", QStringLiteral("С учётом регистра"), kept.matchCase);
    RegularExpression_CheckBox = makeCheckBox(this, "RegularExpression_CheckBox",
                                              QStringLiteral("Регулярное выражение"), kept.regularExpression);
    for (QCheckBox* box : {WholeWord_CheckBox, MatchCase_CheckBox, RegularExpression_CheckBox})
        connect(box, &QCheckBox::toggled, this, [this] {
            SearchOptions::write(matchOptions());
            startTypedSearch();
        });
    for (QCheckBox* box : {SearchInTitle_CheckBox, SearchInText_CheckBox, SearchInTags_CheckBox})
        connect(box, &QCheckBox::toggled, this, &TSearchForm::startTypedSearch);
}

MatchOptions TSearchForm::matchOptions() const {
    return {WholeWord_CheckBox->isChecked(), MatchCase_CheckBox->isChecked(),
            RegularExpression_CheckBox->isChecked()};
}

SearchFields TSearchForm::fields() const {
    return {SearchInTitle_CheckBox->isChecked(), SearchInText_CheckBox->isChecked(),
            SearchInTags_CheckBox->isChecked()};
}

void TSearchForm::clearResults() {
    moreResults_.stop();
    Results_ListBox->clear();
    TreeIndexArray_ListBox->clear();
    hits_.clear();
    shownHits_ = 0;
    if (!searchCaption_.isEmpty()) setWindowTitle(std::exchange(searchCaption_, QString()));
}

// Takes the search text and options and what the index holds of the tree's nodes now. False, with the
// reason shown, when there is nothing to search.
bool TSearchForm::prepareSearch() {
    searchedText_ = SearchString_Edit->text();
    searchedOptions_ = matchOptions();
    entries_.reset();
    const TextMatcher matcher(searchedText_, searchedOptions_);
    SearchString_Edit->setToolTip(matcher.errorText());
    SearchString_Edit->setStyleSheet(matcher.errorText().isEmpty() ? QString()
                                                                   : QStringLiteral("color: #b00000;"));
    if (!matcher.errorText().isEmpty()) {
        SearchStatus_Label->setText(Messages::text(QStringLiteral("sSearchPatternError")).arg(matcher.errorText()));
        return false;
    }
    SearchStatus_Label->clear();
    if (!document_.isOpen() || matcher.isEmpty()) return false;
    // Counted in the tree's order, as a result is opened: a node whose title was emptied is in the tree
    // though not among the document's titled elements.
    if (!nodes_ || nodesAtChange_ != index_.changes()) {
        nodes_ = std::make_shared<const std::vector<DocumentNode>>(TreeOrder(tree_).nodes());
        nodesAtChange_ = index_.changes();
    }
    return true;
}

void TSearchForm::startTypedSearch() {
    liveSearch_.cancel();
    clearResults();
    if (!prepareSearch()) return;
    entries_ = std::make_shared<const std::vector<IndexedNodePtr>>(index_.index().entries(*nodes_));
    liveSearch_.start(entries_, searchedText_, searchedOptions_, fields());
}

void TSearchForm::SearchButtonClick() {
    liveSearch_.cancel();
    clearResults();
    if (!prepareSearch()) return;
    entries_ = std::make_shared<const std::vector<IndexedNodePtr>>(index_.completeIndex().entries(*nodes_));
    showHits(IndexSearch::run(entries_, searchedText_, searchedOptions_, fields()), true);
}

void TSearchForm::showFoundNodes(const std::vector<DocumentNode>& nodes, const std::vector<int>& found,
                                 const QString& caption) {
    liveSearch_.cancel();
    clearResults();
    SearchString_Edit->clear();
    searchedText_.clear();
    nodes_ = std::make_shared<const std::vector<DocumentNode>>(nodes);
    nodesAtChange_ = ~quint64(0);
    entries_.reset();
    std::vector<SearchHit> hits;
    for (const int index : found) hits.push_back({index, MatchField::Title, {}});
    showHits(hits, true);
    searchCaption_ = windowTitle();
    setWindowTitle(caption);
    show();
    raise();
    activateWindow();
}

// A search typed shows its first hits while it goes on; the whole list starts with them.
void TSearchForm::showFirstHits(const std::vector<SearchHit>& hits) {
    hits_ = hits;
    addMoreResults();
}

// Follows clearing the results, or the first hits of the same search, which stay as they are shown.
void TSearchForm::showHits(const std::vector<SearchHit>& hits, bool atOnce) {
    hits_ = hits;
    addMoreResults();
    while (atOnce && shownHits_ < int(hits_.size())) addMoreResults();
    showCount();
}

void TSearchForm::addMoreResults() {
    QStringList titles;
    QStringList indexes;
    const int end = std::min(int(hits_.size()), shownHits_ + ResultBatch);
    for (; shownHits_ < end; ++shownHits_) {
        const int node = hits_[size_t(shownHits_)].node;
        titles << (*nodes_)[size_t(node)].title;
        indexes << QString::number(node);
    }
    Results_ListBox->addItems(titles);
    TreeIndexArray_ListBox->addItems(indexes);
    if (shownHits_ < int(hits_.size()))
        moreResults_.start();
    else
        moreResults_.stop();
}

void TSearchForm::showCount() {
    if (hits_.empty()) {
        const bool searched = !RecordSearch::normalizedSearchText(searchedText_).isEmpty() && document_.isOpen();
        SearchStatus_Label->setText(searched ? Messages::text(QStringLiteral("sSearchNothingFound")) : QString());
        return;
    }
    qsizetype matches = 0;
    for (const SearchHit& hit : hits_) matches += hit.found.count;
    SearchStatus_Label->setText(Messages::text(QStringLiteral("sSearchFoundCount"))
                                    .arg(hits_.size())
                                    .arg(std::max<qsizetype>(matches, qsizetype(hits_.size()))));
}

// The node's path, then the match in its context when the search found it in a text.
QString TSearchForm::describe(int row) const {
    if (row < 0 || row >= int(hits_.size())) return {};
    const SearchHit& hit = hits_[size_t(row)];
    const QString path = titlePath((*nodes_)[size_t(hit.node)].element).toHtmlEscaped();
    if (!entries_ || hit.found.count == 0) return path;
    const IndexedNode& node = *(*entries_)[size_t(hit.node)];
    const bool folded = !searchedOptions_.matchCase && !searchedOptions_.regularExpression;
    const FoldedText& field = hit.field == MatchField::Title  ? node.title
                              : hit.field == MatchField::Text ? node.text
                                                              : node.tags;
    const QString shown = field.original();
    const QString text = folded ? field.foldedString() : shown;
    // Folding seldom changes a text's length; when it did, the folded text shows the place right.
    return path + QStringLiteral(" — ") + snippetHtml(text.size() == shown.size() ? shown : text, hit.found);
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
    selectMatchInEditor(false, false);
}

// Selects the next match of the search field's text in the editor, from its caret or from the start
// (the end, going back), when it shows the chosen result's record.
bool TSearchForm::selectMatchInEditor(bool backward, bool fromCaret) {
    const int line = Results_ListBox->currentRow();
    if (!editor_ || !shownRecord_ || line < 0 || line >= int(hits_.size())) return false;
    if (shownRecord_() != (*nodes_)[size_t(hits_[size_t(line)].node)].element) return false;
    const QString text = RecordSearch::trimmedSearchText(SearchString_Edit->text());
    const MatchOptions options = matchOptions();
    if (text.isEmpty() || !TextMatcher(text, options).errorText().isEmpty()) return false;
    QTextDocument::FindFlags flags;
    if (backward) flags |= QTextDocument::FindBackward;
    if (options.matchCase) flags |= QTextDocument::FindCaseSensitively;
    const QTextDocument& document = *editor_->document();
    const QTextCursor caret = editor_->textCursor();
    const int from = fromCaret ? (backward ? caret.selectionStart() : caret.selectionEnd())
                               : (backward ? document.characterCount() : 0);
    QTextCursor found;
    if (options.regularExpression) {
        QString pattern = options.wholeWord ? QStringLiteral("\\b(?:%1)\\b").arg(text) : text;
        QRegularExpression expression(pattern, options.matchCase ? QRegularExpression::UseUnicodePropertiesOption
                                                                 : QRegularExpression::CaseInsensitiveOption |
                                                                       QRegularExpression::UseUnicodePropertiesOption);
        found = document.find(expression, from, flags);
    } else {
        if (options.wholeWord) flags |= QTextDocument::FindWholeWords;
        found = document.find(text, from, flags);
    }
    if (found.isNull()) return false;
    editor_->setTextCursor(found);
    editor_->ensureCursorVisible();
    return true;
}

void TSearchForm::openRow(int row, bool selectLast) {
    Results_ListBox->setCurrentRow(row);
    const int nodeIndex = TreeIndexArray_ListBox->item(row)->text().toInt();
    emit resultChosen(nodeIndex, QString());
    selectMatchInEditor(selectLast, false);
}

void TSearchForm::goToMatch(bool backward) {
    while (shownHits_ < int(hits_.size())) addMoreResults();
    const int count = Results_ListBox->count();
    if (count == 0) return;
    if (selectMatchInEditor(backward, true)) return;
    const int line = Results_ListBox->currentRow();
    const int next = line < 0 ? (backward ? count - 1 : 0) : (line + (backward ? count - 1 : 1)) % count;
    openRow(next, backward);
}

void TSearchForm::FormKeyDown(int key) {
    if (key == Qt::Key_Escape)
        hide();
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        SearchButtonClick();
}

// The window sees a key before the control that has the focus, which then receives it as well. Enter
// on a result opens it rather than searching again, which would take the chosen line away.
bool TSearchForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == Results_ListBox && (key == Qt::Key_Return || key == Qt::Key_Enter))
            Results_ListBoxClick();
        else
            FormKeyDown(key);
    }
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
