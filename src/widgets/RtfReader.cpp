/*
 * Turns RTF text into a QTextDocument: run() pulls tokens from RtfTokenizer and sends each to a
 * handler. A stack of State values, one per open group, holds the destination and the character
 * and paragraph properties. Opening a group copies the top entry and closing one pops it; a pop
 * that changes the destination finishes lists, \pn numbering, pictures or link targets. Plain
 * characters gather in m_text and \'hh bytes in m_bytes. Both are flushed before anything that
 * changes format or position, so each insertion has one format. placeCursor runs before each
 * insertion and opens a deferred block, enters a cell or leaves a table.
 */
#include "RtfReader.h"

#include "RtfCodePages.h"
#include "RtfLengths.h"
#include "RtfListStyles.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextDocument>
#include <QTextList>

namespace torvel {

namespace {

// Groups whose content is not document text.
bool isSkippedDestination(const QString& word)
{
    // Words are matched whole and case-sensitively. Once a group is Skip, controlWord drops every
    // later word in it, nested destinations included.
    static const QStringList words = {
        QStringLiteral("stylesheet"), QStringLiteral("info"),        QStringLiteral("object"),
        QStringLiteral("header"),     QStringLiteral("headerl"),     QStringLiteral("headerr"),
        QStringLiteral("headerf"),    QStringLiteral("footer"),      QStringLiteral("footerl"),
        QStringLiteral("footerr"),    QStringLiteral("footerf"),     QStringLiteral("footnote"),
        QStringLiteral("filetbl"),    QStringLiteral("revtbl"),      QStringLiteral("rsidtbl"),
        QStringLiteral("generator"),  QStringLiteral("xmlnstbl"),    QStringLiteral("pntext"),
        QStringLiteral("listtext"),   QStringLiteral("falt"),        QStringLiteral("themedata"),
        QStringLiteral("colorschememapping"), QStringLiteral("latentstyles"), QStringLiteral("datastore"),
        QStringLiteral("template"),   QStringLiteral("annotation"),  QStringLiteral("atnid"),
        QStringLiteral("atnauthor"),  QStringLiteral("nonshppict"),  QStringLiteral("userprops"),
        QStringLiteral("docvar"),     QStringLiteral("bkmkstart"),   QStringLiteral("bkmkend"),
        QStringLiteral("mmathPr"),    QStringLiteral("panose"),      QStringLiteral("nesttableprops"),
    };
    return words.contains(word);
}

// Characters that control words stand for. A cell or row of a table nested
// in a cell shows as a tab or a line break in the outer cell.
std::optional<QChar> characterWord(const QString& word)
{
    // \line and \nestrow map to U+2028, which QTextDocument shows as a line break inside the
    // paragraph.
    static const QHash<QString, char16_t> characters = {
        {QStringLiteral("tab"), u'\t'},         {QStringLiteral("line"), u'\u2028'},
        {QStringLiteral("emdash"), u'\u2014'},  {QStringLiteral("endash"), u'\u2013'},
        {QStringLiteral("bullet"), u'\u2022'},  {QStringLiteral("lquote"), u'\u2018'},
        {QStringLiteral("rquote"), u'\u2019'},  {QStringLiteral("ldblquote"), u'\u201C'},
        {QStringLiteral("rdblquote"), u'\u201D'}, {QStringLiteral("emspace"), u'\u2003'},
        {QStringLiteral("enspace"), u'\u2002'}, {QStringLiteral("qmspace"), u'\u2005'},
        {QStringLiteral("nestcell"), u'\t'},    {QStringLiteral("nestrow"), u'\u2028'},
    };
    const auto found = characters.constFind(word);
    // Other words give no value, so controlWord goes on to treat them as destinations or formats.
    return found == characters.cend() ? std::nullopt : std::optional<QChar>(QChar(*found));
}

const QHash<QString, Qt::Alignment>& alignmentWords()
{
    static const QHash<QString, Qt::Alignment> words = {
        {QStringLiteral("ql"), Qt::AlignLeft},
        {QStringLiteral("qc"), Qt::AlignHCenter},
        {QStringLiteral("qr"), Qt::AlignRight},
        {QStringLiteral("qj"), Qt::AlignJustify},
    };
    return words;
}

// The target of a HYPERLINK field instruction; empty for other fields.
QString hyperlinkTarget(const QString& instruction)
{
    // Takes the quoted target if there is one, otherwise the first run of non-space characters:
    // HYPERLINK "a b" gives a b, and hyperlink target gives target.
    static const QRegularExpression hyperlink(QStringLiteral(R"re(^\s*HYPERLINK\s+(?:"([^"]*)"|(\S+)))re"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = hyperlink.match(instruction);
    if (!match.hasMatch()) {
        return {};
    }
    // An empty quoted target leaves capture 2 empty as well, so the result is empty and no link is
    // set.
    return match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
}

bool mayBeTrailByte(const RtfTokenizer::Token& token)
{
    switch (token.kind) {
    case RtfTokenizer::Kind::Char:
        return token.ch.unicode() < 0x80;
    case RtfTokenizer::Kind::Symbol:
        return token.ch == QLatin1Char('\\') || token.ch == QLatin1Char('{') || token.ch == QLatin1Char('}');
    default:
        return false;
    }
}

} // namespace

// QTextCursor built on a document starts at position 0.
RtfReader::RtfReader(const QString& text, QTextDocument& document)
    : m_tokens(text), m_document(document), m_cursor(&document)
{
}

void RtfReader::run()
{
    // This base state lies under the document's outer group, whose { pushes a copy, so depth 1
    // means inside the outer group.
    m_stack.append(State{});
    int depth = 0;
    for (RtfTokenizer::Token token = m_tokens.next(); token.kind != RtfTokenizer::Kind::End;
         token = m_tokens.next()) {
        // A double-byte character may end in a byte that RTF writes as it is.
        const bool trailByte = !m_bytes.isEmpty() && mayBeTrailByte(token) && awaitsTrailByte();
        // Any other token ends the byte run and decodes it, keeping decoded bytes in order with
        // the text around them.
        if (token.kind != RtfTokenizer::Kind::HexByte && !trailByte) {
            flushBytes();
        }
        // A group end keeps the flag, since popping the state discards it anyway.
        if (token.kind != RtfTokenizer::Kind::Word && token.kind != RtfTokenizer::Kind::GroupEnd
            && std::exchange(state().starred, false)) {
            state().destination = Destination::Skip; // \* without a word: nothing we can read
        }
        switch (token.kind) {
        case RtfTokenizer::Kind::GroupStart:
            flush();
            m_skipRemaining = 0;
            startGroup(token.position);
            ++depth;
            break;
        case RtfTokenizer::Kind::GroupEnd:
            flush();
            m_skipRemaining = 0;
            // The outer group's closing brace ends reading; a stray } before any { also lands
            // here, with depth 0.
            if (depth <= 1) {
                finish();
                return; // the document's outer group is closed; the rest is not RTF
            }
            // Passing one past the brace lets a picture's source text include its closing }.
            endGroup(token.position + 1);
            --depth;
            break;
        case RtfTokenizer::Kind::Word:
            controlWord(token.word, token.param);
            break;
        case RtfTokenizer::Kind::Symbol:
            if (trailByte) {
                byte(token.ch.unicode());
            } else {
                controlSymbol(token.ch);
            }
            break;
        case RtfTokenizer::Kind::HexByte:
            byte(token.byte);
            break;
        case RtfTokenizer::Kind::Char:
            if (trailByte) {
                byte(token.ch.unicode());
            } else {
                character(token.ch, true);
            }
            break;
        case RtfTokenizer::Kind::End:
            break;
        }
    }
    finish(); // unbalanced: keep what was read
}

void RtfReader::startGroup(qsizetype position)
{
    // The new group inherits every property of its parent; groupStart records where the group
    // began, for a picture's source text.
    m_stack.append(m_stack.last());
    state().groupStart = position;
}

void RtfReader::endGroup(qsizetype end)
{
    if (state().destination == Destination::FontTable) {
        // Covers {\f1 Arial} entries: the name is committed while the font-table state is still on
        // top.
        commitFont(); // an entry closed without its ";"
    }
    // Never pops the base state, so state() always has an entry.
    if (m_stack.size() <= 1) {
        return;
    }
    const State closed = m_stack.takeLast();
    // Only the group that switched destination triggers this. A nested group inside \pict keeps
    // Picture, so the picture finishes when the \pict group itself closes.
    if (closed.destination != state().destination) {
        destinationClosed(closed, end);
    }
}

void RtfReader::destinationClosed(const State& closed, qsizetype end)
{
    switch (closed.destination) {
    case Destination::ListTable:
        m_listTable.endLists();
        break;
    case Destination::Numbering:
        // The \pn group's numbering applies to the paragraph of the enclosing group, which
        // survives the pop.
        state().paragraph.numbering = m_numbering.numbering;
        state().paragraph.listLevel = m_numbering.listLevel;
        break;
    case Destination::Picture:
        // A picture whose parent group is not text, for instance one inside a skipped group, is
        // discarded. It is reset either way, so the next \pict starts clean.
        if (m_picture && state().destination == Destination::Text) {
            // The span runs from the group's { through its }, the text kept with the image for
            // writing.
            const QString source = m_tokens.text(closed.groupStart, end).toString();
            const QTextImageFormat format = m_picture->finish(m_document, source);
            placeCursor(state().paragraph.inTable);
            m_cursor.insertImage(format);
        }
        m_picture.reset();
        break;
    case Destination::FieldInstruction:
        // The link is set on the field group that encloses \fldinst, so its sibling \fldrslt group
        // inherits it and the link ends when the field group closes. A non-HYPERLINK field sets an
        // empty link.
        state().link = hyperlinkTarget(m_fieldInstruction);
        break;
    default:
        break;
    }
}

void RtfReader::controlWord(const QString& word, std::optional<int> param)
{
    if (word == QLatin1String("bin")) {
        // Text is flushed before takeRaw reads raw characters past the tokenizer. Data outside a
        // picture is consumed and dropped; a missing count reads nothing.
        flush();
        const QStringView data = m_tokens.takeRaw(param.value_or(0));
        if (m_picture && state().destination == Destination::Picture) {
            m_picture->binary(data);
        }
        return;
    }
    if (word == QLatin1String("u")) {
        // Negative values stand for code units above 32767.
        const int unit = param.value_or(0) < 0 ? param.value_or(0) + 65536 : param.value_or(0);
        character(QChar(char16_t(unit & 0xFFFF)), false);
        // The next unicodeSkip characters or bytes are its fallback for other readers and are
        // dropped.
        m_skipRemaining = state().unicodeSkip;
        return;
    }
    // Any other control word ends a pending fallback.
    m_skipRemaining = 0;
    State& s = state();
    const bool starred = std::exchange(s.starred, false);
    // Character words join m_text without a flush because they take the current format. Starred,
    // the group is skipped instead.
    if (const auto c = characterWord(word)) {
        if (starred) {
            s.destination = Destination::Skip;
        } else {
            character(*c, false);
        }
        return;
    }
    // Text so far is inserted before a word can change format, position or destination.
    flush();
    if (s.destination == Destination::Skip) {
        return; // everything inside a skipped group is skipped, nested tables too
    }
    if (destinationWord(word)) {
        return;
    }
    if (starred) {
        s.destination = Destination::Skip; // an optional destination we do not know
        return;
    }
    switch (s.destination) {
    case Destination::FontTable:
        fontTableWord(word, param);
        return;
    case Destination::ColorTable:
        colorTableWord(word, param);
        return;
    case Destination::ListTable:
        m_listTable.listWord(word, param);
        return;
    case Destination::ListOverrideTable:
        m_listTable.overrideWord(word, param);
        return;
    case Destination::Numbering:
        if (const auto format = RtfListStyles::ofNumberingWord(word)) {
            m_numbering.numbering = *format;
        } else if (word == QLatin1String("pnlvlbody") && !m_numbering.numbering) {
            m_numbering.numbering = RtfListStyles::Decimal;
        } else if (word == QLatin1String("pnlvl")) {
            // \pnlvl counts from 1, so \pnlvl3 gives level 2; the level is clamped to 0..8 and
            // defaults to decimal numbering.
            m_numbering.listLevel = qBound(0, param.value_or(1) - 1, 8);
            m_numbering.numbering = m_numbering.numbering.value_or(RtfListStyles::Decimal);
        }
        return;
    case Destination::Picture:
        if (m_picture) {
            m_picture->word(word, param);
        }
        return;
    case Destination::Skip:
    case Destination::FieldInstruction:
        return;
    case Destination::Text:
        break;
    }
    // Section and page breaks show only as paragraph marks.
    if (word == QLatin1String("par") || word == QLatin1String("sect") || word == QLatin1String("page")) {
        paragraph();
    } else if (word == QLatin1String("cell")) {
        cell();
    } else if (word == QLatin1String("row")) {
        m_tables.endRow();
    } else if (word == QLatin1String("deff")) {
        m_defaultFont = param.value_or(0);
    } else if (word == QLatin1String("ansicpg")) {
        // A missing, zero or negative code page falls back to 1252.
        m_documentCodePage = param.value_or(1252) > 0 ? param.value_or(1252) : 1252;
    } else if (word == QLatin1String("uc")) {
        s.unicodeSkip = qBound(0, param.value_or(1), 16);
    } else if (!characterFormatWord(word, param) && !paragraphWord(word, param)) {
        m_tables.rowWord(word, param);
    }
}

bool RtfReader::destinationWord(const QString& word)
{
    State& s = state();
    if (word == QLatin1String("fonttbl")) {
        s.destination = Destination::FontTable;
    } else if (word == QLatin1String("colortbl")) {
        s.destination = Destination::ColorTable;
        // A new colour table replaces any earlier one.
        m_colors.clear();
        m_colorPending = Rgb{};
    } else if (word == QLatin1String("listtable")) {
        s.destination = Destination::ListTable;
    } else if (word == QLatin1String("listoverridetable")) {
        s.destination = Destination::ListOverrideTable;
    } else if (word == QLatin1String("pn")) {
        s.destination = Destination::Numbering;
        m_numbering = Paragraph{};
    } else if (word == QLatin1String("pict")) {
        s.destination = Destination::Picture;
        // Replaces any picture still being read with a fresh reader.
        m_picture.emplace();
    } else if (word == QLatin1String("fldinst")) {
        s.destination = Destination::FieldInstruction;
        m_fieldInstruction.clear();
    } else if (word == QLatin1String("shppict")) {
        // Holds the picture itself (its fallback for older readers follows in \nonshppict).
    } else if (isSkippedDestination(word)) {
        // \shppict above leaves the destination alone, so its \pict is read, while \nonshppict,
        // the same picture for older readers, is skipped here.
        s.destination = Destination::Skip;
    } else {
        return false;
    }
    return true;
}

bool RtfReader::characterFormatWord(const QString& word, std::optional<int> param)
{
    State& s = state();
    // A missing parameter or any nonzero value turns a toggle on; \b0 turns it off.
    const bool on = param.value_or(1) != 0;
    if (word == QLatin1String("plain")) {
        State plain;
        plain.destination = s.destination;
        plain.unicodeSkip = s.unicodeSkip;
        plain.link = s.link;
        plain.groupStart = s.groupStart;
        plain.paragraph = s.paragraph;
        s = plain;
    } else if (word == QLatin1String("b")) {
        s.bold = on;
    } else if (word == QLatin1String("i")) {
        s.italic = on;
    } else if (word == QLatin1String("strike")) {
        s.strike = on;
    } else if (word == QLatin1String("ulnone")) {
        s.underline = false;
    } else if (word.startsWith(QLatin1String("ul")) && word != QLatin1String("ulc")) {
        s.underline = on; // \ul, \uld, \uldb, \ulw, \ulwave ... all show as underline
    } else if (word == QLatin1String("super")) {
        s.verticalAlignment = QTextCharFormat::AlignSuperScript;
    } else if (word == QLatin1String("sub")) {
        s.verticalAlignment = QTextCharFormat::AlignSubScript;
    } else if (word == QLatin1String("nosupersub")) {
        s.verticalAlignment = QTextCharFormat::AlignNormal;
    } else if (word == QLatin1String("fs")) {
        // Half-points: \fs24 is 12 points. The clamp keeps sizes within 0..3276.
        s.halfPoints = qBound(0, param.value_or(24), 3276);
    } else if (word == QLatin1String("cf")) {
        s.color = param.value_or(0);
    } else if (word == QLatin1String("highlight") || word == QLatin1String("cb")) {
        s.highlight = param.value_or(0);
    } else if (word == QLatin1String("f")) {
        s.font = param.value_or(-1);
    } else {
        return false;
    }
    return true;
}

bool RtfReader::paragraphWord(const QString& word, std::optional<int> param)
{
    Paragraph& p = state().paragraph;
    // Indents and spaces beyond a page's width are no layout anyone meant.
    const int twips = qBound(-31680, param.value_or(0), 31680);
    if (word == QLatin1String("pard")) {
        p = Paragraph{};
    } else if (const auto alignment = alignmentWords().constFind(word); alignment != alignmentWords().cend()) {
        p.alignment = *alignment;
    } else if (word == QLatin1String("li") || word == QLatin1String("lin")) {
        p.leftIndent = twips;
    } else if (word == QLatin1String("ri") || word == QLatin1String("rin")) {
        p.rightIndent = twips;
    } else if (word == QLatin1String("fi")) {
        p.firstIndent = twips;
    } else if (word == QLatin1String("sb")) {
        // Negative spacing is read as none.
        p.spaceBefore = qMax(0, twips);
    } else if (word == QLatin1String("sa")) {
        p.spaceAfter = qMax(0, twips);
    } else if (word == QLatin1String("intbl")) {
        p.inTable = param.value_or(1) != 0;
    } else if (word == QLatin1String("ls")) {
        // A negative \ls counts as 0, meaning no list.
        p.listOverride = qMax(0, param.value_or(0));
    } else if (word == QLatin1String("ilvl")) {
        p.listLevel = qBound(0, param.value_or(0), 8);
    } else {
        return false;
    }
    return true;
}

void RtfReader::controlSymbol(QChar symbol)
{
    m_skipRemaining = 0;
    switch (symbol.unicode()) {
    case '\\':
    case '{':
    case '}':
        character(symbol, false);
        break;
    case '~':
        character(QChar::Nbsp, false);
        break;
    case '_':
        // U+2011 is a non-breaking hyphen.
        character(QChar(0x2011), false);
        break;
    case '*':
        // Text before \* is inserted first, since the next word may start a destination.
        flush();
        state().starred = true;
        break;
    default:
        break; // \- (optional hyphen), \| and the like show nothing
    }
}

void RtfReader::character(QChar c, bool mayBeFallback)
{
    // Only characters from the plain text count down the fallback; decoded bytes count in byte().
    if (mayBeFallback && m_skipRemaining > 0) {
        --m_skipRemaining;
        return;
    }
    switch (state().destination) {
    case Destination::Text:
        m_text.append(c);
        break;
    case Destination::FontTable:
        // A font entry's name collects until its ";".
        if (c == QLatin1Char(';')) {
            commitFont();
        } else {
            m_fontName.append(c);
        }
        break;
    case Destination::ColorTable:
        if (c == QLatin1Char(';')) {
            // "\red255\green0\blue0;" appends (255, 0, 0). A bare ";" appends an invalid colour,
            // read as automatic.
            m_colors.append(m_colorPending.given ? QColor(m_colorPending.red, m_colorPending.green,
                                                          m_colorPending.blue)
                                                 : QColor());
            m_colorPending = Rgb{};
        }
        break;
    case Destination::Picture:
        if (m_picture) {
            m_picture->character(c);
        }
        break;
    case Destination::FieldInstruction:
        m_fieldInstruction.append(c);
        break;
    case Destination::Skip:
    case Destination::ListTable:
    case Destination::ListOverrideTable:
    case Destination::Numbering:
        break;
    }
}

void RtfReader::byte(int value)
{
    if (m_skipRemaining > 0) {
        --m_skipRemaining; // a fallback of \uN
        return;
    }
    // Bytes in skipped groups are dropped before they reach the buffer.
    if (state().destination == Destination::Skip) {
        return;
    }
    const int codePage = currentCodePage();
    // A change of code page decodes the earlier run on its own, so one run never mixes code pages.
    if (!m_bytes.isEmpty() && codePage != m_bytesCodePage) {
        flushBytes();
    }
    m_bytesCodePage = codePage;
    m_bytes.append(char(value));
}

bool RtfReader::awaitsTrailByte() { return m_decoder.endsInsideCharacter(m_bytes, m_bytesCodePage); }

void RtfReader::flushBytes()
{
    if (m_bytes.isEmpty()) {
        return;
    }
    // Decoded characters take the current destination; passing false keeps them from counting as
    // fallbacks twice.
    const QString text = m_decoder.decode(m_bytes, m_bytesCodePage);
    m_bytes.clear();
    for (const QChar c : text) {
        character(c, false);
    }
}

void RtfReader::placeCursor(bool tableParagraph)
{
    if (tableParagraph) {
        // A true result from enterCell cancels the deferred block, so none is added at the cell's
        // position.
        if (m_tables.enterCell(m_cursor)) {
            m_paragraphPending = false;
        }
    } else if (m_tables.inTable()) {
        // Leaving a table also cancels it, so text after a table adds no empty block.
        m_tables.leave(m_cursor);
        m_paragraphPending = false;
    }
    if (m_paragraphPending) {
        m_cursor.insertBlock(QTextBlockFormat());
        m_paragraphPending = false;
    }
}

void RtfReader::paragraph()
{
    placeCursor(state().paragraph.inTable);
    // The format goes to the block the cursor is in, the paragraph the mark ends.
    applyParagraph();
    // The next block is inserted only when text follows, so a final \par leaves no empty
    // paragraph.
    m_paragraphPending = true;
}

void RtfReader::cell()
{
    placeCursor(true);
    applyParagraph();
    // A cell mark leaves nothing deferred, since the next cell's text enters through enterCell.
    m_tables.endCell();
    m_paragraphPending = false;
}

void RtfReader::applyParagraph()
{
    const Paragraph& p = state().paragraph;
    QTextBlockFormat format;
    format.setAlignment(p.alignment);
    // Margins below zero are clamped to zero; the first-line indent may stay negative for a
    // hanging line.
    format.setRightMargin(RtfLengths::pixels(qMax(0, p.rightIndent)));
    format.setTopMargin(RtfLengths::pixels(p.spaceBefore));
    format.setBottomMargin(RtfLengths::pixels(p.spaceAfter));
    const bool listed = p.listOverride > 0 || p.numbering;
    if (!listed) {
        // A list shows its own indent and number; these belong to paragraphs outside lists.
        format.setLeftMargin(RtfLengths::pixels(qMax(0, p.leftIndent)));
        format.setTextIndent(RtfLengths::pixels(p.firstIndent));
    }
    m_cursor.setBlockFormat(format);
    if (listed) {
        addToList();
    } else {
        // A new run number gives \pn paragraphs after this one a new name, and so a new list.
        ++m_numberingRun; // older numbering starts again after a paragraph outside it
    }
}

void RtfReader::addToList()
{
    const Paragraph& p = state().paragraph;
    // A \ls paragraph takes its format from the list table at its level; otherwise the \pn format
    // is used.
    const int numberFormat = p.listOverride > 0 ? m_listTable.numberFormat(p.listOverride, p.listLevel)
                                                : p.numbering.value_or(RtfListStyles::Bullet);
    const std::optional<QTextListFormat::Style> style = RtfListStyles::style(numberFormat);
    if (!style) {
        return; // a paragraph of a list that shows no number
    }
    // Names look like ls3:1 for \ls3 at level 1, or pn2:0 for the second \pn run at level 0, so
    // each override, run and level keeps its own list.
    const QString name = p.listOverride > 0 ? QStringLiteral("ls%1:%2").arg(p.listOverride).arg(p.listLevel)
                                            : QStringLiteral("pn%1:%2").arg(m_numberingRun).arg(p.listLevel);
    QTextList* list = m_lists.value(name).data();
    // An existing list is extended only if its style matches. QPointer gives null when the list
    // was deleted, and a mismatch creates a new list under the same name.
    if (list && list->format().style() == *style) {
        list->add(m_cursor.block());
        return;
    }
    QTextListFormat format;
    format.setStyle(*style);
    format.setIndent(p.listLevel + 1);
    // createList makes the current block the new list's first item.
    m_lists.insert(name, m_cursor.createList(format));
}

void RtfReader::fontTableWord(const QString& word, std::optional<int> param)
{
    if (word == QLatin1String("f")) {
        // \fN starts a new entry, so the previous one is committed first.
        commitFont();
        m_fontNumber = param.value_or(0);
    } else if (word == QLatin1String("fcharset")) {
        // \fcharset maps to a code page; a later \cpg in the same entry replaces it.
        m_fontCodePage = RtfCodePages::ofCharset(param.value_or(0));
    } else if (word == QLatin1String("cpg")) {
        m_fontCodePage = param.value_or(0);
    }
}

void RtfReader::commitFont()
{
    const QString name = m_fontName.trimmed();
    // Entries without a number or a name are dropped, and a repeated number replaces the earlier
    // font.
    if (m_fontNumber >= 0 && !name.isEmpty()) {
        m_fonts.insert(m_fontNumber, Font{name, m_fontCodePage});
    }
    m_fontName.clear();
    // Resetting lets the next entry start with no code page and no number.
    m_fontCodePage = 0;
    m_fontNumber = -1;
}

void RtfReader::colorTableWord(const QString& word, std::optional<int> param)
{
    // Channels are clamped to 0..255.
    const int value = qBound(0, param.value_or(0), 255);
    if (word == QLatin1String("red")) {
        m_colorPending.red = value;
    } else if (word == QLatin1String("green")) {
        m_colorPending.green = value;
    } else if (word == QLatin1String("blue")) {
        m_colorPending.blue = value;
    } else {
        return;
    }
    // An entry counts as given once any channel word appears, and the other channels stay 0.
    m_colorPending.given = true;
}

const RtfReader::Font* RtfReader::currentFont()
{
    // A font of -1 means the \deff default.
    const int number = state().font >= 0 ? state().font : m_defaultFont;
    const auto found = m_fonts.constFind(number);
    return found == m_fonts.cend() ? nullptr : &*found;
}

int RtfReader::currentCodePage()
{
    // While inside the font table, bytes of a font's name use that entry's own code page.
    if (state().destination == Destination::FontTable && m_fontCodePage) {
        return m_fontCodePage; // a font's name is in the font's own code page
    }
    const Font* font = currentFont();
    // A font with no code page, or no font at all, falls back to \ansicpg.
    return font && font->codePage ? font->codePage : m_documentCodePage;
}

QColor RtfReader::tableColor(int index) const
{
    // Index 0 and indices outside the table give an invalid colour, so no colour is set.
    return index > 0 && index < m_colors.size() ? m_colors.at(index) : QColor();
}

QTextCharFormat RtfReader::charFormat()
{
    const State& s = state();
    QTextCharFormat format;
    format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(s.italic);
    format.setFontUnderline(s.underline);
    format.setFontStrikeOut(s.strike);
    if (s.verticalAlignment != QTextCharFormat::AlignNormal) {
        format.setVerticalAlignment(s.verticalAlignment);
    }
    if (s.halfPoints > 0) {
        // Odd half-points keep their half: \fs21 gives 10.5 points.
        format.setFontPointSize(s.halfPoints / 2.0);
    }
    if (const QColor color = tableColor(s.color); color.isValid()) {
        format.setForeground(color);
    }
    if (const QColor color = tableColor(s.highlight); color.isValid()) {
        format.setBackground(color);
    }
    if (const Font* font = currentFont()) {
        format.setFontFamilies({font->name});
    }
    if (!s.link.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(s.link);
    }
    return format;
}

void RtfReader::flush()
{
    if (m_text.isEmpty()) {
        return;
    }
    // Placing the cursor first inserts a deferred block, or enters or leaves a cell, before the
    // text lands.
    placeCursor(state().paragraph.inTable);
    m_cursor.insertText(m_text, charFormat());
    m_text.clear();
}

void RtfReader::finish()
{
    flushBytes();
    flush();
    // Unless a mark already formatted it or the cursor is in a table, the last paragraph gets its
    // properties here.
    if (!m_paragraphPending && !m_tables.inTable()) {
        applyParagraph(); // a last paragraph without its closing mark
    }
}
} // namespace torvel
