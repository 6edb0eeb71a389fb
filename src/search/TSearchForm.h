#pragma once

#include <QDialog>

namespace scrivora {

// The record search window: modeless, made once at start-up, hidden by Esc in the main window.
class TSearchForm : public QDialog {
    Q_OBJECT

public:
    explicit TSearchForm(QWidget* parent = nullptr);
};

}  // namespace scrivora
