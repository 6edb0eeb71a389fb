#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QTabBar;
class QWidget;

namespace scrivora {

class UserDialogs;

// The about box: the product, its version and purpose on one tab, the request for donations on the
// other. A click anywhere but the two identifier fields closes it, as Escape does; each time it is shown
// while a language is active it takes its texts from the language file.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(UserDialogs& dialogs, QWidget* parent = nullptr);

    // The donation tab is left out when the build names no payment identifiers.
    static bool hasDonationIdentifiers();
    void TabControl_AboutChange(int tab);

    QTabBar* TabControl_About = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Comments = nullptr;
    QLabel* Information = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildInformationPanel();
    void buildDonationPanel();
    void localizeFromLanguageFile();

    UserDialogs& dialogs_;
};

}  // namespace scrivora
