#pragma once

#include <QString>

#include <functional>

namespace scrivora {

class RecordTree;
class UserDialogs;
class XmlDocument;

// Follows a clicked record link: selects the record it names in the tree, which stores the record being
// left as any switch of records does, and shows it. A record that is gone is reported, and nothing
// changes.
class RecordLinkJump {
public:
    // `showSelected` shows the tree's selected record, as a click on it does.
    RecordLinkJump(const XmlDocument& document, RecordTree& tree, UserDialogs& dialogs,
                   std::function<void()> showSelected)
        : document_(document), tree_(tree), dialogs_(dialogs), showSelected_(std::move(showSelected)) {}

    void follow(const QString& uid);

private:
    const XmlDocument& document_;
    RecordTree& tree_;
    UserDialogs& dialogs_;
    std::function<void()> showSelected_;
};

}  // namespace scrivora
