// A band of a report: a strip of the page with its elements, printed once per page, per record
// or once per report according to its kind.
#pragma once

#include "Elements.h"

#include <functional>
#include <memory>
#include <vector>

namespace report {

enum class BandKind {
  PageHeader,    // top of each page
  Title,         // once, below the first page's header
  ColumnHeader,  // once per page, above that page's detail lines
  Detail,        // once per record of the pipeline (once when there is no pipeline)
  Summary,       // after the last record
  PageFooter,    // bottom of each page
};

class Band {
 public:
  explicit Band(BandKind kind, QString name = {}) : name(std::move(name)), kind_(kind) {}
  Band(const Band&) = delete;
  Band& operator=(const Band&) = delete;

  BandKind kind() const { return kind_; }

  QString name;
  double height = 0;  // mm; grows for a record whose memo needs more
  bool visible = true;
  bool printOnFirstPage = true;  // page header: also on the first page
  bool printOnLastPage = true;   // page footer: also on the last page
  // Runs each time the band is about to print (each page, each record), before it is laid out,
  // so a handler can change texts, pictures and visibility of elements or of the band.
  std::function<void(Band&)> beforePrint;

  // Adds an element of kind T (Label, DataText, Memo...) named `name`; extra arguments go to
  // T's constructor after the name.
  template <class T, class... Args>
  T& add(QString name, Args&&... args) {
    auto element = std::make_unique<T>(std::move(name), std::forward<Args>(args)...);
    T& result = *element;
    elements_.push_back(std::move(element));
    return result;
  }

  const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
  Element* find(const QString& name) const;
  template <class T>
  T* find(const QString& name) const {
    return dynamic_cast<T*>(find(name));
  }

 private:
  BandKind kind_;
  std::vector<std::unique_ptr<Element>> elements_;
};

// A caption named `name` at (left, top) in `font`, the layouts' most common element.
Label& addLabel(Band& band, const char* name, const QString& text, double left, double top,
                const Font& font);

}  // namespace report
