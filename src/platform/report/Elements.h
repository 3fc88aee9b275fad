// Printable elements of a band, placed in millimetres from the band's top left corner. Handlers
// may change any property (texts, visibility, pictures) in a before-print event; the layout reads
// them when the band is printed.
#pragma once

#include "Style.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <optional>

namespace report {

class Pipeline;
class BandBuilder;

// What a band prints from: the report's pipeline and the printing date and time.
struct PrintContext {
  const Pipeline* pipeline = nullptr;
  QDateTime printTime;
};

class Element {
 public:
  explicit Element(QString name) : name(std::move(name)) {}
  virtual ~Element();
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  QString name;
  bool visible = true;
  int tag = 0;
  double left = 0;    // mm from the band's left edge
  double top = 0;     // mm from the band's top edge
  double width = 0;   // mm; 0 for texts: as wide as the text
  double height = 0;  // mm; 0 for texts: one line of the font

  void setGeometry(double left, double top, double width = 0, double height = 0);

  // Adds what the element prints to the band being laid out.
  virtual void layout(BandBuilder& band) const = 0;
};

// Common settings of everything that prints text.
class TextElement : public Element {
 public:
  using Element::Element;

  Font font;
  QColor color = Qt::black;
  Align alignment = Align::Left;
  bool autoSize = false;            // the frame is as wide as the text (also when width is 0)
  std::optional<double> rightEdge;  // the frame ends here (mm) and grows to the left
  BandAlign bandAlign = BandAlign::None;
  bool wordWrap = false;  // break into lines at the frame width; paragraphs at CR/LF
  bool stretch = false;   // with wordWrap: the band grows to hold every line
  bool clip = false;      // a single line too wide for its frame is cut there

  // The text printed for the current record.
  virtual QString printText(const PrintContext& context) const = 0;
  void layout(BandBuilder& band) const override;
};

// A fixed caption that handlers may change.
class Label : public TextElement {
 public:
  explicit Label(QString name, QString text = {});
  QString text;
  QString printText(const PrintContext&) const override { return text; }
};

// A field of the pipeline's current record.
class DataText : public TextElement {
 public:
  explicit DataText(QString name, QString field = {});
  QString field;
  QString displayFormat;         // empty: the field's own display text
  Pipeline* pipeline = nullptr;  // empty: the report's pipeline
  QString printText(const PrintContext& context) const override;
};

// A caption wrapped over as many lines as it needs; the band grows with it.
class Memo : public Label {
 public:
  explicit Memo(QString name, QString text = {});
};

// A field wrapped over as many lines as it needs; the band grows with it.
class DataMemo : public DataText {
 public:
  explicit DataMemo(QString name, QString field = {});
};

// Text given as plain paragraphs separated by CR, wrapped in its frame. It keeps the band's
// height unless `stretch` is set; lines beyond the frame still print.
class RichText : public TextElement {
 public:
  explicit RichText(QString name, QString text = {});
  QString text;
  QString printText(const PrintContext&) const override { return text; }
};

// Date, time and page numbers. Page numbers and counts are filled in once every page exists.
class SystemVariable : public TextElement {
 public:
  enum class Kind { Date, Time, DateTime, PageNumber, PageCount, PageNOfM };
  explicit SystemVariable(QString name, Kind kind = Kind::Date);
  Kind kind;
  QString displayFormat;  // for dates and times, in the host's letters; empty: the default

  bool dependsOnPages() const;
  // The text for a page (1-based) of a document of `pageCount` pages: dates as "dd/mm/yyyy",
  // times as "hh:nn:ss", and "Página 2 de 5" for page N of M.
  static QString textOf(Kind kind, const QString& displayFormat, const QDateTime& printTime,
                        int page, int pageCount);
  QString printText(const PrintContext& context) const override;
  void layout(BandBuilder& band) const override;
};

// A picture drawn into its frame.
class Image : public Element {
 public:
  using Element::Element;
  QImage picture;
  bool stretch = true;  // fill the frame; otherwise keep the proportions, centred
  void layout(BandBuilder& band) const override;
};

class Line : public Element {
 public:
  enum class Orientation { Horizontal, Vertical };
  explicit Line(QString name, Orientation orientation = Orientation::Horizontal);
  Orientation orientation;
  double weight = 0.75;  // points
  QColor color = Qt::black;
  bool acrossBand = false;  // horizontal: from `left` to the band's right edge
  void layout(BandBuilder& band) const override;
};

class Shape : public Element {
 public:
  enum class Kind { Rectangle, HorizontalLine, VerticalLine };
  explicit Shape(QString name, Kind kind = Kind::Rectangle);
  Kind kind;
  double weight = 0.75;  // points
  QColor pen = Qt::black;
  QColor fill = Qt::transparent;
  bool acrossBand = false;  // as wide as the band from `left`
  void layout(BandBuilder& band) const override;
};

}  // namespace report
