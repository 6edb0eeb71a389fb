#pragma once

#include <QDialog>

namespace scrivora {

// The settings dialog.
class TDialogSettings : public QDialog {
    Q_OBJECT

public:
    explicit TDialogSettings(QWidget* parent = nullptr);
};

}  // namespace scrivora
