#pragma once

#include <QDialog>

namespace scrivora {

// The about box; made at start-up without being shown.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

}  // namespace scrivora
