// The docking layout: edges in the order added, the filling control last wherever it was added,
// hidden controls taking no room.
#include "platform/ui/AlignLayout.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

TEST(AlignLayout, TheFillingControlTakesWhatTheEdgesLeaveWheneverItWasAdded) {
  QWidget form;
  form.resize(400, 300);
  auto* layout = new ui::AlignLayout(&form);
  auto* client = new QWidget(&form);
  layout->addWidget(client, ui::Align::Client);  // added first, as a base form may
  auto* top = new QWidget(&form);
  top->resize(400, 40);
  layout->addWidget(top, ui::Align::Top);
  auto* bottom = new QWidget(&form);
  bottom->resize(400, 30);
  layout->addWidget(bottom, ui::Align::Bottom);
  auto* hidden = new QWidget(&form);
  hidden->resize(400, 20);
  hidden->hide();
  layout->addWidget(hidden, ui::Align::Top);
  layout->setGeometry(QRect(0, 0, 400, 300));
  EXPECT_EQ(top->geometry(), QRect(0, 0, 400, 40));
  EXPECT_EQ(bottom->geometry(), QRect(0, 270, 400, 30));
  EXPECT_EQ(client->geometry(), QRect(0, 40, 400, 230));
  hidden->show();
  layout->setGeometry(QRect(0, 0, 400, 300));
  EXPECT_EQ(hidden->geometry(), QRect(0, 40, 400, 20));
  EXPECT_EQ(client->geometry(), QRect(0, 60, 400, 210));
}

}  // namespace
