#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>

#include <optional>
#include <vector>

#include "editor/rtf/RtfCharacterState.h"
#include "editor/rtf/RtfColorTable.h"
#include "editor/rtf/RtfListReader.h"
#include "editor/rtf/RtfListTracker.h"
#include "editor/rtf/RtfParagraphState.h"
#include "editor/rtf/RtfPictureReader.h"
#include "editor/rtf/RtfTableBuilder.h"
#include "rtf/RtfHandler.h"

class QTextList;

namespace scrivora::rtf {

class RtfParser;

// Builds formatted text from RTF at a cursor. Paragraph marks are applied lazily: a \par ends its
// paragraph, but the next one is only made when something follows, so "text\par}" is one paragraph,
// as the rich-edit control and the editor both count it.
class RtfReader : public RtfHandler {
public:
    // Leaves the cursor after what it inserted.
    static void read(QTextCursor& cursor, QByteArrayView rtf);
    // The same for a piece put into the paragraph at the cursor: the paragraph keeps its attributes
    // before and after the piece, and the piece's text takes the cursor's format where it sets none.
    static void insert(QTextCursor& cursor, QByteArrayView rtf);

    void groupStarted() override;
    void groupEnded(RtfDestination destination) override;
    void destinationStarted(RtfDestination destination) override;
    void control(RtfDestination destination, RtfKeyword keyword, int parameter, bool hasParameter) override;
    void text(RtfDestination destination, QStringView text) override;
    void pictureData(QByteArrayView data, bool binary) override;

private:
    struct Group {
        RtfCharacterState characters;
        RtfParagraphState paragraph;
    };
    // The paragraph a piece is inserted into.
    struct Host {
        int start = 0;  // where the paragraph starts; what comes before it stays where it is
        QTextBlockFormat paragraph;
        QTextCharFormat mark;
        QTextCharFormat text;
    };

    explicit RtfReader(QTextCursor cursor);
    void run(QByteArrayView rtf);
    void bodyControl(RtfKeyword keyword, int parameter, bool hasParameter);
    void breakControl(RtfKeyword keyword);
    void prepareContent();
    void finishParagraph();
    void placeInList(const RtfListSpec& listFormat);
    void endCell();
    void insertPicture();
    void finish();
    void finishHostTail();
    bool inHostStart() const { return host_ && cursor_.block().position() == host_->start; }
    QTextCharFormat charFormat() const;
    Group& group() { return groups_.back(); }

    QTextCursor cursor_;
    const RtfParser* parser_ = nullptr;
    std::vector<Group> groups_;
    std::vector<QString> fieldInstructions_;
    RtfColorTable colors_;
    RtfListReader lists_;
    RtfListTracker listTracker_;
    QHash<int, QTextList*> openLists_;
    RtfTableBuilder tables_;
    RtfPictureReader picture_;
    std::optional<Host> host_;
    bool breakPending_ = false;
};

}  // namespace scrivora::rtf
