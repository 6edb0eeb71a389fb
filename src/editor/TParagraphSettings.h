#pragma once

#include <QDialog>

namespace scrivora {

// The paragraph dialog.
class TParagraphSettings : public QDialog {
    Q_OBJECT

public:
    explicit TParagraphSettings(QWidget* parent = nullptr);
};

}  // namespace scrivora
