#pragma once
// The page model of every text bill. A bill is the kind's head, the body and
// the kind's closing block; the body is the item lines with the
// continuation lines of long product names, and after a page break the B/F
// line. A page holds `pageLength` lines: the top margin, the head, `capacity`
// body lines, the page foot (or the closing block) and the bottom margin,
// where capacity = pageLength - top - bottom - the head and foot lines the
// kind reserves. A page breaks when its body holds exactly its capacity and
// any body line follows: the carry block (C/F) and the bottom margin close it, the top
// margin, the resume head and the B/F line open the next; in the repeated-foot
// mode the closing block itself (with the totals so far) and the bottom
// margin close it, the top margin and the head open the next. A capacity of 0 or
// less gives no breaks and no fill; with a capacity of 1 the B/F line alone
// fills the next page's body, so the test misses from there on and the
// lines run on without further breaks. Where a kind's head or closing block
// writes fewer lines for some documents (a party without an address row),
// the body or the fill takes the lines left, so the pages keep their length.
// The frame keeps the running totals and
// hands them to every block; each block writes exactly the lines it
// declares, which is what keeps every page of a breaking bill at its length.
// Rendering is pure: the document has been read, nothing here can fail but a
// block that does not write what it declares (a fault of its layout).

#include "printing/textbill/printdoc.h"

#include <QString>
#include <QStringList>
#include <any>
#include <functional>
#include <optional>

namespace vv {
struct Context;
}

namespace vv::printing::textbill {

struct Totals {
    double qty = 0;     // SPDet.Qty of the item lines so far
    double free = 0;    // SPDet.Qty1
    double amount = 0;  // the layout's line amounts
    int items = 0;      // document lines printed so far: a foot sums any other column over them
    double debit = 0;   // the two sides of a body that keeps them apart (a journal)
    double credit = 0;
};

struct Margins {
    int top = 0, bottom = 0;
};

// What every block is handed.
struct BlockInput {
    const PrintDoc& doc;
    const Context& company;  // the company header values
    int kind = 0;            // the document kind printed
    int argument = 0;        // the format number, for layouts that take one
    const Totals& totals;
    int page = 1;            // the page being closed or begun
    int serial = 0;          // for a line's body lines: its place in print order, from 1
    // The document of a family that prints no item document (a voucher),
    // handed to renderPieces; null for an item document.
    const std::any* record = nullptr;
    int onPage = 0;          // body lines already on the page (for a body or fill line)
};

inline constexpr int kVaries = -1;
inline constexpr int kSameReserved = -1;

struct Block {
    QString name;  // for the fault a wrong count raises
    std::function<QStringList(const BlockInput&)> write;
    int lines = kVaries;  // lines it always writes; kVaries where its plan has optional lines
    // It reads neither the totals nor the page number, so it writes the same
    // lines wherever it stands in a bill (a head repeated on every page).
    bool samePerPage = false;
    explicit operator bool() const { return bool(write); }
};

// The body lines of one document line: its item line first, then its
// continuation lines. The amount is the layout's line amount.
using ItemLines = std::function<QStringList(const BlockInput&, const PrintLine&, double amount)>;

// Body lines after the last document line (a tax summary): counted and
// broken like the item lines.

struct Body {
    double (*lineAmount)(const itemdocs::ItemLine&) = nullptr;
    ItemLines lines;
    // The lines print by the challan they came from (LnkTrnId), then in line order.
    bool byChallan = false;
    // Body lines written before a line's item line (a challan reference),
    // given the challan last referred to, which they may change. They count
    // and break like every body line; the line's totals go to the page of its
    // item line.
    std::function<QStringList(const BlockInput&, const PrintLine&, qint64& lastChallan)> before{};
    // Body lines after the last document line (a tax table), counted and
    // breaking like every body line.
    std::function<QStringList(const BlockInput&)> tail{};
    // In place of lineAmount: the line's amount by its document's kind, for
    // the layouts that print a line's net (the one definition of a line's
    // amounts, definedNet in fields.h).
    double (*lineNet)(const PrintDoc& doc, int kind, const itemdocs::ItemLine& line) = nullptr;
};

// Empty lines after the last body line.
struct Fill {
    enum class To { Nothing, Capacity, Lines };
    To to = To::Nothing;
    int lines = 0;  // for To::Lines: the body is filled to this many lines
    // What each fill line holds; empty lines when there is none.
    std::function<QString(const BlockInput&)> line{};
};

// What follows when the body is full on the document's last body line.
enum class FullAtEnd {
    // The closing block, on that page.
    Closes,
    // A page break all the same when that line was the last piece of a
    // name printed over several lines: the next page holds the resume head,
    // the B/F line, empty body lines and the closing block.
    BreaksAfterNamePiece,
    // A page break all the same, whatever that line was.
    Breaks,
};

// What closes a full page and opens the next.
enum class PageMode {
    // The carry block (C/F), then the resume head and the B/F line.
    CarriedTotals,
    // The closing block itself with the totals so far and the bottom margin,
    // then the top margin and the head again; no B/F line. Capacity is what
    // the head, the closing block and the margins leave of the page.
    RepeatedFoot,
};

// How one document kind prints.
struct KindPlan {
    std::vector<int> kinds;
    bool everyKind = false;     // the plan prints whatever kind it is given
    int reserved = 0;           // head and foot lines besides the margins
    // The same for a continuation page, whose head is not the first page's;
    // kSameReserved: as on the first page.
    int resumeReserved = kSameReserved;
    bool topMargin = false;     // the head is preceded by the top margin
    bool bottomMargin = false;  // the closing block is followed by the bottom margin
    Block head;
    Block afterBody;            // written after the fill, before the closing block
    Block closing;
    Fill fill;
    bool breaks = false;
    PageMode pageMode = PageMode::CarriedTotals;
    Block carry;                // closes a full page (the C/F block)
    Block resume;               // the head of a continuation page
    Block broughtForward;       // the B/F line, the first body line of that page
    FullAtEnd fullAtEnd = FullAtEnd::Closes;
    // The linked document's lines (PrintDoc::linkedLines) follow the body
    // under their own heading and are taken off the running amount. When no
    // more than `linkedKeep` body lines are left on the page, the page is
    // filled and broken before the heading.
    Block linkedHead;
    int linkedKeep = 0;
    // Above 0: the plan prints its kinds only when the print is handed this
    // format argument, in place of the kinds' plan without one.
    int argument = 0;
    // The amount in words its closing block prints, which then becomes the
    // working context's amount in words; none leaves the caller's as it is.
    std::function<QString(const BlockInput&)> wordsHandedBack{};
};

struct FrameLayout {
    int pageLength = 36;
    QString marginLine;     // what each bottom-margin line holds (empty, or a lone character 18)
    // What each bottom-margin line after the closing block holds, where it
    // is not what a page break's bottom margin holds.
    std::optional<QString> closingMarginLine;
    QString topMarginLine;  // what each top-margin line holds (empty unless the layout says)
    Body body;
};

// The body lines a page may hold for the plan and margins.
int capacity(const FrameLayout& layout, const KindPlan& plan, const Margins& margins);

// The body lines a continuation page may hold.
int resumeCapacity(const FrameLayout& layout, const KindPlan& plan, const Margins& margins);

// Every line of the bill of that kind, without line ends. For a plan that
// hands its words back, `words` (when given) receives them.
QStringList render(const FrameLayout& layout, const KindPlan& plan, const PrintDoc& doc, const Context& company,
                   const Margins& margins, int kind, int argument = 0, std::optional<QString>* words = nullptr);

// A body made before the page model runs, for the documents that are no
// item document: each piece is the body lines of one document line (its
// first line and its continuation lines) and what it adds to the running
// totals when its first line is written. The blocks find the document in
// BlockInput::record.
struct BodyPiece {
    QStringList lines;
    Totals adds;
};
QStringList renderPieces(const FrameLayout& layout, const KindPlan& plan, const std::vector<BodyPiece>& body,
                         const std::any& record, const Context& company, const Margins& margins, int kind,
                         int argument = 0);

} // namespace vv::printing::textbill
