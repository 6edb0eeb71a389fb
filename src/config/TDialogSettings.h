#pragma once

#include "config/FileTypeRegistration.h"
#include "settings/TConfig.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace scrivora {

class FontSizeUpDown;
class UserDialogs;

// The settings dialog: default font and size, interface language, whether the language follows the
// system, the registration of ".scv" documents, whether the last document is reopened at start, the
// theme (the desktop's, light or dark), and the recovery copies and backups. The last three are kept in
// INI files of their own (StartOptions, ThemeOptions, SafetyOptions), not in the settings file. Each use
// builds and fills a fresh dialog.
class TDialogSettings : public QDialog {
    Q_OBJECT

public:
    // `config` is the main window's Config, changed in place on saving; `saveSettings` then writes it,
    // reads it back and applies the font to the main window.
    TDialogSettings(TConfig& config, UserDialogs& dialogs, const FileTypeRegistration& registration,
                    std::function<void()> saveSettings, QWidget* parent = nullptr);

    // Saving (the button or Enter): takes the choices into Config, registers or unregisters the file type,
    // writes the settings and closes; a size that is no number or a failed registration keep it open.
    void SaveButton_SettingsClick();
    void CheckBox_LanguageClick();
    void CheckBox_RecoveryCopiesClick();

    QComboBox* ComboBox_ListFonts = nullptr;
    QLineEdit* FontSize = nullptr;
    FontSizeUpDown* UpDownFontSize = nullptr;
    QComboBox* ComboBox_Language = nullptr;
    QCheckBox* CheckBox_Language = nullptr;
    QCheckBox* CheckBox_RegFileType = nullptr;
    QCheckBox* CheckBox_ReopenLastDocument = nullptr;
    QComboBox* ComboBox_Theme = nullptr;
    QGroupBox* GroupBox_Safety = nullptr;
    QCheckBox* CheckBox_RecoveryCopies = nullptr;
    QSpinBox* SpinBox_RecoveryInterval = nullptr;
    QSpinBox* SpinBox_BackupsKeepLast = nullptr;
    QSpinBox* SpinBox_BackupsKeepDays = nullptr;
    QPushButton* SaveButton_Settings = nullptr;
    QPushButton* CancelButton_Settings = nullptr;

private:
    void buildControls();
    void buildThemeChoice(QGridLayout& grid, int row);
    QGroupBox* buildSafetyGroup();
    void fillFontList();
    void fillLanguageList();
    void fillFromConfig();
    void showFontName();
    void fillSafetyOptions();
    bool storeChoices();
    bool applyRegistration();
    void storeStartOptions();
    void storeThemeOptions();
    void storeSafetyOptions();
    void reportNotWritten(const QString& fileName);

    TConfig& config_;
    UserDialogs& dialogs_;
    FileTypeRegistration registration_;
    std::function<void()> saveSettings_;
};

// The languages the dialog lists after "Русский": the "*.lng" files of the locale folders, without the
// extension, a first Latin letter made capital.
QStringList languageListItems();

}  // namespace scrivora
