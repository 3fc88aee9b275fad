// The preview of the text-mode report: its pages one at a time as they will print, with page
// navigation, a print button that sends them to the printer, and close.
#pragma once

#include "TextReport.h"

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace textprint {

class TextPageView;

class TextPreview : public ui::Form {
  Q_OBJECT
 public:
  explicit TextPreview(QWidget* parent = nullptr);

  // Shows `report`'s pages; its print button sends them under `choice` (the report must stay
  // open while the preview runs).
  void prepare(const TextReport& report, const PrintChoice& choice);
  void showPage(int page);  // from 1
  int currentPage() const { return page_; }

  QPushButton* btnPrimeira;
  QPushButton* btnAnterior;
  QLabel* lblPagina;
  QPushButton* btnProxima;
  QPushButton* btnUltima;
  QPushButton* btnImprimir;
  QPushButton* btnFechar;
  TextPageView* pageView;

 private:
  void print();

  const TextReport* report_ = nullptr;
  PrintChoice choice_;
  int page_ = 0;
  QScrollArea* scroll_;
};

}  // namespace textprint
