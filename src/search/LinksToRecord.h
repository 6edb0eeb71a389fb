#pragma once

namespace scrivora {

class RecordTree;
class TreeNode;
class TSearchForm;
class UserDialogs;

// Lists the records that link to a record in the search window's result list, where a click opens
// them as any search result. Encrypted records cannot be read and are not among them.
class LinksToRecord {
public:
    LinksToRecord(RecordTree& tree, TSearchForm& searchForm, UserDialogs& dialogs)
        : tree_(tree), searchForm_(searchForm), dialogs_(dialogs) {}

    // Says so, and leaves the search window as it was, when no record links to `node`.
    void show(TreeNode node);

private:
    RecordTree& tree_;
    TSearchForm& searchForm_;
    UserDialogs& dialogs_;
};

}  // namespace scrivora
