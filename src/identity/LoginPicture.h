// The padlock that decorates the login dialogs.
#pragma once

#include <QPixmap>

namespace entrega::identity {

QPixmap loginPicture(int size);

}  // namespace entrega::identity
