#include "platform/shared_text.h"

#include "platform/run_limits.h"

namespace orv {
namespace text_detail {

KeptBlocks kept_blocks{};

}  // namespace text_detail

TextRep* TextRep::MakeNew(std::string_view text, size_t capacity) {
  using text_detail::kSmallCapacity;
  if (capacity < kSmallCapacity)
    capacity = kSmallCapacity;
  else if (capacity > kSmallCapacity)
    ReserveRunMemory(capacity);  // a script's large texts count against its budget
  auto* rep = new (::operator new(sizeof(TextRep) + capacity)) TextRep{1, text.size(), capacity};
  if (!text.empty()) std::memcpy(rep->data(), text.data(), text.size());
  return rep;
}

void TextRep::FreeBlock() noexcept {
  this->~TextRep();
  ::operator delete(this);
}

}  // namespace orv
