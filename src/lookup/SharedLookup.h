// The reference through which screens reach a shared lookup dialog (created at library start,
// freed by LibExit). A screen left open after LibExit that still asks for its lookup gets a plain
// refusal, never a call through a freed form.
#pragma once

#include <cstddef>
#include <stdexcept>

namespace entrega {

// The refusal of a lookup asked for after LibExit.
class LibraryEnded : public std::runtime_error {
 public:
  LibraryEnded();
};

template <class T>
class SharedLookup {
 public:
  SharedLookup& operator=(T* form) {
    form_ = form;
    return *this;
  }
  operator T*() const { return form_; }
  // The dialog; raises LibraryEnded when it has been freed.
  T* operator->() const {
    if (!form_) throw LibraryEnded();
    return form_;
  }
  bool operator==(std::nullptr_t) const { return form_ == nullptr; }

 private:
  T* form_ = nullptr;
};

}  // namespace entrega
