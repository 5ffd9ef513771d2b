#include "platform/shared_text.h"

#include <sanitizer/asan_interface.h>

#include "platform/run_limits.h"

namespace orv {
namespace {

// The kept blocks of short texts: a stack of bounded depth. Texts belong to
// one thread, so the stack needs no lock. While a block waits on the stack
// the address sanitizer treats it as freed.
constexpr size_t kSmallBlock = sizeof(TextRep) + text_detail::kSmallCapacity;
constexpr int kMaxKeptBlocks = 1024;
void* kept_blocks[kMaxKeptBlocks];
int kept_count = 0;

}  // namespace

void* TextRep::TakeSmallBlock() {
  if (kept_count == 0) return ::operator new(kSmallBlock);
  void* block = kept_blocks[--kept_count];
  ASAN_UNPOISON_MEMORY_REGION(block, kSmallBlock);
  return block;
}

void TextRep::GiveSmallBlock(void* block) noexcept {
  if (kept_count == kMaxKeptBlocks) {
    ::operator delete(block);
    return;
  }
  ASAN_POISON_MEMORY_REGION(block, kSmallBlock);
  kept_blocks[kept_count++] = block;
}

TextRep* TextRep::MakeNew(std::string_view text, size_t capacity) {
  ReserveRunMemory(capacity);  // a script's large texts count against its budget
  auto* rep = new (::operator new(sizeof(TextRep) + capacity)) TextRep{1, text.size(), capacity};
  std::memcpy(rep->data(), text.data(), text.size());
  return rep;
}

}  // namespace orv
