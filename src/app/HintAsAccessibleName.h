#pragma once

#include <QObject>

namespace scrivora {

// Gives a button that shows only a picture its hint as the name screen readers announce, and keeps the
// name with the hint when a language file changes it.
class HintAsAccessibleName : public QObject {
public:
    static void attach(QWidget* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

}  // namespace scrivora
