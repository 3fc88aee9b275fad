// A label bound to a field of a data set: shows the field's display text of the current record
// and follows opening, closing, scrolling and edits.
#pragma once

#include <QLabel>
#include <QPointer>

namespace db {
class DataSet;
}

namespace ui {

class DBText : public QLabel {
  Q_OBJECT
 public:
  explicit DBText(QWidget* parent = nullptr);
  void bind(db::DataSet* dataSet, const QString& fieldName);
  QString fieldName() const { return fieldName_; }
  // Re-reads the field (also done on every change of the data set).
  void refresh();

 private:
  QPointer<db::DataSet> dataSet_;
  QString fieldName_;
};

}  // namespace ui
