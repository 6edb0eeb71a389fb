/*
 * Builds a fixed-size about box with a tab bar over two panels that share one rectangle;
 * TabControl_AboutChange shows one panel and hides the other. The donation tab is added only when
 * the build gives at least one identifier, although Panel2 is always built. Both panels and every
 * label filter mouse presses, so a click on them closes the box with accept. The read-only
 * identifier fields are not filtered, so their text stays selectable. Each time the box is shown
 * while a language is loaded, the labels, the title and the tab texts are reread from that
 * language file.
 */
#include "help/TAboutBox.h"

#include "BuildOptions.h"
#include "window/ProgramIcon.h"
#include "dialogs/UserDialogs.h"
#include "language/LanguageFile.h"
#include "localization/Messages.h"
#include "localization/SystemLanguage.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QVBoxLayout>

namespace scrivora {

namespace {

// The tab bar starts at y 4 and is 24 high, so the panels start just below it at 30.
constexpr int PanelTop = 30;

// Every widget gets an object name, and the language walk matches labels by those names.
QLabel* addLabel(QWidget* panel, const char* name, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, panel);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    return label;
}

QLabel* addPicture(QWidget* panel, const char* name, const QRect& place) {
    QLabel* picture = addLabel(panel, name, QString(), place);
    // The program icon is drawn at exactly the size of the place given.
    picture->setPixmap(programIcon().pixmap(place.size()));
    return picture;
}

// A frameless read-only field, so an identifier can be selected and copied without being edited.
QLineEdit* addIdentifier(QWidget* panel, const char* name, const QString& text, const QRect& place) {
    auto* edit = new QLineEdit(text, panel);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { font-weight: bold; color: blue; background: transparent; }"));
    edit->setGeometry(place);
    return edit;
}

QWidget* addPanel(QWidget* box, const char* name) {
    auto* panel = new QWidget(box);
    panel->setObjectName(QLatin1String(name));
    // Both panels take the same rectangle, so the visible one alone decides what the tab shows.
    panel->setGeometry(4, PanelTop, 279, 182);
    return panel;
}

}  // namespace

TAboutBox::TAboutBox(UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), dialogs_(dialogs) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("О программе"));
    // The size fits the panels: 4 + 279 + 4 = 287 wide, and 30 + 182 + 4 = 216 high.
    setFixedSize(287, 216);
    TabControl_About = new QTabBar(this);
    TabControl_About->setObjectName(QStringLiteral("TabControl_About"));
    TabControl_About->setDocumentMode(true);
    TabControl_About->setGeometry(4, 4, 279, 24);
    TabControl_About->addTab(QStringLiteral("Информация"));
    // The information tab is added first, so a donation tab, when present, has index 1.
    buildInformationPanel();
    buildDonationPanel();
    connect(TabControl_About, &QTabBar::currentChanged, this, &TAboutBox::TabControl_AboutChange);
    // Called by hand because currentChanged does not fire for the tab that is already current, and
    // Panel2 would stay visible too.
    TabControl_AboutChange(0);
    // Only the panels and the labels are filtered; clicks on the identifier fields go through to
    // them.
    for (QWidget* closing : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Panel2)})
        closing->installEventFilter(this);
    // findChildren searches recursively, so the picture labels on both panels close the box too.
    for (QLabel* label : findChildren<QLabel*>()) label->installEventFilter(this);
}

void TAboutBox::buildInformationPanel() {
    Panel1 = addPanel(this, "Panel1");
    addPicture(Panel1, "ProgramIcon", QRect(215, 8, 56, 56));
    ProductName = addLabel(Panel1, "ProductName", QStringLiteral("Скривора"), QRect(8, 8, 200, 20));
    ProductName->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    Version = addLabel(Panel1, "Version", QStringLiteral("Версия %1").arg(QStringLiteral(SCRIVORA_VERSION)),
                       QRect(8, 32, 200, 18));
    Copyright =
        addLabel(Panel1, "Copyright", QStringLiteral("© 2026 Проект Scrivora"), QRect(8, 52, 200, 18));
    Comments =
        addLabel(Panel1, "Comments",
                 QStringLiteral("Программа для хранения и поиска справочной документации, примеров кода, "
                                "заметок в работе программиста, веб-мастера, менеджера, студента."),
                 QRect(8, 76, 263, 100));
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TAboutBox::buildDonationPanel() {
    Panel2 = addPanel(this, "Panel2");
    addPicture(Panel2, "Image1", QRect(215, 8, 56, 56));
    Information =
        addLabel(Panel2, "Information",
                 QStringLiteral("Автор программы с благодарностью примет добровольные пожертвования на "
                                "любую сумму для поддержки и развития проекта через систему электронных "
                                "платежей WebMoney Transfer:"),
                 QRect(8, 8, 200, 110));
    Information->setWordWrap(true);
    Information->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Edit1 = addIdentifier(Panel2, "Edit1", QStringLiteral(SCRIVORA_DONATION_ID_1), QRect(8, 124, 263, 20));
    Edit2 = addIdentifier(Panel2, "Edit2", QStringLiteral(SCRIVORA_DONATION_ID_2), QRect(8, 148, 263, 20));
    // Only the tab depends on the identifiers. With none, index 1 can never be chosen and Panel2
    // stays hidden.
    if (hasDonationIdentifiers()) TabControl_About->addTab(QStringLiteral("Пожертвования"));
}

// True when either build identifier is non-empty.
bool TAboutBox::hasDonationIdentifiers() {
    return !QStringLiteral(SCRIVORA_DONATION_ID_1).isEmpty() ||
           !QStringLiteral(SCRIVORA_DONATION_ID_2).isEmpty();
}

void TAboutBox::TabControl_AboutChange(int tab) {
    // A tab value of -1, which means no current tab, shows the information panel as well.
    Panel1->setVisible(tab <= 0);
    Panel2->setVisible(tab > 0);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    // Any mouse press on a filtered widget closes the box, and the event is consumed.
    if (event->type() == QEvent::MouseButtonPress) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Covers clicks on the box itself, outside the panels and the tab bar.
void TAboutBox::mousePressEvent(QMouseEvent* event) {
    event->accept();
    accept();
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A null language skips the walk, so the built-in texts stay as they are.
    if (Messages::language()) localizeFromLanguageFile();
}

// The box's own walk: label captions by the selector "Caption", its caption by its exact name, the two tab
// texts by "string1" and "string2". Component names are compared without regard to Latin letter case.
void TAboutBox::localizeFromLanguageFile() {
    // Only these five labels take captions; the picture labels and identifier fields are never
    // renamed.
    const QList<QLabel*> labels{ProductName, Version, Copyright, Comments, Information};
    try {
        const LanguageFile& file = *Messages::language();
        for (const LanguageEntry& entry : file.entries()) {
            // Label and tab names are compared in ASCII lower case, but the window title below
            // needs an exact key.
            const QString key = asciiLowerCase(entry.key);
            for (QLabel* label : labels)
                if (key == asciiLowerCase(label->objectName()) && entry.selector == QLatin1String("Caption"))
                    label->setText(LanguageFile::textOf(entry));
            if (entry.key == objectName()) setWindowTitle(LanguageFile::textOf(entry));
            if (key == asciiLowerCase(TabControl_About->objectName())) {
                // Example: the selector "string2" gives tab 1. When there is no donation tab,
                // count() is 1 and the entry is skipped.
                const int tab = entry.selector == QLatin1String("string1")   ? 0
                                : entry.selector == QLatin1String("string2") ? 1
                                                                             : -1;
                if (tab >= 0 && tab < TabControl_About->count())
                    TabControl_About->setTabText(tab, LanguageFile::textOf(entry));
            }
        }
        // A file error is raised only after every entry has been applied, so the texts already
        // read stay in place.
        if (file.error()) throw LanguageFileError(*file.error());
    } catch (const LanguageFileError& error) {
        // The message joins two localized texts with a carriage return and ends with the error
        // text in quotes.
        dialogs_.showMessage(MessageKind::Error, Messages::text(QStringLiteral("string0002")) +
                                                     QLatin1Char('\r') +
                                                     Messages::text(QStringLiteral("string0001")) +
                                                     QLatin1Char('"') + error.text() + QStringLiteral("\"."));
    }
}

}  // namespace scrivora
