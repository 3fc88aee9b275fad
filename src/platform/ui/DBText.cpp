// Label bound to a field.
#include "DBText.h"

#include "platform/db/DataSet.h"

namespace ui {

DBText::DBText(QWidget* parent) : QLabel(parent) {}

void DBText::bind(db::DataSet* dataSet, const QString& fieldName) {
  if (dataSet_) disconnect(dataSet_, nullptr, this, nullptr);
  dataSet_ = dataSet;
  fieldName_ = fieldName;
  if (dataSet_) {
    auto update = [this] { refresh(); };
    connect(dataSet_, &db::DataSet::opened, this, update);
    connect(dataSet_, &db::DataSet::closed, this, update);
    connect(dataSet_, &db::DataSet::currentChanged, this, update);
    connect(dataSet_, &db::DataSet::rowChanged, this, update);
    connect(dataSet_, &db::DataSet::layoutChanged, this, update);
  }
  refresh();
}

void DBText::refresh() {
  QString text;
  if (dataSet_ && dataSet_->active()) {
    if (const db::Field* f = dataSet_->findField(fieldName_)) {
      try {
        text = f->displayText();
      } catch (...) {
        // A get-text handler that fails leaves the label empty; the label has nobody to tell.
      }
    }
  }
  setText(text);
}

}  // namespace ui
