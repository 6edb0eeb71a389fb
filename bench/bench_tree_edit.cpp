// Tree commands in a large open document: each must feel instant, so each is timed as the user meets
// it, from the command to the repainted window, with the whole tree expanded. The baseline is what a
// command would cost if it rebuilt the tree from the document, measured in the same run.
#include "support/yes_dialogs_fixture.h"
#include "support/document_builder_fixture.h"
#include "timing_support.h"

#include "app/TMainForm.h"
#include "document/Compression.h"
#include "document/SafeFile.h"
#include "records/RecordTree.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace scrivora;
using namespace scrivora::bench;
using namespace scrivora::testing;

namespace {

constexpr int Records = 10000;
constexpr int Repeats = 20;
constexpr double InstantMs = 50.0;


class TreeBench {
public:
    TreeBench(TMainForm& form, double baselineMs)
        : form_(form), tree_(*form.widgets().TreeView1), baselineMs_(baselineMs) {}

    // Times `command` on the node that `select` picks before each run; selecting is not timed.
    void time(const char* what, const std::function<TreeNode ()>& select,
              void (TMainForm::*command)()) {
        std::vector<double> ms;
        for (int i = 0; i < Repeats; ++i) {
            tree_.setCurrentItem(select());
            QApplication::processEvents();
            const auto start = std::chrono::steady_clock::now();
            (form_.*command)();
            QApplication::processEvents();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(ms.begin(), ms.end());
        const double worst = ms.back();
        const double median = ms[ms.size() / 2];
        std::printf("%-44s median %7.2f ms (%.3f of a rebuild)   worst %7.2f ms   %s\n", what, median,
                    median / baselineMs_, worst, worst < InstantMs ? "instant" : "TOO SLOW");
        allInstant_ = allInstant_ && worst < InstantMs;
    }

    bool allInstant() const { return allInstant_; }

private:
    TMainForm& form_;
    RecordTree& tree_;
    double baselineMs_;
    bool allInstant_ = true;
};

int descendantCount(TreeNode node) {
    int count = node->childCount();
    for (int i = 0; i < node->childCount(); ++i) count += descendantCount(node->child(i));
    return count;
}

// The container whose delete loses most: the top-level node with the most nodes inside it.
TreeNode largestContainer(const RecordTree& tree) {
    TreeNode largest = tree.topLevelItem(0);
    for (int i = 1; i < tree.topLevelItemCount(); ++i)
        if (descendantCount(tree.topLevelItem(i)) > descendantCount(largest)) largest = tree.topLevelItem(i);
    return largest;
}

// A delete taken back from the Edit menu with the tree focused, as the user does it. Memory is resident
// memory against that before the delete: after the delete (its step holds the subtree's XML) and after
// the undo.
void timeUndoOfLargestDelete(TMainForm& form, double openMs) {
    RecordTree& tree = *form.widgets().TreeView1;
    form.activateWindow();
    tree.setFocus();
    QApplication::processEvents();
    TreeNode largest = largestContainer(tree);
    const int nodes = descendantCount(largest) + 1;
    tree.setCurrentItem(largest);
    const qint64 before = residentBytes();
    form.mnu_tree_DeleteElementClick();
    QApplication::processEvents();
    const qint64 afterDelete = residentBytes() - before;
    const double undoMs = bestSeconds(1,
                                      [&] {
                                          form.widgets().mnu_Undo->trigger();
                                          QApplication::processEvents();
                                      }) *
                          1e3;
    const bool undone = !form.IsDocumentChanged() && tree.currentItem() == largestContainer(tree);
    const auto mib = [before](qint64 bytes) { return static_cast<double>(bytes - before) / (1 << 20); };
    std::printf("undo of deleting the largest container (%d nodes): %.1f ms (%.3f of one open), %s\n", nodes,
                undoMs, undoMs / openMs, undone ? "restored" : "NOT RESTORED");
    std::printf("  resident memory: %+.1f MiB after the delete, %+.1f MiB after the undo\n\n",
                mib(before + afterDelete), mib(residentBytes()));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.scv"));
    writeFileAtomically(path, compressLevel9(generateDocumentXml(Records)));

    YesDialogs dialogs;
    TMainForm form(dialogs, {});
    form.show();
    const double openMs = bestSeconds(1, [&] { form.OpenDocumentFile(path); }) * 1e3;
    RecordTree& tree = *form.widgets().TreeView1;
    const double expandMs = bestSeconds(1,
                                        [&] {
                                            form.mnu_tree_ExpandAllClick();
                                            QApplication::processEvents();
                                        }) *
                            1e3;
    // A tree of its own, so that the commands below run on a tree built once, as in use.
    RecordTree baselineTree;
    baselineTree.resize(form.widgets().TreeView1->size());
    baselineTree.show();
    const double rebuildMs = bestSeconds(3,
                                         [&] {
                                             baselineTree.BuildTreeFromXml(form.document().XMLData, [](int) {});
                                             baselineTree.expandAllNodes();
                                             QApplication::processEvents();
                                         }) *
                             1e3;
    std::printf("document: %d records in %d sections; tree expanded in %.1f ms\n", Records,
                tree.topLevelItemCount(), expandMs);
    std::printf("baseline: rebuilding the expanded tree from the document takes %.1f ms\n", rebuildMs);
    std::printf("opening the document takes %.1f ms\n", openMs);
    timeUndoOfLargestDelete(form, openMs);

    TreeNode middle = tree.topLevelItem(tree.topLevelItemCount() / 2);
    TreeNode subsection = middle->child(middle->childCount() / 2);
    auto record = [&] { return subsection->child(subsection->childCount() / 2); };
    auto lastRecord = [&] { return subsection->child(subsection->childCount() - 1); };
    auto secondSection = [&] { return tree.topLevelItem(1); };

    TreeBench bench(form, rebuildMs);
    bench.time("add a record beside a record", record, &TMainForm::mnu_tree_AddElementClick);
    bench.time("delete a record", lastRecord, &TMainForm::mnu_tree_DeleteElementClick);
    bench.time(
        "add a record inside a subsection", [&] { return subsection; },
        &TMainForm::mnu_tree_AddInsideElementClick);
    bench.time("delete a record again", lastRecord, &TMainForm::mnu_tree_DeleteElementClick);
    bench.time("move a record up", record, &TMainForm::mnu_tree_MoveUpClick);
    bench.time("move a record down", record, &TMainForm::mnu_tree_MoveDownClick);
    bench.time("move a record one level up", record, &TMainForm::mnu_tree_MoveUpLevelClick);
    // The records moved up a level now lead their section; the last of them goes into the subsection after
    // it.
    auto recordBeforeSubsection = [&] {
        int i = 0;
        while (middle->child(i + 1)->isRecord()) ++i;
        return middle->child(i);
    };
    bench.time("move a record one level down", recordBeforeSubsection,
               &TMainForm::mnu_tree_MoveDownLevelClick);
    bench.time("move an open section (200 records) up", secondSection, &TMainForm::mnu_tree_MoveUpClick);
    bench.time("move an open section (200 records) down", secondSection, &TMainForm::mnu_tree_MoveDownClick);
    // Each run moves a bigger section: the one moved before is inside it.
    bench.time(
        "move an open section one level down", [&] { return tree.topLevelItem(0); },
        &TMainForm::mnu_tree_MoveDownLevelClick);
    bench.time(
        "delete a section (200 records)", [&] { return tree.topLevelItem(tree.topLevelItemCount() - 1); },
        &TMainForm::mnu_tree_DeleteElementClick);
    const double collapseMs = bestSeconds(1,
                                          [&] {
                                              form.mnu_tree_CollapseAllClick();
                                              QApplication::processEvents();
                                          }) *
                              1e3;
    std::printf("\ncollapse all: %.1f ms\n", collapseMs);
    return bench.allInstant() ? 0 : 1;
}
