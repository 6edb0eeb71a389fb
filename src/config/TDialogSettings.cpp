/*
 * Builds the settings dialog in code, fills it from the main window's Config, the three option
 * files and the registration record, and on saving writes each back to where it came from. The
 * constructor runs in a fixed order: controls first, then the font and language lists, then the
 * values, since selecting a value needs the list items. Saving goes through storeChoices,
 * applyRegistration, the three option files and the saveSettings callback, and stops with the
 * dialog open when the size is no number or registration fails. languageListItems gathers the
 * language names from the locale folders.
 */
#include "config/TDialogSettings.h"

#include "config/ColourTheme.h"
#include "config/EditorFont.h"
#include "dialogs/UserDialogs.h"
#include "editor/FontList.h"
#include "editor/FontSizeUpDown.h"
#include "localization/Messages.h"
#include "localization/WindowTexts.h"
#include "safety/SafetyOptions.h"
#include "settings/ProgramPaths.h"
#include "settings/StartOptions.h"
#include "settings/ThemeOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

namespace scrivora {

namespace {

// Always the first language item, whether or not a language file exists for it; fillFromConfig
// falls back to it.
const QString RussianItem = QStringLiteral("Русский");

QLabel* addLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QCheckBox* addCheckBox(QWidget* parent, const char* name, const QString& text) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// A number field bounded as the safety options file bounds it, so that no choice reads back otherwise.
QSpinBox* addSpinBox(QWidget* parent, const char* name, int lowest, int highest) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(lowest, highest);
    return box;
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Drops the four characters of ".lng" and capitalises only an ASCII first letter: "english.lng"
// gives "English", and a name starting with another letter keeps it as it is.
QString listedName(const QString& fileName) {
    QString name = fileName.left(fileName.size() - 4);
    if (!name.isEmpty() && name.at(0) >= QLatin1Char('a') && name.at(0) <= QLatin1Char('z'))
        name[0] = QChar(name.at(0).unicode() - ('a' - 'A'));
    return name;
}

}  // namespace

QStringList languageListItems() {
    QStringList items;
    // Folders are read in the order localeFolders gives them. A name found in several folders is
    // listed once, from the first. Within a folder the files are left unsorted.
    for (const QString& folder : ProgramPaths::current().localeFolders()) {
        const QStringList files =
            QDir(folder).entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Unsorted);
        for (const QString& file : files)
            if (!items.contains(listedName(file))) items << listedName(file);
    }
    return items;
}

TDialogSettings::TDialogSettings(TConfig& config, UserDialogs& dialogs,
                                 const FileTypeRegistration& registration, std::function<void()> saveSettings,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      config_(config),
      dialogs_(dialogs),
      registration_(registration),
      saveSettings_(std::move(saveSettings)) {
    setObjectName(QStringLiteral("DialogSettings"));
    setWindowTitle(QStringLiteral("Настройки программы"));
    // Order matters: buildControls creates the grid that layout() returns below, and the lists are
    // filled before fillFromConfig picks items from them.
    buildControls();
    fillFontList();
    fillLanguageList();
    fillFromConfig();
    localizeWindow(*this, dialogSettingsTexts());
    // The dialog takes the size the grid needs and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TDialogSettings::buildControls() {
    auto* grid = new QGridLayout(this);
    grid->addWidget(addLabel(this, "Label_FontName", QStringLiteral("Шрифт по умолчанию (записи)")), 0, 0, 1,
                    2);
    ComboBox_ListFonts = new QComboBox(this);
    ComboBox_ListFonts->setObjectName(QStringLiteral("ComboBox_ListFonts"));
    grid->addWidget(ComboBox_ListFonts, 1, 0, 1, 2);
    grid->addWidget(addLabel(this, "Label_FontSize", QStringLiteral("Размер шрифта по умолчанию (записи)")),
                    2, 0, 1, 2);
    // The validator lets only digits through, so no sign or letter, but an empty field passes and
    // is caught by storeChoices; fillFromConfig replaces the "8".
    FontSize = new QLineEdit(QStringLiteral("8"), this);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    FontSize->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), FontSize));
    FontSize->setFixedWidth(50);
    // The spinner is arrows bound to the size field, not a number field of its own beside it.
    UpDownFontSize = new FontSizeUpDown(*FontSize, 0, 50, this);
    UpDownFontSize->setObjectName(QStringLiteral("UpDownFontSize"));
    // The main window's spinner and this one are one control to the user, with one hint.
    UpDownFontSize->setToolTip(
        Messages::text(QStringLiteral("UpDownFontSize"), QStringLiteral("Размер шрифта")));
    auto* sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(0);
    sizeRow->addWidget(FontSize);
    sizeRow->addWidget(UpDownFontSize);
    sizeRow->addStretch();
    grid->addLayout(sizeRow, 3, 0, 1, 2);
    grid->addWidget(addLabel(this, "Label_Language", QStringLiteral("Язык локализации программы")), 4, 0, 1,
                    2);
    ComboBox_Language = new QComboBox(this);
    ComboBox_Language->setObjectName(QStringLiteral("ComboBox_Language"));
    grid->addWidget(ComboBox_Language, 5, 0, 1, 2);
    CheckBox_Language =
        addCheckBox(this, "CheckBox_Language",
                    QStringLiteral("Установить язык, который является языком операционной системы "
                                   "по умолчанию (если возможно)"));
    grid->addWidget(CheckBox_Language, 6, 0, 1, 2);
    CheckBox_RegFileType =
        addCheckBox(this, "CheckBox_RegFileType",
                    QStringLiteral("Установить/отменить регистрацию файлов типа *.scv для программы"));
    grid->addWidget(CheckBox_RegFileType, 7, 0, 1, 2);
    CheckBox_ReopenLastDocument =
        addCheckBox(this, "CheckBox_ReopenLastDocument",
                    Messages::builtInText(QStringLiteral("CheckBox_ReopenLastDocument")));
    grid->addWidget(CheckBox_ReopenLastDocument, 8, 0, 1, 2);
    buildThemeChoice(*grid, 9);
    grid->addWidget(buildSafetyGroup(), 10, 0, 1, 2);
    SaveButton_Settings = addButton(this, "SaveButton_Settings", QStringLiteral("Сохранить"));
    // Enter in the dialog presses Save.
    SaveButton_Settings->setDefault(true);
    CancelButton_Settings = addButton(this, "CancelButton_Settings", QStringLiteral("Отмена"));
    grid->addWidget(SaveButton_Settings, 11, 0);
    grid->addWidget(CancelButton_Settings, 11, 1);

    connect(CheckBox_Language, &QCheckBox::toggled, this, &TDialogSettings::CheckBox_LanguageClick);
    // CheckBox_RecoveryCopies exists here only because buildSafetyGroup ran above; moving this
    // connect before it would connect a null pointer.
    connect(CheckBox_RecoveryCopies, &QCheckBox::toggled, this,
            &TDialogSettings::CheckBox_RecoveryCopiesClick);
    connect(SaveButton_Settings, &QPushButton::clicked, this, &TDialogSettings::SaveButton_SettingsClick);
    // Cancel stores nothing: Config, the option files and the registration stay as they were.
    connect(CancelButton_Settings, &QPushButton::clicked, this, &QDialog::reject);
}

// The items follow the order of ThemeOptions::Theme: system, light, dark.
void TDialogSettings::buildThemeChoice(QGridLayout& grid, int row) {
    grid.addWidget(addLabel(this, "Label_Theme", Messages::builtInText(QStringLiteral("Label_Theme"))), row,
                   0);
    ComboBox_Theme = new QComboBox(this);
    ComboBox_Theme->setObjectName(QStringLiteral("ComboBox_Theme"));
    // fillFromConfig and storeThemeOptions convert between item index and Theme with plain casts,
    // so the items must not be reordered.
    for (const char* item : {"ComboBox_Theme_1", "ComboBox_Theme_2", "ComboBox_Theme_3"})
        ComboBox_Theme->addItem(Messages::builtInText(QLatin1String(item)));
    grid.addWidget(ComboBox_Theme, row, 1);
}

QGroupBox* TDialogSettings::buildSafetyGroup() {
    GroupBox_Safety = new QGroupBox(Messages::builtInText(QStringLiteral("GroupBox_Safety")), this);
    GroupBox_Safety->setObjectName(QStringLiteral("GroupBox_Safety"));
    auto* grid = new QGridLayout(GroupBox_Safety);
    CheckBox_RecoveryCopies = addCheckBox(GroupBox_Safety, "CheckBox_RecoveryCopies",
                                          Messages::builtInText(QStringLiteral("CheckBox_RecoveryCopies")));
    grid->addWidget(CheckBox_RecoveryCopies, 0, 0, 1, 2);
    // The recovery interval starts at 1, while the two backup limits allow 0.
    SpinBox_RecoveryInterval =
        addSpinBox(GroupBox_Safety, "SpinBox_RecoveryInterval", 1, SafetyOptions::LongestInterval);
    SpinBox_BackupsKeepLast =
        addSpinBox(GroupBox_Safety, "SpinBox_BackupsKeepLast", 0, SafetyOptions::MostSavesKept);
    SpinBox_BackupsKeepDays =
        addSpinBox(GroupBox_Safety, "SpinBox_BackupsKeepDays", 0, SafetyOptions::MostDaysKept);
    int row = 1;
    // Each label's object name is also its built-in text key; the boxes fill rows 1 to 3 beside
    // the labels, under the checkbox in row 0.
    for (const auto& [label, box] : {std::pair{"Label_RecoveryInterval", SpinBox_RecoveryInterval},
                                     std::pair{"Label_BackupsKeepLast", SpinBox_BackupsKeepLast},
                                     std::pair{"Label_BackupsKeepDays", SpinBox_BackupsKeepDays}}) {
        grid->addWidget(addLabel(GroupBox_Safety, label, Messages::builtInText(QLatin1String(label))), row,
                        0);
        grid->addWidget(box, row++, 1);
    }
    return GroupBox_Safety;
}

void TDialogSettings::fillFontList() {
    ComboBox_ListFonts->addItems(fontListNames(QFontDatabase::families()));
}

void TDialogSettings::fillLanguageList() {
    ComboBox_Language->addItem(RussianItem);
    ComboBox_Language->addItems(languageListItems());
}

void TDialogSettings::fillFromConfig() {
    showFontName();
    FontSize->setText(QString::number(config_.CurrentFontSize));
    // MatchFixedString compares without regard to case; a language not in the list selects item 0.
    const int language = ComboBox_Language->findText(config_.CurrentLanguage, Qt::MatchFixedString);
    ComboBox_Language->setCurrentIndex(language < 0 ? 0 : language);
    CheckBox_Language->setChecked(config_.DefaultOSLanguage);
    // Called directly because setChecked emits toggled only on a change: an unchecked box emits
    // nothing, yet the language list's enabled state must still be set.
    CheckBox_LanguageClick();
    // Shows whether a registration is on record, not what the desktop currently associates with
    // the type.
    CheckBox_RegFileType->setChecked(registration_.isRegistered());
    CheckBox_ReopenLastDocument->setChecked(StartOptions::read().reopenLastDocument);
    ComboBox_Theme->setCurrentIndex(int(ThemeOptions::read().theme));
    fillSafetyOptions();
}

// A font that is not installed (the default Tahoma is on few desktops) has no entry: the box still names
// it, with the font the editor shows records in instead.
void TDialogSettings::showFontName() {
    const QString& name = config_.CurrentFontName;
    // An absent name selects index -1, leaving the box empty so its placeholder text shows; the
    // message names both the configured font and the family the editor uses.
    ComboBox_ListFonts->setCurrentIndex(ComboBox_ListFonts->findText(name, Qt::MatchFixedString));
    if (ComboBox_ListFonts->currentIndex() < 0 && !name.isEmpty())
        ComboBox_ListFonts->setPlaceholderText(
            Messages::text(QStringLiteral("sFontShownAs")).arg(name, configuredEditorFont(config_).family()));
}

void TDialogSettings::fillSafetyOptions() {
    const SafetyOptions options = SafetyOptions::read();
    CheckBox_RecoveryCopies->setChecked(options.recoveryEnabled);
    // For the same reason as in fillFromConfig, the interval box's enabled state is set even when
    // toggled does not fire.
    CheckBox_RecoveryCopiesClick();
    SpinBox_RecoveryInterval->setValue(options.recoveryInterval);
    SpinBox_BackupsKeepLast->setValue(options.backups.keepLast);
    SpinBox_BackupsKeepDays->setValue(options.backups.keepDays);
}

// Only a changed choice is written, so that the defaults never need a file.
void TDialogSettings::storeStartOptions() {
    const StartOptions options{CheckBox_ReopenLastDocument->isChecked()};
    // write() runs only when the choice differs from what is on file, and its false return is what
    // reports the failure.
    if (options == StartOptions::read() || options.write()) return;
    reportNotWritten(StartOptions::defaultFile());
}

// A changed theme is put on the program at once, even when it cannot be kept for the next start.
void TDialogSettings::storeThemeOptions() {
    const ThemeOptions options{ThemeOptions::Theme(ComboBox_Theme->currentIndex())};
    // An unchanged theme is neither written nor applied again.
    if (options == ThemeOptions::read()) return;
    if (!options.write()) reportNotWritten(ThemeOptions::defaultFile());
    ColourTheme::apply(options.theme);
}

// Written before the settings are saved: the window's keeper takes the options back from the file then.
void TDialogSettings::storeSafetyOptions() {
    SafetyOptions options;
    options.recoveryEnabled = CheckBox_RecoveryCopies->isChecked();
    options.recoveryInterval = SpinBox_RecoveryInterval->value();
    options.backups.keepLast = SpinBox_BackupsKeepLast->value();
    options.backups.keepDays = SpinBox_BackupsKeepDays->value();
    // Unchanged options leave the file untouched; otherwise a failed write is reported, but saving
    // goes on.
    if (options == SafetyOptions::read() || options.write()) return;
    reportNotWritten(SafetyOptions::defaultFile());
}

void TDialogSettings::reportNotWritten(const QString& fileName) {
    // The path is shown with the platform's separators.
    dialogs_.showMessage(
        MessageKind::Error,
        Messages::text(QStringLiteral("sFileNotWritten")).arg(QDir::toNativeSeparators(fileName)));
}

void TDialogSettings::CheckBox_LanguageClick() {
    // Following the system language disables the list, but its item is still stored as
    // CurrentLanguage on saving.
    ComboBox_Language->setEnabled(!CheckBox_Language->isChecked());
}

// The interval means nothing while no copies are kept.
void TDialogSettings::CheckBox_RecoveryCopiesClick() {
    SpinBox_RecoveryInterval->setEnabled(CheckBox_RecoveryCopies->isChecked());
}

void TDialogSettings::SaveButton_SettingsClick() {
    // storeChoices comes first, so a bad size stops saving before registration touches any file;
    // if registration then fails, the dialog stays open with Config already changed in memory but
    // not saved.
    if (!storeChoices() || !applyRegistration()) return;
    storeStartOptions();
    storeThemeOptions();
    storeSafetyOptions();
    // saveSettings_ runs last, after every option file is written, and then accept closes the
    // dialog.
    saveSettings_();
    accept();
}

// The font name is taken even when the size then fails, as the size is read only after it.
bool TDialogSettings::storeChoices() {
    // With no item selected, as for a font that is not installed, an empty name is stored.
    config_.CurrentFontName =
        ComboBox_ListFonts->currentIndex() < 0 ? QString() : ComboBox_ListFonts->currentText();
    bool isNumber = false;
    // toInt also fails for an empty field and for digits beyond int's range, such as
    // "99999999999"; either case shows the message and keeps the dialog open.
    const int size = FontSize->text().toInt(&isNumber);
    if (!isNumber) {
        dialogs_.showMessage(MessageKind::Error,
                             QStringLiteral("'%1' is not a valid integer value").arg(FontSize->text()));
        return false;
    }
    config_.CurrentFontSize = size;
    const QString language = ComboBox_Language->currentText();
    // The restart notice compares exact text and is shown only when the language item changed,
    // whether or not the system's language is followed.
    if (config_.CurrentLanguage != language)
        dialogs_.showMessage(MessageKind::Plain, Messages::text(QStringLiteral("MessageRestartSettings")));
    config_.CurrentLanguage = language;
    config_.DefaultOSLanguage = CheckBox_Language->isChecked();
    return true;
}

bool TDialogSettings::applyRegistration() {
    try {
        // Runs on every save: a checked box registers again even when already on record, and an
        // unchecked one unregisters, which does nothing without a record.
        if (CheckBox_RegFileType->isChecked())
            registration_.registerFileType();
        else
            registration_.unregisterFileType();
    } catch (const RegistrationError& error) {
        // Only RegistrationError is caught; returning false keeps the dialog open.
        dialogs_.showMessage(MessageKind::Error, error.text());
        return false;
    }
    return true;
}

}  // namespace scrivora
