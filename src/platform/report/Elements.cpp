// Texts of the elements: captions, fields of the pipeline and system variables.
#include "Elements.h"

#include "Pipeline.h"
#include "platform/db/Format.h"

namespace report {

// Sets up the defaults that tell the printed elements apart and works out their texts. The
// constructors differ mainly in the wrap, stretch and clip switches, while printText yields a
// string from a PrintContext, such as a pipeline field or the printing date. Page-dependent kinds
// yield nothing there; textOf produces them once the page and the count are known.
Element::~Element() = default;

void Element::setGeometry(double l, double t, double w, double h) {
  left = l;
  top = t;
  width = w;
  height = h;
}

Label::Label(QString name, QString text) : TextElement(std::move(name)), text(std::move(text)) {}

DataText::DataText(QString name, QString field)
    : TextElement(std::move(name)), field(std::move(field)) {
  clip = true;
}

// A pipeline set on the element wins over the report's one; with neither, the text is empty.
QString DataText::printText(const PrintContext& context) const {
  const Pipeline* source = pipeline ? pipeline : context.pipeline;
  return source ? source->text(field, displayFormat) : QString();
}

Memo::Memo(QString name, QString text) : Label(std::move(name), std::move(text)) {
  wordWrap = true;
  stretch = true;
}

DataMemo::DataMemo(QString name, QString field) : DataText(std::move(name), std::move(field)) {
  wordWrap = true;
  stretch = true;
  // The DataText constructor has already switched clipping on, so it has to be switched off again
  // here.
  clip = false;
}

RichText::RichText(QString name, QString text)
    : TextElement(std::move(name)), text(std::move(text)) {
  wordWrap = true;
}

SystemVariable::SystemVariable(QString name, Kind kind)
    : TextElement(std::move(name)), kind(kind) {}

bool SystemVariable::dependsOnPages() const {
  return kind == Kind::PageNumber || kind == Kind::PageCount || kind == Kind::PageNOfM;
}

QString SystemVariable::textOf(Kind kind, const QString& displayFormat, const QDateTime& printTime,
                               int page, int pageCount) {
  auto dated = [&](const char* fallback) {
    return db::formatDateTime(
        displayFormat.isEmpty() ? QString::fromLatin1(fallback) : displayFormat, printTime);
  };
  switch (kind) {
    case Kind::Date:
      return dated("dd/mm/yyyy");
    case Kind::Time:
      return dated("hh:nn:ss");
    case Kind::DateTime:
      return dated("dd/mm/yyyy hh:nn:ss");
    case Kind::PageNumber:
      return QString::number(page);
    case Kind::PageCount:
      return QString::number(pageCount);
    case Kind::PageNOfM:
      return QStringLiteral("Página %1 de %2").arg(page).arg(pageCount);
  }
  return {};
}

// The two zeros passed as page and count are never printed, since the kinds that would use them
// are filtered out first.
QString SystemVariable::printText(const PrintContext& context) const {
  // Page numbers are not known yet; the layout fills them in at the end.
  return dependsOnPages() ? QString() : textOf(kind, displayFormat, context.printTime, 0, 0);
}

Line::Line(QString name, Orientation orientation)
    : Element(std::move(name)), orientation(orientation) {}

Shape::Shape(QString name, Kind kind) : Element(std::move(name)), kind(kind) {}

}  // namespace report
