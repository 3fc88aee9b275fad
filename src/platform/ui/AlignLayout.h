// Alignment of child controls the way the host's designer does it: controls docked to the top,
// bottom, left or right edge in the order they were added, one control filling what is left
// (whenever it was added), and every other child left where its coordinates put it.
#pragma once

#include <QLayout>
#include <QList>

namespace ui {

enum class Align { Top, Bottom, Left, Right, Client };

class AlignLayout : public QLayout {
  Q_OBJECT
 public:
  explicit AlignLayout(QWidget* parent = nullptr);
  ~AlignLayout() override;

  // Docks `widget` (its fixed height for Top/Bottom, width for Left/Right is its current one).
  void addWidget(QWidget* widget, Align align);
  void addItem(QLayoutItem* item) override;  // as Client
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  void setGeometry(const QRect& rect) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;

 private:
  struct Entry {
    QLayoutItem* item;
    Align align;
    int extent;  // height or width when docked to an edge
  };
  QList<Entry> entries_;
};

}  // namespace ui
