// Test support: elided, clipped and covered texts, and grids that hide their titles or first row.
#include "Legibility.h"

#include "platform/ui/Components.h"
#include "platform/ui/DBText.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>

namespace uitest {

namespace {

// Where a control's text goes: the room the control's style leaves it, the size it needs in the
// control's font, and how it is aligned in that room.
struct TextPlace {
  QString text;
  // Compared with room by size alone; only when it fits is a rectangle of this size aligned inside
  // room to find where the text is drawn.
  QSize need;
  QRect room;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// The size of a caption as it is drawn: its lines' advances, '&' marking the underlined
// letter when the control shows mnemonics.
QSize textSize(const QFontMetrics& metrics, const QString& text, bool mnemonic) {
  QString shown = text;
  // Each '&' is dropped and the character after it kept: "Save &As" measures as "Save As", and
  // "&&" as the single '&' that is drawn.
  if (mnemonic) shown.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
  const QStringList lines = shown.split(QLatin1Char('\n'));
  int width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  // The last line adds only the font height, without leading, so three lines need height() plus
  // twice lineSpacing(). An empty text still splits into one line, so the factor is never
  // negative.
  return QSize(width, metrics.height() + metrics.lineSpacing() * int(lines.size() - 1));
}

// The part of `rect` (in `w`'s coordinates) left in sight by the parents of `w` up to its window
// and by the visible controls stacked over `w` or over one of its parents, in window coordinates.
QRegion inSight(const QWidget* w, const QRect& rect) {
  const QWidget* window = w->window();
  QRegion region(rect.translated(w->mapTo(window, QPoint(0, 0))));
  // Climbs one parent at a time. Each level first cuts the region to the parent's rectangle, then
  // takes away what is stacked over the current branch there. Siblings of the ancestors count too,
  // since a panel over a parent also hides its children.
  for (const QWidget* c = w; c != window; c = c->parentWidget()) {
    const QWidget* parent = c->parentWidget();
    // Both the parent's rectangle and the siblings' geometry are in the parent's coordinates, so
    // this one offset brings either to window coordinates.
    const QPoint origin = parent == window ? QPoint(0, 0) : parent->mapTo(window, QPoint(0, 0));
    region &= QRegion(parent->rect().translated(origin));
    bool above = false;  // children later in the list are stacked over earlier ones
    for (const QObject* o : parent->children()) {
      if (o == c) {
        above = true;
        continue;
      }
      const auto* sibling = qobject_cast<const QWidget*>(o);
      // Siblings before c lie under it and hide nothing. Separate windows are left out because
      // their geometry is not relative to this parent. Visibility is asked relative to the window,
      // so it also works before the window itself is shown.
      if (!above || !sibling || sibling->isWindow() || !sibling->isVisibleTo(window)) continue;
      region -= QRegion(sibling->geometry().translated(origin));
    }
  }
  return region;
}

// Subtracts the visible part from the full rectangle; anything left over is hidden. An empty
// rectangle leaves nothing over and so counts as whole, which is why checkGrid tests its cell for
// emptiness first.
bool wholeInSight(const QWidget* w, const QRect& rect) {
  return (QRegion(rect.translated(w->mapTo(w->window(), QPoint(0, 0)))) - inSight(w, rect))
      .isEmpty();
}

bool labelPlace(const QLabel& label, TextPlace& place) {
  const QString text = label.text();
  // Only plain text drawn as it stands can be measured by textSize. Wrapped text, pictures and
  // rich text, declared or detected, are laid out differently, so the label is passed over and
  // place is not to be used.
  if (text.isEmpty() || label.wordWrap() || !label.pixmap().isNull()) return false;
  if (label.textFormat() == Qt::RichText ||
      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
    return false;
  const int margin = label.margin();
  place.text = text;
  // QLabel treats '&' as a mnemonic mark only when it has a buddy; without one the character is
  // drawn and must be counted in the width.
  place.need = textSize(label.fontMetrics(), text, label.buddy() != nullptr);
  // contentsRect() already leaves out the frame, but not the label's own margin, which is taken
  // off on all four sides.
  place.room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
  place.alignment = label.alignment();
  return true;
}

bool buttonPlace(const QAbstractButton& button, TextPlace& place) {
  const QString text = button.text();
  if (text.isEmpty()) return false;
  const QStyle* style = button.style();
  const QSize icon = button.icon().isNull() ? QSize() : button.iconSize();
  // The icon's width plus a gap of 4 pixels: a 16 pixel icon takes 20 from the caption. Without an
  // icon nothing is taken, as the default QSize is invalid.
  const int iconRoom = icon.isValid() ? icon.width() + 4 : 0;
  place.text = text;
  place.need = textSize(button.fontMetrics(), text, true);
  if (const auto* tool = qobject_cast<const QToolButton*>(&button)) {
    // As the common style lays a tool button's label out: inside its frame, beside or under
    // the icon.
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tool);
    QRect room = tool->rect().adjusted(frame, frame, -frame, -frame);
    switch (tool->toolButtonStyle()) {
      case Qt::ToolButtonIconOnly:
        if (!button.icon().isNull()) return false;  // the caption is not shown
        break;
      case Qt::ToolButtonTextUnderIcon:
        // The text gets what lies below the icon: in a room 40 pixels high, a 16 pixel icon leaves
        // 40 - 19 - 1 = 20.
        if (icon.isValid()) room.adjust(0, icon.height() + 3, 0, -1);
        place.alignment = Qt::AlignCenter;
        break;
      default:
        room.setLeft(room.left() + iconRoom);
        break;
    }
    place.room = room;
    return true;
  }
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = text;
  option.icon = button.icon();
  option.iconSize = button.iconSize();
  QStyle::SubElement contents = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(&button)) contents = QStyle::SE_CheckBoxContents;
  if (qobject_cast<const QRadioButton*>(&button)) contents = QStyle::SE_RadioButtonContents;
  place.room = style->subElementRect(contents, &option, &button);
  if (contents == QStyle::SE_PushButtonContents) {
    // The style's contents rectangle holds icon and caption together, so the icon's share comes
    // off the width. Only the size is corrected; the left edge stays where the style put it.
    place.room.setWidth(place.room.width() - iconRoom);
    place.alignment = Qt::AlignCenter;
  } else {
    // What the box's own size hint keeps beside its text (indicator, spacing, icon) is what the
    // text cannot have.
    place.room = button.rect();
    // With a size hint of 90 and a text of 66 the left edge moves to 24. A box 80 pixels wide then
    // has 80 - 24 = 56 for the text, and checkPlace reports it as cut.
    place.room.setLeft(button.sizeHint().width() - place.need.width());
  }
  return true;
}

void checkPlace(const QWidget& control, const TextPlace& place, std::vector<CutText>& found) {
  const QString path = ui::componentPath(&control);
  // An exact fit passes. A text too large in either direction gets this one finding and returns,
  // so it isn't reported a second time as clipped.
  if (place.need.width() > place.room.width() || place.need.height() > place.room.height()) {
    found.push_back({path, place.text,
                     QStringLiteral("needs %1 x %2 px, has %3 x %4")
                         .arg(place.need.width())
                         .arg(place.need.height())
                         .arg(place.room.width())
                         .arg(place.room.height())});
    return;
  }
  // Only the rectangle of the text itself has to be in sight; a neighbour covering an empty part
  // of the control is no finding. The layout direction matters because left alignment becomes
  // right alignment in a right-to-left layout.
  const QRect textRect =
      QStyle::alignedRect(control.layoutDirection(), place.alignment, place.need, place.room);
  if (!wholeInSight(&control, textRect))
    found.push_back({path, place.text, QStringLiteral("clipped or covered on its window")});
}

void checkGrid(const QTableView& view, std::vector<CutText>& found) {
  const QAbstractItemModel* model = view.model();
  if (!model) return;
  const QString path = ui::componentPath(&view);
  const QHeaderView* header = view.horizontalHeader();
  // Titles are checked even when the model has no rows; the checks of rows and title row further
  // down need at least one.
  for (int logical = 0; logical < model->columnCount(); ++logical) {
    if (view.isColumnHidden(logical)) continue;
    const QString title = model->headerData(logical, Qt::Horizontal).toString();
    if (title.isEmpty()) continue;
    QStyleOptionHeader option;
    option.initFrom(header);
    option.text = title;
    option.rect = QRect(0, 0, header->sectionSize(logical), header->height());
    // The style decides how much of the section is left for the label, so the title is held
    // against that and not against the column width.
    const QRect room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
    const int need = header->fontMetrics().horizontalAdvance(title);
    if (need > room.width())
      found.push_back(
          {path, title, QStringLiteral("title needs %1 px, has %2").arg(need).arg(room.width())});
  }
  if (model->rowCount() == 0) return;
  if (header->isHidden() || header->height() <= 0) {
    found.push_back({path, QString(), QStringLiteral("has rows but no title row")});
  } else if (!wholeInSight(header, header->rect())) {
    found.push_back({path, QString(), QStringLiteral("its title row is clipped or covered")});
  }
  // Finds the first column not hidden, by logical index. If all are hidden, first ends equal to
  // columnCount() and the grid counts as not showing its first row.
  int first = 0;
  while (first < model->columnCount() && view.isColumnHidden(first)) ++first;
  // Relative to the viewport, so it is negative once the grid is scrolled past the top of row 0.
  // The row must also fit in full: at position 0 with a height of 30 it fails in a viewport 25
  // pixels high.
  const int top = view.rowViewportPosition(0);
  const QWidget* viewport = view.viewport();
  if (first == model->columnCount() || top < 0 || top + view.rowHeight(0) > viewport->height()) {
    found.push_back({path, QString(), QStringLiteral("does not show its first row")});
    return;
  }
  // Cut to the viewport first, so a first column wider than the grid is no finding in itself; what
  // remains must be non-empty and in sight.
  const QRect cell =
      QRect(view.columnViewportPosition(first), top, view.columnWidth(first), view.rowHeight(0))
          .intersected(viewport->rect());
  if (cell.isEmpty() || !wholeInSight(viewport, cell))
    found.push_back({path, model->index(0, first).data().toString(),
                     QStringLiteral("its first row is clipped or covered")});
  // Catches a model that loads in portions and stopped too early: ten rows of 20 pixels end at
  // 200, so a viewport 300 pixels high has room for more while canFetchMore() still says yes. The
  // row count is above zero here, so last is a valid row.
  const int last = model->rowCount() - 1;
  if (model->canFetchMore({}) &&
      view.rowViewportPosition(last) + view.rowHeight(last) < viewport->height())
    found.push_back({path, QString(),
                     QStringLiteral("shows %1 rows with room for more while rows are unread")
                         .arg(model->rowCount())});
}

}  // namespace

std::vector<CutText> findCutTexts(QWidget& window, const LegibilityOptions& options) {
  std::vector<CutText> found;
  // Polishing applies style and style sheet, which can change fonts and sizes, so it has to come
  // before measuring; each control is polished again below for the same reason.
  window.ensurePolished();
  for (QWidget* w : window.findChildren<QWidget*>()) {
    // findChildren also returns the contents of child dialogs, which belong to another window and
    // are skipped here, as are hidden controls and those without area.
    if (w->window() != &window || !w->isVisibleTo(&window) || w->width() <= 0 || w->height() <= 0)
      continue;
    bool insideGrid = false;  // a grid's own parts are measured with the grid
    // The walk starts at the parent, so a grid does not count as inside itself and still reaches
    // checkGrid.
    for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
      insideGrid = insideGrid || qobject_cast<QTableView*>(p);
    if (insideGrid) continue;
    w->ensurePolished();
    TextPlace place;
    if (const auto* view = qobject_cast<QTableView*>(w)) {
      checkGrid(*view, found);
    } else if (const auto* label = qobject_cast<QLabel*>(w)) {
      // Bound labels are labels too, so they have to be filtered out before labelPlace unless the
      // options ask for their values.
      if (!options.boundValues && qobject_cast<const ui::DBText*>(label)) continue;
      if (labelPlace(*label, place)) checkPlace(*w, place, found);
    } else if (const auto* button = qobject_cast<QAbstractButton*>(w)) {
      if (buttonPlace(*button, place)) checkPlace(*w, place, found);
    }
  }
  return found;
}

QString describe(const std::vector<CutText>& findings) {
  QString text;
  for (const CutText& f : findings)
    text += QStringLiteral("%1 \"%2\": %3\n").arg(f.control, f.text, f.why);
  return text;
}

}  // namespace uitest
